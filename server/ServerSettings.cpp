/*
 * Reads, writes and applies the settings file of a data folder. A new folder gets its file from
 * WriteServerSettings, with a password from NewRolePassword; later ReadServerSettings parses it
 * and ApplyServerSettings hands the values to the session.
 */
#include "server/ServerSettings.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/db/Session.h"
#include "server/PrivateFile.h"

#include <random>
#include <sstream>

namespace vornu::server {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "server.conf";
} // namespace

ServerSettings ReadServerSettings(const fs::path& folder) {
    ServerSettings settings;
    fs::path file = folder / kFileName;
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling link counts as present and is
    // left to ReadPrivateFile.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        // Never made up again: a new role password would no longer match the one the installation gave
        // the library's connections.
        throw GeneralError("The data folder " + folder.string() + " has no " + kFileName +
                           " (its server user and role password); restore the file, with mode 600");
    }
    std::istringstream in(ReadPrivateFile(file));
    std::string line;
    // Blank and comment lines are counted too, so the number in the message is the line's place in
    // the file.
    for (int number = 1; std::getline(in, line); ++number) {
        line = utf8::Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first equals sign, so a value may hold more of them: "user=A=B" gives the
        // value "A=B". A line with nothing before the sign is refused.
        std::size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            throw GeneralError("Line " + std::to_string(number) + " of " + file.string() +
                               " is not a setting (name=value)");
        }
        std::string name = utf8::Trim(line.substr(0, eq));
        std::string value = utf8::Trim(line.substr(eq + 1));
        // A name given twice takes its last value. "user=" with nothing after it replaces the
        // default by an empty name.
        if (name == "user") settings.userName = value;
        else if (name == "role_password") settings.rolePassword = value;
    }
    return settings;
}

void WriteServerSettings(const fs::path& folder, const ServerSettings& settings) {
    CreatePrivateFile(folder / kFileName, "# Server settings of this data folder. Keep this file private.\n"
                                          "user=" + settings.userName + "\n"
                                          "role_password=" + settings.rolePassword + "\n");
}

std::string NewRolePassword(std::size_t length) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    // The array's size is 37 with its closing zero, so the highest index is 35, the last of the 36
    // characters.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(alphabet) - 2);
    std::string password;
    for (std::size_t i = 0; i < length; ++i) password += alphabet[pick(device)];
    return password;
}

// An empty value is not passed on, so the session keeps what it had.
void ApplyServerSettings(db::Session& session, const ServerSettings& settings) {
    if (!settings.userName.empty()) session.SetUserName(settings.userName);
    if (!settings.rolePassword.empty()) session.SetRolePassword(kRoleName, settings.rolePassword);
}

} // namespace vornu::server
