#pragma once
// The kinds of prepared statement a session hands out: a SQLite statement, an anonymous block, and the
// statements the session carries out itself (SET ROLE, COMMIT, ROLLBACK).
#include "platform/db/ConnectionContext_p.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/Session.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vornu::db {

// Each statement holds the connection's context, so that it may be destroyed after its session (it must
// not be run then).
std::unique_ptr<Statement> MakeSqlStatement(Session& session, std::shared_ptr<ConnectionContext> ctx,
                                            std::shared_ptr<const CachedTranslation> ct, const std::string& oracleText);
std::unique_ptr<Statement> MakeBlockStatement(Session& session, std::shared_ptr<ConnectionContext> ctx,
                                              std::shared_ptr<const CachedTranslation> ct, const std::string& oracleText);
// `run` carries the statement out; `logged` says whether it gets a statement entry of its own.
std::unique_ptr<Statement> MakeActionStatement(Session& session, std::shared_ptr<ConnectionContext> ctx, const std::string& oracleText,
                                               std::string logText, bool logged, std::function<void()> run);

// Runs a statement of the session's own (transaction control), not translated and not logged.
void ExecDirect(sqlite3* db, const char* sql);
// Makes the open transaction a writer before its next statement (waiting for the writer before it, as a
// row lock waits on the server); nothing outside a transaction.
void TakeWriteLock(sqlite3* db);

// The database's error as the caller sees it: Oracle's wording for the errors the library's code looks
// for, the server routine's own message otherwise, with secrets masked.
[[noreturn]] void ThrowDatabaseError(ConnectionContext& ctx, const std::string& message, int sqliteCode);

// Opens the statement log's entry for a statement (secret parameters masked); returns its serial.
std::uint64_t StartLogEntry(ConnectionContext& ctx, const std::string& text, const std::vector<std::string>& names,
                            const std::vector<std::string>& values);

// Blocks and session commands return no rows: they share the empty column side of a statement.
class ColumnlessStatement : public Statement {
public:
    int ColumnCount() const override { return 0; }
    std::string ColumnName(int) const override { return {}; }
    std::string DeclaredType(int) const override { return {}; }
    Value Column(int) const override { return Value(); }
    ColumnRef ColumnAt(int) const override { return ColumnRef(); }   // no columns: nothing to read
};


// Marks the session whose statement runs, for the server routines it calls.
class ActiveScope {
public:
    ActiveScope(ConnectionContext& c, Session* s) : c_(c), prev_(c.active) { c_.active = s; }
    ~ActiveScope() { c_.active = prev_; }
    ActiveScope(const ActiveScope&) = delete;
    ActiveScope& operator=(const ActiveScope&) = delete;
private:
    ConnectionContext& c_;
    Session* prev_;
};

} // namespace vornu::db
