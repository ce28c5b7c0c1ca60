#pragma once
// Oracle's old-style outer join: `A.X = B.X(+)` in a WHERE over comma-joined tables. SQLite has no such
// operator, so the bridge rewrites it to `LEFT JOIN B ON A.X = B.X`. Only the shapes that have exactly
// that meaning are rewritten; any other `(+)` is an error, never an inner join, since a lost row is a
// wrong print.
#include <optional>
#include <string>
#include <string_view>

namespace vornu::db {

// The statement with every `(+)` rewritten, or nothing when the text has none. Throws DatabaseError,
// naming the `(+)` form, for a shape it cannot rewrite faithfully.
std::optional<std::string> RewriteOuterJoins(std::string_view sql);

} // namespace vornu::db
