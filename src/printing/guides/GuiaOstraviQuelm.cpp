// The OstraviQuelm transit guide: one geometry from line 16, its own program tag on the check and the
// stamp, and the edible form's last line one lower when a page breaks inside the observation.
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/guides/GuiaDuasGeometrias.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

void Ajuste(ReservedFootLayout& l, bool comestivel) {
    if (!comestivel) return;
    for (Cell* cell : CelulasUltimaLinha(l)) cell->On(BlockKind::FillBreak, {BlockKind::FillBreak, Cond::Always(), 51, std::nullopt});
    CelulaAno(l).On(BlockKind::Closing, {BlockKind::Closing, Cond::Flag("imprimeDados1"), std::nullopt, 148});
}

LayoutDuasGeometrias OstraviQuelm() {
    LayoutDuasGeometrias l;
    l.naoComestivel = {16, 18, {35, 37, 39, 41, 43, 45, 47, 50}};
    l.comestivel = l.naoComestivel;
    l.colunas.partes = 106;
    l.colunas.placasComestivel = 36;
    l.colunas.vias = 99;
    l.tag = "/*PRG# 8273*/";
    l.tagAposUpdate = true;
    l.ajuste = Ajuste;
    return l;
}

} // namespace

void ImpressaoGuiaTransitoOstraviQuelm(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const LayoutDuasGeometrias layout = OstraviQuelm();
    ImprimeGuiaDuasGeometrias(F, target, layout);
}

void ImpressaoGuiaTransitoOstraviQuelm(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoOstraviQuelm(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_ImpressaoGuiaTransitoOstraviQuelm, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoOstraviQuelm)
