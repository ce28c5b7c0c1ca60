/*
 * Walks UTF-8 text one character at a time and builds its counting, cutting, padding, case mapping
 * and Windows-1252 conversion on that walk. Next is the reader behind it and Append the writer.
 * Next takes a byte it cannot decode as a character of one byte, so a walk moves forward on any
 * input, and Length agrees with the offsets that Substr cuts at. Such bytes survive cutting,
 * padding and case mapping, but Decode turns them into U+FFFD and ToCp1252 into '?'. Nothing is
 * kept between calls.
 */
#include "platform/core/Utf8.h"

#include <algorithm>
#include <array>

namespace vornu::utf8 {
namespace {

// The text may hold a genuine U+FFFD, so this value alone does not prove an error; ValidSequence
// judges by the length instead.
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Decodes the character at pos and returns its length in bytes. An invalid or truncated sequence counts
// as one character of one byte, so every byte of the text belongs to exactly one character.
std::size_t Next(std::string_view text, std::size_t pos, char32_t& cp)
{
    // The caller makes sure that pos is inside the text. The cast matters where char is signed, as
    // bytes from 0x80 up would compare as negative.
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t len = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes; anything lower was written longer than
    // necessary, and is rejected after the loop.
    char32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2;
        value = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        value = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        value = c & 0x07;
        min = 0x10000;
    } else {
        cp = kReplacement;
        return 1;
    }
    // Only the first byte is consumed, so the bytes that follow a cut sequence are each looked at
    // again.
    if (pos + len > text.size()) {
        cp = kReplacement;
        return 1;
    }
    for (std::size_t i = 1; i < len; ++i) {
        const auto cc = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(cc)) {
            cp = kReplacement;
            return 1;
        }
        // Each continuation byte adds six bits. For C3 A7 the lead gives 3 and the second byte
        // 0x27, so the result is 0xE7, the letter ç.
        value = (value << 6) | (cc & 0x3F);
    }
    // Refuses overlong forms, values past the end of Unicode and the surrogates, which are not
    // characters by themselves.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = kReplacement;
        return 1;
    }
    cp = value;
    return len;
}

// Byte offset of the character with the given index (the text's size when it has fewer).
std::size_t ByteOffset(std::string_view text, std::size_t index)
{
    // In "ação" index 2 is byte 3, because ç takes two bytes.
    std::size_t pos = 0;
    char32_t cp = 0;
    while (index > 0 && pos < text.size()) {
        pos += Next(text, pos, cp);
        --index;
    }
    return pos;
}

// Writes the shortest form, the only one Next accepts. A value that is no character is written as
// U+FFFD, so the output stays valid UTF-8.
void Append(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Maps one character to one, so the count of characters does not change. ß stays as it is, since
// its usual capital form is two letters. Letters outside the ranges below also come back
// unchanged.
char32_t ToUpper(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 32;
    if (c < 0x80)
        return c;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    // The capital of ÿ lies outside Latin-1, so the fixed distance of 0x20 does not hold for it.
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131)
            return U'I';
        if (c == 0x17F)
            return U'S';
        // Here capitals are even and the small letter follows: 0x101 gives 0x100.
        if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c & 1) ? c - 1 : c;
        // In these two ranges the parity is reversed: the capital is odd, so 0x13A gives 0x139.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c & 1) ? c : c - 1;
        return c;
    }
    // The final sigma, 0x3C2, would land on the unassigned 0x3A2; the next test sends it to the
    // ordinary capital sigma.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2)
        return c - 0x20;
    if (c == 0x3C2)
        return 0x3A3;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

// Mirrors ToUpper but does not always undo it: the final sigma goes up to Σ and comes down as the
// ordinary σ, and the dotless ı comes back as i.
char32_t ToLower(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c < 0x80)
        return c;
    // 0xD7 is the multiplication sign, not a letter.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130)
            return U'i';
        if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c & 1) ? c : c + 1;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c & 1) ? c + 1 : c;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

template <typename F>
std::string MapChars(std::string_view text, F map)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        const std::size_t len = Next(text, pos, cp);
        const char32_t mapped = map(cp);
        // An invalid byte reaches here as U+FFFD, which neither case map changes, so the
        // comparison also picks out the bytes that must be copied and not encoded anew.
        if (mapped == cp)
            out.append(text.substr(pos, len));   // invalid bytes pass through untouched
        else
            Append(out, mapped);
        pos += len;
    }
    return out;
}

// Windows-1252 bytes 0x80 to 0x9F. The five bytes the code page leaves undefined map to the C1 controls
// of the same value, as Windows itself converts them, so that they survive a round trip.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::size_t Length(std::string_view text)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    char32_t cp = 0;
    while (pos < text.size()) {
        pos += Next(text, pos, cp);
        ++count;
    }
    return count;
}

