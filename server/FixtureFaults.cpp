// Refused writes for the tests of failure paths: a trigger of the connection on SQLite (TEMP, so it may
// watch a table of an attached schema), a trigger with its function on the shared server.
#include "server/Fixture.h"

#include "platform/core/Exceptions.h"
#include "server/RawSql.h"

namespace vornu::server {

namespace {

void CheckWord(const std::string& word) {
    bool ok = !word.empty();
    for (char c : word)
        ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.');
    if (!ok) throw GeneralError("Invalid name in a fixture's refusal: " + word);
}

std::string ServerFunction(const std::string& name) { return "public.vornu_recusa_" + name; }

} // namespace

Fixture& Fixture::RefuseWrites(const std::string& name, const std::string& table, const std::string& event,
                               const std::string& condition, const std::string& message) {
    CheckWord(name);
    CheckWord(table);
    if (event != "INSERT" && event != "UPDATE" && event != "DELETE") throw GeneralError("Invalid event: " + event);
    if (message.find('\'') != std::string::npos || condition.find(';') != std::string::npos)
        throw GeneralError("Invalid refusal text");
    AcceptWrites(name);
    if (!connection_.OnServer()) {
        RawExec(connection_, "CREATE TEMP TRIGGER " + name + " BEFORE " + event + " ON " + table + " WHEN " + condition +
                                 " BEGIN SELECT RAISE(ABORT, '" + message + "'); END");
        return *this;
    }
    const std::string row = event == "DELETE" ? "OLD" : "NEW";
    RawExec(connection_, "CREATE FUNCTION " + ServerFunction(name) + "() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN IF " +
                             condition + " THEN RAISE EXCEPTION '" + message + "'; END IF; RETURN " + row + "; END $f$");
    RawExec(connection_, "CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                             " FOR EACH ROW EXECUTE FUNCTION " + ServerFunction(name) + "()");
    return *this;
}

Fixture& Fixture::AcceptWrites(const std::string& name) {
    CheckWord(name);
    if (connection_.OnServer()) RawExec(connection_, "DROP FUNCTION IF EXISTS " + ServerFunction(name) + "() CASCADE");
    else RawExec(connection_, "DROP TRIGGER IF EXISTS temp." + name);
    return *this;
}

} // namespace vornu::server
