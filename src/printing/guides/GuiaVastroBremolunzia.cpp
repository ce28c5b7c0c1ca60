// The VastroBremolunzia transit guide: twelve item lines from 11, the memo's own lines under "OBS : "
// after a separator of 76 "*", and its own frame at fixed lines, laid out per calculation method.
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/common/RegrasGuia.h"
#include "printing/common/SharedRoutines.h"
#include "printing/guides/GuiaFormularioPequeno.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;
using namespace vornu::printing::regras;

namespace {

// Twelve lines from 11 fill 11 to 22, above the frame's first line, 24. The layout and the call
// both take this value and must agree on it.
constexpr int kLinhas = 12;

LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }

// ImprimeCabecalhoGuiaVastroBremolunzia: fixed lines 24 to 36; place and date lines by method.
FrameSpec Cabecalho() {
    FrameSpec f;
    f.name = "ImprimeCabecalhoGuiaVastroBremolunzia";
    // The two conditions are exact opposites, so a cell written once for each of them prints in
    // one place only, never in both or neither.
    const Cond c = CondMetodoC();
    const Cond outro = Cond::Not(CondMetodoC());
    // By the truth table the origin is left out in one case: method C with CheckBox2 unchecked.
    // Checking the box or using another method prints it.
    const Cond origem = Cond::Not(Cond::And(Cond::Not(Cond::Checked("CheckBox2")), CondMetodoC()));
    const auto issue = [](DatePartKind part) { return Src::Date(part, DateRef::Issue); };
    // One source serves both place cells, so the two methods differ in position but not in text.
    const Src lugar = Src::Right(Src::Column("CIDADE"), 24);
    f.cells = {
        At(Line(24), Col(20), Notas()),
        At(Line(24), Col(50), Src::Edit("edSerie")),
        At(Line(24), Col(68), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(24), Col(91), Src::PageTotal(Total::Quantity, ",0.00", 9)),
        At(Line(24), Col(107), Temperatura()),
        At(Line(26), Col(21), TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE")),
        At(Line(26), Col(84), TypedOr("edtRemetente", Src::Kept("remetente"))),
        At(Line(27), Col(20), TypedOrColumn("edtMarca", "MARCA")),
        At(Line(27), Col(85), Consignatario(Src::Kept("PrimeiroConsignatario"))),
        At(Line(28), Col(22), Origem(), origem),
        At(Line(28), Col(28), Src::Text("S.I.F."), c),
        At(Line(28), Col(84), TypedOr("edtEmbarcador", Src::Kept("embarcador"))),
        At(Line(29), Col(20), Src::Column("MEIO_TRANSPORTE")),
        At(Line(29), Col(79), Destino()),
        At(Line(30), Col(31), Src::SealTime(), Cond::TimeSet()),
        At(Line(30), Col(83), Src::Column("NUMERO_LACRE")),
        At(Line(31), Col(55), Src::Copies(), Cond::And(Cond::CopiesPositive(), c)),
        At(Line(31), Col(59), Src::Copies(), Cond::And(Cond::CopiesPositive(), outro)),
        At(Line(34), Col(20), lugar, c),
        At(Line(34), Col(70), issue(DatePartKind::Day), c, kStyleDate),
        At(Line(34), Col(90), issue(DatePartKind::MonthName), c, kStyleDate),
        At(Line(34), Col(115), issue(DatePartKind::ShortYear), c, kStyleDate),
        At(Line(35), Col(40), lugar, outro),
        At(Line(35), Col(81), issue(DatePartKind::Day), outro, kStyleDate),
        At(Line(35), Col(91), issue(DatePartKind::MonthName), outro, kStyleDate),
        At(Line(36), Col(120), issue(DatePartKind::Year), outro, kStyleDate),
    };
    f.hook = [](PrintContext& ctx, BlockKind) {
        if (printing::MetodoC()) {
            ListaSif(ctx, 28, 33, " ");
            ObservacaoDuasLinhas(ctx, 32, 33, 10);
        } else {
            // The other methods print no label, and the list starts further right, at 47, to leave
            // room for the origin that begins at 22 on the same line.
            ListaSif(ctx, 28, 47, ",");
        }
    };
    return f;
}

} // namespace

void ImpressaoGuiaTransitoVastroBremolunzia(TF_CertificadoInspecao& F, PrintTarget& target) {
    using C = InicioFormularioPequeno::Consignatario;
    // The layout is kept between calls, so it holds sources and conditions to be read while
    // printing, not values from one form.
    static const SeparatorObservationLayout layout = LayoutLinhasMemo({2, 68, 92, 108}, Cabecalho(), 76, 2, kLinhas);
    // The frame falls back to the kept sender, shipper and first consignee where nothing is typed,
    // so those must be set before it prints.
    ImprimeFormularioPequeno(F, target,
                             {.linhaInicial = 11, .linhasPorPagina = kLinhas, .deslocamentoColuna = -5,
                              .consignatario = C::Digitado, .remetenteEmbarcadorData = true},
                             layout);
}

// Wraps the form's RDprint1 for the length of the call; F must not be null.
void ImpressaoGuiaTransitoVastroBremolunzia(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoVastroBremolunzia(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_vastro_bremolunzia, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoVastroBremolunzia)
