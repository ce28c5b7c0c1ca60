/*
 * Exercises scratch databases against the live test server: two of them are kept apart, the first
 * is gone after its scope, and the server has the expected version and encoding.
 */
#include "support/ScratchDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

namespace vornu::test {
namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Connection Connect(const std::string& conninfo)
{
    Connection c(PQconnectdb(conninfo.c_str()), &PQfinish);
    // EXPECT does not stop the test, so a failed connection is reported and still returned.
    EXPECT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
    return c;
}

std::string Scalar(PGconn* c, const char* sql)
{
    Result r(PQexec(c, sql), &PQclear);
    EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQresultErrorMessage(r.get());
    // No rows, as after a failed query, gives an empty string.
    return PQntuples(r.get()) ? PQgetvalue(r.get(), 0, 0) : "";
}

TEST(ScratchDatabase, EachTestGetsADatabaseOfItsOwnThatGoesWithIt)
{
    std::string firstName;
    {
        ScratchDatabase a, b;
        firstName = a.Name();
        ASSERT_NE(a.Name(), b.Name());
        auto ca = Connect(a.Conninfo());
        auto cb = Connect(b.Conninfo());
        EXPECT_EQ(Scalar(ca.get(), "SELECT current_database()"), a.Name());
        // PQexec returns the last statement's result, here the INSERT's, so one status check
        // covers both.
        Result made(PQexec(ca.get(), "CREATE TABLE t (x int); INSERT INTO t VALUES (1)"), &PQclear);
        ASSERT_EQ(PQresultStatus(made.get()), PGRES_COMMAND_OK) << PQresultErrorMessage(made.get());
        EXPECT_EQ(Scalar(cb.get(), "SELECT count(*) FROM pg_tables WHERE tablename = 't'"), "0");
    }
    // The end of the scope ran both drops, so the catalog is asked through the maintenance
    // database.
    auto admin = Connect(TestServerConninfo());
    const std::string sql = "SELECT count(*) FROM pg_database WHERE datname = '" + firstName + "'";
    EXPECT_EQ(Scalar(admin.get(), sql.c_str()), "0");
}

TEST(ScratchDatabase, TheServerIsTheOneThePackagesInstalled)
{
    auto c = Connect(TestServerConninfo());
    // Integer division keeps the major version: 150004 / 10000 is 15.
    EXPECT_EQ(Scalar(c.get(), "SELECT current_setting('server_version_num')::int / 10000"), "15");
    EXPECT_EQ(Scalar(c.get(), "SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = current_database()"), "UTF8");
}

} // namespace
} // namespace vornu::test
