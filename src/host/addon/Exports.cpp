// The functions the host calls. Nothing is caught here: an error propagates to the host, which catches
// the platform's exception types. This is also where the features are joined: the reception reaches the
// item import only through the services it offers, and the add-on fills them.
#include "host/HostInterface.h"
#include "host/DataModuleLibrary.h"
#include "host/OpenFormForCall.h"
#include "host/SessionHandover.h"
#include "host/addon/AddonState.h"
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"
#include "fileimport/forms/RegistraImportacao.h"
#include "platform/core/Exceptions.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"

#define VORNU_EXPORT extern "C" __attribute__((visibility("default")))

using namespace vornu;
using namespace vornu::host;

VORNU_EXPORT void DBSync(void* /*ignored*/, void* handle, void* /*ignored*/)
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

VORNU_EXPORT void Ex_F_OrdemRecebimento(void* /*ignored*/, bool modal)
{
    addon::StartedLibrary();
    // The reception editor reaches the item import through the services it registers.
    fileimport::forms::RegistraFormulariosImportacao();
    // After each press of the import's button, the open reception editor's consistency view shows the rows.
    fileimport::forms::RegistraAtualizaConsistencia([] {
        if (receiving::F_OrdemRecebimentoDetalhe) receiving::F_OrdemRecebimentoDetalhe->AbreConsistenciaLeitura();
    });
    OpenFormForCall(receiving::F_OrdemRecebimento, modal);
}
