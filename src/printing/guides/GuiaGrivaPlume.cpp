// The GrivaPlume transit guide: its own item query over the orders selected in the form's grid (a row
// per invoice and product), a new page for every invoice, closed by block A; block B closes the pages
// inside an invoice and the last page. The memo, when it has text, is filled with " X" and cut to ten
// lines (the host sees the memo so); at most five slices of it print.
#include "printing/guides/GuiaGrivaPlume.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Utf8.h"
#include "platform/textprint/TextPrint.h"
#include "printing/common/PrintExport.h"
#include "printing/common/SharedRoutines.h"
#include "printing/guides/ConsultasNixoPard.h"
#include "printing/guides/GuiasRDprint2.h"
#include "printing/common/RemetenteSavronela.h"

namespace vornu::guides {

using namespace vornu::printing;

namespace {

LinePos L() { return LinePos::Current(); }
LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }
Src Grau() { return Src::Join({Src::Edit("edGrau1"), Src::Text(" "), Src::Edit("edGrau2")}); }

constexpr int kLinhaInicial = 12;
constexpr int kLinhas = 15;
constexpr int kPrimeiraLinhaBlocoA = 24;
constexpr int kLinhasMemo = 10;
constexpr std::size_t kLargura = 126;
constexpr std::size_t kFimObservacao = 631;

} // namespace

