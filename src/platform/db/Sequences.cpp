#include "platform/db/Sequences.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionContext_p.h"
#include "platform/db/SqlTokenizer_p.h"
#include <sqlite3.h>

namespace vornu::db {

namespace {

void Exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "unknown error";
        sqlite3_free(err);
        throw DatabaseError(m);
    }
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db));
    }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
};

} // namespace

void Sequences::Create(Session& session, const std::string& name, long long startWith, long long incrementBy)
{
    sqlite3* db = session.Handle();
    Exec(db, "CREATE TABLE IF NOT EXISTS main.ORA_SEQUENCES (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
             "INCREMENT_BY INTEGER NOT NULL)");
    Stmt ins(db, "INSERT INTO main.ORA_SEQUENCES (NAME, LAST_VALUE, INCREMENT_BY) VALUES (?1, ?2, ?3)");
    const std::string n = UpperName(name);
    sqlite3_bind_text(ins.s, 1, n.data(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(ins.s, 2, startWith - incrementBy);
    sqlite3_bind_int64(ins.s, 3, incrementBy);
    if (sqlite3_step(ins.s) != SQLITE_DONE)
        throw DatabaseError("ORA-00955: name is already used by an existing object (" + n + ")", 955);
}

void Sequences::Drop(Session& session, const std::string& name)
{
    sqlite3* db = session.Handle();
    const std::string n = UpperName(name);
    Stmt del(db, "DELETE FROM main.ORA_SEQUENCES WHERE NAME = ?1");
    sqlite3_bind_text(del.s, 1, n.data(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    sqlite3_step(del.s);
    if (sqlite3_changes(db) == 0) throw DatabaseError("ORA-02289: sequence does not exist", 2289);
    ConnectionContext::For(db)->ForgetSequence(n);
}

std::optional<long long> Sequences::LastValue(Session& session, const std::string& name)
{
    sqlite3* db = session.Handle();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT LAST_VALUE FROM main.ORA_SEQUENCES WHERE NAME = ?1", -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return std::nullopt;
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> s(raw, sqlite3_finalize);
    const std::string n = UpperName(name);
    sqlite3_bind_text(raw, 1, n.data(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(raw, 0);
}

} // namespace vornu::db
