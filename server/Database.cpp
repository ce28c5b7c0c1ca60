#include "server/Database.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/SchemaInstaller.h"
#include "server/ServerRoutinesInstall.h"
#include "server/SchemaFiles.h"
#include "server/ServerSchema.h"
#include "server/ServerSettings.h"

namespace vornu::server {

void PrepareSession(db::Session& session) {
    // On the shared server the routines are the server's own functions, installed with the scripts.
    if (pg_conn* server = session.ServerConnection()) {
        InstallServerSchema(server);
        session.SchemaChanged();
        return;
    }
    ApplySchemaScripts(session);
    InstallServerRoutines(session);
}

std::unique_ptr<db::Session> OpenDataFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    std::error_code ec;
    if (!fs::exists(folder / "main.db", ec)) {
        // A new folder gets its own settings: the default user and a random role password. Settings
        // placed there beforehand are kept, and of two first opens the second reads the first one's.
        if (!fs::exists(fs::symlink_status(folder / "server.conf", ec))) {
            ServerSettings fresh;
            fresh.rolePassword = NewRolePassword();
            try {
                WriteServerSettings(folder, fresh);
            } catch (const GeneralError&) {
                if (!fs::exists(fs::symlink_status(folder / "server.conf", ec))) throw;
            }
        }
    } else {
        CheckSchemaFiles(folder);
    }
    ServerSettings settings = ReadServerSettings(folder);
    auto session = db::Session::OpenFolder(folder);
    PrepareSession(*session);
    ApplyServerSettings(*session, settings);
    return session;
}

std::unique_ptr<db::Session> OpenServerDatabase(const std::string& conninfo) {
    auto session = db::Session::OpenServer(conninfo);
    PrepareSession(*session);
    return session;
}

std::unique_ptr<db::Session> OpenMemoryDatabase() {
    auto session = db::Session::OpenMemory();
    PrepareSession(*session);
    ApplyServerSettings(*session, ServerSettings{});
    return session;
}

} // namespace vornu::server
