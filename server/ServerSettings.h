#pragma once
// The installation's server settings, kept in the data folder's "server.conf" (name=value lines, readable
// only by its owner): the database user the session runs as and the password of the VORNU_USER role.
// The role password is never a constant of the program: a new data folder gets a random one.
#include <filesystem>
#include <string>

namespace vornu::db {
class Session;
}

namespace vornu::server {

struct ServerSettings {
    std::string userName = "VORNU";
    std::string rolePassword;   // capitals and digits; empty: the role cannot be enabled
};

inline constexpr const char* kRoleName = "VORNU_USER";

// Raises GeneralError naming the file when it is missing, is no private regular file (see ReadPrivateFile)
// or holds a line that is no setting. Names it does not know are left for other readers.
ServerSettings ReadServerSettings(const std::filesystem::path& folder);
// Creates the file with owner-only permissions; an existing one is never replaced (GeneralError).
void WriteServerSettings(const std::filesystem::path& folder, const ServerSettings& settings);
// A random password of capitals and digits.
std::string NewRolePassword(std::size_t length = 20);
// Gives the session its user and the role's password (which the session also keeps out of its log).
void ApplyServerSettings(db::Session& session, const ServerSettings& settings);

} // namespace vornu::server
