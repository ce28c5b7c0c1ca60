#include "server/ServerSettings.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"

#include <fstream>
#include <random>

namespace vornu::server {

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "server.conf";

std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
} // namespace

ServerSettings ReadServerSettings(const fs::path& folder) {
    ServerSettings settings;
    fs::path file = folder / kFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return settings;
    std::ifstream in(file);
    if (!in) throw GeneralError("Não foi possível ler " + file.string());
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = Trim(line.substr(0, eq));
        std::string value = Trim(line.substr(eq + 1));
        if (name == "user") settings.userName = value;
        else if (name == "role_password") settings.rolePassword = value;
    }
    return settings;
}

void WriteServerSettings(const fs::path& folder, const ServerSettings& settings) {
    fs::path file = folder / kFileName;
    {
        // Create it empty and private first, so the password is never in a file others can read.
        std::ofstream create(file, std::ios::trunc);
        if (!create) throw GeneralError("Não foi possível gravar " + file.string());
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    std::ofstream out(file, std::ios::trunc);
    out << "# Server settings of this data folder. Keep this file private.\n"
        << "user=" << settings.userName << "\n"
        << "role_password=" << settings.rolePassword << "\n";
    if (!out) throw GeneralError("Não foi possível gravar " + file.string());
}

std::string NewRolePassword(std::size_t length) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(alphabet) - 2);
    std::string password;
    for (std::size_t i = 0; i < length; ++i) password += alphabet[pick(device)];
    return password;
}

void ApplyServerSettings(db::Session& session, const ServerSettings& settings) {
    if (!settings.userName.empty()) session.SetUserName(settings.userName);
    if (!settings.rolePassword.empty()) session.SetRolePassword(kRoleName, settings.rolePassword);
}

} // namespace vornu::server
