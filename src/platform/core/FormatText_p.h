#pragma once
// Letter-case helpers the pattern readers share: patterns and the names in them are ASCII.
#include <cstddef>
#include <string_view>

namespace vornu::detail {

inline char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

inline bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix)
{
    if (pos + prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[pos + i]) != Lower(prefix[i]))
            return false;
    return true;
}

} // namespace vornu::detail
