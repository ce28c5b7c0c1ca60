// What the benchmarks' raw libpq baselines share: statements that stop the program on failure, a
// pipeline's answers counted, and a scratch database made for one run and dropped after it.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vornu::bench {

// A benchmark has nobody to report to: a failed statement ends it with the server's words.
[[noreturn]] inline void PgDie(PGconn* c, const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", what.c_str(), PQerrorMessage(c));
    std::exit(1);
}

inline PGconn* PgConnect(const std::string& conninfo)
{
    PGconn* c = PQconnectdb(conninfo.c_str());
    if (PQstatus(c) != CONNECTION_OK) PgDie(c, "server");
    return c;
}

inline PGresult* PgRun(PGconn* c, const std::string& sql)
{
    PGresult* r = PQexec(c, sql.c_str());
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) PgDie(c, sql);
    return r;
}

inline void PgDo(PGconn* c, const std::string& sql) { PQclear(PgRun(c, sql)); }

inline long long PgScalar(PGconn* c, const std::string& sql)
{
    PGresult* r = PgRun(c, sql);
    const long long v = std::atoll(PQgetvalue(r, 0, 0));
    PQclear(r);
    return v;
}

inline void PgPrepare(PGconn* c, const std::string& name, const std::string& sql)
{
    PGresult* r = PQprepare(c, name.c_str(), sql.c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) PgDie(c, name);
    PQclear(r);
}

// Sends the sync of what was sent in pipeline mode, reads every answer up to it and leaves pipeline mode;
// any answer but a done command stops the program. Gives the number of commands done.
inline long long PgFinishPipeline(PGconn* c, const std::string& what)
{
    if (!PQpipelineSync(c)) PgDie(c, "sync");
    long long done = 0;
    for (;;) {
        PGresult* r = PQgetResult(c);
        if (!r) continue;
        const auto st = PQresultStatus(r);
        PQclear(r);
        if (st == PGRES_PIPELINE_SYNC) break;
        if (st != PGRES_COMMAND_OK) PgDie(c, what);
        ++done;
    }
    PQexitPipelineMode(c);
    return done;
}

// A database of its own for one run of a benchmark on the server of `maintenance` (the test run's
// VORNU_TEST_PG), dropped when the run ends.
class ScratchServerDatabase {
public:
    ScratchServerDatabase(const std::string& maintenance, const std::string& prefix)
        : admin_(PgConnect(maintenance)), name_(prefix + std::to_string(::getpid())),
          conninfo_(maintenance + " dbname=" + name_)
    {
        PgDo(admin_, "CREATE DATABASE " + name_);
    }
    ~ScratchServerDatabase()
    {
        PgDo(admin_, "DROP DATABASE " + name_);
        PQfinish(admin_);
    }
    ScratchServerDatabase(const ScratchServerDatabase&) = delete;
    ScratchServerDatabase& operator=(const ScratchServerDatabase&) = delete;

    const std::string& Conninfo() const { return conninfo_; }

private:
    PGconn* admin_;
    std::string name_;
    std::string conninfo_;
};

} // namespace vornu::bench
