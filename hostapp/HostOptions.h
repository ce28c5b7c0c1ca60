#pragma once
// The options the host's commands take. Each command names the options it accepts; anything else is an
// error with the option's name, so a mistyped option never passes silently.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vornu::hostapp {

struct HostOptions {
    std::filesystem::path data = "demo-data";   // --data DIR
    std::string server;                         // --server CONNINFO: the shared server instead of a folder
    std::string language = "1";                 // --language N: handed over as given
    std::string company = "1";                  // --company N: the host's current company
    std::string user;                           // --user NAME: the database user of the host's session
                                                // (empty: the data folder's user)
    std::string library;                        // --library FILE: the add-on to load
    std::vector<std::string> positional;        // what is left, in order
};

// Raises GeneralError for an option not in `accepted` ("--data", ...), an option without its value, or
// a --language/--company value that is not a whole number. A command that accepts --data accepts
// --server CONNINFO in its place (not both); a connection string that holds a password is refused.
HostOptions ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& accepted);

} // namespace vornu::hostapp
