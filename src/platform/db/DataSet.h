#pragma once
// A dataset: the records of a result held in memory, a cursor over them, the fields of the current record,
// the browse/edit/insert states with their events, and the cache of changes that an update object later
// sends to the server (cached updates). A query (TQuery) fills it from SQL; this class holds everything
// that does not depend on where the rows came from.
//
// Events receive the dataset that raised them. An exception from BeforePost or BeforeDelete cancels the
// operation and leaves the state as it was; handlers may close and reopen the dataset, or apply and commit
// its cached updates, from inside its after-events.
#include "platform/core/Api.h"
#include "platform/core/Variant.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/Field.h"
#include "platform/db/RecordStore.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vornu::db {

class TDataLink;
class TDatabase;

// Identifies a record for as long as the dataset stays open.
struct VORNU_API TBookmark {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const TBookmark&, const TBookmark&) = default;
};

class VORNU_API TDataSet {
public:
    using Event = std::function<void(TDataSet& DataSet)>;

    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // The component name, used in error messages.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }

    // --- opening and closing
    void Open();
    void Close();
    bool Active() const { return active_; }
    void SetActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const { return state_; }

    // --- fields, in select order
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int index) const;
    // Raises DataSetError "<name>: Field 'X' not found" when the field does not exist.
    TField& FieldByName(const std::string& name) const;
    TField* FindField(const std::string& name) const;
    std::vector<std::string> FieldNames() const;
    // Persistent field definitions (see TFieldDef); applied at every open.
    std::vector<TFieldDef>& FieldDefs() { return fieldDefs_; }
    TFieldDef& AddFieldDef(const TFieldDef& def);

    // --- navigation (each one posts or cancels a pending edit first)
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    int RecordCount() const;                 // exact: every record is held
    int RecNo() const;                       // 1-based; 0 when there is no current record
    void SetRecNo(int recNo);
    // Finds the first record whose fields (names separated by ';') equal the values; makes it current.
    bool Locate(const std::string& keyFields, const std::vector<Variant>& values, LocateOptions options = {});
    bool Locate(const std::string& keyFields, const Variant& value, LocateOptions options = {});

    // A value of any held record (index from 0, in cursor order) without moving the cursor and without any
    // event: what grids and reports read to paint rows other than the current one. Null out of range.
    const Variant& ValueAt(int recordIndex, int fieldIndex) const;

    TBookmark GetBookmark() const;
    // The bookmark of any held record (index from 0, in cursor order), read like ValueAt: the cursor stays,
    // no event runs and a pending edit is kept. Empty out of range.
    TBookmark BookmarkAt(int recordIndex) const;
    void GotoBookmark(const TBookmark& bookmark);     // DataSetError when the record is gone
    void FreeBookmark(TBookmark& bookmark) { bookmark = TBookmark(); }
    bool BookmarkValid(const TBookmark& bookmark) const;

    // --- editing
    void Insert();
    void Append();
    void Edit();        // nothing in edit or insert state; an insert on an empty dataset
    void Post();        // nothing outside edit or insert state
    void Cancel();
    void Delete();      // cancels a pending insert; an error on an empty dataset
    bool Modified() const { return modified_; }
    // Posts a modified pending edit and cancels an unmodified one.
    void CheckBrowseMode();
    // Asks the controls to write their pending text into the fields.
    void UpdateRecord();

    // --- cached updates
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool cached);
    // Sends every pending change, in the order the changes were first made, through the update object.
    // Opens no transaction of its own. On failure it raises and every change stays pending.
    void ApplyUpdates();
    // Forgets the pending changes after they were applied (and the transaction committed).
    void CommitUpdates();
    // Inserted records go, modified and deleted records come back as they were loaded.
    void CancelUpdates();
    bool UpdatesPending() const;
    // Undoes the pending change of the current record.
    void RevertRecord();
    UpdateStatus RecordStatus() const;

    // --- controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // --- events
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, OnNewRecord, AfterInsert;
    Event BeforeEdit, AfterEdit;
    Event BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel;
    Event BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll;

    // The database the dataset works on; nullptr when it has none.
    virtual TDatabase* Database() const { return nullptr; }

protected:
    struct Column {
        std::string name;
        FieldType type = FieldType::Unknown;   // Unknown: decided by the values
        int size = 0;
    };
    // Runs the statement and delivers its columns (BeginLoad) and rows (LoadRow).
    virtual void OpenCursor() = 0;
    virtual void CloseCursor() {}
    // Writes one change to the server. Values are the record's as posted; old values as loaded.
    virtual void ApplyRecord(UpdateKind kind, const std::vector<Variant>& values,
                             const std::vector<Variant>& oldValues);
    virtual void BeginApply() {}
    // Every change handed to ApplyRecord has reached the database (raises its failure); before EndApply.
    virtual void FinishApply() {}
    virtual void EndApply() noexcept {}
    // Called by the database component when its connection goes away.
    virtual void DatabaseDisconnecting() { Close(); }

    void BeginLoad(const std::vector<Column>& columns);
    // Takes a row of exactly FieldCount() values, converting each to its field's kind.
    void LoadRow(std::vector<Variant>&& values);
    // The same without a Variant per value, for a loader that reads thousands of rows: BeginRow, one
    // Load... per field in select order, EndRow. Each value is converted as LoadRow converts it.
    void BeginRow();
    void LoadNull();
    void LoadInteger(std::int64_t value);
    void LoadFloat(double value);
    void LoadDate(double dayNumber);
    void LoadText(const char* bytes, std::size_t size);    // an empty text is null
    void LoadBytes(const char* bytes, std::size_t size);   // a large object's bytes
    void EndRow();

    [[noreturn]] void Error(const std::string& message) const;
    void CheckActive() const;
    void CheckInactive() const;

