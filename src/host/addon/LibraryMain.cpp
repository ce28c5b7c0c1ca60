// What runs while the host loads and unloads the add-on.
#include "host/addon/AddonState.h"

#include "host/ExibeFormulario.h"
#include "platform/core/Exceptions.h"

#include <QApplication>

#include <cstdio>
#include <exception>

#include <dlfcn.h>

extern "C" void* __dso_handle;
extern "C" int __cxa_atexit(void (*function)(void*), void* argument, void* dsoHandle);

namespace vornu::host::addon {

namespace {

// Plain pointers, not objects with constructors: they must be usable before and after every static
// initializer of the library, whatever order the linker gave those.
LibraryLifecycle* lifecycle = nullptr;
std::string* loadError = nullptr;
// Set by the process's exit handlers; a plain flag, so that it outlives them.
bool processEnding = false;

void MarkProcessEnding(void*)
{
    processEnding = true;
}

// Run by Qt while the host destroys its Qt application with the add-on still loaded. From then on the
// library's forms cannot be freed (Qt destroys no widget without its application, and the forms' windows
// went with it), and unloading would leave them, and whatever still points at them, pointing into code
// that is gone. So the library stays in memory, its forms with it, until the process ends; a later
// dlclose of the host's only lets go of its handle.
void KeepLoadedWithoutQtApplication()
{
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&KeepLoadedWithoutQtApplication), &self) == 0 || !self.dli_fname) return;
    // Not closed again: this reference and the flag keep the library in memory.
    dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void FailLoad(const std::string& message)
{
    loadError = new std::string(message);
    // The host sees the same text from its first call; the log line helps when it never makes one.
    std::fprintf(stderr, "Q52718_VX90437: %s\n", message.c_str());
}

__attribute__((constructor)) void LibraryLoad()
{
    // Tied to this library: when the host unloads it, the handler runs then, after LibraryUnload, and not
    // at the process's end.
    __cxa_atexit(MarkProcessEnding, nullptr, &__dso_handle);
    // Forms, message boxes and the application object need the host's Qt application; without one the
    // library stays loaded but not started, and every export that needs it says why.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        FailLoad("the host must create its Qt application (QApplication) before loading the add-on");
        return;
    }
    qAddPostRoutine(KeepLoadedWithoutQtApplication);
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
    // A host that exits without unloading the add-on (many do) gets here after the process's exit
    // handlers have destroyed the static objects of this library, of the platform library and of Qt that
    // freeing forms and lists would use. The process is ending: its memory goes back to the system as a
    // whole, and nothing the start-up objects or the units hold outlives it.
    if (processEnding) return;
    // Unloaded while the Qt application lives (had it gone first, the library would have stayed loaded to
    // the process's end): Qt must not call into code that is going away.
    qRemovePostRoutine(KeepLoadedWithoutQtApplication);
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
