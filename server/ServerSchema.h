#pragma once
// The schemas, scripts and server routines on the shared PostgreSQL server.
//
// The same versioned scripts as the embedded folder (server/schema) install into a server database: the
// nine schemas are schemas, the Oracle type names of the scripts become the server's (NUMBER numeric,
// VARCHAR2(n) varchar(n), DATE timestamp(0), BLOB bytea, CLOB text), and each pending script runs in a
// transaction of its own, recorded in vornu.vornu_schema_version with the rows the folder's version table
// holds. Whichever connection opens the database first applies what is pending, under an advisory lock
// taken before looking at what is pending, so two workstations opening a new database at once apply each
// script once. The server routines and the reception's triggers (server/pg/*.sql) follow the scripts.
#include <string>
#include <vector>

struct pg_conn;

namespace vornu::server {

struct SchemaScript;

// Applies every pending built-in script, then (re)installs the server routines when they are missing or
// not the ones this program carries; returns how many scripts ran. Raises GeneralError naming the
// failing script (nothing of that script is left; the scripts before it stay applied).
int InstallServerSchema(pg_conn* connection);
// The given scripts (tests use their own), without the routines.
int InstallServerSchema(pg_conn* connection, const std::vector<SchemaScript>& scripts);
// Highest version applied for a schema (0 when none or when nothing is installed).
int ServerSchemaVersion(pg_conn* connection, const std::string& schema);

// What a server database holds of its own: schemas other than public and the server's, and the tables,
// views and sequences of public ("schema vornu_ven", "table public.x"); empty for a new database. The demo
// firm goes only into an empty database.
std::vector<std::string> ServerDatabaseContents(pg_conn* connection);
// Raises GeneralError naming what ServerDatabaseContents found (the first few) when it found anything.
void RequireEmptyServerDatabase(pg_conn* connection);

// The server's name of a routine: SCHEMA.PKG.FN is schema.pkg__fn, SCHEMA.FN is schema.fn (lower case).
std::string ServerRoutineName(const std::string& oracleName);

// One statement of a script, written for SQLite with Oracle's type names, as the server takes it.
std::string TranslateScriptStatement(const std::string& statement);

} // namespace vornu::server
