/*
 * Shows a dataset through a table model and keeps two pairs in step: the grid's current row with
 * the dataset's current record, and the header sections with columns_. Moves of the dataset arrive
 * as currentRowChanged and go to SyncToDataSet; moves of the user arrive in currentChanged and go
 * to the model's MoveToRow. While syncing_ is set, a new current cell does not move the dataset;
 * while fitting_ is set, a new section size does not overwrite a column's Width. Changes to the
 * columns take effect in RefreshColumns, which hands names, titles, read-only flags and widths on
 * to the model and the view.
 */
#include "platform/ui/DBGrid.h"

#include "platform/ui/GridRows_p.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopedValueRollback>

namespace vornu::ui {

TDBGrid::TDBGrid(QWidget* parent) : TWinControl<QTableView>(parent) {
    SetClassName(this, "TDBGrid");
    setModel(&model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(&model_, &TDataSetModel::currentRowChanged, this, [this](int row) { SyncToDataSet(row); });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        if (!declared_) DefaultColumns();
        RefreshColumns();
        SyncToDataSet(model_.CurrentRow());
    });
    // A column the user widens keeps its width (the list print reads it); hiding it is no resize, and
    // neither is the room the grid makes for a title.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!fitting_ && logical >= 0 && logical < static_cast<int>(columns_.size()) && size > 0 && !isColumnHidden(logical))
            columns_[static_cast<std::size_t>(logical)].Width = size;
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (logical < 0 || logical >= static_cast<int>(columns_.size()) || !OnTitleClick) return;
        // Calling a copy keeps the running handler alive even if it assigns OnTitleClick itself.
        auto h = OnTitleClick;
        TColumn& c = columns_[logical];
        Guard(this, [&] { h(c); });
    });
}

void TDBGrid::SetDataSource(TDataSource* source) { model_.SetDataSource(source); }

// The column is applied before the reference is returned, so later changes made through it need a
// RefreshColumns call to show.
TColumn& TDBGrid::AddColumn(const QString& fieldName, const QString& title, int width) {
    if (!declared_) columns_.clear();   // the declared columns replace the default ones
    declared_ = true;
    TColumn c;
    c.FieldName = fieldName;
    c.Title = title.isEmpty() ? fieldName : title;
    c.Width = width;
    c.Index = static_cast<int>(columns_.size());
    columns_.push_back(c);
    RefreshColumns();
    return columns_.back();
}

// An automatic column is as wide as its field's text or its title, whichever is wider, as the original
// grid sized columns from the field's display width; very long texts are held to a screen-friendly width.
int TDBGrid::DefaultColumnWidth(const db::TField& f) const {
    constexpr int kMaxChars = 40;
    // A field of size 60 counts as 40 characters; at 7 pixels each that is 280, plus 8 of margin,
    // 288. A size of 0 or less leaves the title to decide, and a title of 50 pixels (58 with the
    // margin) still gets the default width of 64.
    const int chars = std::min(std::max(f.Size(), 0), kMaxChars);
    const QFontMetrics fm = fontMetrics();
    const int text = fm.averageCharWidth() * chars;
    const int title = fm.horizontalAdvance(QString::fromStdString(f.DisplayLabel()));
    return std::max(TColumn{}.Width, std::max(text, title) + 8);
}

void TDBGrid::DefaultColumns() {
    db::TDataSet* ds = DataSet();
    // A closed dataset leaves columns_ alone, so closing and reopening the same fields keeps
    // widths and visibility.
    if (!ds || !ds->Active()) return;
    // The same fields as before keep their columns as the form left them (a hidden ROWID stays hidden).
    bool same = static_cast<int>(columns_.size()) == ds->FieldCount();
    for (int i = 0; same && i < ds->FieldCount(); ++i)
        same = columns_[static_cast<std::size_t>(i)].FieldName.compare(
                   QString::fromStdString(ds->Fields(i).FieldName()), Qt::CaseInsensitive) == 0;
    if (same) return;
    columns_.clear();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        db::TField& f = ds->Fields(i);
        TColumn c;
        c.FieldName = QString::fromStdString(f.FieldName());
        c.Title = QString::fromStdString(f.DisplayLabel());
        c.Visible = f.Visible();
        c.Index = i;
        c.Width = DefaultColumnWidth(f);
        columns_.push_back(c);
    }
}

