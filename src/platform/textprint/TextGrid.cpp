/*
 * Lays placed texts onto lines of cells and reads them back as plain lines or styled runs. A line
 * grows only when ink lands on it, so a line that isn't empty ends in an inked cell; width,
 * trailing blanks and the last inked line all follow from that. Line and column numbers start at 1
 * outside and at 0 in the vectors.
 */
#include "platform/textprint/TextGrid.h"

#include "platform/core/Utf8.h"

#include <algorithm>

namespace vornu::textprint {

TTextGrid::TTextGrid(const TTextPage& page, int linhas)
    : lines_(static_cast<std::size_t>(std::max({0, linhas, page.LastLine()})))
{
    for (const TPlacedText& t : page.textos) {
        // Needs linha of at least 1; the upper end is covered because the grid was sized to the
        // page's last line.
        std::vector<TGridCell>& line = lines_[static_cast<std::size_t>(t.linha - 1)];
        const std::u32string chars = utf8::Decode(t.texto);
        std::size_t at = static_cast<std::size_t>(t.coluna - 1);
        for (char32_t ch : chars) {
            // A blank leaves no ink: it neither erases nor widens the line.
            if (ch != U' ') {
                // Cells skipped by the growth start as blanks without style.
                if (line.size() <= at)
                    line.resize(at + 1);
                line[at] = {ch, t.estilo, t.cor};
            }
            ++at;
        }
    }
}

std::string TTextGrid::LineText(int linha) const
{
    std::u32string text;
    for (const TGridCell& cell : lines_.at(static_cast<std::size_t>(linha - 1)))
        text.push_back(cell.ch);
    return utf8::Encode(text);
}

std::vector<TGridRun> TTextGrid::Runs(int linha, bool acrossBlanks) const
{
    std::vector<TGridRun> runs;
    const std::vector<TGridCell>& line = lines_.at(static_cast<std::size_t>(linha - 1));
    for (std::size_t i = 0; i < line.size(); ++i) {
        const TGridCell& cell = line[i];
        if (cell.ch == U' ')
            continue;
        if (!runs.empty()) {
            TGridRun& last = runs.back();
            // Index just past the run. For "ab" at column 3, end is 4; a like cell at index 6
            // joins only across blanks, with 6 - 4 = 2 blanks put between.
            const std::size_t end = static_cast<std::size_t>(last.coluna - 1) + last.texto.size();
            if (last.estilo == cell.estilo && last.cor == cell.cor && (end == i || acrossBlanks)) {
                last.texto.append(i - end, U' ');
                last.texto.push_back(cell.ch);
                continue;
            }
        }
        runs.push_back({static_cast<int>(i) + 1, std::u32string(1, cell.ch), cell.estilo, cell.cor});
    }
    return runs;
}

int TTextGrid::Width() const
{
    std::size_t width = 0;
    for (const auto& line : lines_)
        width = std::max(width, line.size());
    return static_cast<int>(width);
}

int TTextGrid::LastInkedLine() const
{
    // Counts from size down to 1 and reads i - 1, since an unsigned index can't go below 0.
    for (std::size_t i = lines_.size(); i > 0; --i)
        if (!lines_[i - 1].empty())
            return static_cast<int>(i);
    return 0;
}

} // namespace vornu::textprint
