/*
 * Opens the host's database and sets up what other code in the process needs to reach the same
 * one. A non-empty server string in the options takes precedence over the data folder. The
 * connector functions store a callable in the current DatabaseInstallation, which opens a fresh
 * session when it is called, while the Open functions hand a session to their caller at once.
 */
#include "hostapp/DataFolder.h"

#include "hostapp/HostOptions.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/textprint/FolderPrinters.h"
#include "platform/textprint/PrinterService.h"
#include "server/Database.h"

#include <algorithm>

namespace vornu::hostapp {

std::unique_ptr<db::Session> OpenExistingDataFolder(const std::filesystem::path& folder)
{
    if (!std::filesystem::exists(folder / "main.db")) {
        throw GeneralError("no database in " + folder.string() + "; create one with: vornu-host init-demo " +
                           folder.string());
    }
    return server::OpenDataFolder(folder);
}

std::unique_ptr<db::Session> OpenHostDatabase(const HostOptions& options)
{
    if (!options.server.empty()) return server::OpenServerDatabase(options.server);
    return OpenExistingDataFolder(options.data);
}

std::string HostDatabaseText(const HostOptions& options)
{
    if (!options.server.empty()) return options.server;
    // Works on the text of the path alone, without resolving links: "a/../demo" run from /work
    // gives "/work/demo".
    return std::filesystem::absolute(options.data).lexically_normal().string();
}

void InstallHostConnector(const HostOptions& options)
{
    if (options.server.empty()) {
        InstallServerConnector(options.data);
        return;
    }
    // Cleared so that a folder set earlier does not remain beside a connector that leads to the
    // server.
    db::DatabaseInstallation::Current().dataFolder.clear();
    // The connection string is captured by value because the connector can be called after the
    // options are gone.
    db::DatabaseInstallation::Current().connector = [conninfo = options.server] {
        return server::OpenServerDatabase(conninfo);
    };
}

void InstallServerConnector(const std::filesystem::path& folder)
{
    db::DatabaseInstallation::Current().dataFolder = folder;
    db::DatabaseInstallation::Current().connector = [folder] { return server::OpenDataFolder(folder); };
}

std::vector<std::string> InstallDataFolderPrinters(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path printersFolder = folder / "impressoras";
    // With the error code overload, a missing or unreadable folder counts as having no printers
    // and raises nothing.
    if (!std::filesystem::is_directory(printersFolder, error))
        return names;
    std::vector<textprint::FolderPrinter> printers;
    for (const auto& entry : std::filesystem::directory_iterator(printersFolder, error))
        if (entry.is_directory(error))
            printers.push_back({entry.path().filename().string(), entry.path(), false});
    // Directory iteration has no defined order, so sorting is what makes the returned names and
    // the installation order repeatable.
    std::sort(printers.begin(), printers.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& p : printers)
        names.push_back(p.name);
    // The print command looks them up before it opens the folder, and opening it asks again: a printer
    // already installed is not installed twice.
    const std::vector<std::string> known = textprint::Printers().PrinterNames();
    // The names were collected before this removal, so the result also lists printers that were
    // already installed. With folders B and A, and A already known, the caller gets A and B while
    // B alone is added.
    std::erase_if(printers, [&](const auto& p) { return std::find(known.begin(), known.end(), p.name) != known.end(); });
    if (!printers.empty())
        textprint::Printers().AddBackend(std::make_unique<textprint::FolderPrinters>(std::move(printers)));
    return names;
}

} // namespace vornu::hostapp
