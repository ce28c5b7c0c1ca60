// The ZqhAlimentos transit guide: twelve item lines from 12 on both forms (its alternative frame runs the
// same steps, so LayoutAlternativo changes nothing), slices of 125, and a frame that prints from the
// full area's line without moving it, so the continuation mark stands after the temperature.
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/common/RegrasGuia.h"
#include "printing/guides/GuiaFormularioPequeno.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;
using namespace vornu::printing::regras;

namespace {

LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }
Src Issue(DatePartKind part) { return Src::Date(part, DateRef::Issue); }

// ImprimeCabecalhoGuiaZqhAlimentos (and ImprimeCabecalhoGuiaZqhAlimentosAlternativo): from line 24.
FrameSpec Cabecalho() {
    FrameSpec f;
    f.name = "ImprimeCabecalhoGuiaZqhAlimentos";
    f.cells = {
        At(Line(24), Col(33), Notas()),
        At(Line(24), Col(64), Src::Edit("edSerie")),
        At(Line(24), Col(75), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(24), Col(95), Src::PageTotal(Total::Quantity, ",0.000", 9)),
        At(Line(24), Col(119), Temperatura()),
        At(Line(25), Col(36), TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE")),
        At(Line(25), Col(100), TypedOr("edtRemetente", Src::Kept("remetente"))),
        // The brand stands at 30 when typed, at 34 from the row.
        At(Line(26), Col(30), Src::Edit("edtMarca"), Cond::Checked("CheckBox2")),
        At(Line(26), Col(34), Src::Column("MARCA"), Cond::Not(Cond::Checked("CheckBox2"))),
        At(Line(26), Col(104), Consignatario(Src::Kept("PrimeiroConsignatario"))),
        At(Line(27), Col(44), Origem()),
        At(Line(27), Col(102), TypedOr("edtEmbarcador", Src::Kept("embarcador"))),
        At(Line(28), Col(36), Src::Join({Src::Text("RODOVIARIO - "), Src::Column("PLACA_VEICULO")})),
        At(Line(28), Col(97), Destino()),
        At(Line(29), Col(45), Src::SealTime(), Cond::TimeSet()),
        At(Line(29), Col(101), Src::Column("NUMERO_LACRE")),
        At(Line(30), Col(87), Src::Copies(), Cond::CopiesPositive()),
        At(Line(33), Col(38), Src::Right(Src::Join({Src::Column("CIDADE"), Src::Text(",")}), 24)),
        At(Line(33), Col(84), Issue(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(33), Col(95), Issue(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(33), Col(132), Issue(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
    return f;
}

} // namespace

void ImpressaoGuiaTransitoZqhAlimentos(TF_CertificadoInspecao& F, PrintTarget& target) {
    using C = InicioFormularioPequeno::Consignatario;
    static const TrailingPaddedLayout layout = LayoutObservacaoPreenchida({13, 75, 95, 119}, Cabecalho(), 125, 125, 13);
    ImprimeFormularioPequeno(
        F, target, {.linhaInicial = 12, .linhasPorPagina = 12, .consignatario = C::Digitado, .remetenteEmbarcadorData = true},
        layout);
}

void ImpressaoGuiaTransitoZqhAlimentos(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoZqhAlimentos(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_zqh_alimentos, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoZqhAlimentos)
