/*
 * Splits a supplier file's bytes into lines and cuts, trims and converts the fields taken from
 * them. The constructor finds the line breaks once; the field functions then work on a single line
 * by one-based byte position, and text turns into UTF-8 only after cutting and trimming, so that
 * positions still count the file's own bytes.
 */
#include "fileimport/TextFile.h"
#include "platform/core/Utf8.h"
#include <algorithm>

namespace vornu::fileimport {

ItemCodePage& ItemFileCodePage()
{
    static ItemCodePage page = ItemCodePage::Windows1252;
    return page;
}

TextFile::TextFile(std::string bytes, bool utf8) : bytes_(std::move(bytes)), utf8_(utf8)
{
    const std::string_view all(bytes_);
    // The next LF and the next CR at or after `from` (the size when there is none), each searched again
    // only once the line start has passed it.
    const auto next = [&](char c, std::size_t from) {
        const std::size_t p = all.find(c, from);
        return p == std::string_view::npos ? all.size() : p;
    };
    std::size_t start = 0, lf = next('\n', 0), cr = next('\r', 0);
    while (start < all.size()) {
        // A file with LF breaks alone keeps cr at the file's size, so the search for CR runs
        // through it once, not again for every line.
        if (lf < start)
            lf = next('\n', start);
        if (cr < start)
            cr = next('\r', start);
        const std::size_t end = std::min(lf, cr);
        lines_.push_back(all.substr(start, end - start));
        if (end == all.size())
            break;
        // CR LF is one break and a lone CR or LF is one too: "a\r\n\nb" gives "a", "" and "b". A
        // break at the very end adds no empty line.
        start = end + (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1);
    }
}

std::string TextFile::ArquivoText() const
{
    std::string out;
    out.reserve(bytes_.size() + lines_.size() * 2 + bytes_.size() / 8);
    const auto ascii = [](std::string_view line) {
        return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    for (const auto line : lines_) {
        if (utf8_ || ascii(line))   // ASCII reads the same in UTF-8
            out.append(line);
        else
            out += ToUtf8(line);
        out += "\r\n";
    }
    return out;
}

std::string ToUtf8(std::string_view bytes8)
{
    switch (ItemFileCodePage()) {
    case ItemCodePage::Windows1252: break;
    }
    return utf8::FromCp1252(bytes8);
}

std::string_view TrimView(std::string_view text)
{
    // Without the unsigned cast, bytes from 0x80 up could compare as negative and accented letters
    // would be trimmed as blanks.
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    return text.substr(b, e - b);
}

std::string TrimText(std::string_view text)
{
    return std::string(TrimView(text));
}

// A field past the line's end is empty and one that crosses it is cut short: start 4, width 5 of
// "ABCDE" gives "DE".
std::string_view Cut(std::string_view line, std::size_t start, std::size_t width)
{
    if (start < 1 || start > line.size())
        return {};
    return line.substr(start - 1, width);
}

std::string FieldText(std::string_view line, std::size_t start, std::size_t width)
{
    return ToUtf8(TrimView(Cut(line, start, width)));
}

bool CampoInformado(std::string_view line, std::size_t inicio, std::string_view zeros, std::size_t tamanho)
{
    const std::string_view f = Cut(line, inicio, tamanho);
    return !f.empty() && f != zeros;
}

std::string DateFieldText(std::string_view field)
{
    // "01022024" becomes "01/02/2024". The min keeps substr from throwing on a short field: "0102"
    // gives "01/02/".
    return ToUtf8(field.substr(0, 2)) + "/" + ToUtf8(TrimView(field.substr(std::min<std::size_t>(2, field.size()), 2)))
           + "/" + ToUtf8(TrimView(field.substr(std::min<std::size_t>(4, field.size()), 4)));
}

std::string BaseName(const std::string& path)
{
    const auto p = path.find_last_of("/\\");
    const std::string name = p == std::string::npos ? path : path.substr(p + 1);
    // A name written on a machine of the suppliers' code page is no UTF-8: it reads as their files do.
    return utf8::IsValid(name) ? name : ToUtf8(name);
}

std::string UpperExtension(const std::string& fileName)
{
    const auto p = fileName.rfind('.');
    // The dot stays in the result: "a.b.txt" gives ".TXT".
    return p == std::string::npos ? std::string() : utf8::UpperAscii(fileName.substr(p));
}

} // namespace vornu::fileimport
