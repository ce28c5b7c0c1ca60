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

namespace {

constexpr int kLinhas = 12;

SeparatorObservationLayout Vastro() {
    SeparatorObservationLayout l;
    l.item = ItensFormularioPequeno(10, 68, 92, 108);
    l.hooks = GanchosFormularioPequeno();
    l.frame = FrameOuAlternativo("ImprimeCabecalhoGuiaVastro", ImprimeCabecalhoGuiaVastro);
    l.separator = SeparadorMemo(73, 8, kLinhas);
    l.observation = ObservacaoLinhasMemo(kLinhas);
    return l;
}

} // namespace

void ImpressaoGuiaTransitoVastro(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const SeparatorObservationLayout layout = Vastro();
    PrintContext ctx(F, F.Q_Itens, target);
    InicioFormularioPequeno inicio;
    inicio.linhaInicial = 11;
    inicio.linhasPorPagina = kLinhas;
    inicio.deslocamentoColuna = -5;
    inicio.consignatario = InicioFormularioPequeno::Consignatario::Coluna;
    IniciaFormularioPequeno(F, ctx, inicio);
    RunSeparatorObservation(ctx, layout);
}

void ImpressaoGuiaTransitoVastro(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoVastro(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_ImpressaoGuiaTransitoVastro, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoVastro)
