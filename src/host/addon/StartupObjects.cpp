// The objects the library makes at start-up, in their fixed order. A slot whose class is not part of
// the library yet keeps its place with no creator; the form's own unit fills it in.
#include "host/addon/AddonState.h"

#include "host/DataModuleLibrary.h"
#include "platform/ui/Application.h"

#include <utility>

namespace vornu::host::addon {

std::vector<StartupObject> StartupObjects()
{
    std::vector<StartupObject> objects;
    // The four lookup dialogs.
    for (const char* variable : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobalXE"})
        objects.push_back(StartupObject{variable, {}, {}, {}});

    // The error dialog. DBSync makes it the application's exception handler (ErrorDialogInstaller); before
    // it is freed the application goes back to the standard error box, so no exception reaches a freed
    // dialog.
    objects.push_back(StartupObject{"F_Erro", {}, {}, [] { ui::Application().OnException = nullptr; }});

    objects.push_back(StartupObject{
        "DataModule_Library",
        [] { DataModule_Library = new TDataModule_Library(); },
        [] { delete std::exchange(DataModule_Library, nullptr); },
        {}});
    return objects;
}

std::function<void()> ErrorDialogInstaller()
{
    // Empty while the error dialog is not part of the library: exceptions keep the standard error box.
    return {};
}

} // namespace vornu::host::addon
