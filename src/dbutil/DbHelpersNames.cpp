// Which names the helpers accept to paste into SQL: identifiers only, so a name can never carry a
// condition, a comment or a second statement.
#include "dbutil/DbHelpers.h"
#include "platform/core/Utf8.h"

namespace vornu::dbutil {

namespace {
bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '#';
}

// One part of a dotted name: plain characters, or a double-quoted name without quotes inside.
bool ConsumePart(std::string_view s, std::size_t& i) {
    if (i < s.size() && s[i] == '"') {
        std::size_t close = s.find('"', i + 1);
        if (close == std::string_view::npos || close == i + 1) return false;
        i = close + 1;
        return true;
    }
    std::size_t start = i;
    while (i < s.size() && IsNameChar(s[i])) ++i;
    return i > start;
}

bool IsIdentifier(std::string_view s, bool allowStar) {
    std::size_t i = 0;
    if (allowStar && s == "*") return true;
    while (true) {
        if (!ConsumePart(s, i)) return false;
        if (i == s.size()) return true;
        if (s[i] != '.') return false;
        ++i;
        if (allowStar && i + 1 == s.size() && s[i] == '*') return true;
    }
}
} // namespace

bool IsSqlIdentifier(std::string_view name) { return IsIdentifier(utf8::Trim(name), false); }

bool IsSqlFieldList(std::string_view fields) {
    std::size_t start = 0;
    while (true) {
        std::size_t comma = fields.find(',', start);
        const std::string item = utf8::Trim(fields.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!IsIdentifier(item, true)) return false;
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

} // namespace vornu::dbutil
