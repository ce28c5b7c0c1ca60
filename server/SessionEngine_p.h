#pragma once
// Which engine a session runs on, for server/ alone. A session type without the shared server (the
// embedded folder only) reads as the folder.
#include "platform/db/Session.h"

struct pg_conn;

namespace vornu::server {

// The session's server connection; nullptr on the embedded folder.
template <typename S>
pg_conn* ServerConnectionOf(S& session) {
    if constexpr (requires { session.OnServer(); session.ServerConnection(); }) {
        return session.OnServer() ? session.ServerConnection() : nullptr;
    } else {
        return nullptr;
    }
}

// Tells the session that scripts or functions were installed on its connection behind its back.
template <typename S>
void SchemaChangedOn(S& session) {
    if constexpr (requires { session.SchemaChanged(); }) session.SchemaChanged();
}

} // namespace vornu::server
