#pragma once
// A page laid out as paper would show it: one cell per line and column, filled in call order. A later
// non-blank character replaces what a cell held; a blank never erases one (it leaves no ink). The text,
// PDF and raw outputs all read this grid, so they agree character for character.
#include "platform/core/Api.h"
#include "platform/textprint/TextPrint.h"
#include <vector>

namespace vornu::textprint {

struct VORNU_API TGridCell {
    char32_t ch = U' ';
    TStyleSet estilo = 0;   // the effective set of the text that inked the cell
    TColor cor = clNone;
};

// A run of inked cells of one style and colour on one line.
struct VORNU_API TGridRun {
    int coluna = 0;         // 1-based
    std::u32string texto;   // holds blanks only when runs were taken across blanks
    TStyleSet estilo = 0;
    TColor cor = clNone;
};

class VORNU_API TTextGrid {
public:
    // Lines 1 to max(linhas, the page's last line); a line is as long as its last inked cell.
    TTextGrid(const TTextPage& page, int linhas);

    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The line (1-based) as UTF-8, trailing blanks cut.
    std::string LineText(int linha) const;
    // The inked runs of a line, left to right. Across blanks, cells of one look separated by blanks
    // make one run (a drawing needs fewer pieces); otherwise every blank ends a run (a printer head is
    // placed at each run's column).
    std::vector<TGridRun> Runs(int linha, bool acrossBlanks = false) const;
    int Width() const;   // the longest line, in characters
    // The last line holding ink (0 for a blank page).
    int LastInkedLine() const;

private:
    std::vector<std::vector<TGridCell>> lines_;
};

} // namespace vornu::textprint
