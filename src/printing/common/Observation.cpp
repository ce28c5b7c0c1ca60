/*
 * Builds the observation text and prints it line by line into the item area. Each printer works at
 * ctx.Page.LinhaAtual, moves it down after a line and calls the supplied breakPage when its limit
 * is reached. That callback must bring the used lines back under the limit, or the next line would
 * break again.
 */
#include "printing/common/Observation.h"

#include "dbutil/DbHelpers.h"
#include "dbutil/TextRoutines.h"
#include "platform/core/Utf8.h"

namespace vornu::printing {

namespace {
int Limit(const PrintContext& ctx, int limit) { return limit > 0 ? limit : ctx.Page.LinhasPorPagina; }
} // namespace

std::string ObservationBuilder::Build(const PrintContext& ctx) const {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes in even beside an empty part: "A", "" and "B" joined with "-" give
        // "A--B".
        if (i > 0) text += separator;
        std::string part = parts[i].Eval(ctx);
        text += trimParts ? utf8::Trim(part) : part;
    }
    if (oneLine) text = dbutil::TextoEmUmaLinha(text);
    if (trimWhole) text = utf8::Trim(text);
    // Tested after trimming, so a text of blanks alone gets no prefix unless prefixAlways is set
    // or trimWhole is off.
    if (!prefix.empty() && (prefixAlways || !text.empty())) text = prefix + text;
    return text;
}

// Mirrors the steps of Build in the same order; a change to one needs the other.
std::string ObservationBuilder::Describe() const {
    std::string d;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) d += " + \"" + separator + "\" + ";
        d += (trimParts ? "trim " : "") + parts[i].Describe();
    }
    if (oneLine) d = "TextoEmUmaLinha(" + d + ")";
    if (trimWhole) d = "trim(" + d + ")";
    if (!prefix.empty()) d = "\"" + prefix + "\"" + (prefixAlways ? " + " : " (when not empty) + ") + d;
    return d;
}

void PaddedSlicePrinter::Print(PrintContext& ctx, std::string text, const BreakPage& breakPage) const {
    const int lim = Limit(ctx, limit);
    // With skipOnlyWithoutText, a text that meets a full area passes this test and breaks the page
    // in the loop below.
    if (skipWhenFull && ctx.Page.Usadas() >= lim && (!skipOnlyWithoutText || text.empty())) return;
    const auto w = static_cast<std::size_t>(width);
    while (!text.empty()) {
        if (ctx.Page.Usadas() >= lim) breakPage();
        // At width 132, a text of 300 characters gives slices of 132, 132 and 36, the last padded
        // with 96 characters.
        std::string slice = utf8::PadRight(utf8::Left(text, w), w, pad);
        if (clean) slice = clean(utf8::Trim(slice));
        PrintAtCurrent(ctx, column, slice, style);
        text = utf8::Substr(text, w);
        ++ctx.Page.LinhaAtual;
    }
    if (!fill) return;
    // Filling calls no page break: if the text ended at or past this line, no fill line is
    // printed.
    const int until = fillUntil > 0 ? fillUntil : lim;
    const std::string line = utf8::Repeat(utf8::Encode(fillChar), width);
    while (ctx.Page.Usadas() < until) {
        PrintAtCurrent(ctx, column, line, style);
        ++ctx.Page.LinhaAtual;
    }
}

void MemoLinePrinter::Print(PrintContext& ctx, const std::vector<std::string>& lines,
                            const BreakPage& breakPage) const {
    const int lim = Limit(ctx, limit);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (pageBreaks && ctx.Page.Usadas() >= lim) breakPage();
        // The second test repeats the label at the top of a page after a break; an empty memo
        // prints no label at all.
        if (i == 0 || ctx.Page.LinhaAtual == ctx.Page.LinhaInicial) {
            PrintAtCurrent(ctx, labelColumn, label, labelStyle);
        }
        std::string line = lines[i];
        if (fit == Fit::Justify) line = dbutil::JustificaTexto(line, fitWidth);
        if (fit == Fit::Cut) line = utf8::Left(line, static_cast<std::size_t>(fitWidth));
        // The prefix is added after fitting, so the printed line can be longer than fitWidth by
        // the prefix.
        PrintAtCurrent(ctx, lineColumn, linePrefix + line, lineStyle);
        ++ctx.Page.LinhaAtual;
    }
}

void FixedSlicePrinter::Print(PrintContext& ctx, const std::string& text, const BreakPage& breakPage) const {
    const int lim = Limit(ctx, limit);
    const std::string measured = utf8::Trim(text);
    const auto n = static_cast<long long>(utf8::Length(measured));
    for (int i = 0; i < count; ++i) {
        // With width 126 and minLength 1, a text of 200 characters prints two slices (200 > 1, 200
        // > 126) and stops at the third, as 200 <= 252.
        const long long threshold = i == 0 ? minLength : static_cast<long long>(i) * width;
        if (n <= threshold) break;
        if (ctx.Page.Usadas() >= lim) breakPage();
        std::string slice = utf8::Trim(utf8::Substr(measured, static_cast<std::size_t>(i) * width,
                                                   static_cast<std::size_t>(width)));
        if (clean) slice = clean(slice);
        PrintAtCurrent(ctx, column, slice, style);
        ++ctx.Page.LinhaAtual;
    }
}

void SeparatorSpec::Print(PrintContext& ctx, const BreakPage& breakPage) const {
    if (!enabled || !when.Eval(ctx)) return;
    if (breakWhenFull && ctx.Page.Usadas() >= Limit(ctx, limit)) breakPage();
    // After a break the line is back at the top, so a separator that met a full area is dropped,
    // not printed on the new page.
    if (ctx.Page.LinhaAtual == ctx.Page.LinhaInicial) return;
    PrintAtCurrent(ctx, column, text.Eval(ctx), style);
    ++ctx.Page.LinhaAtual;
}

Cond MemoHasLinesOrRoom(std::string memo, int limit) {
    return Cond::Custom(memo + " has lines or the area has room", [memo, limit](const PrintContext& ctx) {
        return ctx.ControlAs<TMemo>(memo).LineCount() > 0 || ctx.Page.Usadas() < Limit(ctx, limit);
    });
}

int SliceCount(const std::string& text, int width, int cap) {
    const auto n = static_cast<long long>(utf8::Length(text));
    // Rounds up: at width 120, 120 characters give 239 / 120 = 1, 121 give 240 / 120 = 2, and an
    // empty text gives 0. The width must be above 0.
    long long slices = (n + width - 1) / width;
    if (cap > 0 && slices > cap) slices = cap;
    return static_cast<int>(slices);
}

} // namespace vornu::printing
