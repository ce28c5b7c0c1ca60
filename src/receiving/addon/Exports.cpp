// The receiving-order export: the host opens the list of receptions, modal or not. It is compiled into the
// add-on itself, whose export list decides what leaves it; nothing is caught here.
#include "host/HostInterface.h"
#include "host/OpenFormForCall.h"
#include "host/addon/AddonState.h"
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"
#include "fileimport/forms/RegistraImportacao.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"

#define VORNU_EXPORT extern "C" __attribute__((visibility("default")))

VORNU_EXPORT void Ex_F_OrdemRecebimento(void* /*ignored*/, bool modal)
{
    vornu::host::addon::StartedLibrary();
    // The reception editor reaches the item import through the services it registers.
    vornu::fileimport::forms::RegistraFormulariosImportacao();
    // After each press of the import's button, the open reception editor's consistency view shows the rows.
    vornu::fileimport::forms::RegistraAtualizaConsistencia([] {
        if (vornu::receiving::F_OrdemRecebimentoDetalhe) vornu::receiving::F_OrdemRecebimentoDetalhe->AbreConsistenciaLeitura();
    });
    vornu::host::OpenFormForCall(vornu::receiving::F_OrdemRecebimento, modal);
}
