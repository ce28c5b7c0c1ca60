/*
 * Presents an open dataset as table rows: its held records plus, during an insert, one extra row
 * for the new record. CurrentRow places that extra row with the help of lastRecNo_, and
 * RecordIndexOfRow maps rows back to records. The current row reads the edit buffer while an edit
 * or insert is pending; other rows are read from the held records without moving the cursor. Reset
 * recounts rows_, and StateChanged falls back to it when the count has changed. Writes go through
 * setData, which first moves the dataset to the row and then edits it.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/ui/Application.h"

namespace vornu::ui {

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) { link_.model = this; }

TDataSetModel::~TDataSetModel() = default;

void TDataSetModel::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    Reset();
}

// Titles, check boxes, read-only flags and alignments are kept by column number and outlive this
// reset, so a new field order needs them set again.
void TDataSetModel::SetFieldNames(const QStringList& names) {
    beginResetModel();
    fields_ = names;
    endResetModel();
}

void TDataSetModel::SetCheckColumn(int column, const QString& checked, const QString& unchecked) {
    checks_[column] = {checked, unchecked};
}

void TDataSetModel::SetColumnReadOnly(int column, bool readOnly) { readOnlyColumns_[column] = readOnly; }

void TDataSetModel::SetAlignment(int column, Qt::Alignment alignment) { alignments_[column] = alignment; }

void TDataSetModel::Reset() {
    db::TDataSet* ds = DataSet();
    beginResetModel();
    rows_ = 0;
    if (ds && ds->Active()) {
        // Ten records show as 10 rows, and as 11 while a new one is being inserted.
        rows_ = ds->RecordCount() + (ds->State() == db::dsInsert ? 1 : 0);
        if (ds->State() != db::dsInsert && ds->RecNo() > 0) lastRecNo_ = ds->RecNo();
    }
    endResetModel();
    // Sent after the reset has ended, so receivers can already address the new rows.
    emit currentRowChanged(CurrentRow());
}

void TDataSetModel::StateChanged() {
    db::TDataSet* ds = DataSet();
    const int rows = ds && ds->Active() ? ds->RecordCount() + (ds->State() == db::dsInsert ? 1 : 0) : 0;
    // Starting or ending an insert changes the number of rows, which a mere dataChanged cannot
    // tell the views.
    if (rows != rows_) {
        Reset();
        return;
    }
    // The current row switches between the edit in progress and the held record.
    const int r = CurrentRow();
    if (r >= 0) emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void TDataSetModel::Scrolled() {
    db::TDataSet* ds = DataSet();
    // Left alone during an insert, so that CurrentRow can still place the new row by the record
    // that was current before it.
    if (ds && ds->State() != db::dsInsert && ds->RecNo() > 0) lastRecNo_ = ds->RecNo();
    emit currentRowChanged(CurrentRow());
}

void TDataSetModel::CurrentChanged() {
    const int r = CurrentRow();
    if (r < 0) return;
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

int TDataSetModel::CurrentRow() const {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return -1;
    if (ds->State() == db::dsInsert) {
        // An append goes after the last record, an insert before the record that was current.
        if (ds->Eof() || lastRecNo_ <= 0) return ds->RecordCount();
        // With 10 records and record 3 current before the insert, the new row is row 2 and record
        // 3 moves down to row 3. The limit keeps the row within the table if there are now fewer
        // records.
        return std::min(lastRecNo_ - 1, ds->RecordCount());
    }
    // Record numbers start at 1 and rows at 0, so a record number of 0 gives -1, no current row.
    return ds->RecNo() - 1;
}

// With the new row at 2, row 1 is record index 1, row 2 has no record (-1) and row 5 is record
// index 4. Outside an insert, row and index are the same.
int TDataSetModel::RecordIndexOfRow(int row) const {
    db::TDataSet* ds = DataSet();
    if (ds && ds->State() == db::dsInsert) {
        const int ins = CurrentRow();
        if (row == ins) return -1;
        return row > ins ? row - 1 : row;
    }
    return row;
}

// True for the new row of an insert as well, so the readers below take that row from the field and
// never pass its index of -1 to ValueAt.
bool TDataSetModel::ShowsEditBuffer(int row) const {
    db::TDataSet* ds = DataSet();
    return ds && (ds->State() == db::dsEdit || ds->State() == db::dsInsert) && row == CurrentRow();
}

// Null for a closed dataset, a column out of range or a field name the dataset does not know;
// callers then treat the cell as empty and not editable.
db::TField* TDataSetModel::FieldOfColumn(int column) const {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || column < 0 || column >= fields_.size()) return nullptr;
    return ds->FindField(fields_[column].toStdString());
}

// Callers must have checked that the dataset is active and the row lies within rows_.
Variant TDataSetModel::ValueOf(int row, db::TField& field) const {
    if (ShowsEditBuffer(row)) return field.Value();
    return DataSet()->ValueAt(RecordIndexOfRow(row), field.Index());
}

QString TDataSetModel::DisplayOf(int row, db::TField& field) const {
    try {
        if (ShowsEditBuffer(row)) return QString::fromStdString(field.DisplayText());
        return QString::fromStdString(field.DisplayTextOf(DataSet()->ValueAt(RecordIndexOfRow(row), field.Index())));
    } catch (...) {
        // A value the field cannot show is shown empty; painting must not fail.
        return {};
    }
}

// Gives the text an editor starts with, which is also the text a check box column compares with
// its checked value.
QString TDataSetModel::EditTextOf(int row, db::TField& field) const {
    try {
        if (ShowsEditBuffer(row)) return QString::fromStdString(field.AsString());
        return QString::fromStdString(field.AsStringOf(DataSet()->ValueAt(RecordIndexOfRow(row), field.Index())));
    } catch (...) {
        return {};
    }
}

Variant TDataSetModel::Value(int row, const QString& fieldName) const {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || row < 0 || row >= rows_) return Variant::Null();
    db::TField* f = ds->FindField(fieldName.toStdString());
    return f ? ValueOf(row, *f) : Variant::Null();
}

QString TDataSetModel::DisplayText(int row, int column) const {
    if (row < 0 || row >= rows_) return {};
    db::TField* f = FieldOfColumn(column);
    return f ? DisplayOf(row, *f) : QString();
}

// Taking the front is valid because Bookmarks returns one entry for each row asked for, even when
// the row is out of range or the dataset is closed.
db::TBookmark TDataSetModel::Bookmark(int row) const { return Bookmarks({row}).front(); }

std::vector<db::TBookmark> TDataSetModel::Bookmarks(const std::vector<int>& rows) const {
    // Sized in advance so that out[i] belongs to rows[i]; rows without a bookmark keep an empty
    // one.
    std::vector<db::TBookmark> out(rows.size());
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return out;
    // Read from the held records: the cursor stays, so a pending edit and disabled controls do not matter.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        if (row < 0 || row >= rows_) continue;
        const int rec = RecordIndexOfRow(row);
        if (rec >= 0) out[i] = ds->BookmarkAt(rec);   // the new row has none yet
    }
    return out;
}

std::vector<Variant> TDataSetModel::ColumnValues(const QString& fieldName) const {
    std::vector<Variant> out;
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return out;
    db::TField* f = ds->FindField(fieldName.toStdString());
    if (!f) return out;
    out.reserve(static_cast<std::size_t>(rows_));
    // Follows the rows as shown, so a record being inserted is included and the current row gives
    // its unposted value.
    for (int r = 0; r < rows_; ++r) out.push_back(ValueOf(r, *f));
    return out;
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TDataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        // Without display text the check box stands alone in its cell.
        if (checks_.count(column) && role == Qt::DisplayRole) return {};
        db::TField* f = index.row() < rows_ ? FieldOfColumn(column) : nullptr;
        if (!f) return {};
        return role == Qt::DisplayRole ? DisplayOf(index.row(), *f) : EditTextOf(index.row(), *f);
    }
    case Qt::CheckStateRole: {
        auto it = checks_.find(column);
        if (it == checks_.end()) return {};
        db::TField* f = index.row() < rows_ ? FieldOfColumn(column) : nullptr;
        // The comparison is exact: with "1" and "0" as the two values, "1" ticks the box, while
        // "0", an empty field or other text leaves it clear.
        const bool on = f && EditTextOf(index.row(), *f) == it->second.first;
        return on ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole: {
        if (auto it = alignments_.find(column); it != alignments_.end()) return static_cast<int>(it->second);
        // Numbers line up on the right unless the column says otherwise.
        if (db::TField* f = FieldOfColumn(column); f && db::IsNumericType(f->DataType()))
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!CellColors) return {};
        QColor bg, fg;
        // Runs once for the background and once for the text colour, so it should be cheap and
        // give the same answer both times. A colour it leaves unset falls back to the view's own.
        CellColors(index.row(), column, bg, fg);
        const QColor& c = role == Qt::BackgroundRole ? bg : fg;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default: return {};
    }
}

bool TDataSetModel::MoveToRow(int row) {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || row < 0) return false;
    // Tested before the post below, so that staying on the new row does not post it.
    if (row == CurrentRow()) return true;
    if (ds->State() == db::dsInsert) {
        // Leaving the new row posts it first, as moving off any edited record does.
        if (!Guard(nullptr, [&] { ds->Post(); })) return false;
    }
    // Worked out after the post: with the insert over, a row is its own record index again, so row
    // 5 leads to SetRecNo(6).
    const int rec = RecordIndexOfRow(row);
    return Guard(nullptr, [&] { ds->SetRecNo(rec + 1); });
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The flags hold the read-only rules, so a write to a read-only grid, column or field stops
    // here before the dataset moves.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    db::TDataSet* ds = DataSet();
    const int column = index.column();
    // Edit works on the current record, so the dataset has to be on this row first; if it cannot
    // get there, nothing is written.
    if (!MoveToRow(index.row())) return false;
    db::TField* f = ds->FindField(fields_[column].toStdString());
    if (!f) return false;
    if (role == Qt::CheckStateRole) {
        auto it = checks_.find(column);
        if (it == checks_.end()) return false;
        const bool on = value.toInt() == Qt::Checked;
        // A check box column posts at once.
        return Guard(nullptr, [&] {
            ds->Edit();
            f->SetAsString((on ? it->second.first : it->second.second).toStdString());
            ds->Post();
        });
    }
    if (role != Qt::EditRole) return false;
    // Unlike a check box, typed text is not posted here; it stays in the edit buffer, and the cell
    // shows it from there.
    return Guard(nullptr, [&] {
        ds->Edit();
        f->SetAsString(value.toString().toStdString());
    });
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and other roles get Qt's defaults, which number the rows from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // A title that was set wins over the field name, even when it is empty.
    if (auto it = headers_.find(section); it != headers_.end()) return it->second;
    return section < fields_.size() ? QVariant(fields_[section]) : QVariant();
}

bool TDataSetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    // Titles are set under Qt's default EditRole, although headerData hands them out under
    // DisplayRole.
    if (orientation != Qt::Horizontal || role != Qt::EditRole) return false;
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool ro = readOnly_ || (readOnlyColumns_.count(index.column()) && readOnlyColumns_.at(index.column()));
    db::TField* field = FieldOfColumn(index.column());
    if (!ro && field && !field->ReadOnly()) {
        // A check box column is checkable but not editable, so no text editor opens over the box.
        if (checks_.count(index.column())) f |= Qt::ItemIsUserCheckable;
        else f |= Qt::ItemIsEditable;
    }
    return f;
}

} // namespace vornu::ui
