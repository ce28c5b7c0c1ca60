#pragma once
// A connection string to the shared server as a program takes it from its user: a password never rides
// in it (it would show in the process list and in the shell's history), and the host names the database
// it works on in its session rows.
#include <string>

namespace vornu::db {
class Session;
}

namespace vornu::server {

// Raises GeneralError when the string cannot be read as a libpq connection string, or when it holds a
// password (the message says where a password goes instead: libpq's password file, the PGPASSWORD
// environment variable or a service file). Neither message repeats the string.
void RefusePasswordInConninfo(const std::string& conninfo);

// The database the session works on: the server's database name, or the data folder's name.
std::string DatabaseName(const db::Session& session, const std::string& folderName);

} // namespace vornu::server
