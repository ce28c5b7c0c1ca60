#pragma once
// How the engine would run a statement of the library: for tests that hold the per-line lookups to an
// index, so that a read costs the same over 10,000 or 1,000,000 stored rows.
#include <string>
#include <vector>

namespace vornu::db {
class Session;
}

namespace vornu::server {

struct PlanStep {
    std::string text;          // the engine's own words for the step
    bool readsWholeTable;      // a scan of a whole table, where an index would have been searched
};

// The plan of `oracleSql` as the session's bridge writes it for its engine. On SQLite: EXPLAIN QUERY PLAN.
// On the server: the generic plan of the prepared statement (the one it keeps for any values) with
// sequential scans priced out, so a scan shows only where no index can serve, whatever the table's size.
std::vector<PlanStep> QueryPlan(db::Session& session, const std::string& oracleSql);

} // namespace vornu::server
