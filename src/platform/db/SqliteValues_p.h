#pragma once
// Moving values between the run time's Value and SQLite: dates travel as day numbers, an empty text is
// NULL, as on the Oracle server.
#include "platform/db/Session.h"
#include <exception>

struct sqlite3_value;
struct sqlite3_context;

namespace vornu::db {

// A value read from SQLite; a day number becomes a DateTime when `asDate` (a DATE column or a value a
// date function produced).
Value ValueFromSqlite(sqlite3_value* v, bool asDate);
// The same value without building it: what Value would hold, pointing into SQLite's memory.
ColumnRef ColumnRefFromSqlite(sqlite3_value* v, bool asDate);
// A function's result.
void ResultFromValue(sqlite3_context* c, const Value& v);
// A value as the statement log shows it ("NULL" for null).
std::string ValueLogText(const Value& v);
// Whether a declared column type holds dates (DATE, TIMESTAMP).
bool IsDateType(const char* declType);
// Reports an error the function raised as the statement's error, so no exception crosses SQLite.
void ResultError(sqlite3_context* c, const char* message);

// Runs a SQL function's body, turning the run time's errors into the statement's error.
template <typename F>
void Guard(sqlite3_context* c, F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        ResultError(c, e.what());
    }
}

} // namespace vornu::db
