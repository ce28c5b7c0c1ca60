#include "server/SchemaFiles.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/db/Session.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace vornu::server {

namespace fs = std::filesystem;

namespace {

// The schemas the version table of main.db records scripts for (upper case).
std::vector<std::string> SchemasWithScripts(const fs::path& mainFile)
{
    sqlite3* db = nullptr;
    struct Closer {
        sqlite3*& db;
        ~Closer() { sqlite3_close_v2(db); }
    } closer{db};
    // Read-write (never created here): after a program was killed inside a transaction, the first reader
    // must roll its journal back, which a read-only connection refuses, and the folder would not open again.
    if (sqlite3_open_v2(mainFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw GeneralError("Cannot read " + mainFile.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT DISTINCT SCHEMA_NAME FROM main.VORNU_SCHEMA_VERSION";
    std::vector<std::string> schemas;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        // No version table: no script was ever applied here.
        const std::string error = sqlite3_errmsg(db);
        if (error.find("no such table") != std::string::npos) return schemas;
        throw GeneralError("Cannot read " + mainFile.string() + ": " + error);
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(st, 0);
        if (text) schemas.push_back(utf8::UpperAscii(reinterpret_cast<const char*>(text)));
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw GeneralError("Cannot read " + mainFile.string() + ": " + sqlite3_errmsg(db));
    return schemas;
}

} // namespace

void CheckSchemaFiles(const fs::path& folder)
{
    const std::vector<std::string> applied = SchemasWithScripts(folder / "main.db");
    for (const std::string& schema : db::SchemaNames()) {
        bool hasScripts = false;
        for (const std::string& s : applied) hasScripts = hasScripts || s == utf8::UpperAscii(schema);
        if (!hasScripts) continue;
        const fs::path file = folder / (schema + ".db");
        std::error_code ec;
        const bool missing = !fs::exists(file, ec);
        if (!missing && fs::file_size(file, ec) > 0) continue;
        throw GeneralError("The data folder " + folder.string() + " is damaged: the schema file " + file.string() +
                           (missing ? " is missing" : " is empty") + " although scripts of " + schema +
                           " were applied to it; restore the file from a backup");
    }
}

} // namespace vornu::server
