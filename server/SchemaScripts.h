#pragma once
// The schema scripts kept under server/schema/<SCHEMA>/NNN_<name>.sql, built into the library so that a
// data folder can be created anywhere the program runs.
#include <string>
#include <vector>

namespace vornu::server {

struct SchemaScript {
    std::string schema;    // VORNU, VORNU_VEN, ... (upper case, the folder's name)
    int version = 0;       // NNN
    std::string name;      // the file name
    std::string text;
};

// Every script, ordered by schema (as the session lists them) and then by version.
const std::vector<SchemaScript>& EmbeddedSchemaScripts();

// Splits a path relative to server/schema ("VORNU/001_base.sql") into schema and version; raises
// GeneralError for a path that does not follow the layout.
SchemaScript ParseSchemaScriptPath(const std::string& relativePath);

} // namespace vornu::server