InvoiceSplitLayout DescritorGuiaGrivaPlume(TextCleaner limpa) {
    InvoiceSplitLayout l;
    l.item.cells = {
        At(L(), Col(5), Src::Column("DESCRICAO")),
        At(L(), Col(76), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(96), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(L(), Col(115), Src::Column("NATUREZA_VOLUME")),
    };
    l.itemLimit = kLinhas;
    l.splitColumn = "NOTAS";
    // Block A shows the invoice it closes: its last row's transport, destination and seal, never the
    // next invoice's.
    l.invoiceFrameReadsLastRow = true;
    // Block A starts on line 24, inside the item area: an invoice's last page keeps its items above it.
    l.invoiceItemLimit = kPrimeiraLinhaBlocoA - kLinhaInicial;
    const auto today = [](DatePartKind part) { return Src::Date(part, DateRef::Today); };
    l.frame.name = "block B";
    l.frame.cells = {
        At(Line(27), Col(18), Src::Column("NOTAS")),
        At(Line(27), Col(58), Src::Edit("edSerie")),
        At(Line(27), Col(76), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(27), Col(96), Src::PageTotal(Total::Quantity, ",0.00", 9)),
        At(Line(27), Col(122), Grau()),
        At(Line(29), Col(28), Src::Column("PONTO_EMBARQUE")),
        At(Line(29), Col(84), Src::Kept("remetente")),
        At(Line(31), Col(28), Src::Text("CARIMBO OFICIAL")),
        At(Line(31), Col(84), Src::Kept("consignatario")),
        At(Line(32), Col(35), Src::FirstNonEmpty(Src::Column("ESTABELECIMENTO_ORIGEM"),
                                                 Src::Join({Src::Text("S.I.F "), Src::Column("SIF")}))),
        At(Line(32), Col(86), Src::Kept("embarcador")),
        At(Line(34), Col(33), Src::Column("MEIO_TRANSPORTE")),
        At(Line(34), Col(84), Src::Column("DESTINO")),
        At(Line(35), Col(35), Src::SealTime()),
        At(Line(35), Col(84), Src::Join({Src::Column("NUMERO_LACRE"), Src::Text(" / S.I.F "), Src::Column("SIF")})),
        At(Line(37), Col(74), Src::Copies()),
        At(Line(39), Col(98), today(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(39), Col(110), today(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(39), Col(128), today(DatePartKind::Year), Cond::Always(), kStyleDate),
    };
    l.invoiceFrame.name = "block A";
    l.invoiceFrame.cells = {
        At(Line(kPrimeiraLinhaBlocoA), Col(22), Src::Kept("NotaAnterior")),
        At(Line(kPrimeiraLinhaBlocoA), Col(52), Src::Edit("edSerie")),
        At(Line(kPrimeiraLinhaBlocoA), Col(76), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(kPrimeiraLinhaBlocoA), Col(97), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        At(Line(kPrimeiraLinhaBlocoA), Col(116), Grau()),
        At(Line(26), Col(86), Src::Kept("remetente")),
        At(Line(27), Col(86), Src::Kept("consignatario")),
        At(Line(28), Col(86), Src::Kept("embarcador")),
        At(Line(29), Col(29), Src::Column("MEIO_TRANSPORTE")),
        At(Line(29), Col(86), Src::Column("DESTINO")),
        At(Line(30), Col(30), Src::SealTime()),
        At(Line(30), Col(86), Src::Column("NUMERO_LACRE")),
        At(Line(31), Col(61), Src::Copies()),
        At(Line(34), Col(76), today(DatePartKind::Day), Cond::Always(), kStyleDate),
        At(Line(34), Col(86), today(DatePartKind::MonthName), Cond::Always(), kStyleDate),
        At(Line(34), Col(126), today(DatePartKind::ShortYear), Cond::Always(), kStyleDate),
    };
    l.separator.when = MemoHasLinesOrRoom("Memo1", kLinhas);
    l.separator.limit = kLinhas;
    l.separator.text = Src::Repeat(U'*', 74);
    l.separator.column = Col(5);
    // The memo filled with " X" and cut to ten lines; one line per memo line, a slice of 126 of its text
    // on each while the slices stay below position 631 (five at most).
    l.observation = CustomObservation{[clean = std::move(limpa)](PrintContext& ctx, const BreakPage& breakPage) {
        TMemo& memo = ctx.ControlAs<TMemo>("Memo1");
        if (!memo.Text().empty()) memo.SetText(utf8::Trim(memo.Text()) + utf8::Repeat(" X", 2016));
        memo.DeleteLinesAfter(kLinhasMemo);
        const std::vector<std::string> lines = memo.Lines();
        std::size_t position = 1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (ctx.Page.Usadas() >= kLinhas) breakPage();
            if (i == 0 || ctx.Page.LinhaAtual == ctx.Page.LinhaInicial) {
                PrintAtCurrent(ctx, Col(5), "OBS:", kStyleBody);
            }
            if (position < kFimObservacao) {
                PrintAtCurrent(ctx, Col(9), clean(utf8::Trim(utf8::Substr(memo.Text(), position - 1, kLargura))),
                               kStyleDate);
            }
            position += kLargura;
            ++ctx.Page.LinhaAtual;
        }
    }};
    return l;
}

void ImpressaoGuiaTransitoGrivaPlume(TF_CertificadoInspecao& F, PrintTarget& target) {
    InvoiceSplitLayout l = DescritorGuiaGrivaPlume([&F](const std::string& s) { return RemoveQuebraLinha(F, s); });
    PrintContext ctx(F, F.Q_Itens, target);
    ctx.Page.Start(kLinhaInicial, kLinhas);
    l.prepare = [&F](PrintContext& c) {
        // The orders selected in the grid, in the order they were selected; the order query ends on the
        // row it stood on, which the host's observation follows.
        dbutil::LimpaClausulaIn(0);
        if (F.DBGrid2.SelectedCount() > 0) {
            const db::TBookmark atual = F.Q_Pedidos.GetBookmark();
            for (const db::TBookmark& linha : F.DBGrid2.SelectedRows()) {
                F.Q_Pedidos.GotoBookmark(linha);
                dbutil::InsereClausulaIn(0, Variant(F.Q_Pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()));
            }
            F.Q_Pedidos.GotoBookmark(atual);
        }
        F.Q_Itens.Close();
        F.Q_Itens.SQL.Clear();
        for (const std::string& linha : SqlItensGrivaPlume()) F.Q_Itens.SQL.Add(linha);
        F.Q_Itens.Open();
        F.Q_Itens.First();
        c.Kept["consignatario"] = F.Q_Itens.FieldByName("CONSIGNATARIO").AsString();
        if (auto savronela = RemetenteSavronela(F.Q_Itens.FieldByName("REMETENTE").AsString())) {
            c.Kept["remetente"] = savronela->remetente;
            c.Kept["embarcador"] = savronela->embarcador;
        } else {
            c.Kept["remetente"] = F.Q_Itens.FieldByName("REMETENTE").AsString();
            c.Kept["embarcador"] = F.Q_Itens.FieldByName("EMBARCADOR").AsString();
        }
    };
    l.hooks.afterItem = [&F](PrintContext&) { VerificaDiversos(F); };
    RunInvoiceSplit(ctx, l);
}

void ImpressaoGuiaTransitoGrivaPlume(TF_CertificadoInspecao*& F) {
    ImprimeNoRDprint2<ImpressaoGuiaTransitoGrivaPlume>(F);
}

} // namespace vornu::guides

VORNU_PRINT_EXPORT(ex_impressao_guia_transito_grivaplumebeef, vornu::printing::TF_CertificadoInspecao,
                   vornu::guides::ImpressaoGuiaTransitoGrivaPlume)
