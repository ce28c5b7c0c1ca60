#pragma once
// The database a test of the system's behaviour runs on, on either engine: the embedded folder (SQLite)
// or the shared server (a scratch database on the test run's PostgreSQL). A table of cases written once
// runs on both:
//
//     class ClosingTest : public ::testing::TestWithParam<test::Engine> { ... test::NewDatabase(GetParam()) ... };
//     INSTANTIATE_TEST_SUITE_P(Engines, ClosingTest, test::BothEngines(), test::EngineName);
//
// The database holds the schemas, the server routines and the server behaviour, prepared by server/ as a
// workstation finds them; nothing else of a test asks which engine runs.
#include "platform/db/Database.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vornu::test {

enum class Engine { Folder, Server };

inline std::string EngineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::Folder ? "Folder" : "Server";
}

inline auto BothEngines() { return ::testing::Values(Engine::Folder, Engine::Server); }

// A new, empty database of the system on the engine: in memory for the folder engine, a scratch database
// of its own on the server (dropped when the test's process ends).
std::unique_ptr<db::Session> NewDatabase(Engine engine);

// Attaches a database component to the session's connection, whichever engine the session runs on.
void AttachDatabase(db::TDatabase& database, db::Session& session);

// A database that several connections or processes open, as workstations do: a data folder in a
// temporary directory, or a scratch database on the server. Both are removed with the object.
class SharedDatabase {
public:
    explicit SharedDatabase(Engine engine);
    ~SharedDatabase();
    SharedDatabase(const SharedDatabase&) = delete;
    SharedDatabase& operator=(const SharedDatabase&) = delete;

    Engine engine() const { return engine_; }
    // A new connection to it, prepared as a workstation's (schemas, routines, settings).
    std::unique_ptr<db::Session> Open() const;
    // The host program's option that names it: {"--data", DIR} or {"--server", CONNINFO}.
    std::vector<std::string> HostOption() const;
    // The folder, or the server's connection string.
    const std::string& Where() const { return where_; }

private:
    Engine engine_;
    std::string where_;
    std::shared_ptr<void> keep_;
};

} // namespace vornu::test
