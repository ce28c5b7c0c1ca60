// The Ostravi transit guide: the two-layout guide as its table gives it; the edible geometry has one
// item line more and its data block one line lower.
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/guides/GuiaDuasGeometrias.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

// The edible closing block puts the year two columns to the left when the company prints the
// certificate data.
void AnoDaEmpresaQueImprimeDados(ReservedFootLayout& l, bool comestivel) {
    if (!comestivel) return;
    CelulaAno(l).On(BlockKind::Closing, {BlockKind::Closing, Cond::Flag("imprimeDados1"), std::nullopt, 148});
}

LayoutDuasGeometrias Ostravi() {
    LayoutDuasGeometrias l;
    l.naoComestivel = {17, 17, {35, 37, 39, 42, 44, 46, 48, 50}};
    l.comestivel = {17, 18, {36, 38, 40, 42, 44, 47, 49, 51}};
    l.ajuste = AnoDaEmpresaQueImprimeDados;
    return l;
}

} // namespace

const LayoutDuasGeometrias& LayoutOstravi() {
    static const LayoutDuasGeometrias layout = Ostravi();
    return layout;
}

void ImpressaoGuiaTransitoOstravi(TF_CertificadoInspecao& F, PrintTarget& target) {
    ImprimeGuiaDuasGeometrias(F, target, LayoutOstravi());
}

void ImpressaoGuiaTransitoOstravi(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoOstravi(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_ostravi, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoOstravi)
