#pragma once
// What the pattern readers share: patterns and the names in them are ASCII.
#include "platform/core/Utf8.h"
#include <cstddef>
#include <string_view>

namespace vornu::detail {

inline bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix)
{
    if (pos + prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (utf8::LowerAscii(text[pos + i]) != utf8::LowerAscii(prefix[i]))
            return false;
    return true;
}

} // namespace vornu::detail
