#pragma once
// The kinds of prepared statement a session hands out: a SQLite statement, an anonymous block, and the
// statements the session carries out itself (SET ROLE, COMMIT, ROLLBACK).
#include "platform/db/ConnectionContext.h"
#include "platform/db/Session.h"
#include <functional>
#include <memory>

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

// The database's error as the caller sees it: Oracle's wording for the errors the library's code looks
// for, the server routine's own message otherwise, with secrets masked.
[[noreturn]] void ThrowDatabaseError(ConnectionContext& ctx, const std::string& message, int sqliteCode);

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
