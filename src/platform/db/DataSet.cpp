/*
 * Moves a cursor over records held in memory and turns edits into immediate ApplyRecord calls or
 * cached changes. Edit and Insert fill editBuffer_, field writes go there, and Post moves the
 * buffer into the record list. Navigation calls CheckBrowseMode before moving, so a pending edit
 * is posted or cancelled first. Event handlers run in the middle of operations and may close the
 * dataset or change its state, so the editing methods test active_ and state_ again after their
 * before-events. Links hear of changes through the Notify methods, which hold back while controls
 * are disabled.
 */
#include "platform/db/DataSet.h"
#include "platform/core/Utf8.h"
#include "platform/db/DataLink.h"
#include <algorithm>

namespace vornu::db {

namespace {

// A static object, because the value getters return references and need a null that outlives the
// call.
const Variant& NullValue()
{
    static const Variant null = Variant::Null();
    return null;
}

// Splits at ';', trims spaces around each name and drops empty ones, but keeps spaces inside a
// name: "ID; LAST NAME ;" gives "ID" and "LAST NAME".
std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::string cur;
    for (char c : list) {
        if (c == ';') {
            names.push_back(cur);
            cur.clear();
        } else if (c != ' ' || !cur.empty()) {
            cur += c;
        }
    }
    names.push_back(cur);
    for (auto& n : names)
        while (!n.empty() && n.back() == ' ') n.pop_back();
    names.erase(std::remove(names.begin(), names.end(), std::string()), names.end());
    return names;
}

} // namespace

TDataSet::TDataSet() = default;

// Links are not owned. Clearing their pointer keeps a link that outlives the dataset from calling
// RemoveLink on a destroyed object.
TDataSet::~TDataSet()
{
    // A derived class closes in its own destructor (the cursor is its own); here only the links go.
    for (TDataLink* link : links_) link->dataSet_ = nullptr;
}

void TDataSet::Error(const std::string& message) const
{
    throw DataSetError(name_.empty() ? message : name_ + ": " + message);
}

void TDataSet::CheckActive() const
{
    if (!active_) Error("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const
{
    if (active_) Error("Cannot perform this operation on an open dataset");
}

void TDataSet::Fire(const Event& event)
{
    if (!event) return;
    const Event handler = event;   // the handler may replace the event while it runs
    handler(*this);
}

// ---------------------------------------------------------------- fields

TField& TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount()) Error("List index out of bounds (" + std::to_string(index) + ")");
    return *fields_[static_cast<std::size_t>(index)];
}

TField* TDataSet::FindField(const std::string& name) const
{
    for (TField* f : fields_)
        if (SameName(f->FieldName(), name)) return f;
    return nullptr;
}

TField& TDataSet::FieldByName(const std::string& name) const
{
    if (TField* f = FindField(name)) return *f;
    Error("Field '" + name + "' not found");
}

std::vector<std::string> TDataSet::FieldNames() const
{
    std::vector<std::string> r;
    for (TField* f : fields_) r.push_back(f->FieldName());
    return r;
}

// A definition with the same name is replaced in place, so names stay unique. The returned
// reference points into the vector, and adding another definition may invalidate it.
TFieldDef& TDataSet::AddFieldDef(const TFieldDef& def)
{
    for (auto& d : fieldDefs_)
        if (SameName(d.name, def.name)) return d = def;
    fieldDefs_.push_back(def);
    return fieldDefs_.back();
}

const Variant& TDataSet::CurrentValue(int index) const
{
    if (!active_ || index < 0 || index >= FieldCount()) return NullValue();
    const auto i = static_cast<std::size_t>(index);
    // Tested before cur_, since an insert into an empty dataset has a buffer while cur_ is still
    // -1.
    if (InEditMode()) return editBuffer_[i];
    if (cur_ < 0) return NullValue();
    return records_[static_cast<std::size_t>(cur_)]->Values()[i];
}