void TDBGrid::RefreshColumns() {
    if (declared_ && columns_.empty()) {
        // The form removed its columns: the grid shows every field again.
        declared_ = false;
        // With no active dataset this adds nothing; the next model reset tries again, as declared_
        // is now false.
        DefaultColumns();
    }
    // Removing entries leaves gaps in the numbering: without the first of three, indexes 1 and 2
    // become 0 and 1, which the calls below use as section numbers.
    for (std::size_t i = 0; i < columns_.size(); ++i) columns_[i].Index = static_cast<int>(i);
    QStringList names;
    for (const TColumn& c : columns_) names << c.FieldName;
    // SetFieldNames resets the model, and the reset handler calls this method again before it
    // returns. The comparison ends that recursion, because the inner call finds the names already
    // equal.
    if (names != model_.FieldNames()) model_.SetFieldNames(names);
    for (const TColumn& c : columns_) {
        model_.setHeaderData(c.Index, Qt::Horizontal, c.Title);
        model_.SetColumnReadOnly(c.Index, c.ReadOnly);
        const int width = c.Width;
        // Showing a hidden section gives it back its old size, which is not the column's width either.
        QScopedValueRollback<bool> fitting(fitting_, true);
        setColumnHidden(c.Index, !c.Visible);
        if (c.Visible) ShowColumnWidth(c.Index, width);
    }
    horizontalHeader()->viewport()->update();
}

void TDBGrid::ShowColumnWidth(int column, int width) {
    QScopedValueRollback<bool> fitting(fitting_, true);
    setColumnWidth(column, ShownColumnWidth(*this, column, width));
}

void TDBGrid::changeEvent(QEvent* e) {
    TWinControl<QTableView>::changeEvent(e);
    // Another face or style measures the titles anew.
    if (e->type() != QEvent::FontChange && e->type() != QEvent::StyleChange) return;
    // Starts from the column's own Width, not the size now shown, so a section widened for its
    // title can shrink again under a smaller font.
    for (const TColumn& c : columns_)
        if (c.Visible && c.Index < model_.columnCount()) ShowColumnWidth(c.Index, c.Width);
}

void TDBGrid::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    model_.SetReadOnly(readOnly);
}

// Whole rows are selected in multi-select because SelectedRows asks Qt for selectedRows(), which
// counts a row only when all its columns are selected.
void TDBGrid::SetMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

std::vector<db::TBookmark> TDBGrid::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows.push_back(i.row());
    // The selection model promises no row order, so the rows are sorted before their bookmarks are
    // read.
    std::sort(rows.begin(), rows.end());
    std::vector<db::TBookmark> out;
    // A record still being inserted has no bookmark and is dropped here, so the result can be
    // shorter than the selection.
    for (const db::TBookmark& b : model_.Bookmarks(rows))
        if (b) out.push_back(b);
    return out;
}

std::vector<int> TDBGrid::VisibleColumns() const {
    std::vector<int> v;
    for (const TColumn& c : columns_)
        if (c.Visible) v.push_back(c.Index);
    return v;
}

int TDBGrid::FieldCount() const { return static_cast<int>(VisibleColumns().size()); }

// Counts positions among the visible columns, not column indexes: with column 1 of 0, 1, 2 hidden,
// current column 2 gives 1. With no current cell, or a hidden current column, the result is 0.
int TDBGrid::SelectedIndex() const {
    const auto v = VisibleColumns();
    const int col = currentIndex().isValid() ? currentIndex().column() : (v.empty() ? -1 : v.front());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] == col) return static_cast<int>(i);
    return 0;
}

void TDBGrid::SetSelectedIndex(int index) {
    const auto v = VisibleColumns();
    if (index < 0 || index >= static_cast<int>(v.size())) return;
    // Row 0 stands in when there is no current row (-1); an empty grid is then refused by the row
    // count.
    const int row = std::max(0, model_.CurrentRow());
    if (row >= model_.rowCount()) return;
    // setCurrentIndex calls currentChanged, which must not take a change of column for a move to
    // another record.
    syncing_ = true;
    setCurrentIndex(model_.index(row, v[index]));
    syncing_ = false;
}

void TDBGrid::SyncToDataSet(int row) { ShowDataSetRow(*this, model_, row, syncing_); }

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The base class goes first because it commits an open cell editor, whose text belongs to the
    // row being left.
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || current.row() == model_.CurrentRow()) return;
    // When the move is refused, for example because the post of a new record fails, the grid goes
    // back to the row the dataset is still on.
    if (!model_.MoveToRow(current.row())) SyncToDataSet(model_.CurrentRow());
}

} // namespace vornu::ui
