#pragma once
// The objects the library makes at start-up, in their fixed order, and what DBSync runs to make the error
// dialog the application's exception handler. Part of the frame's library, so that a host that runs the
// frame in its own process (the demo host's forms command) uses the same list as the add-on.
#include "host/LibraryLifecycle.h"

#include <functional>
#include <vector>

namespace vornu::host {

std::vector<StartupObject> StartupObjects();
std::function<void()> ErrorDialogInstaller();

} // namespace vornu::host
