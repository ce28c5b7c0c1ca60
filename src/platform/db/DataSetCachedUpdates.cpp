// Cached updates: changes kept in the dataset until ApplyUpdates hands them to ApplyRecord in order.
#include "platform/db/DataSet.h"
#include <algorithm>

namespace vornu::db {

// Leaving the mode on an open dataset drops the pending changes first. A closed one only has its
// flag switched, because CancelUpdates starts with CheckActive.
void TDataSet::SetCachedUpdates(bool cached)
{
    if (cachedUpdates_ == cached) return;
    if (active_ && !cached) CancelUpdates();
    cachedUpdates_ = cached;
}

void TDataSet::ApplyRecord(UpdateKind, const std::vector<Variant>&, const std::vector<Variant>&)
{
    Error("Cannot modify a read-only dataset");
}

bool TDataSet::UpdatesPending() const
{
    if (!deleted_.empty()) return true;
    for (const auto& r : records_)
        if (r->status != UpdateStatus::Unmodified) return true;
    return false;
}

// Nothing in this body resets a status, an old value or deleted_. CommitUpdates does that, so
// after a failed apply the changes are still there to send again or cancel.
void TDataSet::ApplyUpdates()
{
    CheckActive();
    if (!cachedUpdates_) Error("Not in cached update mode");
    CheckBrowseMode();
    // Borrowed pointers: records_ and deleted_ keep ownership and must not lose a record until the
    // loop is done.
    std::vector<const Record*> pending;
    for (const auto& r : records_)
        if (r->status != UpdateStatus::Unmodified) pending.push_back(r.get());
    for (const auto& r : deleted_) pending.push_back(r.get());
    if (pending.empty()) return;
    // Gathering puts deletions last, so the order of the edits has to be restored. A delete
    // numbered 2 and an insert numbered 3 are sent in that order, which matters when the new row
    // reuses the deleted key.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Record* a, const Record* b) { return a->changeSeq < b->changeSeq; });
    const std::vector<Variant> noOldValues(fields_.size(), Variant::Null());   // a new record has none
    BeginApply();
    try {
        for (const Record* r : pending) {
            switch (r->status) {
            case UpdateStatus::Inserted:
                ApplyRecord(UpdateKind::Insert, r->Values(), noOldValues);
                break;
            case UpdateStatus::Modified:
                ApplyRecord(UpdateKind::Modify, r->Values(), r->OldValues());
                break;
            case UpdateStatus::Deleted:
                // A deleted row has no new values, so the old ones fill both places.
                ApplyRecord(UpdateKind::Delete, r->OldValues(), r->OldValues());
                break;
            case UpdateStatus::Unmodified:
                break;
            }
        }
        FinishApply();
    } catch (...) {
        EndApply();
        throw;
    }
    // Kept outside the try, so an exception from EndApply itself does not lead to a second call.
    EndApply();
}

void TDataSet::CommitUpdates()
{
    CheckActive();
    if (!cachedUpdates_) Error("Not in cached update mode");
    for (auto& r : records_) {
        r->status = UpdateStatus::Unmodified;
        r->old.reset();
        r->changeSeq = 0;
    }
    deleted_.clear();
}

void TDataSet::CancelUpdates()
{
    CheckActive();
    if (InEditMode()) Cancel();
    // Remembered by id because the rebuild below shifts positions; 0 stands for no current record.
    const std::uint64_t currentId = cur_ >= 0 ? records_[static_cast<std::size_t>(cur_)]->id : 0;
    std::vector<std::unique_ptr<Record>> kept;
    kept.reserve(records_.size() + deleted_.size());
    for (auto& r : records_) {
        if (r->status == UpdateStatus::Inserted) continue;
        if (r->old) r->SetValues(std::move(*r->old));
        r->old.reset();
        r->status = UpdateStatus::Unmodified;
        r->changeSeq = 0;
        kept.push_back(std::move(r));
    }
    // The latest deletion goes back first, since each deletedAt fits the list as it was at that
    // moment. From A B C, deleting A and then B records 0 both times: B returns at 0, then A at 0,
    // giving A B C.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        auto& r = *it;
        if (r->old) r->SetValues(std::move(*r->old));
        r->old.reset();
        r->status = UpdateStatus::Unmodified;
        r->changeSeq = 0;
        // Dropped inserts can leave the list shorter than deletedAt, and inserting past the end is
        // undefined. With deletedAt 4 and two records kept, the row goes in at 2.
        const auto pos = std::min(r->deletedAt, kept.size());
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(pos), std::move(r));
    }
    deleted_.clear();
    records_ = std::move(kept);
    std::ptrdiff_t i = currentId ? IndexOfId(currentId) : -1;
    if (i < 0) i = records_.empty() ? -1 : 0;
    cur_ = i;
    bof_ = cur_ <= 0;
    eof_ = records_.empty();
    NotifyDataSet();
}

void TDataSet::RevertRecord()
{
    CheckActive();
    if (InEditMode()) Cancel();
    if (cur_ < 0) return;
    const auto index = static_cast<std::size_t>(cur_);
    Record& rec = *records_[index];
    if (rec.status == UpdateStatus::Inserted) {
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
        const auto n = static_cast<std::ptrdiff_t>(records_.size());
        // The following record takes the place of the erased one. If the last of three goes (cur_
        // 2), n is 2 and cur_ becomes 1.
        cur_ = n == 0 ? -1 : std::min(cur_, n - 1);
        bof_ = cur_ <= 0;
        eof_ = n == 0;
    } else if (rec.status == UpdateStatus::Modified) {
        rec.SetValues(std::move(*rec.old));
        rec.old.reset();
        rec.status = UpdateStatus::Unmodified;
        rec.changeSeq = 0;
    }
    NotifyDataSet();
}

UpdateStatus TDataSet::RecordStatus() const
{
    if (!active_ || cur_ < 0) return UpdateStatus::Unmodified;
    if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
    return records_[static_cast<std::size_t>(cur_)]->status;
}

} // namespace vornu::db
