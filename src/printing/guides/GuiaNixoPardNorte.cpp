// The NixoPardNorte transit guide: the host's item query, twelve items from line 11, and always eight
// observation lines: the memo filled with " X" and cut to eight lines (the host sees the memo so).
#include "platform/core/Utf8.h"
#include "platform/textprint/TextPrint.h"
#include "printing/common/LayoutDrivers.h"
#include "printing/common/PrintExport.h"
#include "printing/common/SharedRoutines.h"
#include "printing/guides/GuiasRDprint2.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

LinePos L() { return LinePos::Current(); }
LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }

constexpr int kLinhaInicial = 11;
constexpr int kLinhas = 12;
// With the separator these make nine lines of the area's twelve, so they share a page with at most
// three items.
constexpr int kLinhasMemo = 8;

SeparatorObservationLayout NixoPardNorte() {
    SeparatorObservationLayout l;
    l.item.cells = {
        At(L(), Col(9), Src::Column("DESCRICAO")),
        At(L(), Col(76), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(97), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(L(), Col(110), Src::Column("NATUREZA_VOLUME")),
    };
    l.itemLimit = kLinhas;
    // The date cells take today's date, so this guide sets no issue date in the context.
    const auto today = [](DatePartKind part) { return Src::Date(part, DateRef::Today); };
    l.frame.name = "NixoPardNorte block";
    l.frame.cells = {
        At(Line(24), Col(22), Src::Column("NOTAS")),
        At(Line(24), Col(52), Src::Edit("edSerie")),
        At(Line(24), Col(76), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(24), Col(96), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        At(Line(24), Col(116), Src::Join({Src::Edit("edGrau1"), Src::Text(" "), Src::Edit("edGrau2")})),
        At(Line(26), Col(86), Src::Column("REMETENTE")),
        At(Line(27), Col(86), Src::Kept("consignatario")),
        // Further left on a page the item loop closes than on the pages after the items.
        At(Line(28), Col(30), Src::Column("ESTABELECIMENTO_ORIGEM"),
           Cond::NotEmpty(Src::Column("ESTABELECIMENTO_ORIGEM")))
            .On(BlockKind::LoopBreak, {BlockKind::LoopBreak, Cond::Always(), std::nullopt, 24}),
        At(Line(28), Col(86), Src::Column("EMBARCADOR")),
        At(Line(29), Col(28), Src::Column("MEIO_TRANSPORTE")),
        At(Line(29), Col(86), Src::Column("DESTINO")),
        At(Line(30), Col(30), Src::SealTime()),
        At(Line(30), Col(86), Src::Join({Src::Column("NUMERO_LACRE"), Src::Text(" / S.I.F "), Src::Column("SIF")})),
        At(Line(31), Col(61), Src::Copies()),
        At(Line(34), Col(78), today(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(34), Col(88), today(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(34), Col(128), today(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
    // The filler is added only inside the observation below, so a condition evaluated before it
    // still sees the memo as the host left it.
    l.separator.when = MemoHasLinesOrRoom("Memo1", kLinhas);
    l.separator.limit = kLinhas;
    l.separator.text = Src::Repeat(U'*', 74);
    // 74 asterisks from column 9 reach column 82, the same width the observation lines are
    // justified to.
    l.separator.column = Col(9);
    // The lambda below takes a copy of this printer, because the layout outlives this function.
    MemoLinePrinter linhas;
    linhas.label = "OBS:";
    linhas.labelColumn = Col(9);
    linhas.labelStyle = kStyleDate;
    linhas.linePrefix = " ";
    linhas.lineColumn = Col(9);
    linhas.lineStyle = kStyleDate;
    linhas.fit = MemoLinePrinter::Fit::Justify;
    linhas.fitWidth = 74;
    linhas.limit = kLinhas;
    // The memo becomes its text followed by the filler and keeps its first eight lines; "OBS:" and each
    // line both start at column 9.
    l.observation = CustomObservation{[linhas](PrintContext& ctx, const BreakPage& breakPage) {
        // This is the form's own control, not a copy, and nothing here puts the former text back.
        TMemo& memo = ctx.ControlAs<TMemo>("Memo1");
        // Trimming first makes the filler follow the last word directly. 584 times two characters
        // is 1168, or 146 for each of eight lines, so even an empty memo has enough filler.
        memo.SetText(utf8::Trim(memo.Text()) + utf8::Repeat(" X", 584));
        // Text beyond the eighth line is dropped, not carried to another page. The cut must come
        // before Lines() is read for printing.
        memo.DeleteLinesAfter(kLinhasMemo);
        linhas.Print(ctx, memo.Lines(), breakPage);
    }};
    return l;
}

} // namespace

void ImpressaoGuiaTransitoNixoPardNorte(TF_CertificadoInspecao& F, PrintTarget& target) {
    static const SeparatorObservationLayout base = NixoPardNorte();
    PrintContext ctx(F, F.Q_Itens, target);
    ctx.Page.Start(kLinhaInicial, kLinhas);
    // The consignee below is read from the current row, so the query has to stand on its first
    // row.
    F.Q_Itens.First();
    // Kept once for the whole guide: the block prints this value on every page, whatever row the
    // item loop has reached. The typed consignee is not consulted.
    ctx.Kept["consignatario"] = F.Q_Itens.FieldByName("CONSIGNATARIO").AsString();
    // The static table is copied because the hook captures this call's form by reference; stored
    // in `base`, it would outlive the call.
    SeparatorObservationLayout l = base;
    l.hooks.afterItem = [&F](PrintContext&) { VerificaDiversos(F); };
    RunSeparatorObservation(ctx, l);
}

void ImpressaoGuiaTransitoNixoPardNorte(TF_CertificadoInspecao*& F) {
    ImprimeNoRDprint2<ImpressaoGuiaTransitoNixoPardNorte>(F);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_nixopardnorte, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoNixoPardNorte)
