#pragma once
// Load, start-up and shut-down of the add-on, in the fixed order the host relies on:
//   load:    the units' initializations (unit table order), then IniciaBiblioteca, which creates the
//            start-up objects in their order and sets the short date format;
//   LibExit: frees the start-up objects in the order of their creation, each global set to nil first;
//   unload:  the units' finalizations, in reverse order.
// Every step is written to a journal, so the order can be checked.
#include "host/UnitTable.h"

#include <functional>
#include <string>
#include <vector>

namespace vornu::host {

// One of the process-wide objects made at start-up and freed by LibExit, named after its global.
struct StartupObject {
    std::string variable;                   // "F_PesquisaGlobal", ..., "DataModule_Library"
    std::function<void()> create;           // creates it, owned by the application object, into its global;
                                            // empty for a slot whose class this build does not hold
    std::function<void()> release;          // takes it from its global, sets the global to nil, frees it
    std::function<void()> beforeRelease;    // optional: undo what others hold of it (the exception event)
};

class LibraryLifecycle {
public:
    LibraryLifecycle(std::vector<LibraryUnit> units, std::vector<StartupObject> objects);

    // The units' initializations, then IniciaBiblioteca. A failure undoes what was done and propagates.
    void Load();
    // Frees the start-up objects in creation order. Safe to call when they are already gone.
    void LibExit();
    // The units' finalizations (after LibExit; frees the start-up objects first if LibExit never ran).
    void Unload();

    bool Started() const { return started_; }
    const std::vector<std::string>& Journal() const { return journal_; }
    const std::vector<StartupObject>& Objects() const { return objects_; }

private:
    void IniciaBiblioteca();
    void ReleaseCreated();

    UnitTable units_;
    std::vector<StartupObject> objects_;
    std::vector<bool> created_;
    bool started_ = false;
    std::vector<std::string> journal_;
};

} // namespace vornu::host