// Reads the record list and not editBuffer_, so unposted edits of the current row do not show
// here.
const Variant& TDataSet::ValueAt(int recordIndex, int fieldIndex) const
{
    if (!active_ || recordIndex < 0 || recordIndex >= RecordCount() || fieldIndex < 0 || fieldIndex >= FieldCount())
        return NullValue();
    return records_[static_cast<std::size_t>(recordIndex)]->Values()[static_cast<std::size_t>(fieldIndex)];
}

Variant TDataSet::OldValueOf(int index) const
{
    if (!active_ || index < 0 || index >= FieldCount()) return Variant::Null();
    // During an insert cur_ still points at the record that was current before, whose old values
    // would be wrong for the new row.
    if (state_ == DataSetState::Insert || cur_ < 0) return Variant::Null();
    const Record& rec = *records_[static_cast<std::size_t>(cur_)];
    if (rec.status == UpdateStatus::Inserted) return Variant::Null();
    return rec.OldValues()[static_cast<std::size_t>(index)];
}

void TDataSet::WriteField(TField& field, Variant value)
{
    CheckActive();
    if (!InEditMode()) Error("Dataset not in edit or insert mode");
    // Field objects outlive the result they were made for, so a valid index is not enough: the
    // pointer must match the field now at that position.
    if (field.Index() < 0 || field.Index() >= FieldCount() || fields_[static_cast<std::size_t>(field.Index())] != &field)
        Error("Field '" + field.FieldName() + "' not found");
    if (field.ReadOnly()) Error("Field '" + field.FieldName() + "' cannot be modified");
    editBuffer_[static_cast<std::size_t>(field.Index())] = std::move(value);
    // Set before OnChange runs, so a handler that leaves edit mode through CheckBrowseMode posts
    // the new value instead of cancelling it.
    modified_ = true;
    if (field.IsBlob()) field.modified_ = true;
    if (field.OnChange) {
        const auto handler = field.OnChange;
        handler(field);
    }
    NotifyRecord(&field);
}

// ---------------------------------------------------------------- navigation

bool TDataSet::IsEmpty() const { return records_.empty() && state_ != DataSetState::Insert; }
int TDataSet::RecordCount() const { return static_cast<int>(records_.size()); }

int TDataSet::RecNo() const
{
    if (!active_ || state_ == DataSetState::Insert || cur_ < 0) return 0;
    return static_cast<int>(cur_) + 1;
}

// Moves the cursor; the caller tells the links once the Bof/Eof flags are set too.
void TDataSet::MoveTo(std::ptrdiff_t index) { cur_ = index; }

void TDataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeScroll);
    MoveTo(records_.empty() ? -1 : 0);
    bof_ = true;
    // With records present Eof is false even when there is just one, so a loop that runs until Eof
    // still visits it.
    eof_ = records_.empty();
    NotifyScrolled();
    Fire(AfterScroll);
}

void TDataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeScroll);
    // On an empty dataset this gives -1, the value for no current record.
    MoveTo(static_cast<std::ptrdiff_t>(records_.size()) - 1);
    eof_ = true;
    bof_ = records_.empty();
    NotifyScrolled();
    Fire(AfterScroll);
}

// Clamps the move to the records and returns the signed distance really covered. With 5 records
// and cur_ 3, MoveBy(3) aims at 6, stops at 4, sets Eof and returns 1. Next on the last record
// returns 0 but sets Eof, which is what ends a loop over the records.
int TDataSet::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    if (distance == 0) return 0;
    Fire(BeforeScroll);
    const auto n = static_cast<std::ptrdiff_t>(records_.size());
    std::ptrdiff_t target = cur_ + distance;
    int moved = 0;
    if (distance > 0) {
        if (target >= n) {
            target = n - 1;
            eof_ = true;
        } else {
            eof_ = false;
        }
        // Bof is dropped only when the cursor really advances; Next on a single record leaves both
        // Bof and Eof true.
        if (target > cur_) bof_ = false;
    } else {
        if (target < 0) {
            target = n > 0 ? 0 : -1;
            bof_ = true;
        } else {
            bof_ = false;
        }
        if (target < cur_) eof_ = false;
    }
    moved = static_cast<int>(target - cur_);
    // The links are told only about a real move, while BeforeScroll and AfterScroll also fire when
    // the cursor was already at the end.
    if (moved != 0) {
        MoveTo(target);
        NotifyScrolled();
    }
    Fire(AfterScroll);
    return moved;
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

