/*
 * Keeps an optional in-process password that takes precedence over the environment variable, and
 * checks whichever one applies at each read, not when it is set.
 */
#include "host/LibrarySettings.h"

#include "platform/core/Exceptions.h"

#include <cstdlib>

namespace vornu::host {

namespace {

std::optional<std::string>& Configured()
{
    static std::optional<std::string> password;
    return password;
}

bool CapitalsAndDigits(const std::string& text)
{
    for (const char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    // An empty text passes the loop untouched, so it is refused here: a variable set to nothing is
    // reported as invalid, not as missing.
    return !text.empty();
}

} // namespace

std::string RolePassword()
{
    std::string password;
    if (Configured()) {
        password = *Configured();
    } else if (const char* value = std::getenv(RolePasswordVariable)) {
        password = value;
    } else {
        throw GeneralError(std::string("A senha do papel VORNU_USER não está configurada (") + RolePasswordVariable + ").");
    }
    if (!CapitalsAndDigits(password)) {
        throw GeneralError("A senha do papel VORNU_USER configurada é inválida: use apenas letras maiúsculas e dígitos.");
    }
    return password;
}

void SetRolePassword(std::optional<std::string> password)
{
    Configured() = std::move(password);
}

} // namespace vornu::host
