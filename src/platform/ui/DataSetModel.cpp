#include "platform/ui/DataSetModel.h"

#include "platform/ui/Application.h"

namespace vornu::ui {

namespace {
int g_peeking = 0;
constexpr std::size_t kShownLimit = 4000;
} // namespace

bool DataSetPeekInProgress() { return g_peeking > 0; }

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) { link_.model = this; }

TDataSetModel::~TDataSetModel() = default;

void TDataSetModel::SetDataSource(TDataSource* source) {
    link_.SetDataSource(source);
    Reset();
}

void TDataSetModel::SetFieldNames(const QStringList& names) {
    beginResetModel();
    fields_ = names;
    shown_.clear();
    endResetModel();
}

void TDataSetModel::SetCheckColumn(int column, const QString& checked, const QString& unchecked) {
    checks_[column] = {checked, unchecked};
}

void TDataSetModel::SetColumnReadOnly(int column, bool readOnly) { readOnlyColumns_[column] = readOnly; }

void TDataSetModel::SetAlignment(int column, Qt::Alignment alignment) { alignments_[column] = alignment; }

int TDataSetModel::FieldIndex(int column) const {
    db::TDataSet* ds = DataSet();
    if (!ds || column < 0 || column >= fields_.size()) return -1;
    db::TField* f = ds->FindField(fields_[column].toStdString());
    return f ? f->Index() : -1;
}

void TDataSetModel::Reset() {
    if (DataSetPeekInProgress()) return;
    db::TDataSet* ds = DataSet();
    const int count = ds && ds->Active() ? ds->RecordCount() : -1;
    const db::DataSetState state = ds ? ds->State() : db::dsInactive;
    // Starting or cancelling an insert leaves the stored records as they were: what was shown stays valid,
    // and the other rows keep showing while the new one is typed.
    const bool keep = count >= 0 && count == lastCount_ && (state == db::dsInsert || lastState_ == db::dsInsert);
    lastCount_ = count;
    lastState_ = state;
    beginResetModel();
    if (!keep) shown_.clear();
    rows_ = 0;
    if (ds && ds->Active()) {
        rows_ = ds->RecordCount() + (ds->State() == db::dsInsert ? 1 : 0);
        if (ds->State() != db::dsInsert && ds->RecNo() > 0) lastRecNo_ = ds->RecNo();
    }
    endResetModel();
    emit currentRowChanged(CurrentRow());
}

