#pragma once
// Statements the server runs on its own behalf: schema scripts, server routines, fixtures and demo data.
// They go straight to the connection in the engine's own dialect, so they never pass through the Oracle
// dialect bridge and never reach the library's statement log (on the real server, the packages' inner
// statements are just as invisible to the client).
//
// A connection is either the embedded SQLite handle or a libpq connection to the shared server. The text
// is written with SQLite's parameter marks ("?" or "?N"); on the server they become "$N", and dates go as
// timestamps to the second.
#include "platform/core/Variant.h"
#include "platform/db/Session.h"

#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct pg_conn;
struct pg_result;

namespace vornu::server {

class RawConnection {
public:
    // Implicit on purpose: every raw helper takes either handle as it is.
    RawConnection(sqlite3* db) : sqlite_(db) {}
    RawConnection(pg_conn* conn) : server_(conn) {}

    bool OnServer() const { return server_ != nullptr; }
    sqlite3* Sqlite() const { return sqlite_; }
    pg_conn* Server() const { return server_; }

private:
    sqlite3* sqlite_ = nullptr;
    pg_conn* server_ = nullptr;
};

class RawStatement {
public:
    RawStatement(RawConnection connection, const std::string& sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // Parameters count from 1. On SQLite dates are stored as day numbers, as every date column holds
    // them; on the server they are timestamps.
    void Bind(int index, const db::Value& value);
    void Bind(int index, const Variant& value) { Bind(index, db::Value(value)); }
    // True while a row is available; raises DatabaseError with the engine's message on failure.
    bool Step();
    void Reset();
    int ColumnCount() const;
    std::string ColumnName(int i) const;
    // The column as a value: integers, floats, text, blobs and null; no date conversion on SQLite, dates
    // as dates on the server. A server number with no fraction is an integer, as SQLite stores it.
    db::Value Column(int i) const;
    bool IsNull(int i) const;

private:
    struct ServerPart;
    RawConnection connection_;
    sqlite3_stmt* stmt_ = nullptr;
    std::unique_ptr<ServerPart> server_;
};

// Runs one or more statements that take no parameters (raises DatabaseError).
void RawExec(RawConnection connection, const std::string& sql);
// First column of the first row, or Null.
db::Value RawScalar(RawConnection connection, const std::string& sql, const std::vector<db::Value>& params = {});

// "?" and "?N" marks outside quotes and comments become "$N" (a bare "?" takes the next number).
std::string ServerParameterMarks(const std::string& sql);

} // namespace vornu::server
