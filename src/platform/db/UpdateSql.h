#pragma once
// An update object: the insert, modify and delete statements through which a query's changes reach the
// server. In them ":FIELD" is the record's new value and ":OLD_FIELD" its value as loaded, each typed
// from the query's field; literals and server expressions may stand anywhere. A statement that is empty
// or holds only comments sends nothing. A plain INSERT, UPDATE or DELETE that touches no row fails with
// "Update failed", so a change that found no row is never taken for a saved one.
#include "platform/core/Api.h"
#include "platform/db/DataSetStrings.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/QuerySqlParser.h"
#include "platform/core/Variant.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vornu::db {

class TQuery;
class TDatabase;
class Statement;

class VORNU_API TUpdateSQL {
public:
    explicit TUpdateSQL(const std::string& name = {});
    ~TUpdateSQL();
    TUpdateSQL(const TUpdateSQL&) = delete;
    TUpdateSQL& operator=(const TUpdateSQL&) = delete;

    const std::string& Name() const { return name_; }

    TStrings InsertSQL;
    TStrings ModifySQL;
    TStrings DeleteSQL;
    TStrings& SQL(UpdateKind kind);

    // The query that uses it last (nullptr when none).
    TQuery* DataSet() const { return users_.empty() ? nullptr : users_.back(); }

    // Runs the statement of `kind` for the current record of its query, with the fields' current and old
    // values.
    void Apply(UpdateKind kind);

    // On by default: a DML statement that affects no row is an error.
    bool CheckRowsAffected = true;

private:
    friend class TQuery;
    static constexpr std::size_t kUnused = static_cast<std::size_t>(-1);
    struct Binding {
        std::string name;
        std::size_t position = kUnused;   // in the prepared statement's ParamNames; kUnused: not in it
        int field = -1;
        bool old = false;
        FieldType type = FieldType::Unknown;
    };
    struct Prepared {
        std::unique_ptr<Statement> statement;
        std::vector<Binding> bindings;
        TDatabase* database = nullptr;
        std::uint64_t connection = 0;
        TQuery* query = nullptr;
        bool dml = false;
        bool insert = false;
    };

    void ApplyChange(TQuery& query, UpdateKind kind, const std::vector<Variant>& values,
                     const std::vector<Variant>& oldValues);
    void BeginBatch() { ++batchDepth_; }
    void EndBatch() noexcept;
    // The inserts of the batch sent without waiting (on the shared server) have all been answered;
    // raises the first failure.
    void FinishBatch(TQuery& query);
    // The connection is going away: statements prepared on it must go first.
    void ReleaseStatements() noexcept;
    void AddUser(TQuery* query);
    void RemoveUser(TQuery* query);
    void SqlChanged(UpdateKind kind);
    const ParsedSql& Parsed(UpdateKind kind);

    std::string name_;
    ParsedSql parsed_[3];
    bool parsedValid_[3] = {false, false, false};
    Prepared prepared_[3];
    int batchDepth_ = 0;
    bool sentWithoutWaiting_ = false;   // inserts of this batch not answered yet
    std::vector<TQuery*> users_;
};

} // namespace vornu::db
