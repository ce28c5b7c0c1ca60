/*
 * Prints a whole document from its item dataset. Each Run function loops over ctx.Itens until Eof,
 * sends the rows through PrintItem, then prints the observation and ends with the closing frame.
 * Progress lives in ctx.Page (current line, totals, item count), which the cells, page breaks and
 * hooks share, so the order of the steps is part of the result. Page-break tests come before an
 * item is printed, because PrintItem leaves the dataset on the next row.
 */
#include "printing/common/LayoutDrivers.h"

#include "platform/core/Utf8.h"

namespace vornu::printing {

namespace {
// A layout limit of 0 or less falls back to the page's own line count.
int Limit(const PrintContext& ctx, int limit) { return limit > 0 ? limit : ctx.Page.LinhasPorPagina; }

// Hooks are optional, and calling an empty std::function would throw.
void Run(const std::function<void(PrintContext&)>& hook, PrintContext& ctx) {
    if (hook) hook(ctx);
}
} // namespace

// The answer belongs to the current row only; PrintItem evaluates the same condition again when it
// prints.
int LinesNeeded(const PrintContext& ctx, const ItemLineSpec& item) {
    return item.under && item.under->when.Eval(ctx) ? 2 : 1;
}

// With a limit of 30 and 29 lines used, a one-line item still fits (29 + 1 = 30), while an item
// with a line under it breaks first (29 + 2 = 31).
bool ItemBreakDue(const PrintContext& ctx, const ItemLineSpec& item, int limit) {
    return ctx.Page.Usadas() + LinesNeeded(ctx, item) > limit;
}

void PrintItem(PrintContext& ctx, const ItemLineSpec& item, const LayoutHooks& hooks) {
    PrintCells(ctx, item.cells, BlockKind::LoopBreak);
    ctx.Page.UltimaLinhaItem = ctx.Page.LinhaAtual;
    ++ctx.Page.ItensImpressos;
    if (item.under && item.under->when.Eval(ctx)) {
        const UnderLineSpec& u = *item.under;
        ++ctx.Page.LinhaAtual;
        std::string text = u.text.Eval(ctx);
        if (u.padTo > 0) text = utf8::PadRight(text, static_cast<std::size_t>(u.padTo), u.pad);
        PrintAtCurrent(ctx, u.column, text, u.style);
        ctx.Page.UltimaLinhaItem = ctx.Page.LinhaAtual;
    }
    Run(hooks.afterPrint, ctx);
    // The sums read the row still under the cursor, so they must come before Next(). The
    // afterPrint hook therefore sees totals without this item, afterAdvance and afterItem see them
    // with it.
    ctx.Page.TotalQuantidade += ctx.ColumnNumber(item.quantityColumn);
    ctx.Page.TotalPeso += ctx.ColumnNumber(item.weightColumn);
    ++ctx.Page.LinhaAtual;
    Run(hooks.afterAdvance, ctx);
    ctx.Itens->Next();
    if (item.storeRunningValues) {
        TF_CertificadoInspecao& f = ctx.RegularForm();
        // at() adds no missing key, so both values must be in ctx.Kept before the first item is
        // printed.
        f.PrimeiroConsignatario = ctx.Kept.at("PrimeiroConsignatario");
        f.PrimeiroDestino = ctx.Kept.at("PrimeiroDestino");
        f.SomaQuantidade = ctx.Page.TotalQuantidade;
        f.SomaPeso = ctx.Page.TotalPeso;
    }
    Run(hooks.afterItem, ctx);
}

void PrintObservation(PrintContext& ctx, const ObservationSpec& observation, const BreakPage& breakPage) {
    // The alternative held by the variant selects the printer; NoObservation matches no branch and
    // prints nothing.
    if (const auto* m = std::get_if<MemoLineObservation>(&observation)) {
        m->printer.Print(ctx, ctx.ControlAs<TMemo>(m->memo).Lines(), breakPage);
    } else if (const auto* p = std::get_if<PaddedObservation>(&observation)) {
        p->printer.Print(ctx, p->text.Build(ctx), breakPage);
    } else if (const auto* f = std::get_if<FixedObservation>(&observation)) {
        f->printer.Print(ctx, f->text.Build(ctx), breakPage);
    } else if (const auto* c = std::get_if<CustomObservation>(&observation)) {
        if (c->print) c->print(ctx, breakPage);
    }
}

// --- A ------------------------------------------------------------------------------------------------

namespace {

// State of one run: `text` is what remains of the observation and shrinks from the front, so an
// empty text means it is done.
struct ReservedFootRun {
    PrintContext& ctx;
    const ReservedFootLayout& layout;
    std::string text;
    int reserved = 0;        // N: observation lines at the foot of the area

    int ObsStart() const { return ctx.Page.FimArea() - reserved; }
    bool Full() const { return ctx.Page.LinhaAtual >= ctx.Page.FimArea(); }

