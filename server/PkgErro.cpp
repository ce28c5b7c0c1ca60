// vornu.pkg_erro.mensagem_erro: the message the firm wants the user to read for a technical error text.
#include "platform/db/ServerRoutines.h"
#include "server/RawSql.h"
#include "server/RoutineArgs.h"
#include "server/ServerRoutinesInstall.h"

namespace vornu::server {

namespace {
// An application error raised by the server's own packages ("ORA-20xxx: text", possibly followed by the
// lines of the server's call stack) already carries a message for the user: its text.
bool ApplicationErrorText(const std::string& technical, std::string& message) {
    if (technical.size() < 11 || technical.compare(0, 5, "ORA-2") != 0) return false;
    for (std::size_t i = 4; i < 9; ++i) {
        if (technical[i] < '0' || technical[i] > '9') return false;
    }
    if (technical.compare(9, 2, ": ") != 0) return false;
    std::size_t end = technical.find("\nORA-", 11);
    message = technical.substr(11, end == std::string::npos ? std::string::npos : end - 11);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return !message.empty();
}
} // namespace

void RegisterPkgErro(db::Session& session, const std::shared_ptr<ServerState>&) {
    session.Routines().Register("VORNU.PKG_ERRO.MENSAGEM_ERRO", [](db::Session& s, const std::vector<db::Value>& args) {
        ExpectArgs("MENSAGEM_ERRO", args, 1);
        if (args[0].v.IsEmptyOrNull()) return db::Value();
        std::string technical = args[0].v.ToString();
        // The most specific known fragment wins.
        db::Value known = RawScalar(s.Handle(),
                                    "SELECT MENSAGEM FROM VORNU.MENSAGEM_ERRO WHERE instr(?1, TRECHO) > 0 "
                                    "ORDER BY length(TRECHO) DESC, ID_MENSAGEM_ERRO LIMIT 1",
                                    {db::Value(Variant(technical))});
        if (!known.v.IsEmptyOrNull()) return known;
        std::string message;
        if (ApplicationErrorText(technical, message)) return db::Value(Variant(message));
        return db::Value(Variant(technical));
    });
}

} // namespace vornu::server
