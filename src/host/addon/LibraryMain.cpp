// What runs while the host loads and unloads the add-on.
#include "host/addon/AddonState.h"

#include "host/ExibeFormulario.h"
#include "platform/core/Exceptions.h"

#include <QApplication>

#include <cstdio>
#include <exception>

namespace vornu::host::addon {

namespace {

// Plain pointers, not objects with constructors: they must be usable before and after every static
// initializer of the library, whatever order the linker gave those.
LibraryLifecycle* lifecycle = nullptr;
std::string* loadError = nullptr;

void FailLoad(const std::string& message)
{
    loadError = new std::string(message);
    // The host sees the same text from its first call; the log line helps when it never makes one.
    std::fprintf(stderr, "Q52718_VX90437: %s\n", message.c_str());
}

__attribute__((constructor)) void LibraryLoad()
{
    // Forms, message boxes and the application object need the host's Qt application; without one the
    // library stays loaded but not started, and every export that needs it says why.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        FailLoad("the host must create its Qt application (QApplication) before loading the add-on");
        return;
    }
    auto* life = new LibraryLifecycle(LibraryUnits(), StartupObjects());
    try {
        life->Load();
        lifecycle = life;
    } catch (const std::exception& e) {
        delete life;
        FailLoad(std::string("start-up failed: ") + e.what());
    } catch (...) {
        delete life;
        FailLoad("start-up failed");
    }
}

__attribute__((destructor)) void LibraryUnload()
{
    // Non-modal forms live until the library is unloaded; their code goes with it.
    try {
        FreeNonModalForms();
    } catch (...) {
        // An unload cannot report a failure to anyone; the units' finalization below must still run.
    }
    if (lifecycle) {
        try {
            lifecycle->Unload();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Q52718_VX90437: unload: %s\n", e.what());
        } catch (...) {
            // Nothing to tell of an error that is no exception of the system; the library is freed below.
        }
        delete lifecycle;
        lifecycle = nullptr;
    }
    delete loadError;
    loadError = nullptr;
}

} // namespace

LibraryLifecycle* Lifecycle()
{
    return lifecycle;
}

LibraryLifecycle& StartedLibrary()
{
    if (!lifecycle) throw GeneralError(loadError ? *loadError : "the add-on was not started");
    return *lifecycle;
}

} // namespace vornu::host::addon
