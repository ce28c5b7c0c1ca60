#pragma once
// The add-on's process-wide state between its load and its unload: the start-up sequence that ran at
// load, or the reason it could not run.
#include "host/LibraryLifecycle.h"
#include "host/StartupObjects.h"

#include <functional>
#include <string>

namespace vornu::host::addon {

// The unit table of this build (LibraryUnits.cpp); the start-up objects are the frame's (StartupObjects.h).
std::vector<LibraryUnit> LibraryUnits();

// The sequence that ran at load; raises GeneralError with the load's failure when start-up did not run
// (for example because the host created no Qt application before loading the library).
LibraryLifecycle& StartedLibrary();
// The sequence, or null when start-up did not run.
LibraryLifecycle* Lifecycle();

} // namespace vornu::host::addon
