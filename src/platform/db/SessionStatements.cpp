#include "platform/db/SessionStatements_p.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/OracleFormats_p.h"
#include "platform/db/SqliteValues_p.h"
#include <sqlite3.h>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string_view>

namespace vornu::db {

std::uint64_t StartLogEntry(ConnectionContext& ctx, const std::string& text,
                            const std::vector<std::string>& names, const std::vector<std::string>& values)
{
    LogEntry e;
    e.kind = LogEntry::Kind::Statement;
    e.text = text;
    for (std::size_t i = 0; i < names.size(); ++i)
        e.params.emplace_back(names[i], IsSecretName(names[i]) ? std::string("***") : (i < values.size() ? values[i] : "NULL"));
    return ctx.log.AddEntry(std::move(e));
}

void ExecDirect(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string m = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw DatabaseError(m);
    }
}

void ThrowDatabaseError(ConnectionContext& ctx, const std::string& raw, int sqliteCode)
{
    std::string message = raw;
    int code = 0;
    if ((raw.rfind("ORA-", 0) == 0 || raw.rfind("PLS-", 0) == 0) && raw.size() > 4) code = std::atoi(raw.c_str() + 4);
    else if (sqliteCode == SQLITE_CONSTRAINT_UNIQUE || sqliteCode == SQLITE_CONSTRAINT_PRIMARYKEY) {
        message = "ORA-00001: unique constraint violated (" + raw + ")";
        code = 1;
    } else if (sqliteCode == SQLITE_CONSTRAINT_NOTNULL) {
        message = "ORA-01400: cannot insert NULL (" + raw + ")";
        code = 1400;
    }
    throw DatabaseError(ctx.Redact(message), code);
}

