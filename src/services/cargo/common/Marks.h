#pragma once
// Presence marks of record members and registered parameters: a set of flags, as the schemas of the
// services spell them.
#include <cstdint>

namespace vornu::services {

using Marks = std::uint32_t;

namespace mark {
inline constexpr Marks None = 0;
inline constexpr Marks Optional = 1;      // may be absent; the member has a presence flag
inline constexpr Marks Unbounded = 2;     // may repeat
inline constexpr Marks Nillable = 4;      // may be sent as nil
inline constexpr Marks Unqualified = 8;   // element name carries no namespace
inline constexpr Marks Reference = 128;   // stands for a global element referred to by name
} // namespace mark

// The only combinations the services use; anything else is a mistake in a description.
constexpr bool IsKnownMarkCombination(Marks m)
{
    switch (m) {
    case 0: case 1: case 4: case 5: case 8: case 9: case 15: case 128: return true;
    default: return false;
    }
}

} // namespace vornu::services
