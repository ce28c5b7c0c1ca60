// The statements a session on the server hands out: the engine's kinds of the statements the bridge
// tells apart, as Session::Prepare hands out SQLite's.
#include "platform/core/Exceptions.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/Sequences.h"
#include "platform/db/ServerEngine_p.h"
#include "platform/db/SessionStatements_p.h"
#include <libpq-fe.h>
#include <cstdlib>

namespace vornu::db {

namespace {

std::string Lower(std::string s)
{
    for (char& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return s;
}

} // namespace

// Translates the text first, then picks the statement by the kind of translation. Blocks, roles,
// sequences and empty texts become statements that act through C++, and a plain one goes to the
// server with a prepared plan.
std::unique_ptr<Statement> PrepareOnServer(Session& session, const std::shared_ptr<ServerEngine>& engine, const std::string& oracleSql)
{
    ConnectionContext& ctx = engine->Ctx();
    std::shared_ptr<ServerText> text;
    try {
        text = engine->Translate(oracleSql);
    } catch (const DatabaseError& e) {
        // No statement object exists yet to log this failure, so the entry is made here, unless
        // the context is quiet.
        if (ctx.quiet == 0) {
            LogEntry entry;
            entry.text = oracleSql;
            entry.error = e.what();
            ctx.log.Add(std::move(entry));
        }
        throw;
    }
    const Translation& tr = text->ct->tr;
    ServerEngine* server = engine.get();
    switch (tr.kind) {
    case Translation::Kind::Block: return MakeBlockStatement(session, engine->CtxPtr(), text->ct, oracleSql);
    case Translation::Kind::SetRole: {
        // The action runs when the statement is stepped, not now, so it takes copies of what it
        // needs from the translation.
        const std::string role = tr.role, password = tr.password;
        ConnectionContext* c = &ctx;
        return MakeActionStatement(session, engine->CtxPtr(), oracleSql, tr.logText, true, [c, role, password] { c->EnableRole(role, password); });
    }
    case Translation::Kind::CreateSequence: {
        const std::string name = tr.sequence;
        const long long start = tr.startWith, step = tr.incrementBy;
        // Through Sequences::Create, which refuses a start and step the data folder refuses.
        Session* on = &session;
        return MakeActionStatement(session, engine->CtxPtr(), oracleSql, oracleSql, true,
                                   [on, name, start, step] { Sequences::Create(*on, name, start, step); });
    }
    case Translation::Kind::DropSequence: {
        const std::string name = tr.sequence;
        return MakeActionStatement(session, engine->CtxPtr(), oracleSql, oracleSql, true, [server, name] { server->DropSequence(name); });
    }
    case Translation::Kind::Empty: return MakeActionStatement(session, engine->CtxPtr(), oracleSql, oracleSql, true, [] {});
    case Translation::Kind::Plain: break;
    }
    return MakeServerStatement(session, engine, text, oracleSql);
}

void ServerEngine::CreateSequence(const std::string& name, long long startWith, long long incrementBy)
{
    // The whole range of 64-bit integers, as the SQLite engine's sequences: a start below 1 is allowed.
    Run(("CREATE SEQUENCE " + Lower(name) + " INCREMENT BY " + std::to_string(incrementBy) + " MINVALUE -9223372036854775808 "
         "MAXVALUE 9223372036854775807 START WITH " + std::to_string(startWith))
            .c_str());
}

void ServerEngine::DropSequence(const std::string& name)
{
    // to_regclass gives NULL for an unknown name instead of raising an error. The missing sequence
    // can so be reported with Oracle's code, and asking does not spoil an open transaction.
    PgResult found = Run("SELECT to_regclass($1) IS NOT NULL", {Lower(name)});
    if (PQgetvalue(found.r, 0, 0)[0] != 't') throw DatabaseError("ORA-02289: sequence does not exist", 2289);
    Run(("DROP SEQUENCE " + Lower(name)).c_str());
}

// Gives the value before the next one. A sequence not yet used has a NULL last_value, so its start
// less its step is given: START WITH 10 INCREMENT BY 5 gives 5, and 5 + 5 is the first value to
// come. A name that is no sequence gives nullopt.
std::optional<long long> ServerEngine::SequenceLastValue(const std::string& name)
{
    PgResult r = Run("SELECT CASE WHEN s.last_value IS NULL THEN q.seqstart - q.seqincrement ELSE s.last_value END "
                     "FROM pg_sequence q JOIN pg_class c ON c.oid = q.seqrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                     "LEFT JOIN pg_sequences s ON s.schemaname = n.nspname AND s.sequencename = c.relname "
                     "WHERE q.seqrelid = to_regclass($1)",
                     {Lower(name)});
    if (PQntuples(r.r) == 0) return std::nullopt;
    return std::atoll(PQgetvalue(r.r, 0, 0));
}

// Fetches the values in one round trip, a row for each, and returns them in the order of the rows.
std::vector<long long> ServerEngine::SequenceValues(const std::string& name, long long count)
{
    PgResult r = Run("SELECT vornu_ora.nextvals($1, $2::bigint)", {Lower(name), std::to_string(count)});
    std::vector<long long> values;
    values.reserve(static_cast<std::size_t>(PQntuples(r.r)));
    for (int i = 0; i < PQntuples(r.r); ++i) values.push_back(std::atoll(PQgetvalue(r.r, i, 0)));
    return values;
}

void ServerEngine::Commit()
{
    // A transaction a failed statement left unusable would end as a rollback, silently: say so.
    if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        // The rollback ends the failed transaction before the error is thrown, so the caller can
        // begin a new one at once.
        Run("ROLLBACK");
        throw DatabaseError("ORA-02091: transaction rolled back (a statement of it failed)", 2091);
    }
    outerSavepoint_ = false;
    Run("COMMIT");
}

// Asks for the time as text in a fixed pattern, so that the session's date style cannot change
// what sscanf reads. The result has whole seconds.
DateTime ServerEngine::Now()
{
    PgResult r = Run("SELECT to_char(vornu_ora.sysdate(), 'YYYY-MM-DD HH24:MI:SS')");
    int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
    std::sscanf(PQgetvalue(r.r, 0, 0), "%d-%d-%d %d:%d:%d", &y, &m, &d, &h, &mi, &s);
    return DateTime::Encode(y, m, d, h, mi, s);
}

// Runs after a statement that changes the schema. Cached translations were made against the old
// schema, so they are dropped before the routines are loaded again. A live statement keeps its own
// text through its shared pointer.
void ServerEngine::SchemaChanged()
{
    cache_.clear();
    LoadRoutines();
}

} // namespace vornu::db
