// The Vastro transit guide: twelve item lines from 11, the memo's own lines under "OBS : " after a
// separator of 73 "*", and the shared Vastro frame, or the alternative one for a company that prints the
// certificate data and adds no freight.
#include "printing/common/PageFrames.h"
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/guides/GuiaFormularioPequeno.h"
#include "printing/guides/GuiaFrameCompartilhado.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;

void ImpressaoGuiaTransitoVastro(TF_CertificadoInspecao& F, PrintTarget& target) {
    constexpr int kLinhas = 12;
    static const SeparatorObservationLayout layout = LayoutLinhasMemo(
        {10, 68, 92, 108},
        FrameOuAlternativo("ImprimeCabecalhoGuiaVastro", ImprimeCabecalhoGuiaVastro),
        73, 8, kLinhas);
    ImprimeFormularioPequeno(F, target,
                             {.linhaInicial = 11, .linhasPorPagina = kLinhas, .deslocamentoColuna = -5,
                              .consignatario = InicioFormularioPequeno::Consignatario::Coluna},
                             layout);
}

void ImpressaoGuiaTransitoVastro(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoVastro(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_ImpressaoGuiaTransitoVastro, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoVastro)
