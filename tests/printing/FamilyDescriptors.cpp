/*
 * Describes one guide layout as data: where item cells go, which column splits pages, the two
 * closing frames, the separator and the observation. The function fills a descriptor and returns
 * it; nothing is printed until a layout driver runs it with a context. The observation is the
 * exception to plain data: it is a function that moves the current line and asks for page breaks
 * itself.
 */
#include "printing/FamilyDescriptors.h"

#include "platform/core/Utf8.h"

namespace vornu::test::families {

using namespace vornu::printing;

namespace {

// Item cells are placed relative to the current line, which moves with each item; frame cells use
// Line, a fixed line of the page.
LinePos L(int offset = 0) { return LinePos::Current(offset); }
LinePos Line(int line) { return LinePos::At(line); }
ColumnPos Col(int column) { return ColumnPos::At(column); }
Src Grau() { return Src::Join({Src::Edit("edGrau1"), Src::Text(" "), Src::Edit("edGrau2")}); }

} // namespace

// The GrivaPlume guide: a new page for every invoice, closed by block A; block B elsewhere.
InvoiceSplitLayout GrivaPlumeGuide(TextCleaner removeLineBreaks) {
    // The cleaner is moved into the observation's lambda below, so the returned descriptor owns it
    // and does not depend on the caller's argument.
    InvoiceSplitLayout l;
    l.item.cells = {
        At(L(), Col(5), Src::Column("DESCRICAO")),
        At(L(), Col(76), Src::NumberColumn("PESO", ",0.000", 15)),
        At(L(), Col(96), Src::NumberColumn("QUANTIDADE", ",0.00", 9)),
        At(L(), Col(115), Src::Column("NATUREZA_VOLUME")),
    };
    // The same 15 is used by the separator and the observation; they share the item area, so the
    // three have to change together.
    l.itemLimit = 15;
    l.splitColumn = "NOTAS";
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
    // Block A takes the invoice number from the kept NotaAnterior, where block B reads NOTAS from
    // the row. Its year is the short form.
    l.invoiceFrame.cells = {
        At(Line(24), Col(22), Src::Kept("NotaAnterior")),
        At(Line(24), Col(52), Src::Edit("edSerie")),
        At(Line(24), Col(76), Src::PageTotal(Total::Weight, ",0.000", 15)),
        At(Line(24), Col(97), Src::PageTotal(Total::Quantity, ",0.00", 10)),
        At(Line(24), Col(116), Grau()),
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
    l.separator.when = MemoHasLinesOrRoom("Memo1", 15);
    l.separator.limit = 15;
    // Starting at column 5, the 74 asterisks reach column 78.
    l.separator.text = Src::Repeat(U'*', 74);
    l.separator.column = Col(5);
    // The memo filled with " X" and cut to ten lines; at most five slices of its text, one per line.
    l.observation = CustomObservation{[clean = std::move(removeLineBreaks)](PrintContext& ctx,
                                                                            const BreakPage& breakPage) {
        TMemo& memo = ctx.ControlAs<TMemo>("Memo1");
        // An empty memo is not padded. Otherwise 2016 times " X" adds 4032 characters, which fills
        // the rest of the text with the pattern.
        if (!memo.Text().empty()) memo.SetText(utf8::Trim(memo.Text()) + utf8::Repeat(" X", 2016));
        memo.DeleteLinesAfter(10);
        // Taken after the cut, and used only for its size: it sets how many lines the loop covers,
        // while the printed slices come from the memo's whole text.
        const std::vector<std::string> lines = memo.Lines();
        // Counts characters from 1. The slices start at 1, 127, 253, 379 and 505; the next would
        // be 631, which the check below rejects, so at most five are printed.
        std::size_t position = 1;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Checked before printing, so a line that no longer fits goes to the new page, where
            // "OBS:" is repeated on the first line.
            if (ctx.Page.Usadas() >= 15) breakPage();
            if (i == 0 || ctx.Page.LinhaAtual == ctx.Page.LinhaInicial) {
                PrintAtCurrent(ctx, Col(5), "OBS:", kStyleBody);
            }
            if (position < 631) {
                PrintAtCurrent(ctx, Col(9), clean(utf8::Trim(utf8::Substr(memo.Text(), position - 1, 126))), kStyleDate);
            }
            position += 126;
            // Advances also for lines past the fifth slice, so they still take up room on the
            // page.
            ++ctx.Page.LinhaAtual;
        }
    }};
    return l;
}

} // namespace vornu::test::families