void TDataSet::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    // An out-of-range number is ignored without an error or scroll events, though a pending edit
    // has already been posted or cancelled.
    if (recNo < 1 || recNo > RecordCount()) return;
    Fire(BeforeScroll);
    MoveTo(recNo - 1);
    bof_ = eof_ = false;
    NotifyScrolled();
    Fire(AfterScroll);
}

bool TDataSet::RecordMatches(const Record& rec, const std::vector<TField*>& keys, const std::vector<Variant>& values,
                             const LocateOptions& options) const
{
    for (std::size_t k = 0; k < keys.size(); ++k) {
        Variant scratch;
        // ValueOf reads a stored record through scratch, so searching a large result does not
        // expand the records it passes.
        const Variant& have = ValueOf(rec, static_cast<std::size_t>(keys[k]->Index()), scratch);
        const Variant& want = values[k];
        // An empty or null wanted value matches a null field and nothing else; a null field never
        // matches a real value.
        if (want.IsEmptyOrNull() || have.IsNull()) {
            if (!(want.IsEmptyOrNull() && have.IsNull())) return false;
            continue;
        }
        if (IsTextType(keys[k]->DataType()) && (options.caseInsensitive || options.partialKey)) {
            std::string h = have.ToString();
            std::string w = want.ToString();
            if (options.caseInsensitive) {
                h = utf8::UpperFull(h);
                w = utf8::UpperFull(w);
            }
            // A partial key compares just the first w.size() bytes: "Smi" finds "Smith", while a
            // field holding "Sm" fails because it is shorter than the key.
            if (options.partialKey ? h.compare(0, w.size(), w) != 0 : h != w) return false;
            continue;
        }
        if (!(have == want)) return false;
    }
    return true;
}

// Scans from the first record, not from the cursor. Without a match the cursor and flags stay and
// no scroll event fires, but a pending edit has been posted or cancelled by then.
bool TDataSet::Locate(const std::string& keyFields, const std::vector<Variant>& values, LocateOptions options)
{
    CheckActive();
    CheckBrowseMode();
    const std::vector<std::string> names = SplitNames(keyFields);
    if (names.size() != values.size())
        Error("Locate: " + std::to_string(names.size()) + " fields and " + std::to_string(values.size()) + " values");
    std::vector<TField*> keys;
    std::vector<Variant> wanted;
    for (std::size_t i = 0; i < names.size(); ++i) {
        TField& f = FieldByName(names[i]);
        keys.push_back(&f);
        // Values are converted once here instead of per record. Text searched with an option stays
        // as given, because RecordMatches compares it as strings.
        if (values[i].IsEmptyOrNull() || (IsTextType(f.DataType()) && (options.caseInsensitive || options.partialKey)))
            wanted.push_back(values[i]);
        else
            wanted.push_back(ConvertToFieldType(values[i], f.DataType()));
    }
    for (std::size_t r = 0; r < records_.size(); ++r) {
        if (!RecordMatches(*records_[r], keys, wanted, options)) continue;
        Fire(BeforeScroll);
        MoveTo(static_cast<std::ptrdiff_t>(r));
        bof_ = eof_ = false;
        NotifyScrolled();
        Fire(AfterScroll);
        return true;
    }
    return false;
}

bool TDataSet::Locate(const std::string& keyFields, const Variant& value, LocateOptions options)
{
    return Locate(keyFields, std::vector<Variant>{value}, options);
}

// Bookmarks hold ids because positions shift with each insert and delete; the price is a linear
// search.
std::ptrdiff_t TDataSet::IndexOfId(std::uint64_t id) const
{
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i]->id == id) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

