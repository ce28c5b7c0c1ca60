// The TesVand transit guide: ten item lines from 15, the observation in padded slices of 132 with lines
// of "*" to the area's end, and the form's own frame one line under the full area.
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

// ImprimeCabecalhoGuiaTesVand: always called with the area full (line 25); one line down, then fixed lines.
FrameSpec Cabecalho() {
    FrameSpec f;
    f.name = "ImprimeCabecalhoGuiaTesVand";
    f.advanceBefore = 1;
    const auto today = [](DatePartKind part) { return Src::Date(part, DateRef::Today); };
    f.cells = {
        At(Line(26), Col(20), Notas()),
        At(Line(26), Col(53), Src::Edit("edSerie")),
        At(Line(26), Col(77), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(26), Col(97), Src::PageTotal(Total::Quantity, ",0.000", 9)),
        At(Line(26), Col(114), Temperatura()),
        At(Line(28), Col(34), TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE")),
        At(Line(28), Col(90), TypedOrColumn("edtRemetente", "REMETENTE")),
        At(Line(29), Col(34), TypedOrColumn("edtMarca", "MARCA")),
        At(Line(29), Col(90), Consignatario(Src::Kept("PrimeiroConsignatario"))),
        At(Line(30), Col(34), Origem()),
        At(Line(30), Col(90), TypedOrColumn("edtEmbarcador", "EMBARCADOR")),
        At(Line(31), Col(34), Src::Join({Src::Text("RODOVIARIO - "), Src::Column("PLACA_VEICULO")})),
        At(Line(31), Col(90), Destino()),
        At(Line(32), Col(34), Src::SealTime(), Cond::TimeSet()),
        At(Line(32), Col(90), Src::Column("NUMERO_LACRE")),
        At(Line(34), Col(70), Src::Copies()),
        At(Line(36), Col(95), today(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(36), Col(108), today(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(36), Col(131), today(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
    // Between the consignee and the shipper the form closes and reopens the SIF list, printing nothing.
    f.hook = [](PrintContext& ctx, BlockKind) { ReabreSif(ctx); };
    return f;
}

} // namespace

void ImpressaoGuiaTransitoTesVand(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const TrailingPaddedLayout layout = LayoutObservacaoPreenchida({5, 77, 97, 114}, Cabecalho(), 125, 132, 5);
    // The edible check only decides whether anything is printed.
    ImprimeFormularioPequeno(F, target,
                             {.linhaInicial = 15, .linhasPorPagina = 10, .verificaComestivel = true,
                              .tagComestivel = "/*PRG#8637*/"},
                             layout);
}

void ImpressaoGuiaTransitoTesVand(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoTesVand(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_ImpressaoGuiaTransitoTesVand, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoTesVand)
