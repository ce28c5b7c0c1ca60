// The Morvane transit guide: nine item lines from 13, the first consignee typed or from the row, the
// memo's own lines under "OBS : " after a separator of 73 "*", and the shared Morvane frame, or the
// alternative one for a company that prints the certificate data and adds no freight.
#include "printing/common/PageFrames.h"
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/guides/GuiaFormularioPequeno.h"
#include "printing/guides/GuiaFrameCompartilhado.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;

void ImpressaoGuiaTransitoMorvane(TF_CertificadoInspecao& F, PrintTarget& target) {
    constexpr int kLinhas = 9;
    static const SeparatorObservationLayout layout = LayoutLinhasMemo(
        {10, 71, 92, 108},
        FrameOuAlternativo("ImprimeCabecalhoGuiaMorvane", ImprimeCabecalhoGuiaMorvane),
        73, 8, kLinhas);
    ImprimeFormularioPequeno(F, target,
                             {.linhaInicial = 13, .linhasPorPagina = kLinhas, .deslocamentoColuna = -5,
                              .consignatario = InicioFormularioPequeno::Consignatario::Digitado},
                             layout);
}

void ImpressaoGuiaTransitoMorvane(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoMorvane(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_morvane, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoMorvane)
