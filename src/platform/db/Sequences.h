#pragma once
// The server's sequences, kept in a table of the main database (main.ORA_SEQUENCES) and advanced inside
// the caller's transaction. `server/` creates the firm's sequences with these calls.
#include "platform/core/Api.h"
#include "platform/db/Session.h"
#include <optional>
#include <string>
#include <vector>

namespace vornu::db {

class VORNU_API Sequences {
public:
    // Name as "SCHEMA.SQ_NAME" (or unqualified); the first NEXTVAL gives `startWith`.
    static void Create(Session& session, const std::string& name, long long startWith = 1, long long incrementBy = 1);
    static void Drop(Session& session, const std::string& name);
    // The last value given out (start minus increment before the first NEXTVAL); nullopt when there is
    // no such sequence.
    static std::optional<long long> LastValue(Session& session, const std::string& name);
    // `count` values at once, as `count` NEXTVALs in a row give them, taken in the caller's transaction by
    // one change of the sequence: what a bulk insert uses instead of one NEXTVAL per row. The name is the
    // stored one ("SCHEMA.SQ_NAME"). ORA-02289 when there is no such sequence, ORA-08004 when the values
    // would leave the 64-bit integers (nothing is taken then). CURRVAL does not move.
    static std::vector<long long> NextValues(Session& session, const std::string& name, long long count);
};

} // namespace vornu::db
