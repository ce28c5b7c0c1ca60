#pragma once
// Oracle's built-in functions as SQLite functions, with Oracle's semantics where the library relies on
// them: an empty text is NULL, DECODE finds NULL equal to NULL, positions count characters from 1, dates
// are day numbers (DateTime) marked so that a query column reads them back as dates.
#include "platform/db/OracleFormats_p.h"

struct sqlite3;
struct sqlite3_value;
struct sqlite3_context;

namespace vornu::db {

// What the built-ins need from the connection they run on.
class FunctionHost {
public:
    virtual ~FunctionHost() = default;
    virtual const oracle::Nls& NlsSettings() const = 0;
    virtual double ServerDayNumber() const = 0;   // SYSDATE
};

// Marks a date value in a query's result (sqlite3_result_subtype), so that an expression column of a
// date reads back as a DateTime.
constexpr unsigned kDateSubtype = 'D';

void RegisterOracleBuiltins(sqlite3* db, FunctionHost* host);

} // namespace vornu::db
