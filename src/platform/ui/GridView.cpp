/*
 * Shows a dataset in a table: columns with captions, widths, editors, sorting marks and summaries,
 * optional bands above the header and a footer below. TGridColumn holds a column's settings and
 * pushes them into the model and header, largely through ApplyColumn. Row moves travel both ways:
 * the model's currentRowChanged moves the view's current cell, and currentChanged moves the
 * dataset; syncing_ stops one from answering the other. fitting_ likewise keeps widths set by the
 * grid from being recorded as the user's. Footer summaries are cached per column, marked stale
 * when the model changes and computed again when painted.
 */
#include "platform/ui/GridView.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridRows_p.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace vornu::ui {

namespace {

// Editors by column kind, and the colours of the cell-drawing handler also on the focused row.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TGridTableView* view) : QStyledItemDelegate(view), view_(view) {}

    // Dropping State_Selected from a copy of the option makes the base class draw the cell as an
    // ordinary one, so the highlight does not cover the handler's colours. With neither colour set
    // the usual highlight stays.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        const QVariant bg = index.data(Qt::BackgroundRole);
        const QVariant fg = index.data(Qt::ForegroundRole);
        if ((opt.state & QStyle::State_Selected) && (bg.isValid() || fg.isValid())) {
            // The handler chose the colours of the focused row itself.
            opt.state &= ~QStyle::State_Selected;
            if (bg.isValid()) painter->fillRect(opt.rect, bg.value<QColor>());
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        TGridColumn* c = view_->Columns(index.column());
        switch (c->EditorKind()) {
        case TGridEditorKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->addItems(c->ComboItems());
            return combo;
        }
        case TGridEditorKind::ButtonEdit: {
            auto* box = new QWidget(parent);
            box->setAutoFillBackground(true);
            auto* l = new QHBoxLayout(box);
            l->setContentsMargins(0, 0, 0, 0);
            l->setSpacing(0);
            auto* edit = new QLineEdit(box);
            // setEditorData and setModelData find the line edit inside the box by this name.
            edit->setObjectName("edit");
            auto* button = new QToolButton(box);
            button->setText("...");
            l->addWidget(edit);
            l->addWidget(button);
            // The view gives the focus to the box; the proxy passes it on to the line edit, so
            // typing works at once.
            box->setFocusProxy(edit);
            // The column can be deleted while its editor is open, and the guarded pointer then
            // turns the click into nothing.
            QPointer<TGridColumn> col(c);
            QObject::connect(button, &QToolButton::clicked, box, [col] {
                if (col) Fire(col->OnButtonClick, col.data());
            });
            return box;
        }
        default: return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            combo->setCurrentIndex(combo->findText(text));
            return;
        }
        if (auto* edit = editor->findChild<QLineEdit*>("edit")) {
            edit->setText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        if (auto* edit = editor->findChild<QLineEdit*>("edit")) {
            model->setData(index, edit->text(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TGridTableView* view_;
};

// The header of a banded view: band captions over the column captions.
class BandedHeader : public QHeaderView {
public:
    explicit BandedHeader(TGridBandedTableView* view) : QHeaderView(Qt::Horizontal, view), view_(view) {
        // A header built by hand starts out unclickable, and sorting by a click in ConnectHeader
        // depends on sectionClicked being emitted.
        setSectionsClickable(true);
        setHighlightSections(false);
    }
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        // Twice the normal height: the column titles are painted in the lower half and the bands
        // in the upper, so this has to stay in step with the halving below.
        s.setHeight(s.height() * 2);
        return s;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const int half = rect.height() / 2;
        QHeaderView::paintSection(painter, rect.adjusted(0, half, 0, 0), logicalIndex);
    }
    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        QPainter p(viewport());
        const int half = viewport()->height() / 2;
        const auto& bands = view_->BandList();
        for (int b = 0; b < static_cast<int>(bands.size()); ++b) {
            if (!bands[b].Visible) continue;
            // The band reaches from its leftmost to its rightmost visible column: with columns at
            // 0 to 80 and 80 to 140 it is 140 wide. With no visible column the starting values
            // stay, left is not below right, and the band is skipped.
            int left = INT_MAX, right = INT_MIN;
            for (int i = 0; i < view_->ColumnCount(); ++i) {
                TGridColumn* c = view_->Columns(i);
                if (c->BandIndex != b || !c->Visible()) continue;
                const int x = sectionViewportPosition(i);
                left = std::min(left, x);
                right = std::max(right, x + sectionSize(i));
            }
            if (left >= right) continue;
            const QRect r(left, 0, right - left, half);
            p.fillRect(r, bands[b].HeaderColor.isValid() ? bands[b].HeaderColor : palette().color(QPalette::Button));
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            // Light text on a dark band colour, so the caption stays readable.
            const bool dark = bands[b].HeaderColor.isValid() && qGray(bands[b].HeaderColor.rgb()) < 110;
            // Pure red weighs in at a grey of 87 and gets white text; pure green gives 127 and
            // keeps the palette's colour.
            p.setPen(dark ? QColor(Qt::white) : palette().color(QPalette::ButtonText));
            p.drawText(r, Qt::AlignCenter, bands[b].Caption);
        }
    }

private:
    TGridBandedTableView* view_;
};

} // namespace

TGridColumn::TGridColumn(TGridTableView* view, const QString& fieldName, const QString& caption)
    : QObject(view), view_(view), field_(fieldName), caption_(caption) {
    SetClassName(this, "TGridColumn");
}

void TGridColumn::SetCaption(const QString& c) {
    caption_ = c;
    view_->ApplyColumn(this);
}

int TGridColumn::Width() const { return width_; }

// width_ keeps the width asked for, while the section may be shown wider to fit its title; Width
// can therefore differ from what is on screen.
void TGridColumn::SetWidth(int w) {
    width_ = w;
    view_->ShowColumnWidth(index_, w);
}

void TGridColumn::SetVisible(bool v) {
    visible_ = v;
    view_->ApplyColumn(this);
}

void TGridColumn::SetAlignment(Qt::Alignment a) { view_->model_.SetAlignment(index_, a | Qt::AlignVCenter); }

void TGridColumn::SetEditing(bool editing) {
    editing_ = editing;
    view_->ApplyColumn(this);
}

void TGridColumn::SetCheckBox(const QString& checked, const QString& unchecked) {
    kind_ = TGridEditorKind::CheckBox;
    view_->model_.SetCheckColumn(index_, checked, unchecked);
}

void TGridColumn::SetButtonEdit() { kind_ = TGridEditorKind::ButtonEdit; }

void TGridColumn::SetComboBox(const QStringList& items) {
    kind_ = TGridEditorKind::ComboBox;
    items_ = items;
}

void TGridColumn::SetDateEdit() { kind_ = TGridEditorKind::DateEdit; }

void TGridColumn::SetSortOrder(TSortOrder s) {
    sort_ = s;
    QHeaderView* h = view_->horizontalHeader();
    if (s == TSortOrder::soNone) {
        if (h->sortIndicatorSection() == index_) h->setSortIndicatorShown(false);
        return;
    }
    // The header has one arrow, so the other columns give up their sort order when this one takes
    // it.
    for (TGridColumn* other : view_->columns_)
        if (other != this) other->sort_ = TSortOrder::soNone;
    h->setSortIndicatorShown(true);
    h->setSortIndicator(index_, s == TSortOrder::soAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    view_->ApplyColumn(this);   // the arrow takes room beside the title
}

// Works before a footer exists too: the wish is kept in footerVisible_ and applied by
// AttachFooter.
void TGridColumn::SetSummary(TSummaryKind kind, const QString& format) {
    summaryKind_ = kind;
    summaryFormat_ = format;
    summaryDirty_ = true;
    view_->SetFooterVisible(true);
}

// Computes the text on demand and caches it until summaryDirty_ is set again. Empty values are
// skipped: for 10, null, the text abc and 2.5 a count gives 3 and a sum 12.5, since abc counts as
// a value but adds nothing.
QString TGridColumn::SummaryText() const {
    if (summaryKind_ == TSummaryKind::skNone) return {};
    if (!summaryDirty_) return summaryText_;
    const std::vector<Variant> values = view_->model_.ColumnValues(field_);
    double total = 0;
    for (const Variant& v : values) {
        if (v.IsEmptyOrNull()) continue;
        if (summaryKind_ == TSummaryKind::skCount) total += 1;
        else {
            try {
                total += v.ToDouble();
            } catch (const ConversionError&) {
                // A text that is no number adds nothing to the sum.
            }
        }
    }
    const std::string pattern = summaryFormat_.isEmpty() ? std::string(",0") : summaryFormat_.toStdString();
    summaryText_ = QString::fromStdString(FormatFloat(pattern, total));
    summaryDirty_ = false;
    return summaryText_;
}

TGridTableView::TGridTableView(QWidget* parent) : TWinControl<QTableView>(parent) {
    SetClassName(this, "TGridTableView");
    setModel(&model_);
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The model calls this for a cell's colours. Selected means the dataset's current row, not the
    // view's selection. Guard's result is not looked at, so the colours the style holds after a
    // failed handler are used as well.
    model_.CellColors = [this](int row, int column, QColor& bg, QColor& fg) {
        if (!OnCustomDrawCell || column < 0 || column >= ColumnCount()) return;
        TCellStyle style;
        style.Selected = row == model_.CurrentRow();
        auto h = OnCustomDrawCell;
        Guard(this, [&] { h(*this, row, *Columns(column), style); });
        bg = style.Background;
        fg = style.Text;
    };
    connect(&model_, &TDataSetModel::currentRowChanged, this, [this](int row) { SyncToDataSet(row); });
    // A reset clears the view's current cell, so once the columns are applied again the dataset's
    // row is made current anew, and the summaries are marked stale.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        for (TGridColumn* c : columns_) ApplyColumn(c);
        SyncToDataSet(model_.CurrentRow());
        RefreshSummaries();
    });
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this] { RefreshSummaries(); });
    ConnectHeader();
}

