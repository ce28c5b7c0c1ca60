#pragma once
// A page frame as a table of cells: where each text goes (line, column), what it is (a Src), when it is
// printed (a Cond), its style set, and how a block kind moves or drops it. Control flow that no table
// captures (a SIF list, a query reopened) is the frame's hook.
#include "printing/common/CellSource.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vornu::printing {

// A line: absolute, or relative to LinhaAtual when the cell is printed.
struct LinePos {
    bool relative = false;
    int value = 0;
    static LinePos At(int line) { return {false, line}; }
    static LinePos Current(int offset = 0) { return {true, offset}; }
    int Resolve(const PrintContext& ctx) const { return relative ? ctx.Page.LinhaAtual + value : value; }
    std::string Describe() const;
};

// A column: its number, plus DeslocamentoColuna when shifted, plus one origin.
struct ColumnPos {
    enum class Origin { None, Base, ColunaInicial };
    int value = 0;
    bool shifted = false;
    Origin origin = Origin::None;

    static ColumnPos At(int column) { return {column, false, Origin::None}; }
    ColumnPos Shift() const { return {value, true, origin}; }
    ColumnPos Base() const { return {value, shifted, Origin::Base}; }
    ColumnPos Inicial() const { return {value, shifted, Origin::ColunaInicial}; }
    ColumnPos WithValue(int v) const { return {v, shifted, origin}; }
    int Resolve(const PrintContext& ctx) const;
    std::string Describe() const;
};

inline constexpr int kStyleBody = 64;
inline constexpr int kStyleDate = 16;

// How one block kind prints a cell differently: elsewhere, or not at all; only when `when` holds.
struct CellOverride {
    BlockKind kind;
    Cond when = Cond::Always();
    std::optional<int> line;
    std::optional<int> column;   // replaces the column's number; shift and origin stay
    bool skip = false;
};

struct Cell {
    LinePos line;
    ColumnPos column;
    Src source;
    Cond when = Cond::Always();
    std::optional<int> style = kStyleBody;   // nullopt: printed without a style set
    std::vector<CellOverride> overrides;

    Cell& On(BlockKind kind, CellOverride o) {
        o.kind = kind;
        overrides.push_back(std::move(o));
        return *this;
    }
};

// Shorthand for the tables: Cell{...} with the common defaults.
inline Cell At(LinePos line, ColumnPos column, Src source, Cond when = Cond::Always(),
               std::optional<int> style = kStyleBody) {
    return Cell{line, column, std::move(source), std::move(when), style, {}};
}

// Prints the cells in order, each at its place for `kind`.
void PrintCells(PrintContext& ctx, const std::vector<Cell>& cells, BlockKind kind);

struct FrameSpec {
    std::string name;
    // LinhaAtual moves by this much before the cells (when `advanceWhen` holds) and after them; the
    // moves stay for the caller, as the frames that take their first line from LinhaAtual do.
    int advanceBefore = 0;
    Cond advanceWhen = Cond::Always();
    int advanceAfter = 0;
    std::vector<Cell> cells;
    // Runs after the cells, for what the table cannot say.
    std::function<void(PrintContext&, BlockKind)> hook;
};

void PrintFrame(PrintContext& ctx, const FrameSpec& frame, BlockKind kind);

// The continuation mark of a page break.
struct ContinuaSpec {
    // BelowLastItem: the line under the last item, wherever the current line stands.
    enum class At { None, Current, LastItem, Next, Fixed, BelowLastItem };
    At at = At::None;
    int line = 0;                  // for Fixed
    ColumnPos column;
    std::string text = "CONTINUA...";
    std::optional<int> style = kStyleBody;
    static ContinuaSpec None() { return {}; }
};

// The mark alone, at its line (also a closing mark such as "FINALIZADO   " beside the last item).
void PrintMark(PrintContext& ctx, const ContinuaSpec& mark);

// Page break: the frame for `kind` (with the page's totals), the mark, LinhaAtual back to LinhaInicial,
// a new page, both totals 0.
void PageBreak(PrintContext& ctx, const FrameSpec& frame, const ContinuaSpec& mark, BlockKind kind);

// One line of text at the current line (the observation and fill printers' primitive).
void PrintAtCurrent(PrintContext& ctx, const ColumnPos& column, const std::string& text, std::optional<int> style);

// A readable listing of a frame's cells, one per line (docs and failure messages).
std::string DescribeFrame(const FrameSpec& frame);

} // namespace vornu::printing
