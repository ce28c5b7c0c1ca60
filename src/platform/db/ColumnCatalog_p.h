#pragma once
// The declared columns of the connection's tables and views, as the bridge's typing reads them: whether
// each holds dates. A view's computed columns are typed by reading its definition. Found once per name;
// emptied when a statement changes the schema.
#include "platform/db/DialectBridge_p.h"
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace vornu::db {

class ColumnCatalog {
public:
    explicit ColumnCatalog(sqlite3* db) : db_(db) {}

    // "SCHEMA.NAME" or "NAME" (capitals; an unqualified name is looked for as SQLite resolves it);
    // nullptr when there is no such table or view. `ctx` types a view's definition.
    const std::vector<ColumnInfo>* ColumnsOf(const std::string& name, const BridgeContext& ctx);
    void Clear() { cache_.clear(); }

private:
    std::optional<std::vector<ColumnInfo>> Load(const std::string& name, const BridgeContext& ctx);

    sqlite3* db_;
    int depth_ = 0;   // views defined over views
    std::unordered_map<std::string, std::optional<std::vector<ColumnInfo>>> cache_;
};

} // namespace vornu::db
