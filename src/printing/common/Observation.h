#pragma once
// The observation of a document: how its text is built from the form's parts, and the printers that put
// it in the item area: padded slices with fill lines, memo lines under a label, a fixed number of
// slices, and the separator line some layouts print after the items.
#include "printing/common/FrameCells.h"

#include <functional>
#include <string>
#include <vector>

namespace vornu::printing {

// A text cleaner the layouts hand in (the line-break removal of the issuing form).
using TextCleaner = std::function<std::string(const std::string&)>;
// Runs the page break that the layout's flow calls for (frame, mark, new page).
using BreakPage = std::function<void()>;

struct ObservationBuilder {
    std::vector<Src> parts;
    bool trimParts = true;
    std::string separator;          // between the parts
    bool oneLine = false;           // TextoEmUmaLinha of the joined text
    bool trimWhole = true;
    std::string prefix;             // "OBS: "
    bool prefixAlways = false;      // else only in front of a text that is not empty

    std::string Build(const PrintContext& ctx) const;
    std::string Describe() const;
};

// Slices of `width` characters, each padded on the right with `pad` to the width, one per line at
// `column`; then fill lines of `width` x `fillChar` until `fillUntil` lines of the area are used. A page
// break comes first whenever `limit` lines are used.
struct PaddedSlicePrinter {
    int width = 132;
    ColumnPos column;
    char32_t pad = U'*';
    std::optional<int> style = kStyleBody;
    // When set, each padded slice is trimmed and passed through it.
    TextCleaner clean;
    int limit = 0;                  // 0: LinhasPorPagina
    bool fill = true;
    char32_t fillChar = U'*';
    int fillUntil = 0;              // 0: the limit
    // Nothing at all is printed when the area is already full (the stand-alone guide).
    bool skipWhenFull = false;
    // With skipWhenFull: skip only when the text is empty; a text then starts on a new page.
    bool skipOnlyWithoutText = false;

    void Print(PrintContext& ctx, std::string text, const BreakPage& breakPage) const;
};

// Each memo line on its own line: the label before the first line and before the first line of every
// page, then the prefix and the line (as it is, justified or cut to a width).
struct MemoLinePrinter {
    enum class Fit { AsIs, Justify, Cut };
    std::string label = "OBS : ";
    ColumnPos labelColumn;
    std::optional<int> labelStyle = kStyleDate;
    std::string linePrefix = "      ";
    ColumnPos lineColumn;
    std::optional<int> lineStyle = kStyleDate;
    Fit fit = Fit::AsIs;
    int fitWidth = 0;
    bool pageBreaks = true;
    int limit = 0;                  // 0: LinhasPorPagina

    void Print(PrintContext& ctx, const std::vector<std::string>& lines, const BreakPage& breakPage) const;
};

// At most `count` slices of `width` characters from the observation, each trimmed and cleaned. The text
// is measured trimmed and sliced as measured; slice 1 prints when it is longer than `minLength`, slice i
// when it is longer than (i - 1) x width, so no character at a threshold is lost.
struct FixedSlicePrinter {
    int count = 3;
    int width = 126;
    int minLength = 1;
    ColumnPos column;
    std::optional<int> style = kStyleBody;
    TextCleaner clean;
    int limit = 0;                  // 0: LinhasPorPagina

    void Print(PrintContext& ctx, const std::string& text, const BreakPage& breakPage) const;
};

// The line after the items: when `when` holds, a page break if the area is full, then (unless at the
// area's first line) the separator text and one line down.
struct SeparatorSpec {
    bool enabled = true;
    Cond when = Cond::Always();
    bool breakWhenFull = true;
    int limit = 0;                  // 0: LinhasPorPagina
    Src text = Src::Repeat(U'*', 73);
    ColumnPos column;
    std::optional<int> style = kStyleDate;

    void Print(PrintContext& ctx, const BreakPage& breakPage) const;
};

// The usual separator test: the memo has at least one line, or fewer than `limit` lines are used.
Cond MemoHasLinesOrRoom(std::string memo, int limit = 0);

// The number of `width`-character slices a text needs, at most `cap` (0: no cap).
int SliceCount(const std::string& text, int width, int cap = 0);

} // namespace vornu::printing
