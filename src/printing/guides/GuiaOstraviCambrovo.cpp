// The Ostravi_Cambrovo transit guide: one geometry for both answers of the edible check, the vehicle's
// plate, and the plates two columns further left wherever the form's edible block has them.
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/guides/GuiaDuasGeometrias.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

void Ajuste(ReservedFootLayout& l, bool comestivel) {
    if (comestivel) {
        CelulaAno(l).On(BlockKind::Closing, {BlockKind::Closing, Cond::Flag("imprimeDados1"), std::nullopt, 148});
        return;
    }
    // Non-edible: at 37 in the blocks of the item loop and the last page, at 34 after a break inside
    // the observation.
    CelulaPlacas(l).On(BlockKind::FillBreak, {BlockKind::FillBreak, Cond::Always(), std::nullopt, 34});
}

LayoutDuasGeometrias OstraviCambrovo() {
    LayoutDuasGeometrias l;
    l.naoComestivel = {17, 12, {29, 33, 35, 37, 39, 41, 43, 47}};
    l.comestivel = l.naoComestivel;
    l.colunas.peso = 85;
    l.colunas.quantidade = 106;
    l.colunas.natureza = 130;
    l.colunas.temperatura = 132;
    l.colunas.origem = 40;
    l.colunas.placas = 37;
    l.colunas.placasComestivel = 34;
    l.colunas.vias = 85;
    l.colunas.mes = 117;
    l.colunaPlacas = "PLACA_VEICULO";
    l.ajuste = Ajuste;
    return l;
}

} // namespace

void ImpressaoGuiaTransitoOstraviCambrovo(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const LayoutDuasGeometrias layout = OstraviCambrovo();
    ImprimeGuiaDuasGeometrias(F, target, layout);
}

void ImpressaoGuiaTransitoOstraviCambrovo(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoOstraviCambrovo(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_ostravi_cambrovo, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoOstraviCambrovo)
