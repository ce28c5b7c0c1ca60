// The library's unit table: the units whose initialization and finalization do something, in load
// order. Today these are the service registrations, each through its own run-once counter.
#include "host/addon/AddonState.h"

#include "services/ServiceUnits.h"

#include <string>

namespace vornu::host::addon {

std::vector<LibraryUnit> LibraryUnits()
{
    std::vector<LibraryUnit> units;
    for (const services::ServiceUnit& unit : services::ServiceUnits()) {
        const std::string name = unit.name;
        units.push_back({name, [name] { services::InitializeServiceUnit(name); },
                         [name] { services::FinalizeServiceUnit(name); }});
    }
    return units;
}

} // namespace vornu::host::addon
