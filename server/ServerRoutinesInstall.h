#pragma once
// Registers the server's packages and functions on a session. Installing twice on one connection (the
// host's session and the library's borrowed one) shares the same per-session state.
#include "server/ServerState.h"

#include <memory>

namespace vornu::db {
class Session;
}

namespace vornu::server {

void InstallServerRoutines(db::Session& session);

// One group of routines per file; each captures the connection's state.
void RegisterPkgVornu(db::Session& session, const std::shared_ptr<ServerState>& state);
void RegisterVornuFunctions(db::Session& session, const std::shared_ptr<ServerState>& state);
void RegisterPkgErro(db::Session& session, const std::shared_ptr<ServerState>& state);
void RegisterPkgInconsistenciaContabil(db::Session& session, const std::shared_ptr<ServerState>& state);
void RegisterPkgExpedicao(db::Session& session, const std::shared_ptr<ServerState>& state);
// The receiving orders' batch reversal, and the triggers that batch and stamp received items.
void RegisterPkgRecepcao(db::Session& session, const std::shared_ptr<ServerState>& state);
// The copy of a file layout with its field rows.
void RegisterPkgLayoutArquivo(db::Session& session, const std::shared_ptr<ServerState>& state);
// For the demo host only: a posting whose accounting check fails.
void RegisterPkgDemonstracao(db::Session& session, const std::shared_ptr<ServerState>& state);

} // namespace vornu::server
