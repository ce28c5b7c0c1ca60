#pragma once
// Brings a connection's schemas up to the scripts built into the program: each script not yet applied runs
// once, in order, as a whole (a failing one leaves nothing of itself), and is recorded in the main
// database's table VORNU_SCHEMA_VERSION (schema, version, script name, time applied). Pending scripts are
// applied under the write lock, taken before looking at what is pending, so two connections opening one
// folder at once never run a script twice.
//
// Scripts are SQLite DDL and DML written with the schema as qualifier ("CREATE TABLE VORNU.X (...)",
// "CREATE INDEX VORNU.IX_X ON X (...)"), plus Oracle's "CREATE SEQUENCE schema.name [START WITH n]
// [INCREMENT BY n];", which the installer turns into a sequence of the session.
#include <string>
#include <vector>

namespace vornu::db {
class Session;
}

namespace vornu::server {

struct SchemaScript;

// Applies every pending built-in script; returns how many ran.
int ApplySchemaScripts(db::Session& session);
// Applies the given scripts (tests use their own); same rules.
int ApplySchemaScripts(db::Session& session, const std::vector<SchemaScript>& scripts);
// Highest version applied for a schema (0 when none).
int SchemaVersion(db::Session& session, const std::string& schema);

// The statements of a script, split where SQLite sees a complete statement (comments and strings kept).
std::vector<std::string> SplitSqlScript(const std::string& text);

} // namespace vornu::server