// Connections belong to a header object, so a view that installs another header has to call this
// again.
void TGridTableView::ConnectHeader() {
    // A column the user widens keeps its width (the list print reads it); hiding it is no resize, and
    // neither is the room the grid makes for a title.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!fitting_ && logical >= 0 && logical < ColumnCount() && size > 0 && !isColumnHidden(logical))
            Columns(logical)->width_ = size;
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (logical < 0 || logical >= ColumnCount()) return;
        TGridColumn* c = Columns(logical);
        SetFocusedColumn(c);
        // Taken before the handler runs, so a sort order the handler sets does not alter it: a
        // first click gives ascending, the next descending.
        const TSortOrder next = c->SortOrder() == TSortOrder::soAscending ? TSortOrder::soDescending
                                                                          : TSortOrder::soAscending;
        if (OnColumnHeaderClick) {
            auto h = OnColumnHeaderClick;
            QPointer<TGridColumn> alive(c);
            Guard(this, [&] { h(*this, *c); });
            if (!alive) return;
        }
        c->SetSortOrder(next);
    });
}

TGridTableView::~TGridTableView() = default;

void TGridTableView::SetDataSource(TDataSource* source) { model_.SetDataSource(source); }

TGridColumn* TGridTableView::CreateColumn(const QString& fieldName, const QString& caption, int width) {
    auto* c = new TGridColumn(this, fieldName, caption);
    // The index is the position in columns_ and doubles as model column and header section, so it
    // has to be set before the column is applied.
    c->index_ = static_cast<int>(columns_.size());
    columns_.push_back(c);
    QStringList names;
    for (TGridColumn* col : columns_) names << col->field_;
    // The model must know the new field before the column is applied, or the header would have no
    // section for it. The whole list of names is replaced, so the existing columns are applied
    // again too.
    model_.SetFieldNames(names);
    for (TGridColumn* col : columns_) ApplyColumn(col);
    c->SetWidth(width);
    ColumnsChanged();
    return c;
}

