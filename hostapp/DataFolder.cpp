#include "hostapp/DataFolder.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "server/Database.h"

namespace vornu::hostapp {

std::unique_ptr<db::Session> OpenExistingDataFolder(const std::filesystem::path& folder)
{
    if (!std::filesystem::exists(folder / "main.db")) {
        throw GeneralError("no database in " + folder.string() + "; create one with: vornu-host init-demo " +
                           folder.string());
    }
    return server::OpenDataFolder(folder);
}

void InstallServerConnector(const std::filesystem::path& folder)
{
    db::DatabaseInstallation::Current().dataFolder = folder;
    db::DatabaseInstallation::Current().connector = [folder] { return server::OpenDataFolder(folder); };
}

} // namespace vornu::hostapp
