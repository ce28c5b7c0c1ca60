#pragma once
// The common base of every message record, and the owning list of records. A record owns its record,
// date-time and decimal members and the entries of its lists of records; each generated record type
// releases them in member order (lists first), which is the order the services' run time used.
#include "services/cargo/common/TypeInfo.h"

#include <memory>
#include <utility>
#include <vector>

namespace vornu::services {

class RemotableRecord {
public:
    virtual ~RemotableRecord();
    RemotableRecord(const RemotableRecord&) = delete;
    RemotableRecord& operator=(const RemotableRecord&) = delete;

    const TypeInfo& Type() const { return *type_; }

protected:
    explicit RemotableRecord(const TypeInfo& type) : type_(&type) {}

private:
    const TypeInfo* type_;
};

// The members a writer of the message emits, in sequence order: every member without a presence flag,
// and every member whose flag is set.
std::vector<const MemberInfo*> MembersToWrite(const RemotableRecord& record);

// A list of records that owns its entries. Releasing it takes each entry out of its slot, from the first
// to the last, destroys it, and then empties the list.
template <class T>
class RecordList {
public:
    RecordList() = default;
    RecordList(RecordList&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    RecordList& operator=(RecordList&& other) noexcept
    {
        if (this != &other) {
            Clear();
            items_ = std::move(other.items_);
            other.items_.clear();
        }
        return *this;
    }
    ~RecordList() { Clear(); }

    void Add(std::unique_ptr<T> entry) { items_.push_back(std::move(entry)); }
    T& AddNew()
    {
        items_.push_back(std::make_unique<T>());
        return *items_.back();
    }
    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    // A slot may hold no record (the services allow a nil entry).
    const T* At(std::size_t i) const { return items_.at(i).get(); }
    T* At(std::size_t i) { return items_.at(i).get(); }

    void Clear() noexcept
    {
        for (auto& slot : items_) {
            std::unique_ptr<T> entry = std::move(slot);
            entry.reset();
        }
        items_.clear();
    }

private:
    std::vector<std::unique_ptr<T>> items_;
};

// Takes an owned member out of its place, leaving it empty, and then destroys it.
template <class P>
void ReleaseMember(P& member) noexcept
{
    P taken = std::move(member);
    taken.reset();
}

} // namespace vornu::services
