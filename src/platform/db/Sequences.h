#pragma once
// The server's sequences, kept in a table of the main database (main.ORA_SEQUENCES) and advanced inside
// the caller's transaction. `server/` creates the firm's sequences with these calls.
#include "platform/core/Api.h"
#include "platform/db/Session.h"
#include <optional>
#include <string>

namespace vornu::db {

class VORNU_API Sequences {
public:
    // Name as "SCHEMA.SQ_NAME" (or unqualified); the first NEXTVAL gives `startWith`.
    static void Create(Session& session, const std::string& name, long long startWith = 1, long long incrementBy = 1);
    static void Drop(Session& session, const std::string& name);
    // The last value given out (start minus increment before the first NEXTVAL); nullopt when there is
    // no such sequence.
    static std::optional<long long> LastValue(Session& session, const std::string& name);
};

} // namespace vornu::db
