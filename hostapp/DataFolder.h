#pragma once
// The host's database: a data folder of the server stand-in, or a database of the shared server.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vornu::db {
class Session;
}

namespace vornu::hostapp {

struct HostOptions;

// Opens a data folder that init-demo (or an installation) made; raises GeneralError naming the command
// that creates one when the folder does not hold a database, instead of creating an empty one.
std::unique_ptr<db::Session> OpenExistingDataFolder(const std::filesystem::path& folder);

// The database the options name: the shared server's (--server, prepared as a workstation finds it) or
// the data folder (--data, which must exist). An unreachable server or a refused login raises
// DatabaseError with the server's reason.
std::unique_ptr<db::Session> OpenHostDatabase(const HostOptions& options);
// Where the host works, as it tells its user: the folder's full path, or the connection string.
std::string HostDatabaseText(const HostOptions& options);
// InstallServerConnector for the database the options name.
void InstallHostConnector(const HostOptions& options);

// Points the add-on's own connections (a database component that connects by itself) at the same data
// folder and the same server, with its routines and schemas, rather than at a bare file.
void InstallServerConnector(const std::filesystem::path& folder);

// Each folder under "<folder>/impressoras" becomes a printer of that name (its jobs are files in it), after
// the printers the environment gives; a name the printer service already knows is left as it is, so a
// second call adds nothing. Returns their names, in name order.
std::vector<std::string> InstallDataFolderPrinters(const std::filesystem::path& folder);

} // namespace vornu::hostapp
