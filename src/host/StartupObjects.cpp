// The objects the library makes at start-up, in their fixed order. A slot without a creator keeps its
// place in the order; the form's own unit gives it one.
#include "host/StartupObjects.h"

#include "framework/Erro.h"
#include "host/DataModuleLibrary.h"
#include "platform/ui/Application.h"

#include <utility>

namespace vornu::host {

std::vector<StartupObject> StartupObjects()
{
    std::vector<StartupObject> objects;
    // The four lookup dialogs.
    for (const char* variable : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobalXE"})
        objects.push_back(StartupObject{variable, {}, {}, {}});

    // The error dialog. DBSync makes it the application's exception handler (ErrorDialogInstaller); before
    // it is freed the application goes back to the standard error box, so no exception reaches a freed
    // dialog.
    objects.push_back(StartupObject{
        "F_Erro",
        [] { ui::Application().CreateForm(framework::F_Erro); },
        [] {
            framework::TF_Erro* erro = framework::F_Erro;
            framework::F_Erro = nullptr;
            if (erro) erro->Free();
        },
        [] { ui::Application().OnException = nullptr; }});

    objects.push_back(StartupObject{
        "DataModule_Library",
        [] { DataModule_Library = new TDataModule_Library(); },
        [] { delete std::exchange(DataModule_Library, nullptr); },
        {}});
    return objects;
}

std::function<void()> ErrorDialogInstaller()
{
    return [] {
        ui::Application().OnException = [](QObject* sender, const std::exception& e) {
            if (framework::F_Erro) framework::F_Erro->Translate(sender, e);
            else ui::Application().ShowException(e);
        };
    };
}

} // namespace vornu::host
