#pragma once
// Statements the server runs on its own behalf: schema scripts, server routines, fixtures and demo data.
// They go straight to the SQLite connection in SQLite's own dialect, so they never pass through the Oracle
// dialect bridge and never reach the library's statement log (on the real server, the packages' inner
// statements are just as invisible to the client).
#include "platform/core/Variant.h"
#include "platform/db/Session.h"
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vornu::server {

class RawStatement {
public:
    RawStatement(sqlite3* db, const std::string& sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // Parameters count from 1. Dates are stored as day numbers, as every date column holds them.
    void Bind(int index, const db::Value& value);
    void Bind(int index, const Variant& value) { Bind(index, db::Value(value)); }
    // True while a row is available; raises DatabaseError with SQLite's message on failure.
    bool Step();
    void Reset();
    int ColumnCount() const;
    std::string ColumnName(int i) const;
    // The column as a value: integers, floats, text, blobs and null; no date conversion.
    db::Value Column(int i) const;
    bool IsNull(int i) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs one or more statements that take no parameters (raises DatabaseError).
void RawExec(sqlite3* db, const std::string& sql);
// First column of the first row, or Null.
db::Value RawScalar(sqlite3* db, const std::string& sql, const std::vector<db::Value>& params = {});

} // namespace vornu::server
