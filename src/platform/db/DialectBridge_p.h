#pragma once
// The dialect bridge: turns one statement of the library's Oracle SQL into what SQLite runs. Only the few
// Oracle forms the library writes are rewritten; string literals, quoted names and comments are never
// touched (see SqlTokenizer). The Oracle built-ins themselves are SQLite functions (OracleFunctions).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::db {

// A column a parameter is compared with or written to, so that a text bound to a number or date column
// can be converted as the Oracle server converts it.
struct ParamTarget {
    std::string param;                 // parameter name, capitals
    std::vector<std::string> tables;   // candidate tables ("SCHEMA.TABLE" or "TABLE"), first that has the column
    std::string column;                // capitals
};

// One step of an anonymous block.
struct BlockStep {
    enum class Kind { Sql, Call, Commit, Rollback, Loop };
    Kind kind = Kind::Sql;
    std::string oracleText;            // Sql: the statement; Call: "SELECT ORA_CALL(...)"; Loop: the cursor query
    std::string name;                  // Call: the routine; Loop: the record
    std::vector<std::pair<std::string, std::string>> recordParams;  // Loop: parameter name, column name
    std::vector<BlockStep> body;       // Loop
};

// A column of a table or view as the bridge types it: only whether it holds dates matters to it.
struct ColumnInfo {
    std::string name;                  // capitals, as SQLite names it
    bool isDate = false;
};

struct Translation {
    // Empty: blanks and comments only (an update object's placeholder), which runs as nothing.
    enum class Kind { Plain, Block, SetRole, CreateSequence, DropSequence, Empty };
    Kind kind = Kind::Plain;
    std::string sql;                            // Plain: the SQLite text
    std::vector<std::string> params;            // names in order of first appearance, capitals, no colon
    std::vector<ParamTarget> targets;           // Plain: columns that parameters meet
    std::vector<BlockStep> steps;               // Block
    std::string role;                           // SetRole
    std::string password;                       // SetRole (never logged)
    std::string logText;                        // the Oracle text as it may be logged (secrets masked)
    std::string sequence;                       // CreateSequence, DropSequence: the name in capitals
    long long startWith = 1, incrementBy = 1;   // CreateSequence
    std::vector<char> dateColumns;              // Plain: per result column, whether the bridge typed it a date
    bool changesSchema = false;                 // Plain: CREATE, ALTER or DROP (the column types may change)
    bool typesComplete = true;                  // Plain: every table the statement names was found
    // Plain: the text ended in FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED], which SQLite does not
    // know: the clause is dropped and the statement takes the connection's write lock before it runs.
    bool lockForWrite = false;
    bool lockNoWait = false;          // the clause said NOWAIT
};

// Which engine the bridge writes for: SQLite's functions and tables, or the PostgreSQL server's own
// constructs with the helper functions of the schema vornu_ora.
enum class BridgeTarget { Sqlite, Server };

struct BridgeContext {
    BridgeTarget target = BridgeTarget::Sqlite;
    // Whether a dotted name (capitals) is a registered server routine.
    std::function<bool(const std::string&)> isRoutine;
    // The longest text taken, in bytes (the connection's SQLITE_LIMIT_SQL_LENGTH); 0: no limit.
    std::size_t maxLength = 0;
    // The columns of a table or view ("SCHEMA.NAME" or "NAME", capitals); nullptr when there is none.
    std::function<const std::vector<ColumnInfo>*(const std::string&)> columnsOf;
};

// Refuses, before any other work, a text longer than context.maxLength and a text holding a NUL byte;
// refuses text after a statement's end (one statement per text: a trailing ";" is allowed) with
// ORA-00911, as the server's client does, rather than running the first statement alone.
Translation Translate(std::string_view oracleSql, const BridgeContext& context);

} // namespace vornu::db