private:
    friend class TField;
    friend class TDataLink;
    friend class TDatabase;

    struct Record {
        // The values. A loaded record keeps them in the store (`stored`) until something needs them as
        // Variants; then they move here for good.
        std::vector<Variant>& Values() const
        {
            if (stored) Expand();
            return values_;
        }
        void SetValues(std::vector<Variant>&& values)
        {
            values_ = std::move(values);
            stored = nullptr;
        }
        void Expand() const;
        mutable StoredValue* stored = nullptr;   // width values in the dataset's store, while held there
        std::size_t width = 0;
        std::unique_ptr<std::vector<Variant>> old;   // the loaded values, kept once the record changed
        UpdateStatus status = UpdateStatus::Unmodified;
        std::uint64_t id = 0;
        std::uint64_t changeSeq = 0;
        std::size_t deletedAt = 0;
        const std::vector<Variant>& OldValues() const { return old ? *old : Values(); }

    private:
        mutable std::vector<Variant> values_;
    };

    // Field access for TField.
    const Variant& CurrentValue(int index) const;
    // The current record's value while it is held in the store and not being edited (nullptr otherwise):
    // what the typed getters read without making the record Variants.
    const StoredValue* CurrentStored(int index) const
    {
        if (!active_ || cur_ < 0 || InEditMode() || index < 0 || index >= FieldCount()) return nullptr;
        const Record& rec = *records_[static_cast<std::size_t>(cur_)];
        return rec.stored ? rec.stored + index : nullptr;
    }
    // A value of a record, without making a stored record Variants (`scratch` holds it then).
    static const Variant& ValueOf(const Record& rec, std::size_t index, Variant& scratch);
    // A loaded value in its field's kind, as LoadRow keeps it.
    void ConformLoaded(Variant& v, FieldType type) const;
    // The cell the next Load... fills, and its field's kind; a value beyond the fields goes to a scratch
    // cell. Inline: the loader calls it for every value of every row.
    StoredValue& NextLoadCell(FieldType& type)
    {
        const std::size_t i = loadIndex_++;
        if (!loading_ || i >= loading_->width) {
            type = FieldType::Unknown;
            return beyondFields_;
        }
        type = fields_[i]->type_;
        return loading_->stored[i];
    }
    Variant OldValueOf(int index) const;
    void WriteField(TField& field, Variant value);

    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    void NotifyActive();
    void NotifyState();
    void NotifyDataSet();
    void NotifyScrolled();
    void NotifyRecord(TField* field);

    void Fire(const Event& event);
    void SetState(DataSetState state);
    void ClearEditBuffer();
    void EndLoad();
    void ResetData();
    void BeginInsertAppend(bool append);
    void MoveTo(std::ptrdiff_t index);
    bool InEditMode() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    std::ptrdiff_t IndexOfId(std::uint64_t id) const;
    bool RecordMatches(const Record& rec, const std::vector<TField*>& keys, const std::vector<Variant>& values,
                       const LocateOptions& options) const;

    std::string name_;
    bool active_ = false;
    DataSetState state_ = DataSetState::Inactive;

    std::vector<std::unique_ptr<TField>> fieldPool_;   // every field object ever made; kept for the dataset's life
    std::vector<TField*> fields_;                      // the open result's fields, in select order
    std::vector<TFieldDef> fieldDefs_;

    RecordStore store_;                                // declared before the records that point into it
    std::vector<std::unique_ptr<Record>> records_;
    std::vector<std::unique_ptr<Record>> deleted_;     // cached deletes, in delete order
    std::ptrdiff_t cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;

    std::unique_ptr<Record> loading_;                  // the row BeginRow started
    std::size_t loadIndex_ = 0;
    StoredValue beyondFields_{};

    std::vector<Variant> editBuffer_;
    std::ptrdiff_t insertPos_ = 0;
    bool modified_ = false;

    bool cachedUpdates_ = false;
    std::uint64_t nextId_ = 0;
    std::uint64_t nextChange_ = 0;

    std::vector<TDataLink*> links_;
    int disableCount_ = 0;
    bool pendingActive_ = false;
    bool pendingState_ = false;
    bool pendingData_ = false;
};

} // namespace vornu::db
