/*
 * Passes the server's sequence calls on to the session's own sequence table, db::Sequences, and
 * keeps no state here.
 */
#include "server/Sequences.h"

#include "platform/db/Sequences.h"

namespace vornu::server {

void CreateSequence(db::Session& session, const std::string& qualifiedName, long long start, long long increment) {
    db::Sequences::Create(session, qualifiedName, start, increment);
}

bool SequenceExists(db::Session& session, const std::string& qualifiedName) {
    return db::Sequences::LastValue(session, qualifiedName).has_value();
}

// An existing sequence is dropped first, because creating a name already taken raises. The new one
// starts at the wanted number, whatever the old one had reached.
void SetSequenceNext(db::Session& session, const std::string& qualifiedName, long long next, long long increment) {
    if (SequenceExists(session, qualifiedName)) db::Sequences::Drop(session, qualifiedName);
    db::Sequences::Create(session, qualifiedName, next, increment);
}

void DropSequence(db::Session& session, const std::string& qualifiedName) {
    db::Sequences::Drop(session, qualifiedName);
}

} // namespace vornu::server
