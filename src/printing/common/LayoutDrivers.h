#pragma once
// The four ways a guide or certificate walks its pages. A layout is a descriptor of one of these plus
// small hooks for what is its own; the driver runs the item loop, page breaks, observation and closing
// frame in the order its family prints them.
//
//   A  reserved foot: the observation takes the last lines of the item area, free item lines are
//      crossed out, the data block closes every page (two-layout guides and certificates).
//   B  trailing padded observation: items, then the observation in padded slices, then fill lines.
//   C  separator then observation: items, a separator line, then memo lines, padded or fixed slices.
//   D  own item query with invoice split: as C, and each invoice closes its last page with its own block.
//
// Every driver starts on the row the item dataset stands on (the layout moves it first) and at the page
// state the layout set in the context; none starts a new page after the closing frame.
#include "printing/common/Observation.h"

#include <functional>
#include <string>
#include <variant>

namespace vornu::printing {

struct LayoutHooks {
    // At the top of each pass of the item loop, before its page-break test (a stamp per item row).
    std::function<void(PrintContext&)> beforeItem;
    // After the item's cells, before anything moves (an extra line under the item).
    std::function<void(PrintContext&)> afterPrint;
    // After LinhaAtual moved past the item, before the dataset moves (an observation inside the loop).
    std::function<void(PrintContext&)> afterAdvance;
    // After the dataset moved and the running values were stored (the consignee check).
    std::function<void(PrintContext&)> afterItem;
    // After the last item, before the separator or the observation.
    std::function<void(PrintContext&)> afterItems;
};

// A second line under an item (a validity text): printed on the next line when `when` holds for the
// row, padded on the right to `padTo` (0: as it is), counted like an item line. The page break before an
// item makes room for both lines, so the second never runs below the area.
struct UnderLineSpec {
    Cond when = Cond::Always();
    Src text = Src::Text("");
    ColumnPos column;
    int padTo = 0;
    char32_t pad = U'*';
    std::optional<int> style = kStyleBody;
};

struct ItemLineSpec {
    std::vector<Cell> cells;                 // lines are LinePos::Current()
    std::optional<UnderLineSpec> under = std::nullopt;
    std::string quantityColumn = "QUANTIDADE";
    std::string weightColumn = "PESO";
    // Store PrimeiroConsignatario, PrimeiroDestino (kept values of those names), SomaQuantidade and
    // SomaPeso into the regular form after each item.
    bool storeRunningValues = false;
};

// The lines the current row's item takes: 1, or 2 with its line under it.
int LinesNeeded(const PrintContext& ctx, const ItemLineSpec& item);
// Whether the item on the current row no longer fits in `limit` lines of the area.
bool ItemBreakDue(const PrintContext& ctx, const ItemLineSpec& item, int limit);

// Prints one item and moves past it (the step every driver shares).
void PrintItem(PrintContext& ctx, const ItemLineSpec& item, const LayoutHooks& hooks);

struct MemoLineObservation {
    std::string memo = "Memo1";
    MemoLinePrinter printer;
};
struct PaddedObservation {
    ObservationBuilder text;
    PaddedSlicePrinter printer;
};
struct FixedObservation {
    ObservationBuilder text;
    FixedSlicePrinter printer;
};
// An observation no printer above captures; it gets the page break of the layout's flow.
struct CustomObservation {
    std::function<void(PrintContext&, const BreakPage&)> print;
};
struct NoObservation {};
using ObservationSpec =
    std::variant<NoObservation, MemoLineObservation, PaddedObservation, FixedObservation, CustomObservation>;

void PrintObservation(PrintContext& ctx, const ObservationSpec& observation, const BreakPage& breakPage);

// --- A: reserved foot ---------------------------------------------------------------------------------
struct ReservedFootLayout {
    ItemLineSpec item;
    FrameSpec frame;                         // the data block of every page
    ObservationBuilder observation;          // built on the first row and again on the last
    int sliceWidth = 120;
    ColumnPos sliceColumn;
    std::optional<int> style = kStyleBody;
    TextCleaner clean;                       // each trimmed slice passes through it
    char32_t fillerChar = U'x';
    int maxSlices = 8;                       // lines reserved at most; a longer text goes on further pages
    LayoutHooks hooks;
};
void RunReservedFoot(PrintContext& ctx, const ReservedFootLayout& layout);

// --- B: trailing padded observation -------------------------------------------------------------------
struct TrailingPaddedLayout {
    ItemLineSpec item;
    int itemLimit = 0;                       // 0: LinhasPorPagina
    FrameSpec frame;
    ContinuaSpec mark;
    // The mark of a page break among the observation and fill lines, when it stands elsewhere.
    std::optional<ContinuaSpec> fillMark;
    ObservationBuilder observation;
    PaddedSlicePrinter slices;
    LayoutHooks hooks;
};
void RunTrailingPadded(PrintContext& ctx, const TrailingPaddedLayout& layout);

// --- C: separator then observation --------------------------------------------------------------------
struct SeparatorObservationLayout {
    ItemLineSpec item;
    int itemLimit = 0;                       // 0: LinhasPorPagina
    bool itemBreaks = true;                  // false: every item on one page, past the area if need be
    FrameSpec frame;
    ContinuaSpec mark;
    // After the items, before the separator: a mark beside the last item once at least
    // `finalMarkMinItems` items were printed (0: never).
    ContinuaSpec finalMark;
    int finalMarkMinItems = 0;
    SeparatorSpec separator;
    ObservationSpec observation;
    LayoutHooks hooks;
};
void RunSeparatorObservation(PrintContext& ctx, const SeparatorObservationLayout& layout);

// --- D: own item query with invoice split -------------------------------------------------------------
struct InvoiceSplitLayout {
    ItemLineSpec item;
    int itemLimit = 0;                       // 0: LinhasPorPagina
    FrameSpec frame;                         // page breaks inside an invoice and the last page
    ContinuaSpec mark;                       // the mark of those page breaks (none by default)
    std::string splitColumn;                 // empty: no split
    FrameSpec invoiceFrame;                  // closes an invoice's last page
    bool invoiceFrameReadsLastRow = false;   // else it reads the next invoice's first row
    // The item lines an invoice's last page holds above its invoice frame, when that frame starts inside
    // the item area (0: it lies below the area). The items of an invoice that would reach the frame go on
    // a further page after `frame`, as those of an invoice longer than a page do. One line per item.
    int invoiceItemLimit = 0;
    SeparatorSpec separator;
    ObservationSpec observation;
    LayoutHooks hooks;
    // Before the item loop: replace and open the item query, fill the order list, keep values.
    std::function<void(PrintContext&)> prepare;
};
void RunInvoiceSplit(PrintContext& ctx, const InvoiceSplitLayout& layout);

} // namespace vornu::printing
