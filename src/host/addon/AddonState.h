#pragma once
// The add-on's process-wide state between its load and its unload: the start-up sequence that ran at
// load, or the reason it could not run.
#include "host/LibraryLifecycle.h"

#include <functional>
#include <string>

namespace vornu::host::addon {

// The unit table and the start-up objects of this build (LibraryUnits.cpp, StartupObjects.cpp).
std::vector<LibraryUnit> LibraryUnits();
std::vector<StartupObject> StartupObjects();
// What DBSync runs to make the error dialog the application's exception handler.
std::function<void()> ErrorDialogInstaller();

// The sequence that ran at load; raises GeneralError with the load's failure when start-up did not run
// (for example because the host created no Qt application before loading the library).
LibraryLifecycle& StartedLibrary();
// The sequence, or null when start-up did not run.
LibraryLifecycle* Lifecycle();

} // namespace vornu::host::addon