    // Counts the text as it stands, so it has to run before PrintSlice takes anything off.
    void Reserve() { reserved = SliceCount(text, layout.sliceWidth, layout.maxSlices); }

    void Break(BlockKind kind) {
        PageBreak(ctx, layout.frame, ContinuaSpec::None(), kind);
    }

    // The next slice of the observation at the current line (nothing once the text is used up).
    void PrintSlice() {
        if (text.empty()) return;
        const auto w = static_cast<std::size_t>(layout.sliceWidth);
        // Trimming affects the printed slice only; the text still advances by the full width,
        // which is how SliceCount measured it. The caller moves LinhaAtual.
        std::string slice = utf8::Trim(utf8::Left(text, w));
        if (layout.clean) slice = layout.clean(slice);
        PrintAtCurrent(ctx, layout.sliceColumn, slice, layout.style);
        text = utf8::Substr(text, w);
    }
};

} // namespace

void RunReservedFoot(PrintContext& ctx, const ReservedFootLayout& layout) {
    ReservedFootRun run{ctx, layout, layout.observation.Build(ctx)};
    run.Reserve();
    const int lpp = ctx.Page.LinhasPorPagina;
    // Runs over the whole document and is not reset at a page break, so the comparisons with lpp
    // single out the first page.
    int itemCount = 0;
    while (!ctx.Itens->Eof()) {
        ++itemCount;
        Run(layout.hooks.beforeItem, ctx);
        // With 30 lines and 3 reserved, the sum passes 30 from item 28 on; from there a full area
        // alone decides, so later pages take items down to their last line.
        if (itemCount + run.reserved > lpp && run.Full()) run.Break(BlockKind::LoopBreak);
        PrintItem(ctx, layout.item, layout.hooks);
        if (!run.text.empty() && itemCount == lpp - run.reserved) {
            // The observation closes the first page's item area; what does not fit in the reserved
            // lines goes on at the foot of the pages that follow, never over the data block.
            while (!run.text.empty() && !run.Full()) {
                run.PrintSlice();
                ++ctx.Page.LinhaAtual;
            }
        }
    }
    Run(layout.hooks.afterItems, ctx);
    // On equality the observation has already started behind the last item, and any rest in
    // run.text goes on below instead of starting over.
    if (itemCount != lpp - run.reserved) {
        // From the row the dataset stands on, the last: a document longer than the first page carries
        // the observation at the foot of its first page and again at the foot of its last.
        run.text = layout.observation.Build(ctx);
    }
    // A text with no lines reserved for it would never be printed and the loop below never end.
    if (!run.text.empty() && run.reserved == 0) run.Reserve();
    // Text left over at the end of the area forces a further page, which is then filled to its end
    // as well.
    while (!run.text.empty() || ctx.Page.LinhaAtual < ctx.Page.FimArea()) {
        if (run.Full()) run.Break(BlockKind::FillBreak);
        // Free lines above the foot get filler. Inside the foot a line is left blank once the text
        // has run out, since PrintSlice then prints nothing but the line still advances.
        if (ctx.Page.LinhaAtual < run.ObsStart()) {
            PrintAtCurrent(ctx, layout.sliceColumn, utf8::Repeat(utf8::Encode(layout.fillerChar), layout.sliceWidth),
                           layout.style);
        } else {
            run.PrintSlice();
        }
        ++ctx.Page.LinhaAtual;
    }
    PrintFrame(ctx, layout.frame, BlockKind::Closing);
}

// --- B ------------------------------------------------------------------------------------------------

void RunTrailingPadded(PrintContext& ctx, const TrailingPaddedLayout& layout) {
    const int limit = Limit(ctx, layout.itemLimit);
    while (!ctx.Itens->Eof()) {
        Run(layout.hooks.beforeItem, ctx);
        if (ItemBreakDue(ctx, layout.item, limit)) PageBreak(ctx, layout.frame, layout.mark, BlockKind::LoopBreak);
        PrintItem(ctx, layout.item, layout.hooks);
    }
    Run(layout.hooks.afterItems, ctx);
    // Without a fillMark, breaks among the observation lines carry the same mark as breaks among
    // the items.
    const ContinuaSpec& fillMark = layout.fillMark ? *layout.fillMark : layout.mark;
    // The slice printer applies its own limit, not the item limit above, so the two can end at
    // different lines.
    layout.slices.Print(ctx, layout.observation.Build(ctx),
                        [&] { PageBreak(ctx, layout.frame, fillMark, BlockKind::FillBreak); });
    PrintFrame(ctx, layout.frame, BlockKind::Closing);
}

// --- C ------------------------------------------------------------------------------------------------

void RunSeparatorObservation(PrintContext& ctx, const SeparatorObservationLayout& layout) {
    const int limit = Limit(ctx, layout.itemLimit);
    while (!ctx.Itens->Eof()) {
        Run(layout.hooks.beforeItem, ctx);
        if (layout.itemBreaks && ItemBreakDue(ctx, layout.item, limit)) {
            PageBreak(ctx, layout.frame, layout.mark, BlockKind::LoopBreak);
        }
        PrintItem(ctx, layout.item, layout.hooks);
    }
    if (layout.finalMarkMinItems > 0 && ctx.Page.ItensImpressos >= layout.finalMarkMinItems) {
        PrintMark(ctx, layout.finalMark);
    }
    Run(layout.hooks.afterItems, ctx);
    const BreakPage fillBreak = [&] { PageBreak(ctx, layout.frame, layout.mark, BlockKind::FillBreak); };
    layout.separator.Print(ctx, fillBreak);
    PrintObservation(ctx, layout.observation, fillBreak);
    PrintFrame(ctx, layout.frame, BlockKind::Closing);
}

// --- D ------------------------------------------------------------------------------------------------

namespace {

// Whether the invoice of the current row ends on this page, closed by the invoice frame, with an item on
// one of the frame's lines. Reads the rows ahead without moving the dataset, so no row event runs.
bool ItemsReachInvoiceFrame(const PrintContext& ctx, const InvoiceSplitLayout& layout, int limit) {
    // With limit 30 and invoiceItemLimit 25, an item after 24 used lines still fits (24 + 1 = 25);
    // after 25 used lines it would stand on the frame, and the rows ahead decide.
    if (layout.invoiceItemLimit <= 0 || ctx.Page.Usadas() + 1 <= layout.invoiceItemLimit) return false;
    const db::TDataSet& itens = *ctx.Itens;
    const db::TField& field = itens.FieldByName(layout.splitColumn);
    const std::string invoice = field.AsString();
    const int count = itens.RecordCount();
    // RecNo() counts from 1 and ValueAt from 0. On record 4, with records 5 and 6 on the same
    // invoice, row stops at 6 and left is 6 - 4 + 1 = 3.
    int row = itens.RecNo();   // the index of the row after the current one
    while (row < count && field.AsStringOf(itens.ValueAt(row, field.Index())) == invoice) ++row;
    const int left = row - itens.RecNo() + 1;
    const bool nextInvoice = row < count;
    // False for the last invoice, which closes with layout.frame, and for rows that overflow the
    // page anyway: 25 used and 6 left make 31 > 30, so the ordinary break at the limit serves
    // them.
    return nextInvoice && ctx.Page.Usadas() + left <= limit;
}

} // namespace

void RunInvoiceSplit(PrintContext& ctx, const InvoiceSplitLayout& layout) {
    // May replace the item query, so the first invoice is read only afterwards.
    Run(layout.prepare, ctx);
    const int limit = Limit(ctx, layout.itemLimit);
    const bool split = !layout.splitColumn.empty();
    std::string invoice = split && !ctx.Itens->Eof() ? ctx.Column(layout.splitColumn) : std::string();
    RowSnapshot lastRow;
    while (!ctx.Itens->Eof()) {
        // Only a change between neighbouring rows marks a new invoice, so the query must return
        // the rows of each invoice together. The dataset already stands on the new invoice here.
        if (split && ctx.Column(layout.splitColumn) != invoice) {
            ctx.Kept["NotaAnterior"] = invoice;
            // Lends the frame the last row of the invoice being closed; the pointer is cleared
            // right after, so later cells read the dataset again.
            if (layout.invoiceFrameReadsLastRow) ctx.Snapshot = &lastRow;
            PrintFrame(ctx, layout.invoiceFrame, BlockKind::InvoiceClose);
            ctx.Snapshot = nullptr;
            ctx.Page.LinhaAtual = ctx.Page.LinhaInicial;
            ctx.Target.NewPage();
            ++ctx.Page.Pagina;
            // The sums restart for each invoice, and only after the invoice frame had its chance
            // to print them.
            ctx.Page.TotalQuantidade = 0;
            ctx.Page.TotalPeso = 0;
            invoice = ctx.Column(layout.splitColumn);
        }
        Run(layout.hooks.beforeItem, ctx);
        if (ItemBreakDue(ctx, layout.item, limit) || (split && ItemsReachInvoiceFrame(ctx, layout, limit))) {
            PageBreak(ctx, layout.frame, layout.mark, BlockKind::LoopBreak);
        }
        // Taken before PrintItem, whose Next() leaves this row.
        if (layout.invoiceFrameReadsLastRow) lastRow = RowSnapshot::Of(*ctx.Itens);
        PrintItem(ctx, layout.item, layout.hooks);
    }
    Run(layout.hooks.afterItems, ctx);
    const BreakPage fillBreak = [&] { PageBreak(ctx, layout.frame, layout.mark, BlockKind::FillBreak); };
    layout.separator.Print(ctx, fillBreak);
    PrintObservation(ctx, layout.observation, fillBreak);
    PrintFrame(ctx, layout.frame, BlockKind::Closing);
}

} // namespace vornu::printing
