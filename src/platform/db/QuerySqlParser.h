#pragma once
// Reads the parameters of a query text the way the library's queries are written:
// - ":name" is a parameter; a name is letters, digits and "_" (":1" included) and compares without regard
//   to letter case; a name used several times is one parameter, bound at every place;
// - "::" is a literal colon: it is sent as ":" and names no parameter (the disabled optional blocks of a
//   query double every colon inside their comment, so their parameters disappear);
// - ":=" is not a parameter;
// - colons inside '...' and "..." are text;
// - colons inside comments are parameters unless doubled.
// The text sent to the session is the query text with "::" turned into ":" outside quotes.
#include "platform/core/Api.h"
#include <string>
#include <vector>

namespace vornu::db {

struct VORNU_API ParsedSql {
    std::string text;                   // what is sent to the session
    std::vector<std::string> names;     // parameters in order of first appearance, spelled as first written
};

VORNU_API ParsedSql ParseSqlParams(const std::string& sql);

// True when the text holds nothing but blanks and comments: such a statement is never sent.
VORNU_API bool IsBlankSql(const std::string& sql);

// The first word of the statement outside comments, in capitals ("SELECT", "UPDATE", "BEGIN", ...).
VORNU_API std::string FirstKeyword(const std::string& sql);

} // namespace vornu::db
