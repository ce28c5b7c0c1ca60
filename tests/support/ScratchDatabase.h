#pragma once
// A database of its own on the test run's PostgreSQL server (scripts/test-server.sh), for a test that
// must not see another test's rows. Tests run in parallel: each scratch database has a name no other
// process uses, and is dropped when the object goes.
#include <string>

namespace vornu::test {

// The libpq connection string of the test server's maintenance database, from VORNU_TEST_PG. Throws
// std::runtime_error when the variable is unset: a run without the server fails, it is never skipped.
std::string TestServerConninfo();

class ScratchDatabase {
public:
    // Creates an empty database (UTF-8); throws std::runtime_error with the server's message on failure.
    ScratchDatabase();
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const std::string& Name() const { return name_; }
    // The connection string of this database (the server's with dbname replaced).
    const std::string& Conninfo() const { return conninfo_; }

private:
    std::string name_;
    std::string conninfo_;
};

} // namespace vornu::test
