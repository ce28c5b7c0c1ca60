/*
 * Finds the routines' per-connection state again from a SQLite handle. Attach makes or shares the
 * state while routines are installed, and Of looks it up later for the setters below. The registry
 * holds weak pointers and is reached only under its mutex.
 */
#include "server/ServerState.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"

#include <map>
#include <mutex>

namespace vornu::server {

namespace {
// The installed routines own the state (they capture it); this map only finds it again by handle, so a
// connection that is closed takes its state with it.
std::mutex registryMutex;
std::map<sqlite3*, std::weak_ptr<ServerState>>& Registry() {
    static std::map<sqlite3*, std::weak_ptr<ServerState>> registry;
    return registry;
}
} // namespace

std::shared_ptr<ServerState> ServerState::Attach(sqlite3* handle) {
    std::lock_guard lock(registryMutex);
    auto& registry = Registry();
    // Expired entries go first, because a new connection may get the address of a closed one and
    // must not find the old entry.
    for (auto it = registry.begin(); it != registry.end();) {
        if (it->second.expired()) it = registry.erase(it);
        else ++it;
    }
    if (auto found = registry.find(handle); found != registry.end()) return found->second.lock();
    auto state = std::make_shared<ServerState>();
    registry[handle] = state;
    return state;
}

// Never creates a state, unlike Attach. The reference lasts only as long as the installed routines
// hold the state.
ServerState& ServerState::Of(db::Session& session) {
    std::lock_guard lock(registryMutex);
    auto& registry = Registry();
    auto found = registry.find(session.Handle());
    if (found != registry.end()) {
        if (auto state = found->second.lock()) return *state;
    }
    throw GeneralError("The server routines are not installed on this session");
}

void SetRights(db::Session& session, const Rights& rights) {
    // On the shared server the rights go to that connection instead, and no ServerState is needed.
    if (pg_conn* server = session.ServerConnection()) return SetRights(server, rights);
    ServerState::Of(session).rights = rights;
}

void SetCurrentCompany(db::Session& session, const Variant& empresa) {
    if (pg_conn* server = session.ServerConnection()) return SetCurrentCompany(server, empresa);
    ServerState::Of(session).empresa = empresa;
}

} // namespace vornu::server
