// VORNU.PKG_VORNU: the session's current company and the rights of the connected user.
#include "platform/db/ServerRoutines.h"
#include "server/RoutineArgs.h"
#include "server/ServerRoutinesInstall.h"

namespace vornu::server {

namespace {
// An unset right comes back as null, so the caller can tell it from a right that is set to 0.
db::Value Flag(const std::optional<int>& flag) {
    if (!flag) return db::Value();
    return db::Value(Variant(*flag));
}
} // namespace

void RegisterPkgVornu(db::Session& session, const std::shared_ptr<ServerState>& state) {
    // The lambdas below copy the shared pointer, so the state lives as long as the routines do,
    // and a company stored by SET_EMPRESA is what GET_EMPRESA reads next.
    auto& routines = session.Routines();

    routines.Register("VORNU.PKG_VORNU.GET_EMPRESA", [state](db::Session&, const std::vector<db::Value>& args) {
        ExpectArgs("GET_EMPRESA", args, 0);
        if (state->empresa.IsEmptyOrNull()) return db::Value();
        return NumberValue(state->empresa.ToDouble());
    });

    routines.Register("VORNU.PKG_VORNU.SET_EMPRESA", [state](db::Session&, const std::vector<db::Value>& args) {
        ExpectArgs("SET_EMPRESA", args, 1);
        const Variant& value = args[0].v;
        // This test comes before the null test, so a blob raises the error whatever its v holds.
        if (args[0].isBlob) throw DatabaseError("ORA-06502: PL/SQL: numeric or value error", 6502);
        // A null or empty argument clears the company, after which GET_EMPRESA returns null.
        if (value.IsEmptyOrNull()) {
            state->empresa = Variant::Null();
        } else {
            try {
                // The conversion runs before the assignment, so text that is not a number leaves
                // the earlier company in place; its ConversionError is turned into the Oracle
                // error below.
                state->empresa = Variant(value.ToDouble());
            } catch (const ConversionError&) {
                throw DatabaseError("ORA-06502: PL/SQL: numeric or value error: character to number "
                                    "conversion error", 6502);
            }
        }
        return db::Value();
    });

    routines.Register("VORNU.PKG_VORNU.GET_NO_INSERT", [state](db::Session&, const std::vector<db::Value>& args) {
        ExpectArgs("GET_NO_INSERT", args, 0);
        return Flag(state->rights.noInsert);
    });
    routines.Register("VORNU.PKG_VORNU.GET_NO_UPDATE", [state](db::Session&, const std::vector<db::Value>& args) {
        ExpectArgs("GET_NO_UPDATE", args, 0);
        return Flag(state->rights.noUpdate);
    });
    routines.Register("VORNU.PKG_VORNU.GET_NO_DELETE", [state](db::Session&, const std::vector<db::Value>& args) {
        ExpectArgs("GET_NO_DELETE", args, 0);
        return Flag(state->rights.noDelete);
    });
}

} // namespace vornu::server
