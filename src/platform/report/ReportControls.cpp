/*
 * Turns the controls of a band into items on a page. Bottom() tells how far down a control
 * reaches, and Emit() shifts its band-relative position by ctx.bandLeft and the band's top before
 * adding items through the PrintContext. Text controls supply only Text(); the shared TextControl
 * code splits, measures and places the result. Fields are read from the pipeline at the moment of
 * the call, so it must stand on the row being printed. Texts that need the page count go out with
 * a provisional one and are queued in ctx.pendingCounts.
 */
#include "platform/report/ReportControls.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Utf8.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PrintContext.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>

namespace vornu::report {

namespace {

// The control's own pipeline wins over the one in the context. Having neither raises GeneralError,
// so callers can use the reference without a null check.
DataPipeline& PipelineOf(const PrintContext& ctx, DataPipeline* own, const std::string& control)
{
    DataPipeline* pipeline = own != nullptr ? own : ctx.pipeline;
    if (pipeline == nullptr)
        throw GeneralError("O controle " + control + " não tem dados associados.");
    return *pipeline;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += lines[i];
    }
    return out;
}

} // namespace

double ReportControl::Bottom(const PrintContext&) const
{
    return top + height;
}

void ReportControl::EmitFrame(PrintContext& ctx, const RectF& r) const
{
    ctx.AddFrame(frame, r, Name());
}

// --- text controls ---------------------------------------------------------------------------------

std::vector<std::string> TextControl::Lines(const PrintContext&, const std::string& text) const
{
    // Wrapping needs a fixed width, while an autosized control takes its width from the text, so
    // wordWrap has no effect when autoSize is on.
    if (wordWrap && !autoSize)
        return TextMetrics::WrapLines(font, text, width);
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        // Dropping the carriage return makes "a\r\nb" split into "a" and "b", just as "a\nb" does.
        if (c == '\r')
            continue;
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The piece after the last break is added even when empty: an empty text gives one empty line,
    // and "a\n" gives two lines.
    lines.push_back(current);
    return lines;
}

RectF TextControl::Placement(const PrintContext& ctx, double textWidth) const
{
    RectF r{left, top, autoSize ? textWidth : width, height};
    // The control's own left is ignored here. In a band 700 wide, a text 100 wide lands at 600 for
    // Right and at 300 for Center.
    if (alignToBand) {
        switch (alignment) {
        case HAlign::Left: r.left = 0; break;
        case HAlign::Right: r.left = ctx.bandWidth - r.width; break;
        case HAlign::Center: r.left = (ctx.bandWidth - r.width) / 2; break;
        }
    }
    return r;
}

double TextControl::Bottom(const PrintContext& ctx) const
{
    if (!Stretches())
        return top + height;
    const auto lines = Lines(ctx, Text(ctx));
    // Uses the same lines and height formula as Emit, so the reach measured here matches the
    // height drawn while row and page stay the same. The set height is a minimum: a control 17
    // high whose lines need 40 reaches top + 40.
    return top + std::max(height, TextMetrics::TextHeight(font, static_cast<int>(lines.size())));
}

void TextControl::Emit(PrintContext& ctx, double bandTop, double) const
{
    const std::string text = Text(ctx);
    const auto lines = Lines(ctx, text);
    const double textWidth = autoSize ? TextMetrics::TextWidth(font, text) : width;
    RectF r = Placement(ctx, textWidth);
    if (autoSize)
        r.height = std::max(height, TextMetrics::TextHeight(font, static_cast<int>(lines.size())));
    else if (Stretches())
        r.height = std::max(height, TextMetrics::TextHeight(font, static_cast<int>(lines.size())));
    // Placement is relative to the band; from here on the rectangle is in page coordinates, shared
    // by the background, the text and the frame.
    r.left += ctx.bandLeft;
    r.top += bandTop;

    // The background is added ahead of the text so that, with items painted in order, it lies
    // beneath it.
    if (color) {
        PageItem back;
        back.kind = ItemKind::Rectangle;
        back.rect = r;
        back.penWidth = 0;
        back.fill = *color;
        back.name = Name();
        ctx.Add(std::move(back));
    }
    PageItem item;
    item.kind = ItemKind::Text;
    item.rect = r;
    item.text = JoinLines(lines);
    item.font = font;
    // An autosized text fills its rectangle; the alignment then only decided where the rectangle went.
    item.align = alignment;
    // Screens round glyph advances, so an autosized text may come out a little wider there than
    // measured; only fixed boxes cut their text.
    item.clip = !autoSize;
    item.name = Name();
    ctx.Add(std::move(item));
    EmitFrame(ctx, r);
}

std::string DBText::Text(const PrintContext& ctx) const
{
    return PipelineOf(ctx, pipeline, Name()).DisplayText(dataField);
}

std::string Memo::Text(const PrintContext& ctx) const
{
    // A named field replaces the fixed lines entirely, even when the field's text turns out empty.
    if (dataField.empty())
        return lines;
    return PipelineOf(ctx, pipeline, Name()).DisplayText(dataField);
}

// --- system data -----------------------------------------------------------------------------------

