#pragma once
// Text is UTF-8; everything that counts, cuts, pads or aligns counts characters (code points), because
// printed columns depend on it.
#include "platform/core/Api.h"
#include <string>
#include <string_view>
#include <vector>

namespace vornu::utf8 {

VORNU_API std::size_t Length(std::string_view text);                       // in code points
VORNU_API std::string Substr(std::string_view text, std::size_t start, std::size_t count = std::string::npos); // 0-based, code points
VORNU_API std::string Left(std::string_view text, std::size_t count);
VORNU_API std::string Right(std::string_view text, std::size_t count);
VORNU_API std::string PadLeft(std::string_view text, std::size_t width, char32_t fill = U' ');
VORNU_API std::string PadRight(std::string_view text, std::size_t width, char32_t fill = U' ');
VORNU_API std::string Repeat(std::string_view text, long long count);
// Trimming as the original's run time does it: every control character and the space at the ends.
VORNU_API std::string Trim(std::string_view text);
VORNU_API std::string TrimLeft(std::string_view text);
VORNU_API std::string TrimRight(std::string_view text);
VORNU_API std::string Encode(char32_t cp);
VORNU_API std::u32string Decode(std::string_view text);   // invalid bytes decode as U+FFFD
// The length in bytes of the valid sequence at pos and its code point; 0 when the bytes there are none.
VORNU_API std::size_t ValidSequence(std::string_view text, std::size_t pos, char32_t& cp);
VORNU_API bool IsValid(std::string_view text);                // every byte in a valid sequence
VORNU_API std::string Encode(std::u32string_view text);
// Upper/lower case of the letters a to z only, as the system's own routines do.
VORNU_API std::string UpperAscii(std::string_view text);
VORNU_API std::string LowerAscii(std::string_view text);
constexpr char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// Full Unicode case mapping (accented letters too), where the database server does it.
VORNU_API std::string UpperFull(std::string_view text);
VORNU_API std::string LowerFull(std::string_view text);
// Windows-1252 to UTF-8 and back (characters outside 1252 become '?').
VORNU_API std::string FromCp1252(std::string_view bytes);
VORNU_API std::string ToCp1252(std::string_view text);

} // namespace vornu::utf8
