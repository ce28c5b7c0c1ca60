#include "host/UnitTable.h"

#include <exception>

namespace vornu::host {

void UnitTable::Initialize(const Observer& observer)
{
    for (; initialized_ < units_.size(); ++initialized_) {
        const LibraryUnit& unit = units_[initialized_];
        try {
            if (observer) observer(unit.name, "initialization");
            if (unit.initialization) unit.initialization();
        } catch (...) {
            // The failed unit did not initialize: only those before it are undone.
            try {
                Finalize(observer);
            } catch (...) {
                // The failed initialization is the error passed on, not a failure while undoing it.
            }
            throw;
        }
    }
}

void UnitTable::Finalize(const Observer& observer)
{
    std::exception_ptr first;
    while (initialized_ > 0) {
        const LibraryUnit& unit = units_[--initialized_];
        try {
            if (observer) observer(unit.name, "finalization");
            if (unit.finalization) unit.finalization();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

} // namespace vornu::host
