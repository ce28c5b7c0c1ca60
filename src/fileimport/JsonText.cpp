/*
 * Turns the bytes of a JSON file into UTF-8 text and checks the spelling of JSON numbers. A byte
 * order mark decides the encoding first; without one, valid UTF-8 is kept as it is, and other
 * bytes are read as Windows-1252. The JSON reader calls JsonFileText before parsing and
 * IsJsonNumber on each raw number token.
 */
#include "fileimport/JsonText.h"
#include "platform/core/Utf8.h"
#include <simdjson.h>

namespace vornu::fileimport {

namespace {

std::string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::u32string out;
    const std::size_t n = bytes.size() / 2;
    auto unit = [&](std::size_t i) -> char32_t {
        // The casts keep bytes from 0x80 up from turning negative before the shift.
        const auto a = static_cast<unsigned char>(bytes[2 * i]), b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i skips the second half.
            out += 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += U'\uFFFD';   // a lone surrogate
        } else {
            out += u;
        }
    }
    // An odd last byte is half a unit and becomes a replacement character.
    if (bytes.size() % 2 != 0)
        out += U'\uFFFD';
    return utf8::Encode(out);
}

bool Starts(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

} // namespace

std::string JsonFileText(std::string_view bytes)
{
    if (Starts(bytes, "\xEF\xBB\xBF"))
        return std::string(bytes.substr(3));
    if (Starts(bytes, "\xFF\xFE"))
        return FromUtf16(bytes.substr(2), false);
    if (Starts(bytes, "\xFE\xFF"))
        return FromUtf16(bytes.substr(2), true);
    // Must precede the fallback, which would turn each accented UTF-8 letter into two characters.
    if (simdjson::validate_utf8(bytes.data(), bytes.size()))
        return std::string(bytes);
    return utf8::FromCp1252(bytes);
}

bool IsJsonNumber(std::string_view t)
{
    std::size_t i = 0;
    auto digit = [&](std::size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    if (i < t.size() && t[i] == '-')
        ++i;
    if (!digit(i))
        return false;
    // After a leading zero no further digit is taken, so 01 stops at the 1 and fails the final
    // length test.
    if (t[i] == '0')
        ++i;
    else
        while (digit(i)) ++i;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digit(i))
            return false;
        while (digit(i)) ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i)) ++i;
    }
    return i == t.size();
}

} // namespace vornu::fileimport
