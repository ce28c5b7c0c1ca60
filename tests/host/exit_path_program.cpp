// A host that ends in one of the ways real hosts end: with or without LibExit, with its Qt application
// destroyed or still alive, with or without unloading the add-on. It loads the built add-on, hands it an
// open connection, opens the receiving-order list non-modally, and then exits the way the words say:
//   exit_path_program libexit|no-libexit app-destroyed|app-alive dlclose|no-dlclose
// Whatever the way, the process must end with status 0.
#include "host/HostInterface.h"
#include "server/Fixture.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <dlfcn.h>

namespace {

bool Word(const char* given, const char* yes, const char* no, bool& value)
{
    if (std::strcmp(given, yes) == 0) value = true;
    else if (std::strcmp(given, no) == 0) value = false;
    else return false;
    return true;
}

template <typename Function>
Function Export(void* handle, const char* name)
{
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        std::fprintf(stderr, "exit_path_program: no export %s\n", name);
        std::exit(2);
    }
    return reinterpret_cast<Function>(symbol);
}

} // namespace

int main(int argc, char** argv)
{
    bool libExit = false, destroyApp = false, unload = false;
    if (argc != 4 || !Word(argv[1], "libexit", "no-libexit", libExit) ||
        !Word(argv[2], "app-destroyed", "app-alive", destroyApp) || !Word(argv[3], "dlclose", "no-dlclose", unload)) {
        std::fprintf(stderr,
                     "usage: exit_path_program libexit|no-libexit app-destroyed|app-alive dlclose|no-dlclose\n");
        return 2;
    }

    // The host's connection outlives the add-on, as in the ERP.
    std::unique_ptr<vornu::db::Session> session = vornu::server::Fixture::NewDatabase();
    int appArgc = 1;
    char name[] = "exit_path_program";
    char* appArgv[] = {name, nullptr};
    auto* app = new QApplication(appArgc, appArgv);

    void* addon = dlopen(VORNU_ADDON_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!addon) {
        std::fprintf(stderr, "exit_path_program: %s\n", dlerror());
        return 2;
    }
    try {
        Export<vornu::host::DBSyncFunction>(addon, "DBSync")(nullptr, session->Handle(), nullptr);
        // A list form left open, as a user leaves it when the ERP closes.
        Export<vornu::host::OpenFormFunction>(addon, "Ex_F_OrdemRecebimento")(nullptr, false);
        QApplication::processEvents();
        if (libExit) Export<vornu::host::LibExitFunction>(addon, "LibExit")();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "exit_path_program: %s\n", e.what());
        return 2;
    }

    if (destroyApp) delete app;
    if (unload) dlclose(addon);
    std::fprintf(stderr, "exit_path_program: leaving main\n");
    return 0;
}
