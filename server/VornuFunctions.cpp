// Stand-alone functions and procedures of the VORNU schema: the session's language settings, the company
// permission, and the digit/letter filters the modules use in their queries.
#include "platform/core/Utf8.h"
#include "platform/db/ServerRoutines.h"
#include "server/RawSql.h"
#include "server/RoutineArgs.h"
#include "server/ServerRoutinesInstall.h"

namespace vornu::server {

namespace {
// Keeps (or drops) the ASCII digits of a text; an empty result is null, as on the server.
db::Value FilterDigits(const db::Value& arg, bool keepDigits) {
    if (arg.v.IsEmptyOrNull()) return db::Value();
    std::string text = arg.v.ToString();
    std::string out;
    for (char c : text) {
        bool digit = c >= '0' && c <= '9';
        if (digit == keepDigits) out += c;
    }
    if (out.empty()) return db::Value();
    return db::Value(Variant(out));
}
} // namespace

void RegisterVornuFunctions(db::Session& session, const std::shared_ptr<ServerState>& state) {
    auto& routines = session.Routines();

    // The server's language and number settings for the session: Brazilian Portuguese, decimal comma.
    routines.Register("VORNU.SET_NLS_PARAMETERS", [state](db::Session&, const std::vector<db::Value>& args) {
        ExpectArgs("SET_NLS_PARAMETERS", args, 0);
        state->nls = NlsParameters{};
        return db::Value();
    });

    // 1 when the session's user may see the company: a user listed in VORNU.USUARIO_EMPRESA sees only the
    // companies listed for him; a user not listed there sees all of them. 0 otherwise.
    routines.Register("VORNU.PERMISSAO_EMPRESA", [](db::Session& s, const std::vector<db::Value>& args) {
        ExpectArgs("PERMISSAO_EMPRESA", args, 1);
        if (args[0].v.IsEmptyOrNull()) return db::Value(Variant(0));
        std::string user = utf8::UpperFull(s.UserName());
        RawStatement st(s.Handle(),
                        "SELECT COUNT(*), SUM(CASE WHEN CODIGO_EMPRESA = ?2 THEN 1 ELSE 0 END) "
                        "FROM VORNU.USUARIO_EMPRESA WHERE UPPER(USUARIO) = ?1");
        st.Bind(1, Variant(user));
        st.Bind(2, args[0]);
        st.Step();
        std::int64_t listed = st.Column(0).v.ToInt64();
        if (listed == 0) return db::Value(Variant(1));
        db::Value allowed = st.Column(1);
        return db::Value(Variant(!allowed.v.IsEmptyOrNull() && allowed.v.ToInt64() > 0 ? 1 : 0));
    });

    routines.Register("VORNU.SO_NUMERO", [](db::Session&, const std::vector<db::Value>& args) {
        ExpectArgs("SO_NUMERO", args, 1);
        return FilterDigits(args[0], true);
    });

    routines.Register("VORNU.SO_CARACTER", [](db::Session&, const std::vector<db::Value>& args) {
        ExpectArgs("SO_CARACTER", args, 1);
        return FilterDigits(args[0], false);
    });
}

} // namespace vornu::server
