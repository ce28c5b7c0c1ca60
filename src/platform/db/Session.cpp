#include "platform/db/Session.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionContext_p.h"
#include "platform/db/Sequences.h"
#include "platform/db/SessionStatements_p.h"
#include <sqlite3.h>
#include <system_error>

namespace vornu::db {

struct Session::Impl {
    sqlite3* db = nullptr;
    bool borrowed = false;
    std::shared_ptr<ConnectionContext> ctx;
};

const std::vector<std::string>& SchemaNames()
{
    static const std::vector<std::string> names = {"VORNU", "VORNU_VEN", "VORNU_MAT", "VORNU_FIN", "VORNU_FIS",
                                                   "VORNU_PCP", "VORNU_PEC", "VORNU_RH", "VORNU_FRO"};
    return names;
}

namespace {

// Owns a connection until a session takes it.
struct OpenHandle {
    sqlite3* db = nullptr;
    ~OpenHandle() { if (db) sqlite3_close_v2(db); }
    sqlite3* Release() { sqlite3* d = db; db = nullptr; return d; }
};

void Configure(sqlite3* db, const std::vector<std::string>& schemaFiles)
{
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted name that does not exist is an error, as on the server, not a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, 5000);
    ExecDirect(db, "PRAGMA case_sensitive_like = ON");
    const auto& schemas = SchemaNames();
    for (std::size_t i = 0; i < schemas.size(); ++i) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "ATTACH DATABASE ?1 AS " + schemas[i];
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db));
        sqlite3_bind_text(st, 1, schemaFiles[i].c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw DatabaseError("Cannot attach " + schemas[i] + ": " + sqlite3_errmsg(db));
    }
    // The rollback journal keeps a commit that writes several schema files atomic (WAL does not).
    ExecDirect(db, "PRAGMA main.journal_mode = DELETE");
    for (const auto& s : schemas) ExecDirect(db, ("PRAGMA " + s + ".journal_mode = DELETE").c_str());
    ExecDirect(db, "CREATE TABLE IF NOT EXISTS main.ORA_SEQUENCES (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
                   "INCREMENT_BY INTEGER NOT NULL)");
}

std::unique_ptr<Session> OpenWith(const std::string& mainFile, const std::vector<std::string>& schemaFiles)
{
    OpenHandle h;
    const int rc = sqlite3_open_v2(mainFile.c_str(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) throw DatabaseError("Cannot open " + mainFile + ": " + (h.db ? sqlite3_errmsg(h.db) : sqlite3_errstr(rc)));
    Configure(h.db, schemaFiles);
    auto ctx = ConnectionContext::For(h.db);
    auto impl = std::make_unique<Session::Impl>();
    impl->db = h.Release();
    impl->borrowed = false;
    impl->ctx = std::move(ctx);
    struct Owned : Session {
        explicit Owned(std::unique_ptr<Impl> i) : Session(std::move(i)) {}
    };
    return std::make_unique<Owned>(std::move(impl));
}

} // namespace

std::unique_ptr<Session> Session::OpenFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw DatabaseError("Cannot create the data folder " + folder.string() + ": " + ec.message());
    std::vector<std::string> files;
    for (const auto& s : SchemaNames()) files.push_back((folder / (s + ".db")).string());
    return OpenWith((folder / "main.db").string(), files);
}

std::unique_ptr<Session> Session::OpenMemory()
{
    return OpenWith(":memory:", std::vector<std::string>(SchemaNames().size(), ":memory:"));
}

std::unique_ptr<Session> Session::Borrow(sqlite3* handle)
{
    if (!handle) throw DatabaseError("No database handle to attach to");
    auto impl = std::make_unique<Impl>();
    impl->db = handle;
    impl->borrowed = true;
    impl->ctx = ConnectionContext::For(handle);
    struct Borrowed : Session {
        explicit Borrowed(std::unique_ptr<Impl> i) : Session(std::move(i)) {}
    };
    return std::make_unique<Borrowed>(std::move(impl));
}

