#pragma once
// Types in the dialect bridge. SQLite keeps a date as a bare day number, so a stored DATE read through an
// expression would reach TO_CHAR, || or TRUNC as a number. The bridge reads each expression with the
// server's type rules (declared column types through the statement's tables, aliases, subqueries and
// views) and marks a date where its type matters: as an argument of a function or of ||, in a LIKE, and a
// text compared with or written to a date reads as a date. A bare column compared in a WHERE stays a plain
// column, so its index serves.
#include "platform/db/BridgeCursor_p.h"
#include "platform/db/DialectBridge_p.h"
#include <string_view>
#include <vector>

namespace vornu::db::bridge {

// Marks the tokens (prefixes and suffixes) and fills tr.dateColumns, tr.changesSchema and
// tr.typesComplete. A statement in a form it does not read is left as it is.
void TypeDates(Cursor& c, const BridgeContext& ctx, Translation& tr);

// Per result column of a query or view definition (the library's text or the bridge's), whether it holds
// dates; empty when it cannot tell.
std::vector<char> ResultDateColumns(std::string_view sql, const BridgeContext& ctx);

} // namespace vornu::db::bridge