TBookmark TDataSet::GetBookmark() const
{
    // A row being inserted gets its id in Post, so it has no bookmark yet.
    if (!active_ || cur_ < 0 || state_ == DataSetState::Insert) return {};
    return TBookmark{records_[static_cast<std::size_t>(cur_)]->id};
}

TBookmark TDataSet::BookmarkAt(int recordIndex) const
{
    if (!active_ || recordIndex < 0 || recordIndex >= RecordCount()) return {};
    return TBookmark{records_[static_cast<std::size_t>(recordIndex)]->id};
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const
{
    return active_ && bookmark.id != 0 && IndexOfId(bookmark.id) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark)
{
    CheckActive();
    CheckBrowseMode();
    const std::ptrdiff_t i = bookmark.id == 0 ? -1 : IndexOfId(bookmark.id);
    if (i < 0) Error("Record not found");
    Fire(BeforeScroll);
    MoveTo(i);
    bof_ = eof_ = false;
    NotifyScrolled();
    Fire(AfterScroll);
}

// ---------------------------------------------------------------- editing

void TDataSet::SetState(DataSetState state)
{
    if (state_ == state) return;
    state_ = state;
    NotifyState();
}

void TDataSet::ClearEditBuffer()
{
    editBuffer_.clear();
    modified_ = false;
    for (TField* f : fields_) f->modified_ = false;
}

// Walks a copy of the list and checks each link against the live one, since UpdateData may detach
// or destroy links. With controls disabled nothing is collected, so text typed but not yet written
// is left out.
void TDataSet::UpdateRecord()
{
    if (!InEditMode() || disableCount_ > 0) return;
    const auto links = links_;
    for (TDataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->UpdateData();
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (!InEditMode()) return;
    // Must run before modified_ is read: text still held in a control may be what makes the edit a
    // modified one.
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

void TDataSet::BeginInsertAppend(bool append)
{
    CheckActive();
    CheckBrowseMode();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    // Both before-events may have closed the dataset or started an edit of their own; in the
    // second case that edit is left alone.
    CheckActive();
    if (InEditMode()) return;
    // With 5 records and cur_ 2, Insert gives position 2, in front of the current record, and
    // Append gives 5. cur_ itself stays until Post, so Cancel returns to the same record.
    insertPos_ = append || cur_ < 0 ? static_cast<std::ptrdiff_t>(records_.size()) : cur_;
    editBuffer_.assign(fields_.size(), Variant::Null());
    modified_ = false;
    for (TField* f : fields_) f->modified_ = false;
    SetState(DataSetState::Insert);
    try {
        Fire(OnNewRecord);
    } catch (...) {
        // A failing OnNewRecord undoes the insert completely, and the exception still reaches the
        // caller.
        ClearEditBuffer();
        SetState(DataSetState::Browse);
        throw;
    }
    // Defaults of the new-record event are not a change of the user's; those of after-insert are.
    modified_ = false;
    eof_ = append;
    bof_ = false;
    NotifyDataSet();
    // An after-insert may raise (a refused new row); the insert state stays for the caller to cancel.
    Fire(AfterInsert);
    // The AfterInsert handler may have posted, cancelled or closed, and then this scroll no longer
    // applies.
    if (active_ && state_ == DataSetState::Insert) Fire(AfterScroll);
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::Edit()
{
    CheckActive();
    if (InEditMode()) return;
    if (records_.empty()) {
        Insert();
        return;
    }
    Fire(BeforeEdit);
    CheckActive();
    if (InEditMode() || cur_ < 0) return;
    // Edits work on a copy, so the record stays intact and Cancel has only to drop the buffer.
    editBuffer_ = records_[static_cast<std::size_t>(cur_)]->Values();
    modified_ = false;
    SetState(DataSetState::Edit);
    NotifyRecord(nullptr);
    Fire(AfterEdit);
}

// Without cached updates ApplyRecord runs before the record list is touched, so if it throws, the
// buffer and state remain for another try or a Cancel. With cached updates the change is noted on
// the record.
void TDataSet::Post()
{
    CheckActive();
    if (!InEditMode()) return;
    UpdateRecord();
    Fire(BeforePost);
    // A BeforePost handler may have cancelled, posted or closed already, leaving nothing to do.
    if (!active_ || !InEditMode()) return;

    if (state_ == DataSetState::Edit) {
        Record& rec = *records_[static_cast<std::size_t>(cur_)];
        if (!cachedUpdates_) {
            // Straight to the server; a failure leaves the record in edit.
            ApplyRecord(UpdateKind::Modify, editBuffer_, rec.Values());
        } else if (modified_ && rec.status == UpdateStatus::Unmodified) {
            // Taken at the first change only. If a value goes from 10 to 12 and later to 15, old
            // keeps 10 and changeSeq keeps its first place in the order. A record with status
            // Inserted stays Inserted when edited again.
            rec.old = std::make_unique<std::vector<Variant>>(rec.Values());
            rec.status = UpdateStatus::Modified;
            rec.changeSeq = ++nextChange_;
        }
        rec.SetValues(std::move(editBuffer_));
    } else {
        auto rec = std::make_unique<Record>();
        rec->id = ++nextId_;
        if (!cachedUpdates_) {
            // A new row has no old values, so ApplyRecord receives one null per field.
            ApplyRecord(UpdateKind::Insert, editBuffer_, std::vector<Variant>(editBuffer_.size(), Variant::Null()));
        } else {
            rec->status = UpdateStatus::Inserted;
            rec->changeSeq = ++nextChange_;
        }
        rec->width = fields_.size();
        rec->SetValues(std::move(editBuffer_));
        // insertPos_ dates from the start of the insert; the limit keeps it inside the list if
        // records have gone since.
        const auto pos = std::min(insertPos_, static_cast<std::ptrdiff_t>(records_.size()));
        records_.insert(records_.begin() + pos, std::move(rec));
        cur_ = pos;
    }
    // The buffer was moved from and the record is in place, so the state can change now: links
    // told by SetState already read the posted values.
    ClearEditBuffer();
    bof_ = eof_ = false;
    SetState(DataSetState::Browse);
    NotifyDataSet();
    Fire(AfterPost);
}

void TDataSet::Cancel()
{
    CheckActive();
    if (!InEditMode()) return;
    Fire(BeforeCancel);
    if (!active_ || !InEditMode()) return;
    const bool wasInsert = state_ == DataSetState::Insert;
    ClearEditBuffer();
    if (wasInsert) {
        // BeginInsertAppend overwrote both flags. They are worked out again from the unmoved
        // cursor, where 0 and -1 both count as the beginning.
        bof_ = cur_ <= 0;
        eof_ = records_.empty();
    }
    SetState(DataSetState::Browse);
    NotifyDataSet();
    Fire(AfterCancel);
    if (wasInsert && active_) Fire(AfterScroll);
}

void TDataSet::Delete()
{
    CheckActive();
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (records_.empty() || cur_ < 0) Error("Cannot perform this operation on an empty dataset");
    Fire(BeforeDelete);
    if (!active_ || records_.empty() || cur_ < 0) return;
    Fire(BeforeScroll);
    // Checked after each event, because either handler may close the dataset or remove records.
    // The index is taken afterwards for the same reason.
    if (!active_ || records_.empty() || cur_ < 0) return;

    const auto index = static_cast<std::size_t>(cur_);
    Record& rec = *records_[index];
    if (!cachedUpdates_) {
        // Passes the record's own values, not editBuffer_; an edit pending on the record is
        // dropped further down. If this throws, the record stays.
        ApplyRecord(UpdateKind::Delete, rec.Values(), rec.Values());
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (rec.status == UpdateStatus::Inserted) {
        // Never reached the server: nothing to send.
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        // A record modified before it was deleted keeps its earlier changeSeq, and the next line
        // likewise keeps its loaded values.
        if (rec.status == UpdateStatus::Unmodified) rec.changeSeq = ++nextChange_;
        if (!rec.old) rec.old = std::make_unique<std::vector<Variant>>(rec.Values());
        rec.status = UpdateStatus::Deleted;
        rec.deletedAt = index;
        // The Record object itself does not move, only its owner changes; the erase then removes
        // the empty slot from records_.
        deleted_.push_back(std::move(records_[index]));
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    ClearEditBuffer();
    // The cursor stays at the same index, now the following record. After deleting index 2 of 3
    // records, n is 2, so the cursor steps back to 1 and Eof is set.
    const auto n = static_cast<std::ptrdiff_t>(records_.size());
    if (n == 0) {
        cur_ = -1;
        bof_ = eof_ = true;
    } else if (static_cast<std::ptrdiff_t>(index) >= n) {
        cur_ = n - 1;
        eof_ = true;
        bof_ = false;
    } else {
        cur_ = static_cast<std::ptrdiff_t>(index);
        bof_ = eof_ = false;
    }
    SetState(DataSetState::Browse);
    NotifyDataSet();
    Fire(AfterDelete);
    if (active_) Fire(AfterScroll);
}

// ---------------------------------------------------------------- controls

void TDataSet::AddLink(TDataLink* link)
{
    links_.push_back(link);
    link->dataSet_ = this;
}

// Clears both sides of the connection, so the link's destructor will not come back here.
void TDataSet::RemoveLink(TDataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    link->dataSet_ = nullptr;
}

// Calls nest, and just the outermost one resets the pending flags; an inner call must not lose
// what was already noted.
void TDataSet::DisableControls()
{
    if (disableCount_++ == 0) pendingActive_ = pendingState_ = pendingData_ = false;
}

// An extra call without a matching DisableControls does nothing. The flags are copied and cleared
// first, so a link that disables controls again while being told starts with fresh ones.
void TDataSet::EnableControls()
{
    if (disableCount_ == 0) return;
    if (--disableCount_ > 0) return;
    const bool activeChanged = pendingActive_;
    const bool stateChanged = pendingState_;
    pendingActive_ = pendingState_ = pendingData_ = false;
    if (activeChanged) NotifyActive();
    if (stateChanged) NotifyState();
    // Sent whether or not data changed, after the active and state notices, so that links refresh
    // with those already known.
    if (active_) NotifyDataSet();
}

namespace {
// The check against live skips links that went away during the round, possibly destroyed by an
// earlier link's callback. Links added meanwhile are not in the copy and are not told.
template <typename F>
void EachLink(const std::vector<TDataLink*>& live, F f)
{
    const auto links = live;   // a link may detach itself while it is told
    for (TDataLink* link : links)
        if (std::find(live.begin(), live.end(), link) != live.end()) f(link);
}
} // namespace

void TDataSet::NotifyActive()
{
    if (disableCount_ > 0) { pendingActive_ = true; return; }
    EachLink(links_, [](TDataLink* l) { l->ActiveChanged(); });
}

void TDataSet::NotifyState()
{
    if (disableCount_ > 0) { pendingState_ = true; return; }
    EachLink(links_, [](TDataLink* l) { l->StateChanged(); });
}

void TDataSet::NotifyDataSet()
{
    if (disableCount_ > 0) { pendingData_ = true; return; }
    EachLink(links_, [](TDataLink* l) { l->DataSetChanged(); });
}

// With controls disabled, any number of moves leads to the single DataSetChanged that
// EnableControls sends.
void TDataSet::NotifyScrolled()
{
    if (disableCount_ > 0) { pendingData_ = true; return; }
    EachLink(links_, [](TDataLink* l) { l->DataSetScrolled(); });
}

void TDataSet::NotifyRecord(TField* field)
{
    if (disableCount_ > 0) { pendingData_ = true; return; }
    EachLink(links_, [field](TDataLink* l) { l->RecordChanged(field); });
}

} // namespace vornu::db
