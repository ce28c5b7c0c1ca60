/*
 * Turns a command's arguments into HostOptions, checked against the set of options that command
 * accepts. Options take the following argument as their value; everything else is collected as
 * positional arguments in the order given. An unknown option, a missing value or a malformed
 * number raises GeneralError.
 */
#include "hostapp/HostOptions.h"

#include "platform/core/Exceptions.h"
#include "server/ServerConninfo.h"

#include <charconv>

namespace vornu::hostapp {

namespace {

bool WholeNumber(const std::string& text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12" passes, while "12a" stops at the letter and fails. An
    // empty text, a leading plus sign or space, and a number too large for long long fail too; a
    // minus sign is accepted.
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

HostOptions ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& accepted)
{
    HostOptions options;
    bool onlyPositional = false;
    bool dataGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyPositional || !arg.starts_with("--")) {
            options.positional.push_back(arg);
            continue;
        }
        // Lets a later argument that itself begins with two dashes, such as an SQL comment,
        // through as positional.
        if (arg == "--") {
            onlyPositional = true;
            continue;
        }
        // Every command that opens data opens it on either engine.
        if (!accepted.contains(arg) && !(arg == "--server" && accepted.contains("--data")))
            throw GeneralError("unknown option " + arg);
        if (i + 1 >= args.size()) throw GeneralError("option " + arg + " needs a value");
        // The next argument is taken as it stands, even if it looks like an option.
        const std::string& value = args[++i];
        if (arg == "--data") {
            options.data = value;
            dataGiven = true;
        } else if (arg == "--server") {
            if (value.empty()) throw GeneralError("option --server needs a connection string");
            server::RefusePasswordInConninfo(value);
            options.server = value;
        } else if (arg == "--language" || arg == "--company") {
            if (!WholeNumber(value)) throw GeneralError("option " + arg + " needs a whole number, not '" + value + "'");
            (arg == "--language" ? options.language : options.company) = value;
        } else if (arg == "--user") {
            options.user = value;
        } else if (arg == "--library") {
            options.library = value;
        }
    }
    // Tested after the loop so that the order of the two options does not matter. The flag makes
    // --data count as given even with an empty value.
    if (dataGiven && !options.server.empty())
        throw GeneralError("options --data and --server name two databases; give one of them");
    return options;
}

} // namespace vornu::hostapp
