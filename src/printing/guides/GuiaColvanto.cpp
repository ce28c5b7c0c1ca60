// The Colvanto transit guide: a narrower form (the component set to it before anything else), every
// column seven to the left, slices and fillers of 131, and the invoice's issue date when none is typed.
#include "platform/textprint/TextPrint.h"
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/guides/GuiaDuasGeometrias.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

LayoutDuasGeometrias Colvanto() {
    LayoutDuasGeometrias l;
    // Both answers of the edible check give the same geometry: the check only decides whether the
    // guide is printed at all.
    l.naoComestivel = {17, 14, {33, 36, 38, 40, 42, 44, 46, 49}};
    l.comestivel = l.naoComestivel;
    l.larguraFatia = 131;
    l.deslocamentoColuna = -7;
    ColunasGuia& c = l.colunas;
    c.peso = 75;
    c.quantidade = 93;
    c.natureza = 115;
    c.notas = 25;
    c.serie = 48;
    c.pontoMarca = 29;
    c.partes = 90;
    c.origem = 39;
    c.placas = 32;
    c.placasComestivel = 32;
    c.vias = 88;
    c.cidade = 40;
    c.dia = 80;
    c.mes = 90;
    c.ano = 130;
    l.dataEmissaoDaLinha = true;
    l.componente = [](textprint::TRDprint& rd) {
        rd.TamanhoQteLinhas = 48;
        rd.TamanhoQteColunas = 136;
        rd.TamanhoQteLPP = 1;
        rd.FonteTamanhoPadrao = 3;
    };
    return l;
}

} // namespace

void ImpressaoGuiaTransitoColvanto(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const LayoutDuasGeometrias layout = Colvanto();
    ImprimeGuiaDuasGeometrias(F, target, layout);
}

void ImpressaoGuiaTransitoColvanto(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoColvanto(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_colvanto, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoColvanto)
