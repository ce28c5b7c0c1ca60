/*
 * Prints frames from their cell tables through ctx.Target, working out line, column and text from
 * the context as each cell is printed. PageBreak runs PrintFrame, which hands the table to
 * PrintCells and then calls the hook, and after that PrintMark. They share ctx.Page: LinhaAtual
 * moves as a frame prints, and relative lines and later steps read its new value.
 */
#include "printing/common/FrameCells.h"

namespace vornu::printing {

std::string LinePos::Describe() const {
    if (!relative) return std::to_string(value);
    if (value == 0) return "L";
    return value > 0 ? "L+" + std::to_string(value) : "L" + std::to_string(value);
}

int ColumnPos::Resolve(const PrintContext& ctx) const {
    int c = value;
    // The parts add up: column 10, shifted, with origin Base, resolves to 17 when
    // DeslocamentoColuna is 2 and ColunaBase is 5. RegularForm is called only for origin
    // ColunaInicial, so other columns do not depend on it.
    if (shifted) c += ctx.Page.DeslocamentoColuna;
    if (origin == Origin::Base) c += ctx.Page.ColunaBase;
    if (origin == Origin::ColunaInicial) c += ctx.RegularForm().ColunaInicial;
    return c;
}

std::string ColumnPos::Describe() const {
    std::string d;
    if (origin == Origin::Base) d += "B+";
    if (origin == Origin::ColunaInicial) d += "C+";
    if (shifted) d += "D+";
    return d + std::to_string(value);
}

void PrintCells(PrintContext& ctx, const std::vector<Cell>& cells, BlockKind kind) {
    for (const Cell& cell : cells) {
        if (!cell.when.Eval(ctx)) continue;
        int line = cell.line.Resolve(ctx);
        ColumnPos column = cell.column;
        bool skip = false;
        // Matching overrides apply in list order: a later line or column replaces an earlier one,
        // but nothing undoes a skip. An override's line is absolute, even for a cell placed
        // relative to LinhaAtual.
        for (const CellOverride& o : cell.overrides) {
            if (o.kind != kind || !o.when.Eval(ctx)) continue;
            if (o.skip) skip = true;
            if (o.line) line = *o.line;
            if (o.column) column = column.WithValue(*o.column);
        }
        if (skip) continue;
        ctx.Target.PrintText(line, column.Resolve(ctx), cell.source.Eval(ctx), cell.style);
    }
}

void PrintFrame(PrintContext& ctx, const FrameSpec& frame, BlockKind kind) {
    if (frame.advanceBefore != 0 && frame.advanceWhen.Eval(ctx)) ctx.Page.LinhaAtual += frame.advanceBefore;
    PrintCells(ctx, frame.cells, kind);
    // The hook sees LinhaAtual with advanceBefore applied but not yet advanceAfter.
    if (frame.hook) frame.hook(ctx, kind);
    ctx.Page.LinhaAtual += frame.advanceAfter;
}

void PrintMark(PrintContext& ctx, const ContinuaSpec& mark) {
    if (mark.at == ContinuaSpec::At::None) return;
    int line = ctx.Page.LinhaAtual;
    switch (mark.at) {
    case ContinuaSpec::At::LastItem: line = ctx.Page.UltimaLinhaItem; break;
    case ContinuaSpec::At::BelowLastItem: line = ctx.Page.UltimaLinhaItem + 1; break;
    case ContinuaSpec::At::Next: line = ctx.Page.LinhaAtual + 1; break;
    case ContinuaSpec::At::Fixed: line = mark.line; break;
    default: break;
    }
    ctx.Target.PrintText(line, mark.column.Resolve(ctx), mark.text, mark.style);
}

void PageBreak(PrintContext& ctx, const FrameSpec& frame, const ContinuaSpec& mark, BlockKind kind) {
    // The frame has to print before the totals are cleared, as its cells may show them. The mark
    // comes next, so Current and Next count from where the frame left LinhaAtual: from 40, with
    // advanceAfter 2 and no other move, Next prints at 43.
    PrintFrame(ctx, frame, kind);
    PrintMark(ctx, mark);
    ctx.Page.LinhaAtual = ctx.Page.LinhaInicial;
    ctx.Target.NewPage();
    ++ctx.Page.Pagina;
    ctx.Page.TotalQuantidade = 0;
    ctx.Page.TotalPeso = 0;
}

void PrintAtCurrent(PrintContext& ctx, const ColumnPos& column, const std::string& text, std::optional<int> style) {
    ctx.Target.PrintText(ctx.Page.LinhaAtual, column.Resolve(ctx), text, style);
}

std::string DescribeFrame(const FrameSpec& frame) {
    std::string out;
    for (const Cell& c : frame.cells) {
        out += c.line.Describe() + " / " + c.column.Describe() + ": " + c.source.Describe();
        if (!c.when.IsAlways()) out += "  [when " + c.when.Describe() + "]";
        out += c.style ? "  {" + std::to_string(*c.style) + "}" : "  {no style}";
        for (const CellOverride& o : c.overrides) {
            out += std::string("  <") + BlockKindName(o.kind);
            if (!o.when.IsAlways()) out += " when " + o.when.Describe();
            if (o.skip) out += ": skipped";
            if (o.line) out += ": line " + std::to_string(*o.line);
            if (o.column) out += ": column " + std::to_string(*o.column);
            out += ">";
        }
        out += "\n";
    }
    return out;
}

} // namespace vornu::printing
