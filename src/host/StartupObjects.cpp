// The objects the library makes at start-up, in their fixed order.
#include "host/StartupObjects.h"

#include "framework/Erro.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal5.h"
#include "host/DataModuleLibrary.h"
#include "platform/ui/Application.h"

#include <utility>

namespace vornu::host {

namespace {

template <class F> void Libera(QPointer<F>& global)
{
    F* form = global;
    global = nullptr;
    if (form) form->Free();
}

} // namespace

std::vector<StartupObject> StartupObjects()
{
    std::vector<StartupObject> objects;
    // The four lookup dialogs: take the form, set the variable to nil, free the form.
    objects.push_back(StartupObject{"F_PesquisaGlobal",
                                    [] { ui::Application().CreateForm(framework::F_PesquisaGlobal); },
                                    [] { Libera(framework::F_PesquisaGlobal); }, {}});
    objects.push_back(StartupObject{"F_PesquisaGlobal2",
                                    [] { ui::Application().CreateForm(framework::F_PesquisaGlobal2); },
                                    [] { Libera(framework::F_PesquisaGlobal2); }, {}});
    objects.push_back(StartupObject{"F_PesquisaGlobal5",
                                    [] { ui::Application().CreateForm(framework::F_PesquisaGlobal5); },
                                    [] { Libera(framework::F_PesquisaGlobal5); }, {}});
    objects.push_back(StartupObject{"F_PesquisaGlobalXE",
                                    [] { ui::Application().CreateForm(framework::F_PesquisaGlobalXE); },
                                    [] { Libera(framework::F_PesquisaGlobalXE); }, {}});

    // The error dialog. DBSync makes it the application's exception handler (ErrorDialogInstaller); before
    // it is freed the application goes back to the standard error box, so no exception reaches a freed
    // dialog.
    objects.push_back(StartupObject{
        "F_Erro",
        [] { ui::Application().CreateForm(framework::F_Erro); },
        [] { Libera(framework::F_Erro); },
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
