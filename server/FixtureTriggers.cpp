// Refusing triggers for tests: the one statement a test writes ("refuse these rows with this text") becomes
// each engine's own trigger. SQLite takes a TEMP trigger, the only kind that may watch another attached
// schema; the server takes a trigger function in the table's schema.
#include "server/Fixture.h"

#include "platform/core/Exceptions.h"
#include "server/RawSql.h"

namespace vornu::server {

namespace {

// The names go into the SQL text unquoted, so nothing but ASCII letters, digits and underscores
// passes, plus dots where the caller allows them. An empty name is refused too.
bool PlainName(const std::string& name, bool dotAllowed) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        (dotAllowed && c == '.');
        if (!ok) return false;
    }
    return true;
}

// Doubling each apostrophe keeps it inside the SQL literal: D'AGUA becomes 'D''AGUA'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

} // namespace

// The table must come as schema.table, and event and condition must already be SQL the connected
// engine accepts, since they are inserted as given; only the message is quoted.
Fixture& Fixture::RefusingTrigger(const std::string& name, const std::string& table, const std::string& event,
                                  const std::string& condition, const std::string& message) {
    const auto dot = table.find('.');
    if (!PlainName(name, false) || !PlainName(table, true) || dot == std::string::npos)
        throw GeneralError("Invalid name in a fixture trigger: " + name + " on " + table);
    // Lets a test redefine a trigger under the same name: CREATE TRIGGER would fail on one that
    // still exists.
    DropRefusingTrigger(name);
    if (!connection_.OnServer()) {
        RawExec(connection_, "CREATE TEMP TRIGGER " + name + " BEFORE " + event + " ON " + table +
                                 (condition.empty() ? "" : " WHEN " + condition) + " BEGIN SELECT RAISE(ABORT, " +
                                 Quoted(message) + "); END");
    } else {
        const std::string function = table.substr(0, dot) + "." + name + "_recusa";
        // A BEFORE row trigger on the server must return a row for the statement to go on, and NEW
        // is null in a DELETE, so rows the condition spares are passed on through OLD there. The
        // event is compared in capitals.
        const std::string returned = event == "DELETE" ? "OLD" : "NEW";
        RawExec(connection_, "CREATE OR REPLACE FUNCTION " + function + "() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN " +
                                 (condition.empty() ? "RAISE EXCEPTION USING MESSAGE = " + Quoted(message) + ";"
                                                    : "IF " + condition + " THEN RAISE EXCEPTION USING MESSAGE = " +
                                                          Quoted(message) + "; END IF;") +
                                 " RETURN " + returned + "; END $f$");
        RawExec(connection_, "CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                                 " FOR EACH ROW EXECUTE FUNCTION " + function + "()");
    }
    // Noted once the trigger exists; the server's DROP TRIGGER needs the table as well as the
    // name.
    refusingTriggers_[name] = table;
    return *this;
}

Fixture& Fixture::DropRefusingTrigger(const std::string& name) {
    const auto it = refusingTriggers_.find(name);
    // A name not recorded here is no error, which is why RefusingTrigger can call this first every
    // time.
    if (it == refusingTriggers_.end()) return *this;
    if (!connection_.OnServer()) {
        RawExec(connection_, "DROP TRIGGER IF EXISTS temp." + name);
    } else {
        const std::string& table = it->second;
        // The trigger goes first because the server refuses to drop a function that a trigger
        // still uses.
        RawExec(connection_, "DROP TRIGGER IF EXISTS " + name + " ON " + table + "; DROP FUNCTION IF EXISTS " +
                                 table.substr(0, table.find('.')) + "." + name + "_recusa()");
    }
    refusingTriggers_.erase(it);
    return *this;
}

} // namespace vornu::server
