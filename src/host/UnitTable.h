#pragma once
// The units of the add-on that have work to do while the library loads and unloads, in the order of the
// library's unit table. The order is written out in one list instead of being left to the order in which
// the linker happens to run static initializers, because the service registrations depend on it.
#include <functional>
#include <string>
#include <vector>

namespace vornu::host {

struct LibraryUnit {
    std::string name;
    std::function<void()> initialization;   // may be empty
    std::function<void()> finalization;     // may be empty
};

class UnitTable {
public:
    // Called with the name of each unit and the step ("initialization", "finalization") as it runs.
    using Observer = std::function<void(const std::string& unit, const char* step)>;

    explicit UnitTable(std::vector<LibraryUnit> units) : units_(std::move(units)) {}

    // Runs the initializations in table order. When one fails, the units already initialized are
    // finalized in reverse order and the failure propagates, as a failed load does.
    void Initialize(const Observer& observer = {});
    // Runs the finalizations of the initialized units in reverse order of their initialization.
    // A failing finalization does not stop the others; the first failure is raised at the end.
    void Finalize(const Observer& observer = {});

    const std::vector<LibraryUnit>& Units() const { return units_; }
    std::size_t InitializedCount() const { return initialized_; }

private:
    std::vector<LibraryUnit> units_;
    std::size_t initialized_ = 0;
};

} // namespace vornu::host
