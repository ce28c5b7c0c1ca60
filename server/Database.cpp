#include "server/Database.h"

#include "platform/db/Session.h"
#include "server/SchemaInstaller.h"
#include "server/ServerRoutinesInstall.h"
#include "server/ServerSettings.h"

namespace vornu::server {

void PrepareSession(db::Session& session) {
    ApplySchemaScripts(session);
    InstallServerRoutines(session);
}

std::unique_ptr<db::Session> OpenDataFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // A folder without settings gets its own: the default user and a random role password.
    if (!std::filesystem::exists(folder / "server.conf")) {
        ServerSettings fresh;
        fresh.rolePassword = NewRolePassword();
        WriteServerSettings(folder, fresh);
    }
    ServerSettings settings = ReadServerSettings(folder);
    auto session = db::Session::OpenFolder(folder);
    PrepareSession(*session);
    ApplyServerSettings(*session, settings);
    return session;
}

std::unique_ptr<db::Session> OpenMemoryDatabase() {
    auto session = db::Session::OpenMemory();
    PrepareSession(*session);
    ApplyServerSettings(*session, ServerSettings{});
    return session;
}

} // namespace vornu::server
