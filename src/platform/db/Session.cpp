/*
 * Opens, borrows and closes database sessions that run Oracle-style SQL either on SQLite or on a
 * PostgreSQL server through libpq. Opening connects and configures the handle, looks up its shared
 * context or engine, and hands both to a Session, whose destructor undoes this unless the handle
 * is borrowed. Statements are translated first, and the kind of the translation decides which
 * statement object the caller steps. Transactions, clock, user and lock settings branch on whether
 * a server engine is present, while the log and role state sit in the context that both kinds of
 * session have.
 */
#include "platform/db/Session.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionContext_p.h"
#include "platform/db/Sequences.h"
#include "platform/db/ServerEngine_p.h"
#include "platform/db/SessionStatements_p.h"
#include <libpq-fe.h>
#include <sqlite3.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <system_error>
#include <thread>

namespace vornu::db {

// Either db or the pair pg and server is set, and the methods choose their branch by testing
// server. ctx is filled in both cases, so code that needs only the log, roles or clock need not
// branch.
struct Session::Impl {
    sqlite3* db = nullptr;
    // True when the caller owns the native handle: the destructor then neither closes it nor
    // removes its registration.
    bool borrowed = false;
    std::shared_ptr<ConnectionContext> ctx;
    // The server's engine; the SQLite members above stay empty then (ctx is the engine's context).
    pg_conn* pg = nullptr;
    std::shared_ptr<ServerEngine> server;
};

// The order matters: Configure pairs entry i with schemaFiles[i]. Each name is both the attach
// alias and, in a data folder, the file stem. SQLite attaches at most ten databases by default, so
// these nine leave room for one more.
const std::vector<std::string>& SchemaNames()
{
    static const std::vector<std::string> names = {"VORNU", "VORNU_VEN", "VORNU_MAT", "VORNU_FIN", "VORNU_FIS",
                                                   "VORNU_PCP", "VORNU_PEC", "VORNU_RH", "VORNU_FRO"};
    return names;
}

namespace {

// SQLite's own wait looks at a held lock less and less often (at last every 100 ms), so among several
// workstations writing one after another a waiting one can miss every free moment until it gives up
// with "database is locked". Looking every millisecond up to the same limit lets each in its turn.
int WaitForLock(void* limit, int count)
{
    // SQLite passes count 0 on the first call for a lock, which restarts the clock; later calls
    // measure from there. Thread-local storage keeps waits in different threads apart.
    thread_local std::chrono::steady_clock::time_point since;
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) since = now;
    // The pointer argument carries the limit itself as a number, not an address. With 5000, calls
    // return 1 (try again) until 5000 ms have passed since count 0; then 0 makes SQLite report the
    // lock as busy.
    if (now - since >= std::chrono::milliseconds(reinterpret_cast<std::intptr_t>(limit))) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

// The longest wait for another connection's lock; 0 or less: none.
void SetLockWait(sqlite3* db, int milliseconds)
{
    // A connection has one busy handler, so each call replaces the last one. With none, a
    // statement that meets a lock fails at once.
    if (milliseconds <= 0) sqlite3_busy_handler(db, nullptr, nullptr);
    else sqlite3_busy_handler(db, WaitForLock, reinterpret_cast<void*>(static_cast<std::intptr_t>(milliseconds)));
}

// Owns a connection until a session takes it.
struct OpenHandle {
    // sqlite3_open_v2 usually sets a handle even when it fails, and that handle must still be
    // closed; the destructor covers this as well as a throw from Configure.
    sqlite3* db = nullptr;
    ~OpenHandle() { if (db) sqlite3_close_v2(db); }
    sqlite3* Release() { sqlite3* d = db; db = nullptr; return d; }
};

// Expects a fresh connection and one file per schema name, in the order of SchemaNames().
void Configure(sqlite3* db, const std::vector<std::string>& schemaFiles)
{
    // Result codes then carry the detail: a unique violation is 2067 instead of the general
    // constraint code 19.
    sqlite3_extended_result_codes(db, 1);
    // A double-quoted name that does not exist is an error, as on the server, not a string.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    SetLockWait(db, 5000);
    // SQLite's LIKE ignores ASCII case by default; with this, 'abc' LIKE 'A%' is false, as in
    // Oracle.
    ExecDirect(db, "PRAGMA case_sensitive_like = ON");
    const auto& schemas = SchemaNames();
    for (std::size_t i = 0; i < schemas.size(); ++i) {
        sqlite3_stmt* st = nullptr;
        // The alias comes from the fixed list above and can be joined in; the path is bound, so
        // quotes or spaces in a folder name do no harm.
        const std::string sql = "ATTACH DATABASE ?1 AS " + schemas[i];
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(db));
        sqlite3_bind_text(st, 1, schemaFiles[i].c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        // Finalized before the check so that a failed attach leaves no open statement behind; the
        // connection's error message still describes the failure afterwards.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) throw DatabaseError("Cannot attach " + schemas[i] + ": " + sqlite3_errmsg(db));
    }
    // The rollback journal keeps a commit that writes several schema files atomic (WAL does not).
    ExecDirect(db, "PRAGMA main.journal_mode = DELETE");
    // The journal mode belongs to each database file, so setting it on main alone would not cover
    // the attached ones. In-memory databases ignore the request.
    for (const auto& s : schemas) ExecDirect(db, ("PRAGMA " + s + ".journal_mode = DELETE").c_str());
    // SQLite has no sequences of its own, so they are kept as rows keyed by name. IF NOT EXISTS
    // leaves the values of an existing file untouched.
    ExecDirect(db, "CREATE TABLE IF NOT EXISTS main.ORA_SEQUENCES (NAME TEXT PRIMARY KEY, LAST_VALUE INTEGER NOT NULL, "
                   "INCREMENT_BY INTEGER NOT NULL)");
}

std::unique_ptr<Session> OpenWith(const std::string& mainFile, const std::vector<std::string>& schemaFiles)
{
    OpenHandle h;
    const int rc = sqlite3_open_v2(mainFile.c_str(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) throw DatabaseError("Cannot open " + mainFile + ": " + (h.db ? sqlite3_errmsg(h.db) : sqlite3_errstr(rc)));
    // Until Release below, h still owns the connection, so a failure here or in the context lookup
    // closes it.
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

// An existing folder is accepted. The files are main.db plus one per schema, such as VORNU_FIN.db;
// missing ones are created, since ATTACH follows the open flags of the main connection.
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
    // Each ":memory:" is a separate private database, so the schemas stay apart as they do in
    // files, and their content ends with the connection.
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

namespace {

std::unique_ptr<Session> OnServerWith(pg_conn* conn, bool borrowed, const std::string& password)
{
    auto engine = ServerEngine::For(conn);
    // Registered before Configure, so the log already knows the secret when the first statements
    // run.
    if (!password.empty()) engine->Ctx().log.AddSecret(password);
    engine->Configure();
    auto impl = std::make_unique<Session::Impl>();
    impl->pg = conn;
    impl->borrowed = borrowed;
    impl->server = engine;
    impl->ctx = engine->CtxPtr();
    struct OnServer : Session {
        explicit OnServer(std::unique_ptr<Impl> i) : Session(std::move(i)) {}
    };
    return std::make_unique<OnServer>(std::move(impl));
}

} // namespace

std::unique_ptr<Session> Session::OpenServer(const std::string& conninfo)
{
    // The password the string may hold is a secret of the connection from the start: libpq's messages do
    // not repeat it, and anything that did would show it masked.
    std::string password;
    char* parseError = nullptr;
    // Parsed only to find the password; the connection below uses the original string. Options the
    // string does not give have a null value, and the array ends at a null keyword.
    if (PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &parseError)) {
        for (PQconninfoOption* o = options; o->keyword; ++o)
            if (std::string(o->keyword) == "password" && o->val) password = o->val;
        PQconninfoFree(options);
    } else {
        // Copied before PQfreemem releases the message, which can be null when memory ran out.
        std::string reason = parseError ? parseError : "";
        PQfreemem(parseError);
        while (!reason.empty() && reason.back() == '\n') reason.pop_back();
        throw DatabaseError("Cannot connect to the database server: the connection string is not valid (" + reason + ")");
    }
    pg_conn* conn = PQconnectdb(conninfo.c_str());
    // libpq returns an object even for a failed connection, and it must be finished too. This
    // guard does so on every throw until the session takes over.
    struct Closer {
        pg_conn* c;
        ~Closer() { if (c) PQfinish(c); }
    } closer{conn};
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        std::string reason = conn ? PQerrorMessage(conn) : "out of memory";
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        // No session exists yet to supply a log, so a temporary one is used just for its masking.
        StatementLog mask;
        if (!password.empty()) mask.AddSecret(password);
        throw DatabaseError(mask.Redact("Cannot connect to the database server: " + reason), 12154);
    }
    auto session = OnServerWith(conn, false, password);
    // The session now owns the connection; leaving the guard set would finish it twice.
    closer.c = nullptr;
    return session;
}

std::unique_ptr<Session> Session::BorrowServer(pg_conn* connection)
{
    if (!connection) throw DatabaseError("No database handle to attach to");
    return OnServerWith(connection, true, {});
}

// Takes a handle whose engine is not known from its type, such as the result of NativeHandle(),
// and finds the engine by looking it up in the two registries.
std::unique_ptr<Session> Session::BorrowOpen(void* nativeHandle)
{
    if (!nativeHandle) throw DatabaseError("No database handle to attach to");
    // Only a live registration counts: a handle is never guessed at, so it is never read as the wrong engine.
    if (ServerEngine::Existing(static_cast<pg_conn*>(nativeHandle)))
        return BorrowServer(static_cast<pg_conn*>(nativeHandle));
    if (ConnectionContext::Existing(static_cast<sqlite3*>(nativeHandle)))
        return Borrow(static_cast<sqlite3*>(nativeHandle));
    throw DatabaseError("The database handle is not a connection open in this process");
}

Session::Session(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The registration is dropped before the handle is closed, because a later connection may get the
// same address and would otherwise find the old context. Statements are released first, since
// sqlite3_close_v2 keeps a connection alive while any remain.
Session::~Session()
{
    if (impl_ && impl_->server) {
        if (!impl_->borrowed) {
            impl_->server->Release();
            ServerEngine::Forget(impl_->pg);
            PQfinish(impl_->pg);
        }
        return;
    }
    if (impl_ && !impl_->borrowed && impl_->db) {
        impl_->ctx->ReleaseStatements();
        ConnectionContext::Forget(impl_->db);
        sqlite3_close_v2(impl_->db);
    }
}

sqlite3* Session::Handle() const { return impl_->db; }
ServerEngine* EngineOf(Session& session) { return session.impl().server.get(); }

bool Session::OnServer() const { return impl_->server != nullptr; }
pg_conn* Session::ServerConnection() const { return impl_->pg; }
bool Session::Borrowed() const { return impl_->borrowed; }
void* Session::NativeHandle() const { return impl_->pg ? static_cast<void*>(impl_->pg) : static_cast<void*>(impl_->db); }

// On SQLite the translation kind picks the statement object. The sequence actions capture this, so
// the session must outlive those statements; names and numbers are copied so that the actions do
// not depend on the translation.
std::unique_ptr<Statement> Session::Prepare(const std::string& oracleSql)
{
    if (impl_->server) return PrepareOnServer(*this, impl_->server, oracleSql);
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
        // The other actions pass the source text a second time; this one passes tr.logText,
        // because the statement can hold a role password.
        return MakeActionStatement(*this, impl_->ctx, oracleSql, tr.logText, true, [c, role, password] { c->EnableRole(role, password); });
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
    // Blank input still yields a statement, so callers can step it like any other.
    case Translation::Kind::Empty: return MakeActionStatement(*this, impl_->ctx, oracleSql, oracleSql, true, [] {});
    case Translation::Kind::Plain: break;
    }
    return MakeSqlStatement(*this, impl_->ctx, ct, oracleSql);
}

// Only plain SQL has one text to show; blocks, role, sequence and empty statements give an empty
// string.
std::string Session::TranslatedText(const std::string& oracleSql)
{
    if (impl_->server) {
        auto text = impl_->server->Translate(oracleSql);
        return text->ct->tr.kind == Translation::Kind::Plain ? text->ct->tr.sql : std::string();
    }
    auto ct = impl_->ctx->Translate(oracleSql);
    return ct->tr.kind == Translation::Kind::Plain ? ct->tr.sql : std::string();
}

// Steps to the end before reading the count; rows that a query returns are discarded.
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
    // No row gives an empty Value. Only the first row is fetched, and further rows are ignored.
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
    // Transactions do not nest: a second start throws instead of joining the first.
    if (InTransaction()) throw DatabaseError("Transaction already active");
    if (impl_->server) impl_->server->Exec("BEGIN");
    else ExecDirect(impl_->db, "BEGIN");
    // Reached only if BEGIN succeeded, so a failed start leaves no begin entry in the log.
    Mark(ctx, LogEntry::Kind::Begin);
}

void Session::Commit()
{
    ConnectionContext& ctx = *impl_->ctx;
    // Without a transaction this does nothing and logs nothing, so callers may commit
    // unconditionally.
    if (!InTransaction()) return;
    if (impl_->server) {
        try {
            impl_->server->Commit();
        } catch (const DatabaseError& e) {
            Mark(ctx, LogEntry::Kind::Commit, e.what());
            throw;
        }
        Mark(ctx, LogEntry::Kind::Commit);
        return;
    }
    try {
        ExecDirect(impl_->db, "COMMIT");
    } catch (const DatabaseError& e) {
        Mark(ctx, LogEntry::Kind::Commit, e.what());
        // Logged first, then rethrown with SQLite's extended code. After a busy failure the
        // transaction is still open, so the caller can commit again or roll back.
        ThrowDatabaseError(ctx, e.what(), sqlite3_extended_errcode(impl_->db));
    }
    Mark(ctx, LogEntry::Kind::Commit);
}

void Session::Rollback()
{
    ConnectionContext& ctx = *impl_->ctx;
    // SQLite ends a transaction itself after some errors, such as a full disk; a rollback that
    // follows then returns here quietly.
    if (!InTransaction()) return;
    if (impl_->server) {
        try {
            impl_->server->Exec("ROLLBACK");
        } catch (const DatabaseError& e) {
            Mark(ctx, LogEntry::Kind::Rollback, e.what());
            throw;
        }
        Mark(ctx, LogEntry::Kind::Rollback);
        return;
    }
    try {
        ExecDirect(impl_->db, "ROLLBACK");
    } catch (const DatabaseError& e) {
        Mark(ctx, LogEntry::Kind::Rollback, e.what());
        ThrowDatabaseError(ctx, e.what(), sqlite3_extended_errcode(impl_->db));
    }
    Mark(ctx, LogEntry::Kind::Rollback);
}

bool Session::InTransaction() const
{
    // SQLite switches autocommit off between BEGIN and the end of the transaction, so 0 means one
    // is open.
    return impl_->server ? impl_->server->InTransaction() : sqlite3_get_autocommit(impl_->db) == 0;
}

// The qualifier is needed: the member's name hides the free function of the same name.
void Session::FinishSent() { db::FinishSent(*this); }

StatementLog& Session::Log() { return impl_->ctx->log; }

void Session::SchemaChanged()
{
    if (impl_->server) impl_->server->SchemaChanged();
    else impl_->ctx->SchemaChanged();
}
ServerRoutines& Session::Routines() { return impl_->ctx->routines; }

void Session::SetServerClock(std::function<DateTime()> clock) { impl_->ctx->clock = std::move(clock); }
DateTime Session::ServerNow() const
{
    // The server's own time is used only while no clock is set; setting an empty function returns
    // a server session to it.
    if (impl_->server && !impl_->ctx->clock) return impl_->server->Now();
    return DateTime(impl_->ctx->ServerDayNumber());
}

void Session::SetUserName(const std::string& user)
{
    if (impl_->server) impl_->server->SetUser(user);
    else impl_->ctx->user = user;
}
const std::string& Session::UserName() const { return impl_->server ? impl_->server->User() : impl_->ctx->user; }

void Session::SetRolePassword(const std::string& role, const std::string& password)
{
    // Stored under the UpperName form that RoleEnabled also looks up, so the spelling of the role
    // does not matter. The password also becomes a secret of the log.
    impl_->ctx->rolePasswords[UpperName(role)] = password;
    impl_->ctx->log.AddSecret(password);
}

bool Session::RoleEnabled(const std::string& role) const { return impl_->ctx->enabledRoles.count(UpperName(role)) > 0; }

void Session::SetBusyTimeout(int milliseconds)
{
    if (impl_->server) impl_->server->SetLockTimeout(milliseconds);
    else SetLockWait(impl_->db, milliseconds);
    // Kept for BusyTimeout() with negatives raised to zero: after SetBusyTimeout(-5) it reports 0,
    // which matches SetLockWait treating -5 as no wait.
    impl_->ctx->lockWait = std::max(0, milliseconds);
}

int Session::BusyTimeout() const { return impl_->ctx->lockWait; }

void Session::SetNumericCharacters(char decimal, char group)
{
    // A server session hands both characters to its engine and leaves the context's nls fields
    // alone here; on SQLite those fields are the setting.
    if (impl_->server) {
        impl_->server->SetNumeric(decimal, group);
        return;
    }
    impl_->ctx->nls.decimal = decimal;
    impl_->ctx->nls.group = group;
}

} // namespace vornu::db