void TakeWriteLock(sqlite3* db)
{
    // Outside a transaction the lock would end with the statement, as a row lock does on the server.
    if (sqlite3_get_autocommit(db)) return;
    bool wrote = false, all = true;
    for (int i = 0; const char* schema = sqlite3_db_name(db, i); ++i) {
        if (std::string_view(schema) == "temp") continue;
        const bool writing = sqlite3_txn_state(db, schema) == SQLITE_TXN_WRITE;
        wrote = wrote || writing;
        all = all && writing;
    }
    if (all) return;
    // A transaction that has written nothing yet becomes an immediate one: it waits (busy timeout) for
    // the writer before it, and what it reads afterwards is what that writer committed. What it read
    // before the lock is no more current than on the server, where a read does not wait for a row lock.
    // An immediate transaction takes every file at once; a deferred one that took some files and then
    // asked for another held by a writer waiting for the first would be refused on the spot.
    if (!wrote) {
        ExecDirect(db, "COMMIT");
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return;
        // The caller's transaction stays open, as it was before the statement.
        const std::string reason = sqlite3_errmsg(db);
        ExecDirect(db, "BEGIN");
        // A lock still held by another connection when the wait ran out is the server's lock timeout.
        if ((rc & 0xff) == SQLITE_BUSY)
            throw DatabaseError("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired", 54);
        throw DatabaseError(reason);
    }
    // A transaction that already wrote: the files it has not written yet are written now (their own
    // user_version, unchanged). Another writer holding one of them cannot commit while this transaction
    // reads, so SQLite refuses this request at once (database is locked) rather than let both wait.
    for (int i = 0; const char* schema = sqlite3_db_name(db, i); ++i) {
        if (std::string_view(schema) == "temp" || sqlite3_txn_state(db, schema) == SQLITE_TXN_WRITE) continue;
        const std::string pragma = std::string("PRAGMA \"") + schema + "\".user_version";
        sqlite3_stmt* st = nullptr;
        long long version = 0;
        if (sqlite3_prepare_v2(db, pragma.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        ExecDirect(db, (pragma + " = " + std::to_string(version)).c_str());
    }
}

// ---------------------------------------------------------------------------------------------------

namespace {

class SqlStatement final : public Statement {
public:
    SqlStatement(Session& session, std::shared_ptr<ConnectionContext> ctx, std::shared_ptr<const CachedTranslation> ct,
                 const std::string& oracle)
        : hold_(std::move(ctx)), session_(session), ctx_(*hold_), ct_(std::move(ct)),
          oracle_(std::make_shared<const std::string>(oracle))
    {
        sqlite3* db = ctx_.Db();
        std::string msg;
        stmt_ = ctx_.TakeStatement(*ct_, msg);
        if (!stmt_) {
            const int code = sqlite3_extended_errcode(db);
            if (ctx_.quiet == 0) {
                auto serial = StartLogEntry(ctx_, *oracle_, {}, {});
                if (auto* e = ctx_.log.Find(serial)) e->error = ctx_.Redact(msg);
            }
            ThrowDatabaseError(ctx_, msg, code);
        }
        ctx_.ResolveParamKinds(*ct_);
        const auto& names = ct_->tr.params;
        names_ = std::shared_ptr<const std::vector<std::string>>(ct_, &ct_->tr.params);
        values_.resize(names.size());
        secret_.resize(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            secret_[i] = IsSecretName(names[i]);
            if (secret_[i]) values_[i].kind = LogValue::Kind::Masked;
        }
        // The bridge writes every parameter as :NAME, so SQLite numbers them in order of first
        // appearance, as ParamNames lists them; checked once per text.
        if (!ct_->indexChecked) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (sqlite3_bind_parameter_index(stmt_, (":" + names[i]).c_str()) != static_cast<int>(i) + 1)
                    ThrowDatabaseError(ctx_, "Parameter numbering differs for " + names[i], 0);
            ct_->indexChecked = true;
        }
        const int n = sqlite3_column_count(stmt_);
        dateColumn_.resize(static_cast<std::size_t>(n));
        // A stored DATE column, or an expression the bridge typed a date.
        const std::vector<char>& typed = ct_->tr.dateColumns;
        for (int i = 0; i < n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            dateColumn_[at] = IsDateType(sqlite3_column_decltype(stmt_, i)) || (at < typed.size() && typed[at]);
        }
    }

    ~SqlStatement() override { ctx_.GiveBackStatement(*ct_, stmt_); }

    const std::vector<std::string>& ParamNames() const override { return ct_->tr.params; }

    void Bind(const std::string& name, const Value& value) override
    {
        const auto& names = ct_->tr.params;
        std::size_t i = 0;
        while (i < names.size() && !SameParamName(names[i], name)) ++i;
        if (i == names.size()) return;   // a name the statement does not use
        BindIndex(i, value.v, value.isBlob ? &value.blob : nullptr);
    }

    void BindAt(std::size_t position, const Value& value) override
    {
        if (position < values_.size()) BindIndex(position, value.v, value.isBlob ? &value.blob : nullptr);
    }

    void BindAt(std::size_t position, const Variant& value) override
    {
        if (position < values_.size()) BindIndex(position, value, nullptr);
    }

    void ClearBindings() override
    {
        Reset();
        sqlite3_clear_bindings(stmt_);
        for (std::size_t i = 0; i < values_.size(); ++i) {
            values_[i].kind = secret_[i] ? LogValue::Kind::Masked : LogValue::Kind::Null;
            values_[i].text.clear();
        }
        bindErrors_.clear();
    }

    bool Step() override
    {
        if (state_ == State::Done) return false;
        if (state_ == State::Ready) {
            rows_ = 0;
            affected_ = 0;
            logged_ = ctx_.quiet == 0;
            if (logged_) serial_ = ctx_.log.AddStatement(oracle_, names_, values_);
            if (!bindErrors_.empty()) Fail(bindErrors_.begin()->second, 0);
            if (ct_->tr.lockForWrite) {
                try {
                    TakeWriteLock(ctx_.Db());
                } catch (const DatabaseError& e) {
                    Fail(e.what(), sqlite3_extended_errcode(ctx_.Db()));
                }
            }
            state_ = State::Running;
        }
        ActiveScope scope(ctx_, &session_);
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            ++rows_;
            if (logged_)
                if (auto* e = ctx_.log.Find(serial_)) e->rows = rows_;
            return true;
        }
        if (rc == SQLITE_DONE) {
            state_ = State::Done;
            affected_ = sqlite3_stmt_readonly(stmt_) ? 0 : sqlite3_changes(ctx_.Db());
            if (logged_)
                if (auto* e = ctx_.log.Find(serial_)) e->rowsAffected = affected_;
            return false;
        }
        const std::string msg = sqlite3_errmsg(ctx_.Db());
        const int code = sqlite3_extended_errcode(ctx_.Db());
        sqlite3_reset(stmt_);
        Fail(msg, code);
    }

    void Reset() override
    {
        if (state_ != State::Ready) sqlite3_reset(stmt_);
        state_ = State::Ready;
    }

    int ColumnCount() const override { return sqlite3_column_count(stmt_); }
    std::string ColumnName(int i) const override { const char* n = sqlite3_column_name(stmt_, i); return n ? n : ""; }
    // A computed column the bridge typed a date is declared DATE, so a dataset's field is a date field
    // even when every row holds NULL.
    std::string DeclaredType(int i) const override
    {
        const char* d = sqlite3_column_decltype(stmt_, i);
        if (d) return d;
        const auto at = static_cast<std::size_t>(i);
        return i >= 0 && at < dateColumn_.size() && dateColumn_[at] ? "DATE" : "";
    }
    Value Column(int i) const override
    {
        return ValueFromSqlite(sqlite3_column_value(stmt_, i), i >= 0 && static_cast<std::size_t>(i) < dateColumn_.size() && dateColumn_[static_cast<std::size_t>(i)]);
    }
    ColumnRef ColumnAt(int i) const override
    {
        return ColumnRefFromSqlite(sqlite3_column_value(stmt_, i), i >= 0 && static_cast<std::size_t>(i) < dateColumn_.size() && dateColumn_[static_cast<std::size_t>(i)]);
    }
    int RowsAffected() const override { return affected_; }
    const std::string& OracleText() const override { return *oracle_; }

private:
    // Binds parameter `i` (in ParamNames order, which is SQLite's numbering) and keeps the value for the
    // log. A text is bound from the copy the log keeps, without another copy: it stays put until the
    // parameter is bound again or the statement goes (the pool clears the bindings of a returned one).
    void BindIndex(std::size_t i, const Variant& v, const std::string* blob)
    {
        Reset();
        const int idx = static_cast<int>(i) + 1;
        LogValue& logged = values_[i];
        if (!bindErrors_.empty()) bindErrors_.erase(ct_->tr.params[i]);
        const auto kindFor = [&](LogValue::Kind k) { return secret_[i] ? LogValue::Kind::Masked : k; };
        if (blob) {
            logged.kind = kindFor(LogValue::Kind::Blob);
            logged.integer = static_cast<std::int64_t>(blob->size());
            sqlite3_bind_blob(stmt_, idx, blob->data(), static_cast<int>(blob->size()), SQLITE_TRANSIENT);
            return;
        }
        switch (v.Type()) {
        case VarType::Empty:
        case VarType::Null:
            logged.kind = kindFor(LogValue::Kind::Null);
            sqlite3_bind_null(stmt_, idx);
            return;
        case VarType::Boolean:
            logged.kind = kindFor(LogValue::Kind::Text);
            logged.text = ValueLogText(Value(v));
            sqlite3_bind_int(stmt_, idx, v.ToBool() ? 1 : 0);
            return;
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Int64:
            logged.kind = kindFor(LogValue::Kind::Integer);
            logged.integer = v.ToInt64();
            sqlite3_bind_int64(stmt_, idx, logged.integer);
            return;
        case VarType::Single:
        case VarType::Double:
            logged.kind = kindFor(LogValue::Kind::Float);
            logged.number = v.ToDouble();
            sqlite3_bind_double(stmt_, idx, logged.number);
            return;
        case VarType::Currency:
            logged.kind = kindFor(LogValue::Kind::Text);
            logged.text = ValueLogText(Value(v));
            sqlite3_bind_double(stmt_, idx, v.ToDouble());
            return;
        case VarType::Date: {
            logged.kind = kindFor(LogValue::Kind::Date);
            logged.number = v.ToDateTime().value;
            const FormatSettings& fs = FormatSettings::Current();
            logged.dateSeparator = fs.DateSeparator;
            logged.timeSeparator = fs.TimeSeparator;
            sqlite3_bind_double(stmt_, idx, logged.number);
            return;
        }
        case VarType::String:
        case VarType::UString: break;
        }
        logged.kind = kindFor(LogValue::Kind::Text);
        logged.text = v.ToString();
        const std::string& text = logged.text;
        if (text.empty()) { sqlite3_bind_null(stmt_, idx); return; }   // Oracle has no empty text
        const char kind = i < ct_->kinds.size() ? ct_->kinds[i] : static_cast<char>(CachedTranslation::Other);
        if (kind == CachedTranslation::NumberColumn) {
            auto n = oracle::ParseNumber(text);
            if (!n) { bindErrors_[ct_->tr.params[i]] = "ORA-01722: invalid number"; sqlite3_bind_null(stmt_, idx); return; }
            if (*n == std::floor(*n) && std::fabs(*n) < 9.0e15) sqlite3_bind_int64(stmt_, idx, static_cast<sqlite3_int64>(*n));
            else sqlite3_bind_double(stmt_, idx, *n);
            return;
        }
        if (kind == CachedTranslation::DateColumn) {
            auto d = oracle::ParseSessionDate(text, ctx_.ServerDayNumber());
            if (!d) { bindErrors_[ct_->tr.params[i]] = "ORA-01861: literal does not match format string"; sqlite3_bind_null(stmt_, idx); return; }
            sqlite3_bind_double(stmt_, idx, *d);
            return;
        }
        sqlite3_bind_text(stmt_, idx, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }

    [[noreturn]] void Fail(const std::string& msg, int code)
    {
        state_ = State::Done;
        if (logged_)
            if (auto* e = ctx_.log.Find(serial_)) e->error = ctx_.Redact(msg);
        ThrowDatabaseError(ctx_, msg, code);
    }

    enum class State { Ready, Running, Done };
    std::shared_ptr<ConnectionContext> hold_;   // first member: it goes last
    Session& session_;
    ConnectionContext& ctx_;
    std::shared_ptr<const CachedTranslation> ct_;
    std::shared_ptr<const std::string> oracle_;   // shared with the log's entries of its runs
    sqlite3_stmt* stmt_ = nullptr;
    std::shared_ptr<const std::vector<std::string>> names_;   // the translation's, shared with the log
    std::vector<LogValue> values_;                            // as bound, for the log
    std::vector<char> secret_;                                // names the log always masks
    std::vector<char> dateColumn_;
    std::map<std::string, std::string> bindErrors_;
    State state_ = State::Ready;
    long long rows_ = 0;
    int affected_ = 0;
    bool logged_ = false;
    std::uint64_t serial_ = 0;
};

// ---------------------------------------------------------------------------------------------------

class ActionStatement final : public ColumnlessStatement {
public:
    ActionStatement(std::shared_ptr<ConnectionContext> ctx, const std::string& oracle, std::string logText, bool logged,
                    std::function<void()> run)
        : hold_(std::move(ctx)), ctx_(*hold_), oracle_(oracle), logText_(std::move(logText)), logged_(logged), run_(std::move(run)) {}
    const std::vector<std::string>& ParamNames() const override { return none_; }
    void Bind(const std::string&, const Value&) override {}
    void ClearBindings() override {}
    bool Step() override
    {
        if (done_) return false;
        done_ = true;
        std::uint64_t serial = 0;
        const bool logged = logged_ && ctx_.quiet == 0;
        if (logged) serial = StartLogEntry(ctx_, logText_, {}, {});
        try {
            run_();
        } catch (const std::exception& e) {
            if (logged)
                if (auto* entry = ctx_.log.Find(serial)) entry->error = ctx_.Redact(e.what());
            throw;
        }
        return false;
    }
    void Reset() override { done_ = false; }
    int RowsAffected() const override { return 0; }
    const std::string& OracleText() const override { return logText_; }

private:
    std::shared_ptr<ConnectionContext> hold_;
    ConnectionContext& ctx_;
    std::string oracle_;
    std::string logText_;
    bool logged_;
    std::function<void()> run_;
    std::vector<std::string> none_;
    bool done_ = false;
};

} // namespace

std::unique_ptr<Statement> MakeSqlStatement(Session& session, std::shared_ptr<ConnectionContext> ctx,
                                            std::shared_ptr<const CachedTranslation> ct, const std::string& oracleText)
{
    return std::make_unique<SqlStatement>(session, std::move(ctx), std::move(ct), oracleText);
}

std::unique_ptr<Statement> MakeActionStatement(Session&, std::shared_ptr<ConnectionContext> ctx, const std::string& oracleText,
                                               std::string logText, bool logged, std::function<void()> run)
{
    return std::make_unique<ActionStatement>(std::move(ctx), oracleText, std::move(logText), logged, std::move(run));
}

} // namespace vornu::db
