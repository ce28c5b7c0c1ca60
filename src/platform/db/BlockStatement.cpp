#include "platform/db/SessionStatements_p.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QuerySqlParser.h"
#include "platform/db/SqliteValues_p.h"
#include <sqlite3.h>
#include <map>

namespace vornu::db {

namespace {

// An anonymous block: its steps run one by one on the session, its parameters bound by name to each.
class BlockStatement final : public ColumnlessStatement {
public:
    BlockStatement(Session& session, std::shared_ptr<ConnectionContext> ctx, std::shared_ptr<const CachedTranslation> ct,
                   const std::string& oracle)
        : hold_(std::move(ctx)), session_(session), ctx_(*hold_), ct_(std::move(ct)), oracle_(oracle) {}

    const std::vector<std::string>& ParamNames() const override { return ct_->tr.params; }
    void Bind(const std::string& name, const Value& value) override
    {
        for (const auto& p : ct_->tr.params)
            if (SameParamName(p, name)) { values_[p] = value; done_ = false; return; }
    }
    void ClearBindings() override { values_.clear(); done_ = false; }

    bool Step() override
    {
        if (done_) return false;
        done_ = true;
        affected_ = 0;
        std::uint64_t serial = 0;
        const bool logged = ctx_.quiet == 0;
        if (logged) {
            std::vector<std::string> vals;
            for (const auto& p : ct_->tr.params) {
                auto it = values_.find(p);
                vals.push_back(it == values_.end() ? "NULL" : ValueLogText(it->second));
            }
            serial = StartLogEntry(ctx_, oracle_, ct_->tr.params, vals);
        }
        try {
            Run(logged);
        } catch (const std::exception& e) {
            if (logged)
                if (auto* entry = ctx_.log.Find(serial)) entry->error = ctx_.Redact(e.what());
            throw;
        }
        if (logged)
            if (auto* entry = ctx_.log.Find(serial)) entry->rowsAffected = affected_;
        return false;
    }
    void Reset() override { done_ = false; }
    int RowsAffected() const override { return affected_; }
    const std::string& OracleText() const override { return oracle_; }

private:
    using Values = std::map<std::string, Value>;

    // The connection's own statements: SQLite's directly, another engine's through its hooks.
    void Own(const char* sql)
    {
        if (ctx_.engine) ctx_.engine->Exec(sql);
        else ExecDirect(ctx_.Db(), sql);
    }
    bool Open() const { return ctx_.engine ? ctx_.engine->InTransaction() : !sqlite3_get_autocommit(ctx_.Db()); }

    void Run(bool logTransactions)
    {
        QuietScope quiet(ctx_);
        ActiveScope active(ctx_, &session_);
        wasOpen_ = session_.InTransaction();
        logTransactions_ = logTransactions;
        // A block that reads and then writes (a loop over a cursor that updates its rows), begun as a
        // reader in a data folder, could not become a writer while another workstation writes: SQLite
        // would refuse it at once. Such a block takes the write lock first, waiting its turn, as a closing
        // does; one that only reads keeps reading beside a writer.
        bool ownsTransaction = false;
        if (!ctx_.engine && Writes(ct_->tr.steps)) {
            if (wasOpen_) {
                TakeWriteLock(ctx_.Db());
            } else {
                Own("BEGIN IMMEDIATE");
                ownsTransaction = true;
            }
        }
        // The block is one statement: on failure its own work is undone, whatever came before it stays.
        try {
            Own("SAVEPOINT ORA_BLOCK");
            RunSteps(ct_->tr.steps, values_);
        } catch (...) {
            if (Open()) {
                try {
                    Own("ROLLBACK TO ORA_BLOCK");
                    Own("RELEASE ORA_BLOCK");
                } catch (const DatabaseError&) {
                }
                try {
                    if (ownsTransaction && Open()) Own("ROLLBACK");
                } catch (const DatabaseError&) {
                }
            }
            throw;
        }
        if (Open()) {
            try {
                Own("RELEASE ORA_BLOCK");
            } catch (const DatabaseError&) {
                // A routine that committed inside the block took the savepoint with it.
            }
            if (ownsTransaction && Open()) Own("COMMIT");
        }
    }

