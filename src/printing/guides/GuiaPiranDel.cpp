// The PiranDel transit guide: 21 item lines from 15 (22 for the observation and the lines of "*"), an
// optional validity line under an item, the memo alone in slices of 150, and the widest form (up to
// column 155).
#include "platform/core/Utf8.h"
#include "printing/common/PrintExport.h"
#include "printing/common/RDprintTarget.h"
#include "printing/common/RegrasGuia.h"
#include "printing/guides/GuiaFormularioPequeno.h"
#include "printing/guides/GuiasTransito.h"

namespace vornu::guides {

using namespace vornu::printing;
using namespace vornu::printing::regras;

namespace {

constexpr int kLinhasItens = 21;
constexpr int kLinhasObservacao = 22;

LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }
// The date cells take the issue date, not the day of printing.
Src Issue(DatePartKind part) { return Src::Date(part, DateRef::Issue); }

// ImprimeCabecalhoGuiaPiranDel: fixed lines 38 to 51.
FrameSpec Cabecalho() {
    FrameSpec f;
    f.name = "ImprimeCabecalhoGuiaPiranDel";
    // With "METODO_C" the origin is printed only when typed.
    const Cond origem = Cond::Not(Cond::And(Cond::Not(Cond::Checked("CheckBox2")), CondMetodoC()));
    f.cells = {
        At(Line(38), Col(20), Notas()),
        At(Line(38), Col(78), Src::Edit("edSerie")),
        At(Line(38), Col(93), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(38), Col(130), Temperatura()),
        At(Line(41), Col(29), TypedOrColumn("edtPontoEmbarque", "PONTO_EMBARQUE")),
        At(Line(41), Col(96), TypedOr("edtRemetente", Src::Kept("remetente"))),
        At(Line(42), Col(28), TypedOrColumn("edtMarca", "MARCA")),
        At(Line(42), Col(98), Consignatario(Src::Kept("PrimeiroConsignatario"))),
        At(Line(43), Col(35), Origem(), origem),
        At(Line(43), Col(95), TypedOr("edtEmbarcador", Src::Kept("embarcador"))),
        At(Line(44), Col(28), Src::Column("MEIO_TRANSPORTE")),
        At(Line(44), Col(93), Destino()),
        At(Line(45), Col(43), Src::SealTime(), Cond::TimeSet()),
        At(Line(46), Col(25), Src::Column("NUMERO_LACRE")),
        At(Line(47), Col(94), Src::Copies(), Cond::CopiesPositive()),
        At(Line(51), Col(67), Src::Right(Src::Column("CIDADE"), 24)),
        At(Line(51), Col(115), Issue(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(51), Col(124), Issue(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(51), Col(152), Issue(DatePartKind::Year), Cond::Always(), kStyleDate),
    };
    // The hook adds no cell: it closes and reopens the SIF list, whatever block kind it is given.
    f.hook = [](PrintContext& ctx, BlockKind) { ReabreSif(ctx); };
    return f;
}

// Under an item whose row has a validity text, with CheckBox1 checked: the trimmed text padded with "*"
// to 150 on the next line.
void LinhaValidade(PrintContext& ctx) {
    // Both returns come before the line moves, so an item without a validity line uses up no extra
    // line.
    if (!ctx.ControlAs<TCheckBox>("CheckBox1").Checked) return;
    // Trimming comes before the empty test, so a text of blanks alone counts as no validity.
    const std::string validade = utf8::Trim(ctx.Column("producao_validade_produto"));
    if (validade.empty()) return;
    ++ctx.Page.LinhaAtual;
    PrintAtCurrent(ctx, Col(7), utf8::PadRight(validade, 150, U'*'), kStyleBody);
}

// Starts from the shared padded layout and then overrides it. The assignments must follow the
// call, which supplies the whole object. The observation parts are replaced rather than extended,
// which leaves the memo as the only text, and the slice limit and the fill end share one value so
// that text and "*" stop together.
TrailingPaddedLayout PiranDel() {
    TrailingPaddedLayout l = LayoutObservacaoPreenchida({7, 93, 113, 130}, Cabecalho(), 135, 150, 7);
    l.itemLimit = kLinhasItens;
    l.hooks.afterPrint = LinhaValidade;
    l.observation.parts = {Src::Edit("Memo1")};
    l.slices.limit = kLinhasObservacao;
    l.slices.fillUntil = kLinhasObservacao;
    return l;
}

} // namespace

void ImpressaoGuiaTransitoPiranDel(TF_CertificadoInspecao& F, PrintTarget& target) {
    using C = InicioFormularioPequeno::Consignatario;
    // Built on the first call and reused by later ones, so nothing read from F may go into it.
    static const TrailingPaddedLayout layout = PiranDel();
    ImprimeFormularioPequeno(F, target,
                             {.linhaInicial = 15, .linhasPorPagina = kLinhasItens, .deslocamentoColuna = -5,
                              .consignatario = C::Digitado, .remetenteEmbarcadorData = true},
                             layout);
}

// F is dereferenced at once and must point to a live form. The target lives only for this call.
void ImpressaoGuiaTransitoPiranDel(TF_CertificadoInspecao*& F) {
    RDprintTarget target(F->RDprint1, "RDprint1");
    ImpressaoGuiaTransitoPiranDel(*F, target);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_pirandel, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoPiranDel)
