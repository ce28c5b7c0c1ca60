// Stand-in routines for tests: a C++ routine of the embedded session, or a plpgsql function that takes the
// place of the server's own under the same name and arguments.
#include "server/FixtureRoutines.h"

#include "platform/core/Exceptions.h"
#include "platform/db/ServerRoutines.h"
#include "server/RawSql.h"
#include "server/ServerSchema.h"

#include <charconv>

namespace vornu::server {

namespace {

// The body of the server's function is dollar-quoted, and so is each statement it runs.
constexpr const char* kBodyQuote = "$vornu_stand_in$";
constexpr const char* kStatementQuote = "$vornu_stand_in_sql$";

void CheckText(const std::string& text) {
    if (text.find("$vornu_stand_in") != std::string::npos)
        throw GeneralError("A stand-in routine's text cannot hold $vornu_stand_in");
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out + "'";
}

std::string Literal(const Variant& value) {
    if (value.IsEmptyOrNull()) return "NULL";
    if (value.IsNumeric()) {
        // Written without the session's format settings, whose decimal separator is a comma.
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.ToDouble()).ptr;
        return std::string(buffer, end);
    }
    if (value.IsText()) return Quoted(value.ToString());
    throw GeneralError("A stand-in routine returns null, a number or a text");
}

void PutOnServer(RawConnection connection, const std::string& routine, const StandIn& behaviour) {
    const std::string name = ServerRoutineName(routine);
    const auto dot = name.find('.');
    RawStatement overloads(connection,
                           "SELECT pg_get_function_arguments(p.oid), pg_get_function_result(p.oid) "
                           "FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           "WHERE n.nspname = ? AND p.proname = ? ORDER BY p.oid");
    overloads.Bind(1, Variant(name.substr(0, dot)));
    overloads.Bind(2, Variant(name.substr(dot + 1)));
    std::vector<std::pair<std::string, std::string>> signatures;
    while (overloads.Step())
        signatures.emplace_back(overloads.Column(0).v.ToString(), overloads.Column(1).v.ToString());
    if (signatures.empty()) throw GeneralError("The server has no routine " + routine);

    std::string body = "BEGIN\n";
    for (const std::string& statement : behaviour.runs)
        body += std::string("    EXECUTE ") + kStatementQuote + statement + kStatementQuote + ";\n";
    if (behaviour.raises)
        body += "    RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = " +
                Quoted("ORA-" + std::to_string(behaviour.raises) + ": " + behaviour.message) + ";\n";
    for (const auto& [arguments, result] : signatures) {
        const std::string returns = result == "void" ? "    RETURN;\n" : "    RETURN " + Literal(behaviour.returns) + ";\n";
        RawExec(connection, "CREATE OR REPLACE FUNCTION " + name + "(" + arguments + ") RETURNS " + result +
                                " LANGUAGE plpgsql AS " + kBodyQuote + body + returns + "END " + kBodyQuote);
    }
}

} // namespace

Fixture& StandInRoutine(Fixture& fx, const std::string& routine, const StandIn& behaviour) {
    if (behaviour.raises && (behaviour.raises < 20000 || behaviour.raises > 20999))
        throw GeneralError("A stand-in routine raises application errors only (20000 to 20999)");
    for (const std::string& statement : behaviour.runs) CheckText(statement);
    CheckText(behaviour.message);
    CheckText(behaviour.returns.ToString());

    const RawConnection connection = fx.Connection();
    if (connection.OnServer()) {
        PutOnServer(connection, routine, behaviour);
        return fx;
    }
    db::ServerRoutines& routines = fx.Session().Routines();
    if (!routines.Has(routine)) throw GeneralError("The database has no routine " + routine);
    routines.Register(routine, [connection, behaviour](db::Session&, const std::vector<db::Value>&) -> db::Value {
        if (behaviour.runs.empty()) {
            if (behaviour.raises) throw db::ServerError(behaviour.raises, behaviour.message);
            return db::Value(behaviour.returns);
        }
        // What it wrote goes back with its error, as the server's failed statement takes its function's
        // writes back.
        RawExec(connection, "SAVEPOINT VORNU_STAND_IN");
        try {
            for (const std::string& statement : behaviour.runs) RawExec(connection, statement);
        } catch (...) {
            RawExec(connection, "ROLLBACK TO VORNU_STAND_IN; RELEASE VORNU_STAND_IN");
            throw;
        }
        if (behaviour.raises) {
            RawExec(connection, "ROLLBACK TO VORNU_STAND_IN; RELEASE VORNU_STAND_IN");
            throw db::ServerError(behaviour.raises, behaviour.message);
        }
        RawExec(connection, "RELEASE VORNU_STAND_IN");
        return db::Value(behaviour.returns);
    });
    return fx;
}

} // namespace vornu::server
