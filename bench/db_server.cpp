// The session on both engines against each engine's own client, in the same run:
//  1. a one-row lookup by key: through the session (translated text cached, bind, step, read) against a
//     prepared statement of the engine's client (sqlite3 on SQLite; libpq's PQexecPrepared, one round
//     trip, on the server). Goal on the server: at most 1.2x the raw round trip.
//  2. 10,000 single-row inserts of three columns applied by the dataset layer's cached updates in one
//     transaction, against the same rows sent by the client (one prepared insert stepped 10,000 times on
//     SQLite; libpq's pipeline mode, one sync, on the server). Goal on the server: at most 1.5x.
// The server is found through VORNU_TEST_PG (run it under scripts/test-server.sh); the benchmark makes a
// database of its own there and drops it at the end.
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "platform/db/UpdateSql.h"

#include "RawServer.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace vornu;
using namespace vornu::db;

namespace {

// Takes the same two measurements, a lookup and a batch of inserts, first on an in-memory SQLite
// session and then on a server database made for the run. RunSqlite and RunServer each set up the
// table, time the engine's own client, and pass their session to SessionLookup and DatasetInserts,
// so the layer's side is the same code on both engines. Best repeats a run and keeps its lowest
// figure. Each insert run makes a table of its own, numbered by a counter, because Best calls it
// several times. Missing rows or a wrong count end the program through Die.
constexpr int kKeys = 1000;
// Five passes over the 1000 keys, since the lookups ask for 1 + i % kKeys.
constexpr int kLookups = 5000;
constexpr int kInserts = 10000;
constexpr int kRepeats = 3;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

[[noreturn]] void Die(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

// The run measures itself and returns its figure, so it can do its setup outside the clock. It is
// called kRepeats times and must cope with that, for instance by using a new table name each time.
double Best(const std::function<double()>& run)
{
    double best = 1e300;
    for (int i = 0; i < kRepeats; ++i) best = std::min(best, run());
    return best;
}

// Microseconds per lookup through the session.
double SessionLookup(Session& s)
{
    auto t0 = std::chrono::steady_clock::now();
    long long sink = 0;
    for (int i = 0; i < kLookups; ++i) {
        auto st = s.Prepare("SELECT ATIVA FROM VORNU_VEN.ENTIDADE WHERE ID_ENTIDADE = :id_entidade");
        st->BindAt(std::size_t{0}, Variant(1 + i % kKeys));
        // ATIVA holds the single letter S in each row, so a found row adds 1 and the sum must come
        // to exactly 5000. One missing row is enough to stop the benchmark below.
        if (st->Step()) sink += static_cast<long long>(st->ColumnAt(0).size);
    }
    if (sink != kLookups) Die("lookup found " + std::to_string(sink) + " rows");
    return Seconds(t0) * 1e6 / kLookups;
}

// Milliseconds to apply kInserts new records through a cached query and its update object.
double DatasetInserts(Session& s, TDatabase& db, int round)
{
    // The round gives each run an empty table of its own, INS1, INS2 and so on, so the ids from 1
    // do not meet the rows of an earlier round.
    const std::string table = "VORNU.INS" + std::to_string(round);
    s.Execute("CREATE TABLE " + table + " (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), PESO NUMBER(15,3))");
    // Each round starts with an empty statement log, so what earlier rounds left there does not
    // weigh on this one.
    s.Log().Clear();
    TQuery q("Q", db.DatabaseName());
    TUpdateSQL upd;
    q.SQL.SetText("SELECT ID, NOME, PESO FROM " + table);
    upd.InsertSQL.SetText("INSERT INTO " + table + " (ID, NOME, PESO) VALUES (:ID, :NOME, :PESO)");
    q.SetUpdateObject(&upd);
    q.SetCachedUpdates(true);
    q.Open();
    // Filling the cached records stays outside the clock; only the transaction that writes them is
    // timed, as the raw side has no dataset to fill.
    for (int i = 0; i < kInserts; ++i) {
        q.Append();
        q.FieldByName("ID").SetAsInteger(i + 1);
        q.FieldByName("NOME").SetAsString("nome " + std::to_string(i));
        q.FieldByName("PESO").SetAsFloat(i * 0.5);
        q.Post();
    }
    auto t0 = std::chrono::steady_clock::now();
    db.StartTransaction();
    q.ApplyUpdates();
    db.Commit();
    const double ms = Seconds(t0) * 1e3;
    // Done after the clock has stopped and after the database commit, when the rows are already
    // stored.
    q.CommitUpdates();
    const Value stored = s.QueryValue("SELECT COUNT(*) FROM " + table);
    if (stored.v.ToInt64() != kInserts) Die("the dataset stored " + stored.v.ToString() + " rows");
    return ms;
}

void RunServer(const std::string& maintenance)
{
    // Declared outside the block below, so the session, the dataset's database and the raw
    // connection are gone before its destructor drops the database. PostgreSQL refuses to drop a
    // database that still has connections.
    const bench::ScratchServerDatabase scratch(maintenance, "vornu_bench_");
    const std::string& conninfo = scratch.Conninfo();
    {
        auto s = Session::OpenServer(conninfo);
        s->Execute("CREATE TABLE VORNU_VEN.ENTIDADE (ID_ENTIDADE NUMBER(10) PRIMARY KEY, ATIVA VARCHAR2(1))");
        // The server makes the keys 1 to 1000 itself in one statement; they must cover the range
        // that the lookups ask for.
        s->Execute("INSERT INTO VORNU_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) SELECT g, 'S' FROM generate_series(1, " + std::to_string(kKeys) + ") g");

        // A connection of its own for the raw side, so its prepared statements and pipeline mode
        // do not touch the session's connection.
        PGconn* raw = bench::PgConnect(conninfo);
        PQclear(PQprepare(raw, "lookup", "SELECT ativa FROM vornu_ven.entidade WHERE id_entidade = $1", 0, nullptr));
        const double rawLookup = Best([&] {
            auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kLookups; ++i) {
                const std::string key = std::to_string(1 + i % kKeys);
                // The key travels as text. With no lengths or formats given, libpq reads each
                // value as a string ended by a zero byte, and the server works out the type of $1.
                const char* v[1] = {key.c_str()};
                PGresult* r = PQexecPrepared(raw, "lookup", 1, v, nullptr, nullptr, 0);
                // A failed result also has zero tuples, so this one test catches both an error and
                // a missing row.
                if (PQntuples(r) != 1) Die("raw lookup");
                PQclear(r);
            }
            return Seconds(t0) * 1e6 / kLookups;
        });
        const double sessionLookup = Best([&] { return SessionLookup(*s); });
        std::printf("server  one-row lookup: session %.1f us, raw libpq %.1f us, ratio %.2f (goal <= 1.2)\n", sessionLookup,
                    rawLookup, sessionLookup / rawLookup);

        int round = 0;
        const double rawInserts = Best([&] {
            const std::string table = "vornu.raw" + std::to_string(++round);
            bench::PgDo(raw, "CREATE TABLE " + table + " (id numeric(10) PRIMARY KEY, nome varchar(30), peso numeric(15,3))");
            // A statement name can be prepared only once on a connection, so the name changes with
            // the round, just like the table.
            const std::string stmt = "ins" + std::to_string(round);
            PQclear(PQprepare(raw, stmt.c_str(), ("INSERT INTO " + table + " (id, nome, peso) VALUES ($1, $2, $3)").c_str(), 0, nullptr));
            auto t0 = std::chrono::steady_clock::now();
            // BEGIN goes out before pipeline mode and COMMIT after it, because PQexec is not
            // allowed inside it. Both round trips are part of the raw figure.
            bench::PgDo(raw, "BEGIN");
            PQenterPipelineMode(raw);
            for (int i = 0; i < kInserts; ++i) {
                // std::to_string writes six decimals, so i = 1 sends "0.500000", which the column
                // stores with three. The strings have to live until the send call has returned.
                const std::string id = std::to_string(i + 1), nome = "nome " + std::to_string(i), peso = std::to_string(i * 0.5);
                const char* v[3] = {id.c_str(), nome.c_str(), peso.c_str()};
                PQsendQueryPrepared(raw, stmt.c_str(), 3, v, nullptr, nullptr, 0);
            }
            // Each insert sent gives one done command, so the result must equal kInserts.
            const long long done = bench::PgFinishPipeline(raw, "raw insert");
            bench::PgDo(raw, "COMMIT");
            if (done != kInserts) Die("raw inserts");
            return Seconds(t0) * 1e3;
        });
        TDatabase db("Bench_Server");
        // Uses the session's own connection, so the tables DatasetInserts creates through the
        // session are at hand for the dataset.
        db.Attach(s->ServerConnection());
        int dsRound = 0;
        const double datasetInserts = Best([&] { return DatasetInserts(*s, db, ++dsRound); });
        std::printf("server  10,000 inserts: dataset %.0f ms, raw libpq pipelined %.0f ms, ratio %.2f (goal <= 1.5)\n", datasetInserts,
                    rawInserts, datasetInserts / rawInserts);
        PQfinish(raw);
    }
}

void RunSqlite()
{
    auto s = Session::OpenMemory();
    s->Execute("CREATE TABLE VORNU_VEN.ENTIDADE (ID_ENTIDADE NUMBER(10) PRIMARY KEY, ATIVA VARCHAR2(1))");
    s->StartTransaction();
    // The keys are written into the text, so this runs 1000 different statements; the transaction
    // around them keeps it to one commit.
    for (int i = 1; i <= kKeys; ++i) s->Execute("INSERT INTO VORNU_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (" + std::to_string(i) + ", 'S')");
    s->Commit();
    // Unlike on the server, the raw side shares the session's connection, because the in-memory
    // database belongs to it.
    sqlite3* h = s->Handle();
    sqlite3_stmt* lookup = nullptr;
    sqlite3_prepare_v2(h, "SELECT ATIVA FROM VORNU_VEN.ENTIDADE WHERE ID_ENTIDADE = ?1", -1, &lookup, nullptr);
    const double rawLookup = Best([&] {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kLookups; ++i) {
            sqlite3_bind_int(lookup, 1, 1 + i % kKeys);
            if (sqlite3_step(lookup) != SQLITE_ROW) Die("raw lookup");
            // The reset ends the current read and lets the next pass bind a new key.
            sqlite3_reset(lookup);
        }
        return Seconds(t0) * 1e6 / kLookups;
    });
    sqlite3_finalize(lookup);
    const double sessionLookup = Best([&] { return SessionLookup(*s); });
    std::printf("sqlite  one-row lookup: session %.2f us, raw sqlite3 %.2f us, ratio %.2f\n", sessionLookup, rawLookup,
                sessionLookup / rawLookup);
    int round = 0;
    const double rawInserts = Best([&] {
        const std::string table = "VORNU.RAW" + std::to_string(++round);
        s->Execute("CREATE TABLE " + table + " (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(30), PESO NUMBER(15,3))");
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(h, ("INSERT INTO " + table + " (ID, NOME, PESO) VALUES (?1, ?2, ?3)").c_str(), -1, &ins, nullptr);
        auto t0 = std::chrono::steady_clock::now();
        // The insert is prepared before the clock starts, while BEGIN, COMMIT and the finalize are
        // inside the timed part.
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kInserts; ++i) {
            const std::string nome = "nome " + std::to_string(i);
            sqlite3_bind_int(ins, 1, i + 1);
            // SQLite keeps its own copy of the name, which ends with this pass of the loop.
            sqlite3_bind_text(ins, 2, nome.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 3, i * 0.5);
            if (sqlite3_step(ins) != SQLITE_DONE) Die("raw insert");
            sqlite3_reset(ins);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(ins);
        return Seconds(t0) * 1e3;
    });
    TDatabase db("Bench_Sqlite");
    // Works on the connection owned by s; db is declared later and so is destroyed first.
    db.Attach(h);
    int dsRound = 0;
    const double datasetInserts = Best([&] { return DatasetInserts(*s, db, ++dsRound); });
    std::printf("sqlite  10,000 inserts: dataset %.1f ms, raw sqlite3 %.1f ms, ratio %.2f\n", datasetInserts, rawInserts,
                datasetInserts / rawInserts);
}

} // namespace

int main()
{
    FormatSettings::ResetToDefaults();
    // SQLite needs no server, so its figures are printed before the variable is looked at, even if
    // the program then stops for lack of it.
    RunSqlite();
    const char* pg = std::getenv("VORNU_TEST_PG");
    // A variable that is set but empty counts as not set.
    if (!pg || !*pg) Die("VORNU_TEST_PG is not set: run under scripts/test-server.sh");
    RunServer(pg);
    return 0;
}
