// The functions the host calls. Nothing is caught here: an error propagates to the host, which catches
// the platform's exception types.
#include "host/HostInterface.h"
#include "host/DataModuleLibrary.h"
#include "host/SessionHandover.h"
#include "host/addon/AddonState.h"
#include "platform/core/Exceptions.h"

#define VORNU_EXPORT extern "C" __attribute__((visibility("default")))

using namespace vornu;
using namespace vornu::host;

VORNU_EXPORT void DBSync(void* /*ignored*/, sqlite3* handle, void* /*ignored*/)
{
    addon::StartedLibrary();
    if (!DataModule_Library) throw GeneralError("DBSync: a biblioteca já foi encerrada (LibExit).");
    DBSync(*DataModule_Library, handle, ErrorDialogInstaller());
}

VORNU_EXPORT void LibExit()
{
    // A library that never started has nothing to free.
    if (LibraryLifecycle* life = addon::Lifecycle()) life->LibExit();
}
