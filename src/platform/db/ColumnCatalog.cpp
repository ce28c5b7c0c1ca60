/*
 * Reads the columns of a table or view from SQLite's own schema and remembers the answer,
 * including that a name was not found. ColumnsOf answers from the cache and calls Load on a miss;
 * Load takes the first schema that has the object. A view's definition is typed through the same
 * context, which can lead back into ColumnsOf for the objects underneath.
 */
#include "platform/db/ColumnCatalog_p.h"
#include "platform/db/DateTyping_p.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/SqliteValues_p.h"
#include <sqlite3.h>

namespace vornu::db {

namespace {

// A statement that fails to prepare acts like one without rows, so a schema that does not exist is
// passed over. Text may be called only after Step has returned true.
class Rows {
public:
    Rows(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
    }
    ~Rows() { sqlite3_finalize(s_); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    void Bind(int i, const std::string& v) { if (s_) sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
    bool Step() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
    std::string Text(int i) const
    {
        const unsigned char* p = sqlite3_column_text(s_, i);
        return p ? std::string(reinterpret_cast<const char*>(p)) : std::string();
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

std::string Quoted(const std::string& name)
{
    std::string r = "\"";
    for (char ch : name) r += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return r + "\"";
}

} // namespace

const std::vector<ColumnInfo>* ColumnCatalog::ColumnsOf(const std::string& name, const BridgeContext& ctx)
{
    auto it = cache_.find(name);
    if (it == cache_.end()) {
        if (depth_ > 8) return nullptr;   // a view over itself would never end
        ++depth_;
        std::optional<std::vector<ColumnInfo>> cols;
        try {
            cols = Load(name, ctx);
        } catch (...) {
            // Otherwise an exception would leave the depth raised, and later lookups would meet
            // the limit too early.
            --depth_;
            throw;
        }
        --depth_;
        it = cache_.emplace(name, std::move(cols)).first;
    }
    // The pointer leads into the cache: adding other names does not move the entry, but Clear ends
    // its life.
    return it->second ? &*it->second : nullptr;
}

std::optional<std::vector<ColumnInfo>> ColumnCatalog::Load(const std::string& name, const BridgeContext& ctx)
{
    std::vector<std::string> schemas;
    std::string object = name;
    const auto dot = name.find('.');
    if (dot != std::string::npos) {
        schemas.push_back(name.substr(0, dot));
        object = name.substr(dot + 1);
    } else {
        Rows list(db_, "SELECT name FROM pragma_database_list ORDER BY seq");
        while (list.Step()) schemas.push_back(list.Text(0));
    }
    for (const std::string& schema : schemas) {
        // A schema name cannot be bound as a parameter, so it is quoted into the text; the object
        // name is bound.
        Rows master(db_, "SELECT type, sql FROM " + Quoted(schema) + ".sqlite_master WHERE type IN ('table', 'view') AND "
                         "name = ?1 COLLATE NOCASE");
        master.Bind(1, object);
        if (!master.Step()) continue;
        const bool view = master.Text(0) == "view";
        const std::string sql = master.Text(1);
        std::vector<ColumnInfo> cols;
        Rows info(db_, "SELECT name, type FROM pragma_table_info(?1, ?2) ORDER BY cid");
        info.Bind(1, object);
        info.Bind(2, schema);
        while (info.Step()) cols.push_back(ColumnInfo{UpperName(info.Text(0)), IsDateType(info.Text(1).c_str())});
        if (view) {
            // A view's computed column has no declared type: its definition says what it holds.
            const std::vector<char> dates = bridge::ResultDateColumns(sql, ctx);
            // Matched by position. The definition can only add dates: a column declared as a date
            // stays one.
            for (std::size_t i = 0; i < cols.size() && i < dates.size(); ++i) cols[i].isDate = cols[i].isDate || dates[i];
        }
        return cols;
    }
    return std::nullopt;
}

} // namespace vornu::db
