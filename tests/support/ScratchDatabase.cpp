#include "support/ScratchDatabase.h"

#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace vornu::test {

namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

Connection ConnectMaintenance()
{
    Connection c(PQconnectdb(TestServerConninfo().c_str()), &PQfinish);
    if (!c || PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("test server unreachable: ") + (c ? PQerrorMessage(c.get()) : "no memory"));
    return c;
}

void Run(PGconn* c, const std::string& sql)
{
    std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c, sql.c_str()), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(sql + ": " + PQresultErrorMessage(r.get()));
}

// Unique across the processes of one run: the process id, a counter and a random part (a process id may
// come back after its process ended, with its database dropped or not).
std::string NewName()
{
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    return "vt_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(salt % 100000);
}

} // namespace

std::string TestServerConninfo()
{
    const char* v = std::getenv("VORNU_TEST_PG");
    if (!v || !*v)
        throw std::runtime_error("VORNU_TEST_PG is not set: run the tests through ./test.sh or scripts/test-server.sh");
    return v;
}

ScratchDatabase::ScratchDatabase() : name_(NewName())
{
    auto c = ConnectMaintenance();
    Run(c.get(), "CREATE DATABASE " + name_ + " TEMPLATE template0 ENCODING 'UTF8'");
    conninfo_ = TestServerConninfo() + " dbname=" + name_;   // a later keyword wins in a libpq string
}

ScratchDatabase::~ScratchDatabase()
{
    try {
        auto c = ConnectMaintenance();
        Run(c.get(), "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
        // The cluster goes with the run; a database left behind costs nothing then.
    }
}

} // namespace vornu::test
