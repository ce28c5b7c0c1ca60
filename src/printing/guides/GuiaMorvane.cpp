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

namespace {

constexpr int kLinhas = 9;

SeparatorObservationLayout Morvane() {
    SeparatorObservationLayout l;
    l.item = ItensFormularioPequeno(10, 71, 92, 108);
    l.hooks = GanchosFormularioPequeno();
    l.frame = FrameOuAlternativo("ImprimeCabecalhoGuiaMorvane", ImprimeCabecalhoGuiaMorvane);
    l.separator = SeparadorMemo(73, 8, kLinhas);
    l.observation = ObservacaoLinhasMemo(kLinhas);
    return l;
}

} // namespace

void ImpressaoGuiaTransitoMorvane(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const SeparatorObservationLayout layout = Morvane();
    PrintContext ctx(F, F.Q_Itens, target);
    InicioFormularioPequeno inicio;
    inicio.linhaInicial = 13;
    inicio.linhasPorPagina = kLinhas;
    inicio.deslocamentoColuna = -5;
    inicio.consignatario = InicioFormularioPequeno::Consignatario::Digitado;
    IniciaFormularioPequeno(F, ctx, inicio);
    RunSeparatorObservation(ctx, layout);
}

void ImpressaoGuiaTransitoMorvane(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoMorvane(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_morvane, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoMorvane)
