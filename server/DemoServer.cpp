#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/Database.h"
#include "server/DemoData.h"
#include "server/ServerSchema.h"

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
    auto session = db::Session::OpenServer(conninfo);
    // Looked at before the schemas go in: a database that holds another firm's tables is left untouched.
    RequireEmptyServerDatabase(session->ServerConnection());
    PrepareSession(*session);
    FillDemoData(*session);
    if (!files.empty()) WriteDemoServerFiles(files);
}

} // namespace vornu::server