    void EndTransaction(const char* how, LogEntry::Kind kind)
    {
        // As on the server, COMMIT inside a block ends the session's whole transaction.
        if (Open()) Own(how);
        if (logTransactions_) {
            LogEntry e;
            e.kind = kind;
            ctx_.log.Add(std::move(e));
        }
        // The caller that had a transaction open still has one: the server starts the next one by itself.
        if (wasOpen_) Own("BEGIN");
        Own("SAVEPOINT ORA_BLOCK");
    }

    // Whether a step writes rows itself (a routine's call is the routine's business).
    static bool Writes(const std::vector<BlockStep>& steps)
    {
        for (const BlockStep& step : steps) {
            if (step.kind == BlockStep::Kind::Loop && Writes(step.body)) return true;
            if (step.kind != BlockStep::Kind::Sql) continue;
            const std::string word = FirstKeyword(step.oracleText);
            if (word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "MERGE") return true;
        }
        return false;
    }

    static void BindAll(Statement& st, const Values& values)
    {
        for (const auto& name : st.ParamNames()) {
            auto it = values.find(name);
            st.Bind(name, it == values.end() ? Value() : it->second);
        }
    }

    void RunSteps(const std::vector<BlockStep>& steps, const Values& values)
    {
        for (const BlockStep& step : steps) {
            switch (step.kind) {
            case BlockStep::Kind::Commit: EndTransaction("COMMIT", LogEntry::Kind::Commit); break;
            case BlockStep::Kind::Rollback: EndTransaction("ROLLBACK", LogEntry::Kind::Rollback); break;
            case BlockStep::Kind::Call:
                if (!(ctx_.engine ? ctx_.engine->HasRoutine(step.name) : ctx_.routines.Has(step.name)))
                    throw DatabaseError("ORA-06550: PLS-00201: identifier '" + step.name + "' must be declared", 6550);
                [[fallthrough]];
            case BlockStep::Kind::Sql: {
                auto st = session_.Prepare(step.oracleText);
                BindAll(*st, values);
                while (st->Step()) {}
                affected_ += st->RowsAffected();
                break;
            }
            case BlockStep::Kind::Loop: {
                // The cursor is read whole before the body runs, as the server reads it at open.
                auto cursor = session_.Prepare(step.oracleText);
                BindAll(*cursor, values);
                std::map<std::string, int> columns;
                std::vector<std::vector<Value>> rows;
                while (cursor->Step()) {
                    if (columns.empty())
                        for (int i = 0; i < cursor->ColumnCount(); ++i) columns.emplace(UpperName(cursor->ColumnName(i)), i);
                    std::vector<Value> row;
                    for (int i = 0; i < cursor->ColumnCount(); ++i) row.push_back(cursor->Column(i));
                    rows.push_back(std::move(row));
                }
                cursor.reset();
                for (const auto& row : rows) {
                    Values inner = values;
                    for (const auto& [param, column] : step.recordParams) {
                        auto it = columns.find(column);
                        if (it == columns.end())
                            throw DatabaseError("ORA-06550: PLS-00302: component '" + column + "' must be declared", 6550);
                        inner[param] = row[static_cast<std::size_t>(it->second)];
                    }
                    RunSteps(step.body, inner);
                }
                break;
            }
            }
        }
    }

    std::shared_ptr<ConnectionContext> hold_;
    Session& session_;
    ConnectionContext& ctx_;
    std::shared_ptr<const CachedTranslation> ct_;
    std::string oracle_;
    Values values_;
    bool done_ = false;
    bool wasOpen_ = false;
    bool logTransactions_ = false;
    int affected_ = 0;
};

} // namespace

std::unique_ptr<Statement> MakeBlockStatement(Session& session, std::shared_ptr<ConnectionContext> ctx,
                                              std::shared_ptr<const CachedTranslation> ct, const std::string& oracleText)
{
    return std::make_unique<BlockStatement>(session, std::move(ctx), std::move(ct), oracleText);
}

} // namespace vornu::db
