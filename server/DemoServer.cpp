#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/Database.h"
#include "server/DemoData.h"
#include "server/ServerSchema.h"

#include <libpq-fe.h>

namespace fs = std::filesystem;

namespace vornu::server {

void RequireEmptyOrMissingFolder(const fs::path& folder)
{
    std::error_code error;
    if (!fs::exists(folder, error)) return;
    if (!fs::is_directory(folder, error)) throw GeneralError(folder.string() + " is not a folder");
    if (!fs::is_empty(folder, error) || error)
        throw GeneralError("the folder " + folder.string() + " already holds files: the demo's files go only into a "
                           "new or empty folder");
}

void WriteDemoServerFiles(const fs::path& folder)
{
    RequireEmptyOrMissingFolder(folder);
    fs::create_directories(folder);
    WriteDemoImportFiles(folder);
    WriteDemoWorkbooks(folder);
}

void WriteDemoServerData(const std::string& conninfo, const fs::path& files)
{
    if (!files.empty()) RequireEmptyOrMissingFolder(files);
    // Looked at on a bare connection: a session's opening already makes the schemas and helpers, and a
    // database that holds another firm's tables must be left untouched.
    {
        pg_conn* bare = PQconnectdb(conninfo.c_str());
        struct Closer {
            pg_conn* c;
            ~Closer() { PQfinish(c); }
        } closer{bare};
        // A failed connection is reported by the session below, in its words and with the password masked.
        if (bare && PQstatus(bare) == CONNECTION_OK) RequireEmptyServerDatabase(bare);
    }
    auto session = db::Session::OpenServer(conninfo);
    PrepareSession(*session);
    FillDemoData(*session);
    if (!files.empty()) WriteDemoServerFiles(files);
}

} // namespace vornu::server
