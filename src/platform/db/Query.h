#pragma once
// A query: SQL text as lines, its parameters, and the dataset of its result. It names its database
// component ("Data_Base" in any letter case) and finds it when it runs. Changing the SQL closes the query
// and reads the parameters again, keeping the values of the names that remain.
//
// Changes posted while CachedUpdates is on stay in the dataset until ApplyUpdates sends them through the
// update object (TUpdateSQL); without cached updates a post or delete goes through it at once.
#include "platform/core/Api.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetStrings.h"
#include "platform/db/QueryParams.h"
#include "platform/db/QuerySqlParser.h"
#include <cstdint>
#include <memory>
#include <string>

namespace vornu::db {

class TDatabase;
class TUpdateSQL;
class Statement;

class VORNU_API TQuery : public TDataSet {
public:
    explicit TQuery(const std::string& name = {}, const std::string& databaseName = "Data_Base");
    ~TQuery() override;

    TStrings SQL;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& name);
    // The component the name finds (nullptr when there is none).
    TDatabase* Database() const override;

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    int ParamCount() const { return params_.Count(); }
    TParam& ParamByName(const std::string& name) { return params_.ParamByName(name); }

    // Runs a statement that returns no rows; the query must be closed.
    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return statement_ != nullptr; }
    // The text the session receives ("::" already a single colon).
    const std::string& Text() const { return parsed_.text; }

    TUpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TUpdateSQL* updateObject);

protected:
    void OpenCursor() override;
    void ApplyRecord(UpdateKind kind, const std::vector<Variant>& values,
                     const std::vector<Variant>& oldValues) override;
    void BeginApply() override;
    void FinishApply() override;
    void EndApply() noexcept override;
    void DatabaseDisconnecting() override;

private:
    friend class TDatabase;
    friend class TUpdateSQL;

    TDatabase& Connect();
    Statement& PreparedStatement();
    void BindParams(Statement& statement);
    void SqlChanging();
    void SqlChanged();

    std::string databaseName_;
    TDatabase* database_ = nullptr;          // where it is registered
    ParsedSql parsed_;
    TParams params_;
    std::unique_ptr<Statement> statement_;
    std::uint64_t statementConnection_ = 0;
    int rowsAffected_ = 0;
    TUpdateSQL* updateObject_ = nullptr;
};

} // namespace vornu::db