std::string Substr(std::string_view text, std::size_t start, std::size_t count)
{
    // A start beyond the end gives the size of the text, which substr accepts, so the result is
    // empty and nothing is thrown.
    const std::size_t begin = ByteOffset(text, start);
    const std::string_view rest = text.substr(begin);
    // The second offset is counted from the cut, not from the start of the text; npos skips the
    // walk.
    const std::size_t end = count == std::string::npos ? rest.size() : ByteOffset(rest, count);
    return std::string(rest.substr(0, end));
}

std::string Left(std::string_view text, std::size_t count)
{
    return Substr(text, 0, count);
}

std::string Right(std::string_view text, std::size_t count)
{
    const std::size_t len = Length(text);
    // The comparison comes first because the lengths are unsigned and len - count would wrap
    // around.
    return count >= len ? std::string(text) : Substr(text, len - count);
}

// Text already as wide as asked is returned whole, not cut. With width 5, "ção" gets two fill
// characters although it takes five bytes.
std::string PadLeft(std::string_view text, std::size_t width, char32_t fill)
{
    const std::size_t len = Length(text);
    std::string out;
    if (len < width)
        out = Repeat(Encode(fill), static_cast<long long>(width - len));
    out.append(text);
    return out;
}

std::string PadRight(std::string_view text, std::size_t width, char32_t fill)
{
    const std::size_t len = Length(text);
    std::string out(text);
    if (len < width)
        out += Repeat(Encode(fill), static_cast<long long>(width - len));
    return out;
}

std::string Repeat(std::string_view text, long long count)
{
    std::string out;
    // A zero or negative count gives empty text; this must precede the cast to an unsigned size.
    if (count <= 0 || text.empty())
        return out;
    out.reserve(text.size() * static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i)
        out.append(text);
    return out;
}

std::string Trim(std::string_view text)
{
    return TrimLeft(TrimRight(text));
}

std::string TrimLeft(std::string_view text)
{
    std::size_t i = 0;
    // Compared as unsigned, or the bytes of accented letters would count as negative and be
    // trimmed away.
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 0x20)
        ++i;
    return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= 0x20)
        --n;
    return std::string(text.substr(0, n));
}

std::string Encode(char32_t cp)
{
    std::string out;
    Append(out, cp);
    return out;
}

std::u32string Decode(std::string_view text)
{
    std::u32string out;
    // Each character takes at least one byte, so the byte count is room enough.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        pos += Next(text, pos, cp);
        out += cp;
    }
    return out;
}

std::size_t ValidSequence(std::string_view text, std::size_t pos, char32_t& cp)
{
    const std::size_t n = Next(text, pos, cp);
    // Next reads a bad byte as a character of one byte; a good character of one byte is ASCII.
    return n == 1 && static_cast<unsigned char>(text[pos]) >= 0x80 ? 0 : n;
}

bool IsValid(std::string_view text)
{
    char32_t cp = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t n = ValidSequence(text, pos, cp);
        if (n == 0)
            return false;
        pos += n;
    }
    return true;
}

std::string Encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text)
        Append(out, cp);
    return out;
}

// Working byte by byte is enough: every byte of a multi-byte character is 0x80 or above, outside
// the range a to z.
std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = UpperAscii(c);
    return out;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

std::string UpperFull(std::string_view text)
{
    return MapChars(text, ToUpper);
}

std::string LowerFull(std::string_view text)
{
    return MapChars(text, ToLower);
}

std::string FromCp1252(std::string_view bytes)
{
    // Runs of plain ASCII, nearly all of a supplier's file, are copied whole.
    const auto ascii = [](char ch) { return static_cast<unsigned char>(ch) < 0x80; };
    std::size_t run = 0;
    while (run < bytes.size() && ascii(bytes[run]))
        ++run;
    if (run == bytes.size())
        return std::string(bytes);
    std::string out;
    // Each byte above ASCII grows to two or three, so the reserve is an estimate and the string
    // may still grow.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (std::size_t i = 0; i < bytes.size();) {
        if (ascii(bytes[i])) {
            std::size_t end = i + 1;
            while (end < bytes.size() && ascii(bytes[end]))
                ++end;
            out.append(bytes.data() + i, end - i);
            i = end;
            continue;
        }
        const auto b = static_cast<unsigned char>(bytes[i++]);
        // From 0xA0 up the code page and Unicode share their numbers: byte 0xE7 is U+00E7. Only
        // the 32 bytes below need the table, where 0x80 gives U+20AC, the euro sign.
        if (b < 0xA0)
            Append(out, kCp1252High[b - 0x80]);
        else
            Append(out, b);
    }
    return out;
}

std::string ToCp1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = 0;
        pos += Next(text, pos, cp);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        // The table is searched backwards: the position found plus 0x80 is the byte. C1 controls
        // other than the five in the table are not found and become '?'.
        const auto it = std::find(kCp1252High.begin(), kCp1252High.end(), cp);
        out += it == kCp1252High.end() ? '?' : static_cast<char>(0x80 + (it - kCp1252High.begin()));
    }
    return out;
}

} // namespace vornu::utf8
