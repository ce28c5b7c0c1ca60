#pragma once
// Opening the embedded stand-in for the firm's database server: the session, its schemas brought up to
// date by the schema scripts, the server routines and the installation's settings.
#include <filesystem>
#include <memory>
#include <string>

namespace vornu::db {
class Session;
}

namespace vornu::server {

// A data folder (created when missing): main.db plus one file per schema, and server.conf. An existing
// folder must hold its settings and every schema file its scripts were applied to (GeneralError names
// what is missing); nothing of it is made up again.
std::unique_ptr<db::Session> OpenDataFolder(const std::filesystem::path& folder);
// The same schemas in memory, for tests; no settings file (user "VORNU", no role password).
std::unique_ptr<db::Session> OpenMemoryDatabase();
// A database of the shared server (a libpq connection string): the session, its schemas, routines and
// triggers brought up to date, whichever workstation comes first. The session's user is the login.
std::unique_ptr<db::Session> OpenServerDatabase(const std::string& conninfo);
// Schemas and routines on a session somebody else opened.
void PrepareSession(db::Session& session);

} // namespace vornu::server
