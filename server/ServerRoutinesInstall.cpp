/*
 * Installs all groups of server routines on one session. The state is attached first, because each
 * group is handed the same shared pointer and works on that one state.
 */
#include "server/ServerRoutinesInstall.h"

#include "platform/db/Session.h"

namespace vornu::server {

void InstallServerRoutines(db::Session& session) {
    auto state = ServerState::Attach(session.Handle());
    RegisterPkgVornu(session, state);
    RegisterVornuFunctions(session, state);
    RegisterPkgErro(session, state);
    RegisterPkgInconsistenciaContabil(session, state);
    RegisterPkgExpedicao(session, state);
    RegisterPkgRecepcao(session, state);
    RegisterPkgLayoutArquivo(session, state);
    RegisterPkgDemonstracao(session, state);
}

} // namespace vornu::server
