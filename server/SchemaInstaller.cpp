/*
 * Brings the session's SQLite database up to a list of schema scripts. ApplySchemaScripts finds by
 * reading whether anything is pending, and if so hands the pending scripts one by one to ApplyOne.
 * That splits the text into statements, skips those that are only comments, turns CREATE SEQUENCE
 * into a sequence of the session and runs the rest as SQL. The script's row in the version table
 * is written inside the same savepoint, since later calls go by that row alone to decide what has
 * run.
 */
#include "server/SchemaInstaller.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/db/Session.h"
#include "server/RawSql.h"
#include "server/SchemaScripts.h"
#include "server/Sequences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <regex>

namespace vornu::server {

namespace {

// The primary key refuses a second row for the same schema and version. The insert in ApplyOne
// leaves out APPLIED_ON, so SQLite fills in the time, in UTC.
constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS main.VORNU_SCHEMA_VERSION ("
    " SCHEMA_NAME TEXT NOT NULL,"
    " VERSION INTEGER NOT NULL,"
    " SCRIPT TEXT NOT NULL,"
    " APPLIED_ON TEXT NOT NULL DEFAULT (datetime('now')),"
    " PRIMARY KEY (SCHEMA_NAME, VERSION))";

// Strips leading blanks and comments, to see what a statement is.
std::string StatementHead(const std::string& statement) {
    std::size_t i = 0;
    while (i < statement.size()) {
        if (std::isspace(static_cast<unsigned char>(statement[i]))) {
            ++i;
        } else if (statement.compare(i, 2, "--") == 0) {
            std::size_t end = statement.find('\n', i);
            i = end == std::string::npos ? statement.size() : end + 1;
        } else if (statement.compare(i, 2, "/*") == 0) {
            std::size_t end = statement.find("*/", i + 2);
            i = end == std::string::npos ? statement.size() : end + 2;
        } else {
            break;
        }
    }
    return statement.substr(i);
}

// A lone semicolon counts as nothing too: "-- note" followed by ";" on the next line is a complete
// statement to the splitter, with nothing in it to run.
bool IsOnlyComments(const std::string& statement) {
    std::string head = StatementHead(statement);
    return head.empty() || head == ";";
}

bool TryCreateSequence(db::Session& session, const std::string& statement) {
    static const std::regex pattern(
        R"(^CREATE\s+SEQUENCE\s+([A-Za-z0-9_$#]+\.[A-Za-z0-9_$#]+)((?:\s+(?:START\s+WITH|INCREMENT\s+BY)\s+-?\d+)*)\s*;?\s*$)",
        std::regex::icase);
    std::string head = StatementHead(statement);
    static const std::regex isSequence(R"(^CREATE\s+SEQUENCE\b)", std::regex::icase);
    // False hands the statement back to ApplyOne to run as SQL. Past this point it is a CREATE
    // SEQUENCE, so a form the pattern does not cover (no schema qualifier, or an option such as
    // CACHE) raises rather than reaching SQLite.
    if (!std::regex_search(head, isSequence)) return false;
    std::smatch m;
    if (!std::regex_match(head, m, pattern)) {
        throw GeneralError("Sequence statement not understood in the script: " + head);
    }
    long long start = 1;
    long long increment = 1;
    static const std::regex option(R"((START\s+WITH|INCREMENT\s+BY)\s+(-?\d+))", std::regex::icase);
    std::string options = m[2].str();
    // The options may come in either order, and a repeated one takes its last value. "START WITH
    // 10 INCREMENT BY 5" gives the words START and INCRE, so start is 10 and increment 5; without
    // options both stay 1.
    for (auto it = std::sregex_iterator(options.begin(), options.end(), option); it != std::sregex_iterator(); ++it) {
        std::string word = utf8::UpperAscii((*it)[1].str().substr(0, 5));
        long long value = std::stoll((*it)[2].str());
        if (word == "START") start = value;
        else increment = value;
    }
    CreateSequence(session, utf8::UpperAscii(m[1].str()), start, increment);
    return true;
}

// Needs the version table to exist already. The savepoint nests in whatever transaction is open,
// so undoing one script leaves the earlier ones of the same run alone.
void ApplyOne(db::Session& session, const SchemaScript& script) {
    sqlite3* db = session.Handle();
    RawExec(db, "SAVEPOINT vornu_schema_script");
    try {
        for (const std::string& statement : SplitSqlScript(script.text)) {
            if (IsOnlyComments(statement)) continue;
            if (TryCreateSequence(session, statement)) continue;
            RawExec(db, statement);
        }
        RawStatement record(db, "INSERT INTO main.VORNU_SCHEMA_VERSION (SCHEMA_NAME, VERSION, SCRIPT) "
                                "VALUES (?1, ?2, ?3)");
        record.Bind(1, Variant(script.schema));
        record.Bind(2, Variant(script.version));
        record.Bind(3, Variant(script.name));
        record.Step();
        RawExec(db, "RELEASE vornu_schema_script");
    } catch (const std::exception& e) {
        // ROLLBACK TO undoes the work but keeps the savepoint on the stack; the RELEASE takes it
        // off, so that the caller's COMMIT ends the transaction as usual.
        RawExec(db, "ROLLBACK TO vornu_schema_script; RELEASE vornu_schema_script");
        throw GeneralError("Applying the script " + script.schema + "/" + script.name + " failed: " + e.what());
    }
}

// Goes by schema and version only, so a script whose text changes after it was applied does not
// run again. The version table must exist, or the query itself fails.
bool Applied(sqlite3* db, const SchemaScript& script) {
    return !RawScalar(db, "SELECT 1 FROM main.VORNU_SCHEMA_VERSION WHERE SCHEMA_NAME = ?1 AND VERSION = ?2",
                      {db::Value(Variant(script.schema)), db::Value(Variant(script.version))})
                .v.IsEmptyOrNull();
}

} // namespace

// sqlite3_complete is asked only at a semicolon, and says no inside a string, a comment or a
// trigger body, so a trigger stays whole up to its "END;". Comments ahead of a statement travel
// with it. A last statement without a semicolon is kept; a tail of blanks and comments is dropped.
std::vector<std::string> SplitSqlScript(const std::string& text) {
    std::vector<std::string> statements;
    std::string current;
    for (char c : text) {
        current += c;
        if (c == ';' && sqlite3_complete(current.c_str())) {
            statements.push_back(current);
            current.clear();
        }
    }
    if (!IsOnlyComments(current)) statements.push_back(current);
    return statements;
}

// Creates the version table when it is missing, so this may write. MAX over no rows is null, which
// becomes 0.
int SchemaVersion(db::Session& session, const std::string& schema) {
    RawExec(session.Handle(), kVersionTable);
    db::Value v = RawScalar(session.Handle(),
                            "SELECT MAX(VERSION) FROM main.VORNU_SCHEMA_VERSION WHERE SCHEMA_NAME = ?1",
                            {db::Value(Variant(utf8::UpperAscii(schema)))});
    return v.v.IsEmptyOrNull() ? 0 : v.v.ToInt();
}

int ApplySchemaScripts(db::Session& session, const std::vector<SchemaScript>& scripts) {
    sqlite3* db = session.Handle();
    // A folder that is up to date is told by reading alone: opening it never waits for another
    // connection's write lock.
    const bool hasTable = !RawScalar(db, "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND "
                                         "name = 'VORNU_SCHEMA_VERSION'").v.IsEmptyOrNull();
    // The table test must come first: Applied cannot query a table that is not there.
    if (hasTable && std::none_of(scripts.begin(), scripts.end(), [&](const SchemaScript& s) { return !Applied(db, s); }))
        return 0;
    // The write lock first, then the look at what is pending: of two connections opening the folder at
    // once, the second waits and then finds the scripts applied, instead of running them again.
    const bool ownTransaction = sqlite3_get_autocommit(db) != 0;
    if (ownTransaction) RawExec(db, "BEGIN IMMEDIATE");
    int applied = 0;
    try {
        RawExec(db, kVersionTable);
        // Scripts run in the order given; nothing is sorted here, so a caller with its own list
        // must order it.
        for (const SchemaScript& script : scripts) {
            if (Applied(db, script)) continue;
            ApplyOne(session, script);
            ++applied;
        }
    } catch (...) {
        // The scripts applied before the failing one stay applied, as each is whole.
        if (ownTransaction) RawExec(db, "COMMIT");
        throw;
    }
    if (ownTransaction) RawExec(db, "COMMIT");
    return applied;
}

int ApplySchemaScripts(db::Session& session) { return ApplySchemaScripts(session, EmbeddedSchemaScripts()); }

} // namespace vornu::server
