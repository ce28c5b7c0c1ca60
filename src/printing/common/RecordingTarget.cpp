/*
 * Stores calls as they arrive and builds pages only when asked. A new page merely advances the
 * number stamped on later calls, so one page is rebuilt by replaying the calls that carry its
 * number, and the full rendering repeats this page by page. The call listing sorts a copy, which
 * keeps the printing order intact.
 */
#include "printing/common/RecordingTarget.h"

#include "platform/core/Utf8.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace vornu::printing {

void RecordingTarget::PrintText(int line, int column, const std::string& text, std::optional<int> style) {
    // The size is read before the call is added, hence the + 1 that makes the first order 1.
    calls_.push_back({pages_, line, column, static_cast<int>(calls_.size()) + 1, style, text});
}

void RecordingTarget::NewPage() { ++pages_; }

std::vector<std::string> RecordingTarget::Page(int page) const {
    std::map<int, std::u32string> lines;
    int last = 0;
    for (const Call& c : calls_) {
        if (c.page != page || c.line < 1 || c.column < 1) continue;
        std::u32string& row = lines[c.line];
        last = std::max(last, c.line);
        const std::u32string text = utf8::Decode(c.text);
        const auto start = static_cast<std::size_t>(c.column - 1);
        // A text of 3 characters at column 5 starts at index 4 and needs a row of 7; a row that is
        // already longer keeps its length.
        if (row.size() < start + text.size()) row.resize(start + text.size(), U' ');
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != U' ') row[start + i] = text[i];
        }
    }
    std::vector<std::string> out;
    for (int l = 1; l <= last; ++l) {
        std::u32string row = lines.count(l) ? lines[l] : std::u32string();
        while (!row.empty() && row.back() == U' ') row.pop_back();
        out.push_back(utf8::Encode(row));
    }
    return out;
}

std::string RecordingTarget::RenderPages() const {
    std::string out;
    for (int p = 1; p <= pages_; ++p) {
        out += "== page " + std::to_string(p) + " ==\n";
        const auto lines = Page(p);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out += utf8::PadLeft(std::to_string(i + 1), 2) + "|" + lines[i] + "\n";
        }
    }
    return out;
}

std::string RecordingTarget::RenderCalls() const {
    std::vector<Call> sorted = calls_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Call& a, const Call& b) {
        return std::tie(a.page, a.line, a.column, a.order) < std::tie(b.page, b.line, b.column, b.order);
    });
    std::string out;
    for (const Call& c : sorted) {
        out += "p" + std::to_string(c.page) + " " + std::to_string(c.line) + ":" + std::to_string(c.column) + " #" +
               std::to_string(c.order) + " {" + (c.style ? std::to_string(*c.style) : "-") + "} |" + c.text + "|\n";
    }
    return out;
}

} // namespace vornu::printing
