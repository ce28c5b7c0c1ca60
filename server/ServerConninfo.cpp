/*
 * Checks a libpq connection string before a program uses it, and names the database a session
 * works on. The two functions share nothing; the check parses the string without connecting.
 */
#include "server/ServerConninfo.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"

#include <libpq-fe.h>

namespace vornu::server {

void RefusePasswordInConninfo(const std::string& conninfo)
{
    char* parseError = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &parseError);
    if (!options) {
        std::string reason = parseError ? parseError : "out of memory";
        // The reason is copied above, before libpq's buffer is released.
        PQfreemem(parseError);
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        throw GeneralError("the connection string of --server is not valid (" + reason + ")");
    }
    bool password = false;
    // The array ends at a null keyword and lists the options libpq knows, set or not. Parsing
    // fills in no defaults, so a password from PGPASSWORD does not count here, nor does an empty
    // "password=".
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (std::string(o->keyword) == "password" && o->val && *o->val) password = true;
    PQconninfoFree(options);
    if (password) {
        throw GeneralError("the connection string of --server holds a password; a password never goes on the "
                           "command line: put it in libpq's password file (~/.pgpass, or the file PGPASSFILE "
                           "names), in the PGPASSWORD environment variable, or in a service file "
                           "(PGSERVICEFILE, with service=NAME in the connection string)");
    }
}

std::string DatabaseName(const db::Session& session, const std::string& folderName)
{
    // A session without a server connection works on a data folder, and takes the name given.
    if (pg_conn* connection = session.ServerConnection()) {
        const char* name = PQdb(connection);
        return name ? name : "";
    }
    return folderName;
}

} // namespace vornu::server
