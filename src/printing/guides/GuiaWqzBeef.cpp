// The WqzBeef transit guide: two forms (LayoutAlternativo), each with its own geometry and frame; the
// observation in padded slices of 128. The frames move one line down before their first line and one
// after it, so the continuation mark stands under the frame's first line.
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
// The comma is joined before the width is applied, so it counts among the 24 characters: a city of
// 23 letters and its comma fill them exactly.
Src Lugar() { return Src::Right(Src::Join({Src::Column("CIDADE"), Src::Text(",")}), 24); }

// Holds the line moves both frames share, so that they cannot drift apart. The cells use fixed
// lines, so the moves matter for the page's current line: from 24 it goes to 25 before the frame
// and to 26 after it.
FrameSpec Movido(std::string name) {
    FrameSpec f;
    f.name = std::move(name);
    f.advanceBefore = 1;
    f.advanceAfter = 1;
    return f;
}

// ImprimeCabecalhoGuiaWqzBeef: the area of 9 lines full on line 24, the frame from 25.
FrameSpec Cabecalho() {
    // Nine lines from 15 fill 15 to 23, which leaves the page on 24; the move before the frame
    // brings it to 25, the line of the first cells.
    FrameSpec f = Movido("ImprimeCabecalhoGuiaWqzBeef");
    f.cells = {
        At(Line(25), Col(25), Notas()),
        At(Line(25), Col(57), Src::Edit("edSerie")),
        At(Line(25), Col(70), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(25), Col(90), Src::PageTotal(Total::Quantity, ",0.000", 9)),
        At(Line(25), Col(110), Temperatura()),
        At(Line(27), Col(32), TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE")),
        At(Line(27), Col(92), TypedOr("edtRemetente", Src::Kept("remetente"))),
        At(Line(28), Col(30), TypedOrColumn("edtMarca", "MARCA")),
        At(Line(28), Col(97), Consignatario(Src::Kept("PrimeiroConsignatario"))),
        At(Line(29), Col(37), Origem()),
        At(Line(29), Col(95), TypedOrColumn("edtEmbarcador", "EMBARCADOR")),
        At(Line(30), Col(30), Src::Text("RODOVIARIO")),
        At(Line(30), Col(55), Src::Kept("embarcador")),
        At(Line(30), Col(90), Destino()),
        At(Line(31), Col(39), Src::SealTime(), Cond::TimeSet()),
        At(Line(31), Col(92), Src::Column("NUMERO_LACRE")),
        At(Line(33), Col(78), Src::Copies(), Cond::CopiesPositive()),
        At(Line(35), Col(50), Lugar()),
        At(Line(35), Col(95), Issue(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(35), Col(108), Issue(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(35), Col(134), Issue(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
    return f;
}

// ImprimeCabecalhoGuiaWqzBeefAlternativo: the area of 12 lines from 16 full on line 28, the frame from 29.
FrameSpec CabecalhoAlternativo() {
    // The same sum with the other geometry: 16 plus 12 gives 28, and one line down gives 29.
    FrameSpec f = Movido("ImprimeCabecalhoGuiaWqzBeefAlternativo");
    f.cells = {
        At(Line(29), Col(32), Notas()),
        At(Line(29), Col(63), Src::Edit("edSerie")),
        At(Line(29), Col(70), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(29), Col(90), Src::PageTotal(Total::Quantity, ",0.000", 9)),
        At(Line(29), Col(114), Temperatura()),
        At(Line(31), Col(27), TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE")),
        At(Line(31), Col(98), TypedOr("edtRemetente", Src::Kept("remetente"))),
        At(Line(33), Col(26), TypedOrColumn("edtMarca", "MARCA")),
        At(Line(33), Col(103), Consignatario(Src::Kept("PrimeiroConsignatario"))),
        At(Line(35), Col(35), Origem()),
        At(Line(35), Col(102), TypedOr("edtEmbarcador", Src::Kept("embarcador"))),
        At(Line(37), Col(28), Src::Join({Src::Text("RODOVIARIO - "), Src::Column("PLACA_VEICULO")})),
        At(Line(37), Col(97), Destino()),
        At(Line(39), Col(36), Src::SealTime(), Cond::TimeSet()),
        At(Line(39), Col(100), Src::Column("NUMERO_LACRE")),
        At(Line(41), Col(75), Src::Copies(), Cond::CopiesPositive()),
        At(Line(49), Col(50), Lugar()),
        At(Line(49), Col(92), Issue(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(49), Col(103), Issue(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(49), Col(134), Issue(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
    return f;
}

} // namespace

void ImpressaoGuiaTransitoWqzBeef(TF_CertificadoInspecao& F, PrintTarget& target) {
    using C = InicioFormularioPequeno::Consignatario;
    // Both layouts are built on the first call, whichever form is printed, and stay unchanged
    // after that. The last three item columns match the totals and the temperature of their own
    // frame, which is why only the last one differs: 110 here, 114 in the alternative.
    static const TrailingPaddedLayout normal = LayoutObservacaoPreenchida({8, 70, 90, 110}, Cabecalho(), 125, 128, 8);
    static const TrailingPaddedLayout alternativo =
        LayoutObservacaoPreenchida({8, 70, 90, 114}, CabecalhoAlternativo(), 125, 128, 8);
    // Read on each call, so one guide can use the normal form and the next the alternative; any
    // value but zero selects the alternative.
    const bool alt = F.LayoutAlternativo != 0;
    ImprimeFormularioPequeno(F, target,
                             {.linhaInicial = alt ? 16 : 15, .linhasPorPagina = alt ? 12 : 9,
                              .consignatario = C::Digitado, .remetenteEmbarcadorData = true},
                             alt ? alternativo : normal);
}

// Needs a form that is not null; the target made here ends with the call.
void ImpressaoGuiaTransitoWqzBeef(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoWqzBeef(*F, target);
}

} // namespace vornu::guides

// The exported name is separate from the C++ one, so renaming the function leaves callers of the
// export unaffected.
VORNU_PRINT_EXPORT(ex_impressao_guia_transito_wqzbeef, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoWqzBeef)
