#pragma once
// A supplier's text file as the readers see it: its bytes split into lines once, every pass walking the
// lines. The 8-bit formats keep each line's bytes, so a position is a character of the 8-bit line;
// texts cut from a line are turned into UTF-8 by the item-file code page.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::fileimport {

// The code page item files are read in (one setting; Windows-1252 is the only one the suppliers use).
enum class ItemCodePage { Windows1252 };
ItemCodePage& ItemFileCodePage();

class TextFile {
public:
    // A line ends at CR LF, LF or a lone CR; a last line break adds no line; an empty inner line counts.
    // utf8: the bytes are UTF-8 text already (the JSON reader decodes its text itself).
    explicit TextFile(std::string bytes, bool utf8 = false);
    std::size_t LineCount() const { return lines_.size(); }
    std::string_view Line(std::size_t i) const { return lines_[i]; }   // 8-bit, without its break
    const std::vector<std::string_view>& Lines() const { return lines_; }
    // The file's text for ARQUIVO: every line in UTF-8 followed by CR LF.
    std::string ArquivoText() const;

private:
    std::string bytes_;
    bool utf8_ = false;
    std::vector<std::string_view> lines_;
};

// 8-bit text to UTF-8 by the item-file code page.
std::string ToUtf8(std::string_view bytes8);
// Drops codes <= 32 at both ends (works on 8-bit and UTF-8 text alike).
std::string_view TrimView(std::string_view text);
std::string TrimText(std::string_view text);
// Characters [start, start + width) of an 8-bit line, 1-based; fewer when the line ends earlier.
std::string_view Cut(std::string_view line, std::size_t start, std::size_t width);
// The trimmed field in UTF-8.
std::string FieldText(std::string_view line, std::size_t start, std::size_t width);
// True when the untrimmed field is neither the zeros text nor empty.
bool CampoInformado(std::string_view line, std::size_t inicio, std::string_view zeros, std::size_t tamanho);
// A date field DDMMYYYY as the readers build it: first two, "/", trimmed next two, "/", trimmed last four.
std::string DateFieldText(std::string_view field);
// The file name without its folder, as UTF-8 text (a name that is no UTF-8 read by the item-file code page).
std::string BaseName(const std::string& path);
// The extension in upper case, with its dot ("" when none).
std::string UpperExtension(const std::string& fileName);

} // namespace vornu::fileimport
