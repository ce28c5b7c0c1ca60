// The objects the library makes at start-up, in their fixed order. A slot whose class is not part of
// the library yet keeps its place with no creator; the form's own unit fills it in.
#include "host/addon/AddonState.h"

#include "host/DataModuleLibrary.h"

#include <utility>

namespace vornu::host::addon {

std::vector<StartupObject> StartupObjects()
{
    std::vector<StartupObject> objects;
    // The four lookup dialogs and the error dialog.
    for (const char* variable : {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobalXE", "F_Erro"})
        objects.push_back(StartupObject{variable, {}, {}, {}});

    objects.push_back(StartupObject{
        "DataModule_Library",
        [] { DataModule_Library = new TDataModule_Library(); },
        [] { delete std::exchange(DataModule_Library, nullptr); },
        {}});
    return objects;
}

} // namespace vornu::host::addon
