#pragma once
// The shared server's half of RawStatement and RawExec (libpq). Not for use outside server/RawSql*.cpp.
#include "server/RawSql.h"

#include <optional>
#include <string>
#include <vector>

namespace vornu::server {

struct RawStatement::ServerPart {
    ServerPart(pg_conn* conn, const std::string& sql);
    ~ServerPart();
    ServerPart(const ServerPart&) = delete;
    ServerPart& operator=(const ServerPart&) = delete;

    void Bind(int index, const db::Value& value);
    bool Step();
    void Reset();
    int ColumnCount() const;
    std::string ColumnName(int i) const;
    db::Value Column(int i) const;
    bool IsNull(int i) const;

    pg_conn* conn;
    std::string text;
    // Text of each parameter (nullopt: null); blobs go in binary form.
    std::vector<std::optional<std::string>> params;
    std::vector<bool> binary;
    pg_result* result = nullptr;
    int row = -1;
    bool executed = false;
};

// Runs statements without parameters (several, separated by semicolons, are allowed).
void ServerExec(pg_conn* conn, const std::string& sql);
// Raises DatabaseError for a failed result (and clears it); the code is the ORA number the text starts
// with, or the one Oracle gives for the same fault.
void ThrowIfFailed(pg_result* result, pg_conn* conn);

} // namespace vornu::server
