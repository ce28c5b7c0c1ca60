/*
 * Asks the engine for the plan of an Oracle statement after the session has translated it, and
 * marks the steps that read a whole table. The session decides the path: SQLite explains the text
 * directly, while the server needs it prepared under a fixed name with planner settings changed
 * for the connection. Both paths return the same list of steps, in the order the engine reports
 * them.
 */
#include "server/QueryPlan.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/RawSql.h"

#include <algorithm>
#include <cctype>

namespace vornu::server {

namespace {

std::vector<PlanStep> SqlitePlan(db::Session& session, const std::string& text) {
    std::vector<PlanStep> steps;
    RawStatement st(session.Handle(), "EXPLAIN QUERY PLAN " + text);
    while (st.Step()) {
        // Column 3 of EXPLAIN QUERY PLAN holds the readable description of the step.
        std::string detail = st.Column(3).v.ToString();
        // "SCAN T" reads the table, "SCAN T USING COVERING INDEX" a whole index: either costs as much per
        // line as the table is long.
        const bool scan = detail.find("SCAN") != std::string::npos;
        const bool searchWithoutIndex = detail.rfind("SEARCH", 0) == 0 && detail.find("INDEX") == std::string::npos;
        steps.push_back({detail, scan || searchWithoutIndex});
    }
    return steps;
}

// The highest $n of a statement the bridge wrote for the server.
int ParameterCount(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // The highest number counts, not the number of marks: "$2, $1, $2" gives 2.
        if (text[i] != '$' || !std::isdigit(static_cast<unsigned char>(text[i + 1]))) continue;
        int n = 0;
        std::size_t j = i + 1;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) n = n * 10 + (text[j++] - '0');
        count = std::max(count, n);
    }
    return count;
}

std::vector<PlanStep> ServerPlan(db::Session& session, const std::string& text) {
    RawConnection conn(session.ServerConnection());
    // With a generic plan forced, the values passed to EXECUTE do not influence the plan, so nulls
    // can stand for them.
    RawExec(conn, "SET enable_seqscan = off; SET plan_cache_mode = force_generic_plan; "
                  "PREPARE vornu_plan_check AS " + text);
    std::string args;
    // EXECUTE needs one argument per parameter: a count of 3 gives "NULL, NULL, NULL", and a count
    // of 0 leaves out the parentheses as well.
    for (int i = ParameterCount(text); i > 0; --i) args += args.empty() ? "NULL" : ", NULL";
    std::vector<PlanStep> steps;
    try {
        RawStatement st(conn, "EXPLAIN EXECUTE vornu_plan_check" + (args.empty() ? std::string() : "(" + args + ")"));
        while (st.Step()) {
            std::string line = st.Column(0).v.ToString();
            const bool seq = line.find("Seq Scan") != std::string::npos;
            // Indentation and arrow are cut from the line, so "  ->  Seq Scan on t" is kept as
            // "Seq Scan on t".
            const auto first = line.find_first_not_of(" ->");
            steps.push_back({first == std::string::npos ? line : line.substr(first), seq});
        }
    } catch (...) {
        RawExec(conn, "DEALLOCATE vornu_plan_check; RESET enable_seqscan; RESET plan_cache_mode");
        throw;
    }
    // The name and both settings belong to the connection: a name left behind would make the next
    // PREPARE fail, and the settings would alter later plans.
    RawExec(conn, "DEALLOCATE vornu_plan_check; RESET enable_seqscan; RESET plan_cache_mode");
    return steps;
}

} // namespace

std::vector<PlanStep> QueryPlan(db::Session& session, const std::string& oracleSql) {
    const std::string text = session.TranslatedText(oracleSql);
    if (text.empty()) throw GeneralError("No plan for a statement the session carries out itself: " + oracleSql);
    return session.OnServer() ? ServerPlan(session, text) : SqlitePlan(session, text);
}

} // namespace vornu::server
