/*
 * Creates, drops, reads and advances number sequences. A session with a server engine hands each
 * call to it; otherwise a sequence is one row of a SQLite table, holding the last value given out
 * and the increment. Names are put in capitals before they reach that table, so the calls agree on
 * the key. NextValues reserves a whole run by one conditional update and then computes the numbers
 * in memory.
 */
#include "platform/db/Sequences.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionContext_p.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/ServerEngine_p.h"
#include "platform/db/SessionStatements_p.h"
#include <sqlite3.h>

namespace vornu::db {

namespace {

// Runs SQL that returns no rows. SQLite allocates the error text, so it is copied into a string
// and freed before the throw.
void Exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "unknown error";
        sqlite3_free(err);
        throw DatabaseError(m);
    }
}

// Owns a prepared statement for one scope, so it is finalized on the throwing paths too. When
// preparation fails, SQLite leaves the pointer null and there is nothing to release.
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

// The row stores the value before the first: a start of 1 with increment 1 stores 0, and a start
// of 100 with increment 10 stores 90. NextValues then needs no special case for the first number.
void Sequences::Create(Session& session, const std::string& name, long long startWith, long long incrementBy)
{
    // The value before the first must be a 64-bit integer too (the data folder's row keeps it; the
    // server's sequences span the same range). With the server's default bounds (an ascending sequence
    // starts at 1 or above, a descending one at -1 or below) it always is.
    long long before = 0;
    if (__builtin_sub_overflow(startWith, incrementBy, &before))
        throw DatabaseError(incrementBy > 0 ? "ORA-04006: START WITH cannot be less than MINVALUE"
                                            : "ORA-04008: START WITH cannot be more than MAXVALUE",
                            incrementBy > 0 ? 4006 : 4008);
    if (incrementBy == 0) throw DatabaseError("ORA-04002: INCREMENT must be a non-zero integer", 4002);
    if (ServerEngine* server = EngineOf(session)) return server->CreateSequence(name, startWith, incrementBy);
    sqlite3* db = session.Handle();
    // The table is made on first use, so Create works on a database that has never held a
    // sequence.
    Exec(db, "CREATE TABLE IF NOT EXISTS main.ORA_SEQUENCES (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
             "INCREMENT_BY INTEGER NOT NULL)");
    Stmt ins(db, "INSERT INTO main.ORA_SEQUENCES (NAME, LAST_VALUE, INCREMENT_BY) VALUES (?1, ?2, ?3)");
    const std::string n = UpperName(name);
    sqlite3_bind_text(ins.s, 1, n.data(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(ins.s, 2, before);
    sqlite3_bind_int64(ins.s, 3, incrementBy);
    // NAME is the primary key, so a second Create of the same name fails at this step and leaves
    // the existing row alone.
    if (sqlite3_step(ins.s) != SQLITE_DONE)
        throw DatabaseError("ORA-00955: name is already used by an existing object (" + n + ")", 955);
}

void Sequences::Drop(Session& session, const std::string& name)
{
    if (ServerEngine* server = EngineOf(session)) return server->DropSequence(name);
    sqlite3* db = session.Handle();
    const std::string n = UpperName(name);
    Stmt del(db, "DELETE FROM main.ORA_SEQUENCES WHERE NAME = ?1");
    sqlite3_bind_text(del.s, 1, n.data(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
    sqlite3_step(del.s);
    // A DELETE that matches nothing still succeeds; the count of changed rows is what shows that
    // the sequence was missing.
    if (sqlite3_changes(db) == 0) throw DatabaseError("ORA-02289: sequence does not exist", 2289);
    ConnectionContext::For(db)->ForgetSequence(n);
}

std::optional<long long> Sequences::LastValue(Session& session, const std::string& name)
{
    if (ServerEngine* server = EngineOf(session)) return server->SequenceLastValue(name);
    sqlite3* db = session.Handle();
    sqlite3_stmt* raw = nullptr;
    // Before the first Create there is no table and preparation fails; that counts as no such
    // sequence, not as an error. This is why the throwing Stmt is not used here.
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

// With last value 10, increment 5 and count 3, the row moves to 25 and the result is 15, 20, 25. A
// count of zero or less gives an empty list in the embedded database without touching the row.
std::vector<long long> Sequences::NextValues(Session& session, const std::string& name, long long count)
{
    if (ServerEngine* server = EngineOf(session)) return server->SequenceValues(name, count);
    std::vector<long long> values;
    if (count <= 0) return values;
    sqlite3* db = session.Handle();
    const std::string n = UpperName(name);
    // Inside the caller's transaction the read below would make it a reader that another workstation's
    // write keeps from ever writing: it becomes a writer first.
    TakeWriteLock(db);
    // Read, then move only from the value read: a connection that moved the sequence in between makes the
    // update miss, and the values are read again.
    for (;;) {
        Stmt read(db, "SELECT LAST_VALUE, INCREMENT_BY FROM main.ORA_SEQUENCES WHERE NAME = ?1");
        sqlite3_bind_text(read.s, 1, n.data(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(read.s) != SQLITE_ROW) throw DatabaseError("ORA-02289: sequence does not exist", 2289);
        const long long last = sqlite3_column_int64(read.s, 0);
        const long long step = sqlite3_column_int64(read.s, 1);
        long long span = 0, end = 0;
        // Checked before the update, so a run that does not fit in 64 bits leaves the sequence
        // unmoved. It covers the whole run: the values in between lie between last and end.
        if (__builtin_mul_overflow(step, count, &span) || __builtin_add_overflow(last, span, &end))
            throw DatabaseError("ORA-08004: sequence " + n + ".NEXTVAL " + (step > 0 ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                                    " and cannot be instantiated",
                                8004);
        // The old value in the WHERE clause makes the move conditional: if the row no longer holds
        // it, no row matches.
        Stmt move(db, "UPDATE main.ORA_SEQUENCES SET LAST_VALUE = ?2 WHERE NAME = ?1 AND LAST_VALUE = ?3");
        sqlite3_bind_text(move.s, 1, n.data(), static_cast<int>(n.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(move.s, 2, end);
        sqlite3_bind_int64(move.s, 3, last);
        if (sqlite3_step(move.s) != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db));
        // Nothing was reserved, so the loop starts again; both statements are finalized on the way
        // and the next round reads afresh.
        if (sqlite3_changes(db) == 0) continue;
        values.reserve(static_cast<std::size_t>(count));
        // Counts from 1 because last was already given out; the final value equals the one just
        // stored.
        for (long long i = 1; i <= count; ++i) values.push_back(last + step * i);
        return values;
    }
}

} // namespace vornu::db
