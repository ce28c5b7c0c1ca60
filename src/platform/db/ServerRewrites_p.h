#pragma once
// The bridge's passes that only the PostgreSQL server's text needs. The shared passes (PlainRewrites)
// ask for these where the two engines part.
#include "platform/db/BridgeCursor_p.h"
#include "platform/db/DialectBridge_p.h"
#include <optional>
#include <string>
#include <vector>

namespace vornu::db::bridge {

// DECODE and NVL2 as CASE, NVL as COALESCE: the server's own constructs, which keep each argument's
// type. Runs first, on the text as written; nullopt when the text holds none of them.
std::optional<std::string> RewriteChoicesForServer(const std::vector<Token>& tokens);

// Whether the statement changes the schema (CREATE, ALTER, DROP, TRUNCATE, COMMENT).
bool ChangesSchema(const Cursor& c);

// The server function of a routine's dotted name: SCHEMA.PKG.FN is schema.pkg__fn, SCHEMA.FN is
// schema.fn.
std::string ServerRoutineName(const std::string& dotted);

// The last pass: the Oracle built-ins that differ become the helpers of vornu_ora, Oracle's column
// types in CREATE / ALTER TABLE the server's, a quoted name in capitals the name the server folded to
// lower case, and each :NAME the server's $n (n its place in tr.params).
void FinishForServer(Cursor& c, const Translation& tr);

} // namespace vornu::db::bridge