void TDataSetModel::StateChanged() {
    if (DataSetPeekInProgress()) return;
    db::TDataSet* ds = DataSet();
    if (ds) lastState_ = ds->State() == db::dsInsert ? lastState_ : ds->State();
    const int rows = ds && ds->Active() ? ds->RecordCount() + (ds->State() == db::dsInsert ? 1 : 0) : 0;
    if (rows != rows_) {
        Reset();
        return;
    }
    const int r = CurrentRow();
    if (r >= 0) emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void TDataSetModel::Scrolled() {
    if (DataSetPeekInProgress()) return;
    db::TDataSet* ds = DataSet();
    if (ds && ds->State() != db::dsInsert && ds->RecNo() > 0) lastRecNo_ = ds->RecNo();
    emit currentRowChanged(CurrentRow());
}

void TDataSetModel::CurrentChanged() {
    if (DataSetPeekInProgress()) return;
    const int r = CurrentRow();
    if (r < 0) return;
    shown_.erase(RecordIndexOfRow(r));
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

int TDataSetModel::CurrentRow() const {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return -1;
    if (ds->State() == db::dsInsert) {
        // An append goes after the last record, an insert before the record that was current.
        if (ds->Eof() || lastRecNo_ <= 0) return ds->RecordCount();
        return std::min(lastRecNo_ - 1, ds->RecordCount());
    }
    return ds->RecNo() - 1;
}

int TDataSetModel::RecordIndexOfRow(int row) const {
    db::TDataSet* ds = DataSet();
    if (ds && ds->State() == db::dsInsert) {
        const int ins = CurrentRow();
        if (row == ins) return -1;
        return row > ins ? row - 1 : row;
    }
    return row;
}

bool TDataSetModel::CanPeek() const {
    db::TDataSet* ds = DataSet();
    return ds && ds->Active() && ds->State() == db::dsBrowse && !ds->ControlsDisabled() && !DataSetPeekInProgress();
}

TDataSetModel::Row TDataSetModel::ReadCurrent() const {
    Row row;
    db::TDataSet* ds = DataSet();
    if (ds->State() != db::dsInsert) row.bookmark = ds->GetBookmark();
    const int n = static_cast<int>(fields_.size() + extra_.size());
    row.resize(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
        const QString& name = c < fields_.size() ? fields_[c] : extra_[c - fields_.size()];
        db::TField* f = ds->FindField(name.toStdString());
        if (!f) continue;
        try {
            row[c].display = QString::fromStdString(f->DisplayText());
            row[c].edit = QString::fromStdString(f->AsString());
            row[c].value = f->Value();
        } catch (...) {
            // A value the field cannot show is shown empty; painting must not fail.
        }
    }
    return row;
}

void TDataSetModel::Peek(const std::vector<int>& recordIndexes) const {
    VisitRecords(recordIndexes, [this](int rec) { shown_[rec] = ReadCurrent(); });
}

void TDataSetModel::VisitRecords(const std::vector<int>& recordIndexes, const std::function<void(int)>& visit) const {
    db::TDataSet* ds = DataSet();
    const int orig = ds->RecNo();
    const bool bof = ds->Bof(), eof = ds->Eof();
    auto before = std::move(ds->BeforeScroll);
    auto after = std::move(ds->AfterScroll);
    ds->BeforeScroll = nullptr;
    ds->AfterScroll = nullptr;
    ++g_peeking;
    ds->DisableControls();
    try {
        for (int rec : recordIndexes) {
            if (rec < 0 || rec >= ds->RecordCount()) continue;
            ds->SetRecNo(rec + 1);
            visit(rec);
        }
        // Back to the record, with the begin and end marks as they were.
        if (bof && eof) {
            ds->First();
            ds->MoveBy(1);
        } else if (bof) {
            ds->First();
        } else if (eof) {
            ds->Last();
        } else if (orig > 0) {
            ds->SetRecNo(orig);
        }
    } catch (...) {
    }
    ds->EnableControls();
    --g_peeking;
    ds->BeforeScroll = std::move(before);
    ds->AfterScroll = std::move(after);
}

const TDataSetModel::Row* TDataSetModel::RowAt(int row) const {
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active() || row < 0 || row >= rows_) return nullptr;
    if (row == CurrentRow()) {
        current_ = ReadCurrent();
        return &current_;
    }
    const int rec = RecordIndexOfRow(row);
    if (auto it = shown_.find(rec); it != shown_.end()) return &it->second;
    if (!CanPeek()) return nullptr;
    if (shown_.size() > kShownLimit) shown_.clear();
    // Read a page of rows at once: the view asks for its visible rows one cell at a time.
    std::vector<int> batch;
    for (int r = rec; r < std::min(rec + 64, ds->RecordCount()); ++r)
        if (!shown_.count(r)) batch.push_back(r);
    Peek(batch);
    auto it = shown_.find(rec);
    return it == shown_.end() ? nullptr : &it->second;
}

Variant TDataSetModel::Value(int row, const QString& fieldName) const {
    int column = -1;
    for (int c = 0; c < fields_.size() + extra_.size(); ++c) {
        const QString& n = c < fields_.size() ? fields_[c] : extra_[c - fields_.size()];
        if (n.compare(fieldName, Qt::CaseInsensitive) == 0) column = c;
    }
    if (column < 0) {
        // A field no column shows: read along with the columns from now on.
        extra_.append(fieldName);
        shown_.clear();
        column = static_cast<int>(fields_.size() + extra_.size()) - 1;
    }
    const Row* r = RowAt(row);
    return r && column < static_cast<int>(r->size()) ? (*r)[column].value : Variant::Null();
}

QString TDataSetModel::DisplayText(int row, int column) const {
    const Row* r = RowAt(row);
    return r && column < static_cast<int>(r->size()) ? (*r)[column].display : QString();
}

db::TBookmark TDataSetModel::Bookmark(int row) const {
    const Row* r = RowAt(row);
    return r ? r->bookmark : db::TBookmark();
}

bool TDataSetModel::ColumnValues(const QString& fieldName, std::vector<Variant>& out) const {
    out.clear();
    db::TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return true;
    if (!CanPeek()) return false;
    db::TField* f = ds->FindField(fieldName.toStdString());
    if (!f) return true;
    // One pass over the records for the one field; the rows shown are not disturbed.
    std::vector<int> all(static_cast<std::size_t>(ds->RecordCount()));
    for (int r = 0; r < ds->RecordCount(); ++r) all[static_cast<std::size_t>(r)] = r;
    out.reserve(all.size());
    VisitRecords(all, [&](int) { out.push_back(f->Value()); });
    return true;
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
        if (checks_.count(column) && role == Qt::DisplayRole) return {};
        const Row* r = RowAt(index.row());
        if (!r || column >= static_cast<int>(r->size())) return {};
        return role == Qt::DisplayRole ? (*r)[column].display : (*r)[column].edit;
    }
    case Qt::CheckStateRole: {
        auto it = checks_.find(column);
        if (it == checks_.end()) return {};
        const Row* r = RowAt(index.row());
        const bool on = r && column < static_cast<int>(r->size()) && (*r)[column].edit == it->second.first;
        return on ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole: {
        if (auto it = alignments_.find(column); it != alignments_.end()) return static_cast<int>(it->second);
        // Numbers line up on the right unless the column says otherwise.
        if (DataSet() && DataSet()->Active() && column < fields_.size())
            if (db::TField* f = DataSet()->FindField(fields_[column].toStdString()); f && db::IsNumericType(f->DataType()))
                return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!CellColors) return {};
        QColor bg, fg;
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
    if (row == CurrentRow()) return true;
    if (ds->State() == db::dsInsert) {
        // Leaving the new row posts it first, as moving off any edited record does.
        if (!Guard(nullptr, [&] { ds->Post(); })) return false;
    }
    const int rec = RecordIndexOfRow(row);
    return Guard(nullptr, [&] { ds->SetRecNo(rec + 1); });
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    db::TDataSet* ds = DataSet();
    const int column = index.column();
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
    return Guard(nullptr, [&] {
        ds->Edit();
        f->SetAsString(value.toString().toStdString());
    });
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (auto it = headers_.find(section); it != headers_.end()) return it->second;
    return section < fields_.size() ? QVariant(fields_[section]) : QVariant();
}

bool TDataSetModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || role != Qt::EditRole) return false;
    headers_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool ro = readOnly_ || (readOnlyColumns_.count(index.column()) && readOnlyColumns_.at(index.column()));
    db::TField* field = nullptr;
    if (DataSet() && DataSet()->Active() && index.column() < fields_.size())
        field = DataSet()->FindField(fields_[index.column()].toStdString());
    if (!ro && field && !field->ReadOnly()) {
        if (checks_.count(index.column())) f |= Qt::ItemIsUserCheckable;
        else f |= Qt::ItemIsEditable;
    }
    return f;
}

} // namespace vornu::ui
