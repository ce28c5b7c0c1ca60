#pragma once
// The service units in the order the library loads them. Each unit has a run-once counter: its
// initialization runs only when the counter was 0 (and decrements it); its finalization increments the
// counter back and, once the unit is fully finalized, runs the unit's own clean-up. The library's load
// calls InitializeServiceUnits before its start-up routine; its unload calls FinalizeServiceUnits.
#include <span>
#include <string_view>

namespace vornu::services {

struct ServiceUnit {
    const char* name;
    void (*initialization)();
    void (*finalization)();   // null when finalizing only resets the counter
};

// The table, in load order.
std::span<const ServiceUnit> ServiceUnits();

// Throw std::out_of_range for a name that is not in the table.
void InitializeServiceUnit(std::string_view name);
void FinalizeServiceUnit(std::string_view name);
int ServiceUnitCounter(std::string_view name);

// All units in table order; finalization in the reverse order.
void InitializeServiceUnits();
void FinalizeServiceUnits();

} // namespace vornu::services
