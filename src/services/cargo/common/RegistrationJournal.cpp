/*
 * Stamps each journal entry with the current unit, which nested UnitScope objects set and put back
 * on the one process-wide journal.
 */
#include "services/cargo/common/RegistrationJournal.h"

namespace vornu::services {

void RegistrationJournal::Append(JournalEntry entry)
{
    // Overwrites whatever unit the caller left in the entry.
    entry.unit = currentUnit_;
    entries_.push_back(std::move(entry));
}

std::vector<JournalEntry> RegistrationJournal::Since(std::size_t mark) const
{
    // A mark at or past the end gives an empty list, so the iterator below stays in range.
    if (mark >= entries_.size())
        return {};
    return {entries_.begin() + static_cast<std::ptrdiff_t>(mark), entries_.end()};
}

RegistrationJournal& GetRegistrationJournal()
{
    static RegistrationJournal journal;
    return journal;
}

UnitScope::UnitScope(std::string unit) : previous_(GetRegistrationJournal().CurrentUnit())
{
    GetRegistrationJournal().SetCurrentUnit(std::move(unit));
}

UnitScope::~UnitScope() { GetRegistrationJournal().SetCurrentUnit(std::move(previous_)); }

} // namespace vornu::services
