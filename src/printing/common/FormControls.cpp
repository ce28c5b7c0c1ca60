/*
 * Turns memo text into the lines a control of a given width shows, and holds the text and
 * selection logic of the numeric edit and the grid. WrapLines decodes UTF-8, splits at line
 * breaks, wraps each paragraph and encodes the pieces again, so widths count code points, not
 * bytes. A memo stores only its text and width; Lines, Line and DeleteLinesAfter derive the lines
 * afresh on each call.
 */
#include "printing/common/FormControls.h"

#include "platform/core/Utf8.h"

#include <QString>
#include <algorithm>

namespace vornu::printing {

namespace {

// The text split at its line breaks; CR LF, LF and CR each end a line.
std::vector<std::u32string> Paragraphs(std::u32string_view text) {
    // Starting with one empty paragraph gives the first character something to append to; "A"
    // followed by CR LF ends up as two paragraphs, "A" and an empty one.
    std::vector<std::u32string> result(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            result.emplace_back();
        } else {
            result.back() += c;
        }
    }
    return result;
}

void WrapParagraph(std::u32string rest, std::size_t width, std::vector<std::string>& out) {
    while (rest.size() > width) {
        // A blank right after the width lets the whole first `width` characters stand as a line.
        std::size_t cut = std::u32string::npos;
        // Searches backwards from index `width` to 1 for the last blank that fits; rest[width]
        // exists because the loop runs only while `rest` is longer than `width`. With width 5,
        // "HELLO WORLD" is cut at index 5 into "HELLO" and "WORLD". Index 0 is left out, so a
        // leading blank cannot produce an empty line.
        for (std::size_t p = width + 1; p-- > 1;) {
            if (rest[p] == U' ') {
                cut = p;
                break;
            }
        }
        if (cut == std::u32string::npos) {
            // One word longer than the width: cut it.
            out.push_back(utf8::Encode(std::u32string_view(rest).substr(0, width)));
            rest.erase(0, width);
        } else {
            out.push_back(utf8::Encode(std::u32string_view(rest).substr(0, cut)));
            rest.erase(0, cut + 1);
        }
    }
    out.push_back(utf8::Encode(rest));
}

} // namespace

std::vector<std::string> TMemo::WrapLines(std::string_view text, int width) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    for (auto& paragraph : Paragraphs(utf8::Decode(text))) {
        if (width <= 0) {
            lines.push_back(utf8::Encode(paragraph));
        } else {
            WrapParagraph(std::move(paragraph), static_cast<std::size_t>(width), lines);
        }
    }
    // The control does not count an empty last line: a text ending in a line break has no line after it.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

std::vector<std::string> TMemo::Lines() const { return WrapLines(text_, wrapWidth_); }

std::string TMemo::Line(int index) const {
    const auto lines = Lines();
    if (index < 0 || index >= static_cast<int>(lines.size())) return {};
    return lines[static_cast<std::size_t>(index)];
}

void TMemo::DeleteLinesAfter(int count) {
    auto lines = Lines();
    if (static_cast<int>(lines.size()) <= count) return;
    // A negative count keeps nothing, as 0 does.
    lines.resize(static_cast<std::size_t>(std::max(count, 0)));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Joining by CR LF turns wrap points into real line breaks, so a wider wrap width set
        // later does not bring these lines together again.
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    text_ = std::move(text);
}

TNumEdit::TNumEdit(std::string name, std::uint8_t decimals) : TFormControl(std::move(name)) {
    Model.name = QString::fromStdString(Name).toStdU16String();
    Model.decimals = decimals;
}

std::string TNumEdit::Text() const { return QString::fromStdU16String(Model.text).toStdString(); }

void TNumEdit::SetText(const std::string& text) {
    Model.text = QString::fromStdString(text).toStdU16String();
    Model.selStart = static_cast<int>(Model.text.size());
    Model.selLength = 0;
}

bool TMultiSelectGrid::IsSelected(const db::TBookmark& row) const {
    return std::find(selected_.begin(), selected_.end(), row) != selected_.end();
}

void TMultiSelectGrid::SelectCurrent() { Select(DataSet.GetBookmark()); }

void TMultiSelectGrid::Select(const db::TBookmark& row) {
    // A bookmark that tests false is ignored, so SelectCurrent adds nothing when GetBookmark
    // returns one.
    if (row && !IsSelected(row)) selected_.push_back(row);
}

void TMultiSelectGrid::Unselect(const db::TBookmark& row) {
    selected_.erase(std::remove(selected_.begin(), selected_.end(), row), selected_.end());
}

} // namespace vornu::printing