Session::Session(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Session::~Session()
{
    if (impl_ && !impl_->borrowed && impl_->db) {
        impl_->ctx->ReleaseStatements();
        ConnectionContext::Forget(impl_->db);
        sqlite3_close_v2(impl_->db);
    }
}

sqlite3* Session::Handle() const { return impl_->db; }
bool Session::Borrowed() const { return impl_->borrowed; }

std::unique_ptr<Statement> Session::Prepare(const std::string& oracleSql)
{
    ConnectionContext& ctx = *impl_->ctx;
    std::shared_ptr<const CachedTranslation> ct;
    try {
        ct = ctx.Translate(oracleSql);
    } catch (const DatabaseError& e) {
        // A block the bridge cannot read: the caller sees the server's kind of error, the log has it.
        if (ctx.quiet == 0) {
            LogEntry entry;
            entry.text = oracleSql;
            entry.error = e.what();
            ctx.log.Add(std::move(entry));
        }
        throw;
    }
    const Translation& tr = ct->tr;
    switch (tr.kind) {
    case Translation::Kind::Block: return MakeBlockStatement(*this, impl_->ctx, ct, oracleSql);
    case Translation::Kind::SetRole: {
        const std::string role = tr.role, password = tr.password;
        ConnectionContext* c = &ctx;
        return MakeActionStatement(*this, impl_->ctx, oracleSql, tr.logText, true, [c, role, password] {
            auto it = c->rolePasswords.find(role);
            if (it == c->rolePasswords.end() || it->second != password)
                throw DatabaseError("ORA-01979: missing or invalid password for role '" + role + "'", 1979);
            c->enabledRoles.insert(role);
        });
    }
    case Translation::Kind::CreateSequence: {
        const std::string name = tr.sequence;
        const long long start = tr.startWith, step = tr.incrementBy;
        return MakeActionStatement(*this, impl_->ctx, oracleSql, oracleSql, true, [this, name, start, step] {
            Sequences::Create(*this, name, start, step);
        });
    }
    case Translation::Kind::DropSequence: {
        const std::string name = tr.sequence;
        return MakeActionStatement(*this, impl_->ctx, oracleSql, oracleSql, true, [this, name] { Sequences::Drop(*this, name); });
    }
    case Translation::Kind::Empty: return MakeActionStatement(*this, impl_->ctx, oracleSql, oracleSql, true, [] {});
    case Translation::Kind::Plain: break;
    }
    return MakeSqlStatement(*this, impl_->ctx, ct, oracleSql);
}

std::string Session::TranslatedText(const std::string& oracleSql)
{
    auto ct = impl_->ctx->Translate(oracleSql);
    return ct->tr.kind == Translation::Kind::Plain ? ct->tr.sql : std::string();
}

int Session::Execute(const std::string& oracleSql, const std::vector<std::pair<std::string, Value>>& params)
{
    auto st = Prepare(oracleSql);
    for (const auto& [name, value] : params) st->Bind(name, value);
    while (st->Step()) {}
    return st->RowsAffected();
}

Value Session::QueryValue(const std::string& oracleSql, const std::vector<std::pair<std::string, Value>>& params)
{
    auto st = Prepare(oracleSql);
    for (const auto& [name, value] : params) st->Bind(name, value);
    if (!st->Step() || st->ColumnCount() == 0) return Value();
    return st->Column(0);
}

namespace {

void Mark(ConnectionContext& ctx, LogEntry::Kind kind, const std::string& error = {})
{
    LogEntry e;
    e.kind = kind;
    e.error = error;
    ctx.log.Add(std::move(e));
}

} // namespace

void Session::StartTransaction()
{
    ConnectionContext& ctx = *impl_->ctx;
    if (InTransaction()) throw DatabaseError("Transaction already active");
    ExecDirect(impl_->db, "BEGIN");
    Mark(ctx, LogEntry::Kind::Begin);
}

void Session::Commit()
{
    ConnectionContext& ctx = *impl_->ctx;
    if (!InTransaction()) return;
    try {
        ExecDirect(impl_->db, "COMMIT");
    } catch (const DatabaseError& e) {
        Mark(ctx, LogEntry::Kind::Commit, e.what());
        ThrowDatabaseError(ctx, e.what(), sqlite3_extended_errcode(impl_->db));
    }
    Mark(ctx, LogEntry::Kind::Commit);
}

void Session::Rollback()
{
    ConnectionContext& ctx = *impl_->ctx;
    if (!InTransaction()) return;
    try {
        ExecDirect(impl_->db, "ROLLBACK");
    } catch (const DatabaseError& e) {
        Mark(ctx, LogEntry::Kind::Rollback, e.what());
        ThrowDatabaseError(ctx, e.what(), sqlite3_extended_errcode(impl_->db));
    }
    Mark(ctx, LogEntry::Kind::Rollback);
}

bool Session::InTransaction() const { return sqlite3_get_autocommit(impl_->db) == 0; }

StatementLog& Session::Log() { return impl_->ctx->log; }
ServerRoutines& Session::Routines() { return impl_->ctx->routines; }

void Session::SetServerClock(std::function<DateTime()> clock) { impl_->ctx->clock = std::move(clock); }
DateTime Session::ServerNow() const { return DateTime(impl_->ctx->ServerDayNumber()); }

void Session::SetUserName(const std::string& user) { impl_->ctx->user = user; }
const std::string& Session::UserName() const { return impl_->ctx->user; }

void Session::SetRolePassword(const std::string& role, const std::string& password)
{
    impl_->ctx->rolePasswords[UpperName(role)] = password;
    impl_->ctx->log.AddSecret(password);
}

bool Session::RoleEnabled(const std::string& role) const { return impl_->ctx->enabledRoles.count(UpperName(role)) > 0; }

void Session::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(impl_->db, milliseconds); }

void Session::SetNumericCharacters(char decimal, char group)
{
    impl_->ctx->nls.decimal = decimal;
    impl_->ctx->nls.group = group;
}

} // namespace vornu::db
