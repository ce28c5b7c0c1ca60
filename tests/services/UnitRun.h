#pragma once
// Runs one service unit's initialization from a clean counter and returns the registration calls it
// made; the unit is finalized again afterwards, so tests do not depend on each other's order.
#include "services/ServiceUnits.h"
#include "services/cargo/common/RegistrationJournal.h"

#include <string>
#include <vector>

namespace vornu::services::testing {

inline void ResetUnit(const std::string& unit)
{
    while (ServiceUnitCounter(unit) != 0)
        FinalizeServiceUnit(unit);
}

inline std::vector<JournalEntry> RunUnit(const std::string& unit)
{
    ResetUnit(unit);
    auto mark = GetRegistrationJournal().Size();
    InitializeServiceUnit(unit);
    auto entries = GetRegistrationJournal().Since(mark);
    FinalizeServiceUnit(unit);
    return entries;
}

} // namespace vornu::services::testing
