#pragma once
// The firm's sequences (SCHEMA.SQ_NAME), kept by the session's sequence table so that
// "SCHEMA.SQ_NAME.NEXTVAL" in the library's statements finds them.
#include <string>

namespace vornu::db {
class Session;
}

namespace vornu::server {

// Raises DatabaseError (ORA-00955) when a sequence of that name exists already.
void CreateSequence(db::Session& session, const std::string& qualifiedName, long long start = 1,
                    long long increment = 1);
bool SequenceExists(db::Session& session, const std::string& qualifiedName);
// Makes the next NEXTVAL give `next` (the sequence is created when missing).
void SetSequenceNext(db::Session& session, const std::string& qualifiedName, long long next, long long increment = 1);
// Raises DatabaseError (ORA-02289) when there is no such sequence.
void DropSequence(db::Session& session, const std::string& qualifiedName);

} // namespace vornu::server