TGridColumn* TGridTableView::ColumnByFieldName(const QString& fieldName) const {
    for (TGridColumn* c : columns_)
        if (c->field_.compare(fieldName, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

void TGridTableView::ApplyColumn(TGridColumn* c) {
    model_.setHeaderData(c->index_, Qt::Horizontal, c->caption_);
    model_.SetColumnReadOnly(c->index_, !c->editing_);
    const bool wasHidden = isColumnHidden(c->index_);
    {
        // Showing a hidden section gives it back its old size; the column's width stays what it was.
        QScopedValueRollback<bool> fitting(fitting_, true);
        setColumnHidden(c->index_, !c->visible_);
    }
    // A visible column is resized when it was hidden or its title no longer fits; otherwise the
    // section keeps its present width.
    if (c->visible_ && (wasHidden || columnWidth(c->index_) < TitleWidth(*this, c->index_)))
        ShowColumnWidth(c->index_, c->width_);
    if (footer_) footer_->update();
}

// A width of 60 with a title that needs 85 gives a section of 85. fitting_ is set meanwhile, so
// the resize handler leaves width_ at 60.
void TGridTableView::ShowColumnWidth(int column, int width) {
    QScopedValueRollback<bool> fitting(fitting_, true);
    setColumnWidth(column, ShownColumnWidth(*this, column, width));
}

void TGridTableView::changeEvent(QEvent* e) {
    TWinControl<QTableView>::changeEvent(e);
    // Another face or style measures the titles anew.
    if (e->type() != QEvent::FontChange && e->type() != QEvent::StyleChange) return;
    for (TGridColumn* c : columns_) ApplyColumn(c);
}

void TGridTableView::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    model_.SetReadOnly(readOnly);
}

void TGridTableView::SetRowSelect(bool wholeRow) {
    setSelectionBehavior(wholeRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TGridTableView::SetFooterVisible(bool visible) {
    footerVisible_ = visible;
    if (footer_) footer_->setVisible(visible);
}

// The footer draws under the header's sections, so it repaints when one is resized or the view
// scrolls sideways. Having it as the receiver ends the connections with it. The header in place at
// this moment is the one it follows.
void TGridTableView::AttachFooter(TGridFooter* footer) {
    footer_ = footer;
    footer_->setVisible(footerVisible_);
    connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, [f = footer_] { f->update(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, [f = footer_] { f->update(); });
}

void TGridTableView::RefreshSummaries() {
    for (TGridColumn* c : columns_) c->summaryDirty_ = true;
    if (footer_) footer_->update();
}

TGridColumn* TGridTableView::FocusedColumn() const {
    const QModelIndex i = currentIndex();
    if (i.isValid() && i.column() < ColumnCount()) return Columns(i.column());
    return nullptr;
}

// The row stays the dataset's current one, or row 0 when there is none; an empty model leaves the
// view alone. syncing_ lets the cell move without moving the dataset.
void TGridTableView::SetFocusedColumn(TGridColumn* column) {
    if (!column) return;
    const int row = std::max(0, model_.CurrentRow());
    syncing_ = true;
    if (row < model_.rowCount()) setCurrentIndex(model_.index(row, column->Index()));
    syncing_ = false;
}

void TGridTableView::SyncToDataSet(int row) { ShowDataSetRow(*this, model_, row, syncing_); }

void TGridTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid() && current.column() < ColumnCount() && !Columns(current.column())->Focusing() && !syncing_) {
        // Step over a column that takes no focus, in the direction the focus was going (else back).
        const int step = previous.isValid() && current.column() < previous.column() ? -1 : 1;
        int target = -1;
        // Going from column 1 to an unfocusable 2 tries 3, 4 and on, then 1 and 0; going left
        // tries the other way round. A hit in the first direction keeps the second loop from
        // starting.
        for (int dir : {step, -step}) {
            for (int c = current.column() + dir; target < 0 && c >= 0 && c < ColumnCount(); c += dir)
                if (Columns(c)->Focusing() && Columns(c)->Visible()) target = c;
        }
        if (target >= 0) {
            // The base class gets the original move first. The nested call that follows finds
            // syncing_ set and skips the dataset, so the row move is made here afterwards.
            QTableView::currentChanged(current, previous);
            syncing_ = true;
            setCurrentIndex(model_.index(current.row(), target));
            syncing_ = false;
            if (current.row() != model_.CurrentRow() && !model_.MoveToRow(current.row()))
                SyncToDataSet(model_.CurrentRow());
            return;
        }
    }
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || current.row() == model_.CurrentRow()) return;
    // When the dataset refuses the move, the view goes back to the row the dataset is still on.
    if (!model_.MoveToRow(current.row())) SyncToDataSet(model_.CurrentRow());
}

TGridBandedTableView::TGridBandedTableView(QWidget* parent) : TGridTableView(parent) {
    SetClassName(this, "TGridBandedTableView");
    // The base constructor connected the standard header, which Qt deletes when this one replaces
    // it, so the new header is connected in turn.
    setHorizontalHeader(new BandedHeader(this));
    ConnectHeader();
}

// A band is known by its place in the order of these calls; that number is what CreateColumn takes
// as band.
TGridBand& TGridBandedTableView::AddBand(const QString& caption, const QColor& headerColor) {
    bands_.push_back(TGridBand{caption, headerColor, true});
    horizontalHeader()->viewport()->update();
    return bands_.back();
}

TGridColumn* TGridBandedTableView::CreateColumn(int band, const QString& fieldName, const QString& caption, int width) {
    TGridColumn* c = TGridTableView::CreateColumn(fieldName, caption, width);
    c->BandIndex = band;
    return c;
}

TGridFooter::TGridFooter(TGridTableView* view, QWidget* parent) : QWidget(parent), view_(view) {
    view->AttachFooter(this);
}

QSize TGridFooter::sizeHint() const { return {100, fontMetrics().height() + 8}; }

void TGridFooter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    QHeaderView* h = view_->horizontalHeader();
    // Section positions are relative to the table's viewport, with scrolling already counted in.
    // The offset turns them into footer coordinates: with the viewport 1 pixel further right, a
    // section at 120 starts at 121.
    const int offset = view_->viewport()->mapToGlobal(QPoint(0, 0)).x() - mapToGlobal(QPoint(0, 0)).x();
    for (int i = 0; i < view_->ColumnCount(); ++i) {
        TGridColumn* c = view_->Columns(i);
        if (!c->Visible() || c->SummaryKind() == TSummaryKind::skNone) continue;
        const QRect r(offset + h->sectionViewportPosition(i), 1, h->sectionSize(i), height() - 2);
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, c->SummaryText());
    }
}

TGrid::TGrid(QWidget* parent) : QFrame(parent) {
    SetClassName(this, "TGrid");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
}

// The view is put in the layout before the footer, which places the footer under it; the footer's
// constructor attaches itself to the view.
void TGrid::SetView(TGridTableView* view) {
    view_ = view;
    view->setParent(this);
    layout()->addWidget(view);
    auto* footer = new TGridFooter(view, this);
    layout()->addWidget(footer);
}

} // namespace vornu::ui