std::string SysData::FinalText(int pageNumber, int pageCount, const PrintContext& ctx) const
{
    // The data follows the prefix with no separator added: with the prefix "Folha " page 2 of 5
    // becomes "Folha 2 de 5". Dates and times come from ctx.printedAt, not the clock, so controls
    // printed with one context show the same moment.
    switch (kind) {
    case SysDataKind::DateTime:
        return text + (displayFormat.empty() ? FormatDateTime("dd/mm/yyyy hh:nn:ss", ctx.printedAt)
                                             : FormatDateTime(displayFormat, ctx.printedAt));
    case SysDataKind::Date:
        return text + (displayFormat.empty() ? DateToStr(ctx.printedAt) : FormatDateTime(displayFormat, ctx.printedAt));
    case SysDataKind::Time:
        return text + (displayFormat.empty() ? TimeToStr(ctx.printedAt) : FormatDateTime(displayFormat, ctx.printedAt));
    case SysDataKind::PageNumber:
        return text + std::to_string(pageNumber);
    case SysDataKind::PageCount:
        return text + std::to_string(pageCount);
    case SysDataKind::PageNofM:
        return text + std::to_string(pageNumber) + " de " + std::to_string(pageCount);
    case SysDataKind::ReportTitle:
        return text + ctx.title;
    }
    return text;
}

std::string SysData::Text(const PrintContext& ctx) const
{
    // Until the run ends the page count is unknown; a wide guess keeps the placement stable.
    return FinalText(ctx.PageNumber(), 999, ctx);
}

void SysData::Emit(PrintContext& ctx, double bandTop, double bandHeight) const
{
    // The base must emit first, because the search below looks for the text item it adds.
    TextControl::Emit(ctx, bandTop, bandHeight);
    if (kind == SysDataKind::PageCount || kind == SysDataKind::PageNofM) {
        // The text item is the last one placed unless a frame followed it.
        std::size_t index = ctx.page->items.size();
        // With the text at index 7 and two frame items after it, the size is 10, the loop stops at
        // 8 and index 7 is recorded.
        while (index > 0 && ctx.page->items[index - 1].kind != ItemKind::Text)
            --index;
        // The entry refers back to this control, so the control must stay alive until the count is
        // filled in. The band's left and width go along because Placement depends on them for a
        // text aligned to the band.
        ctx.pendingCounts.push_back({ctx.pageIndex, index - 1, this, ctx.bandLeft, ctx.bandWidth});
    }
}

// --- pictures, shapes, boxes ---------------------------------------------------------------------------

void Image::Emit(PrintContext& ctx, double bandTop, double) const
{
    // Returning here leaves out the frame as well as the picture.
    if (!picture || picture->isNull())
        return;
    PageItem item;
    item.kind = ItemKind::Image;
    item.rect = RectF{ctx.bandLeft + left, bandTop + top, width, height};
    item.image = picture;
    item.stretch = stretch;
    item.center = center;
    item.name = Name();
    ctx.Add(std::move(item));
    EmitFrame(ctx, item.rect);
}

void Shape::Emit(PrintContext& ctx, double bandTop, double) const
{
    const RectF r{ctx.bandLeft + left, bandTop + top, width, height};
    auto add = [&](ItemKind kind, RectF rect) {
        PageItem item;
        item.kind = kind;
        item.rect = rect;
        item.penWidth = penWidth;
        item.penColor = penColor;
        // A line has no area to fill, so the brush reaches only rectangles and ellipses.
        if (kind != ItemKind::Line)
            item.fill = brush;
        item.name = Name();
        ctx.Add(std::move(item));
    };
    // With the default height of 17, a HorLine runs 8.5 units below the control's top.
    const double midY = r.top + r.height / 2;
    const double midX = r.left + r.width / 2;
    switch (shape) {
    case ShapeType::Rectangle: add(ItemKind::Rectangle, r); break;
    case ShapeType::Circle: add(ItemKind::Ellipse, r); break;
    case ShapeType::HorLine: add(ItemKind::Line, RectF{r.left, midY, r.width, 0}); break;
    case ShapeType::VertLine: add(ItemKind::Line, RectF{midX, r.top, 0, r.height}); break;
    case ShapeType::TopLine: add(ItemKind::Line, RectF{r.left, r.top, r.width, 0}); break;
    case ShapeType::BottomLine: add(ItemKind::Line, RectF{r.left, r.bottom(), r.width, 0}); break;
    case ShapeType::TopAndBottom:
        add(ItemKind::Line, RectF{r.left, r.top, r.width, 0});
        add(ItemKind::Line, RectF{r.left, r.bottom(), r.width, 0});
        break;
    case ShapeType::RightAndLeft:
        add(ItemKind::Line, RectF{r.left, r.top, 0, r.height});
        add(ItemKind::Line, RectF{r.right(), r.top, 0, r.height});
        break;
    }
}

bool CheckBox::IsChecked(const PrintContext& ctx) const
{
    if (dataField.empty())
        return checked;
    const Variant value = PipelineOf(ctx, pipeline, Name()).Value(dataField);
    // Comes before the type checks so that a field without a value prints an unticked box.
    if (value.IsEmptyOrNull())
        return false;
    if (value.Type() == VarType::Boolean)
        return value.ToBool();
    if (value.IsNumeric())
        return value.ToDouble() != 0;
    // Upper-casing lets "s" and "sim" tick the box too. The whole text must match, so "S " with a
    // trailing space does not.
    const std::string text = utf8::UpperAscii(value.ToString());
    return text == "S" || text == "T" || text == "1" || text == "TRUE" || text == "SIM";
}

void CheckBox::Emit(PrintContext& ctx, double bandTop, double) const
{
    PageItem item;
    item.kind = ItemKind::CheckBox;
    item.rect = RectF{ctx.bandLeft + left, bandTop + top, width, height};
    item.checked = IsChecked(ctx);
    item.name = Name();
    ctx.Add(std::move(item));
}

} // namespace vornu::report
