#pragma once
// Settings of the installation that the library reads, never constants of its own.
#include <optional>
#include <string>

namespace vornu::host {

// The environment variable that holds the password of the VORNU_USER role, which the library enables
// when its database component connects by itself.
inline constexpr const char* RolePasswordVariable = "VORNU_ROLE_PASSWORD";

// The role password: the value set by SetRolePassword, else the environment variable. Raises
// GeneralError when none is set, or when it holds anything but capital letters and digits (it is pasted
// into a statement); the error never shows the value.
std::string RolePassword();
// Replaces the setting for this process (tests, an installation program); nullopt returns to the
// environment.
void SetRolePassword(std::optional<std::string> password);

} // namespace vornu::host
