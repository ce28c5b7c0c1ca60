#include "platform/db/ConnectionContext_p.h"
#include "platform/db/DataSetTypes.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/SqliteValues_p.h"
#include <sqlite3.h>
#include <cmath>
#include <mutex>

namespace vornu::db {

namespace {

std::mutex registryMutex;
std::map<sqlite3*, std::weak_ptr<ConnectionContext>>& Registry()
{
    static std::map<sqlite3*, std::weak_ptr<ConnectionContext>> r;
    return r;
}

ConnectionContext* Ctx(sqlite3_context* c) { return static_cast<ConnectionContext*>(sqlite3_user_data(c)); }


void OraSysdate(sqlite3_context* c, int, sqlite3_value**)
{
    sqlite3_result_double(c, Ctx(c)->ServerDayNumber());
    sqlite3_result_subtype(c, kDateSubtype);
}

void OraUser(sqlite3_context* c, int, sqlite3_value**)
{
    const std::string& u = Ctx(c)->user;
    if (u.empty()) sqlite3_result_null(c);
    else sqlite3_result_text(c, u.data(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

void OraNextval(sqlite3_context* c, int, sqlite3_value** argv)
{
    Guard(c, [&] {
        const char* name = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        sqlite3_result_int64(c, Ctx(c)->NextVal(name ? name : ""));
    });
}

void OraCurrval(sqlite3_context* c, int, sqlite3_value** argv)
{
    Guard(c, [&] {
        const char* name = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        sqlite3_result_int64(c, Ctx(c)->CurrVal(name ? name : ""));
    });
}

void OraCall(sqlite3_context* c, int argc, sqlite3_value** argv)
{
    Guard(c, [&] {
        ConnectionContext* ctx = Ctx(c);
        const char* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const std::string name = raw ? raw : "";
        const ServerRoutines::Routine* routine = ctx->routines.Find(name);
        if (!routine) throw DatabaseError("ORA-00904: \"" + name + "\": invalid identifier", 904);
        std::vector<Value> args;
        args.reserve(static_cast<std::size_t>(argc > 0 ? argc - 1 : 0));
        for (int i = 1; i < argc; ++i) args.push_back(ValueFromSqlite(argv[i], false));
        std::unique_ptr<Session> borrowed;
        Session* session = ctx->active;
        if (!session) {
            borrowed = Session::Borrow(ctx->Db());
            session = borrowed.get();
        }
        QuietScope quiet(*ctx);
        ResultFromValue(c, (*routine)(*session, args));
    });
}

void HolderFunction(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_null(c); }
void HolderDestroy(void* p) { delete static_cast<std::shared_ptr<ConnectionContext>*>(p); }

void Check(sqlite3* db, int rc, const char* what)
{
    if (rc != SQLITE_OK) throw DatabaseError(std::string("Cannot register ") + what + ": " + sqlite3_errmsg(db));
}

// A statement of the context's own, finalized on every path.
struct OwnStatement {
    sqlite3_stmt* s = nullptr;
    OwnStatement(sqlite3* db, const char* sql) { if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr; }
    ~OwnStatement() { sqlite3_finalize(s); }
    OwnStatement(const OwnStatement&) = delete;
    OwnStatement& operator=(const OwnStatement&) = delete;
};

// The authorizer while a statement text is prepared: attaching or detaching files and the connection's
// settings (PRAGMA) are the session's own business, never a statement's. The session's own statements
// (Configure, the transaction calls) are not prepared here.
int RefuseConnectionChanges(void* refused, int action, const char*, const char*, const char*, const char*)
{
    const char* what = action == SQLITE_ATTACH ? "ATTACH" : action == SQLITE_DETACH ? "DETACH" : action == SQLITE_PRAGMA ? "PRAGMA" : nullptr;
    if (!what) return SQLITE_OK;
    *static_cast<const char**>(refused) = what;
    return SQLITE_DENY;
}

[[noreturn]] void NoSequence()
{
    throw DatabaseError("ORA-02289: sequence does not exist", 2289);
}

} // namespace

// The value NEXTVAL's update writes, kept for NextVal; only that update calls it.
void TakeSequenceValue(sqlite3_context* c, int, sqlite3_value** argv)
{
    ConnectionContext* ctx = Ctx(c);
    ctx->taken_ = sqlite3_value_int64(argv[0]);
    ctx->hasTaken_ = true;
    sqlite3_result_value(c, argv[0]);
}

std::shared_ptr<ConnectionContext> ConnectionContext::For(sqlite3* db)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    auto& reg = Registry();
    auto it = reg.find(db);
    if (it != reg.end())
        if (auto existing = it->second.lock()) return existing;

    auto ctx = std::make_shared<ConnectionContext>(db);
    // The longest statement text taken. SQLite's own default (a billion bytes) would let the bridge
    // tokenize a text of hundreds of megabytes before SQLite refused it; the library's longest text is a
    // few kilobytes.
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, kMaxStatementBytes);
    RegisterOracleBuiltins(db, ctx.get());
    const int flags = SQLITE_UTF8;
    Check(db, sqlite3_create_function_v2(db, "ORA_SYSDATE", 0, flags, ctx.get(), OraSysdate, nullptr, nullptr, nullptr), "ORA_SYSDATE");
    Check(db, sqlite3_create_function_v2(db, "ORA_USER", 0, flags, ctx.get(), OraUser, nullptr, nullptr, nullptr), "ORA_USER");
    Check(db, sqlite3_create_function_v2(db, "ORA_NEXTVAL", 1, flags, ctx.get(), OraNextval, nullptr, nullptr, nullptr), "ORA_NEXTVAL");
    Check(db, sqlite3_create_function_v2(db, "ORA_CURRVAL", 1, flags, ctx.get(), OraCurrval, nullptr, nullptr, nullptr), "ORA_CURRVAL");
    Check(db, sqlite3_create_function_v2(db, "ORA_SEQ_TAKEN", 1, flags | SQLITE_DIRECTONLY, ctx.get(), TakeSequenceValue, nullptr,
                                         nullptr, nullptr),
          "ORA_SEQ_TAKEN");
    Check(db, sqlite3_create_function_v2(db, "ORA_CALL", -1, flags, ctx.get(), OraCall, nullptr, nullptr, nullptr), "ORA_CALL");
    // The connection keeps its context alive until it closes: a function's destructor runs then.
    auto* holder = new std::shared_ptr<ConnectionContext>(ctx);
    Check(db, sqlite3_create_function_v2(db, "ORA_CONTEXT_HOLDER", 0, flags, holder, HolderFunction, nullptr, nullptr, HolderDestroy),
          "the connection context");
    reg[db] = ctx;
    return ctx;
}

std::shared_ptr<ConnectionContext> ConnectionContext::Existing(sqlite3* db)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    auto& reg = Registry();
    auto it = reg.find(db);
    return it == reg.end() ? nullptr : it->second.lock();
}

void ConnectionContext::Forget(sqlite3* db)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    Registry().erase(db);
}

double ConnectionContext::ServerDayNumber() const
{
    const double now = clock ? clock().value : Clock::Now().value;
    // The server's DATE holds whole seconds.
    return std::floor(now * 86400.0 + 0.5) / 86400.0;
}

namespace {

// A translation outlives the cache when a statement log entry keeps its parameter names; its idle
// statements are finalized now, and any in use later when given back, or they would keep the connection
// from closing (and the context, with the log, from ever being freed).
void LetGo(std::unordered_map<std::string, std::shared_ptr<const CachedTranslation>>& cache)
{
    for (auto& [_, ct] : cache) {
        ct->ReleaseIdle();
        ct->owner = nullptr;
    }
    cache.clear();
}

} // namespace

std::shared_ptr<const CachedTranslation> ConnectionContext::Translate(const std::string& oracleSql)
{
    if (cacheGeneration_ != routines.Generation()) {
        LetGo(cache_);
        cacheGeneration_ = routines.Generation();
    }
    auto it = cache_.find(oracleSql);
    if (it != cache_.end()) return it->second;
    BridgeContext bc;
    bc.isRoutine = [this](const std::string& n) { return routines.Has(n); };
    bc.maxLength = static_cast<std::size_t>(sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, -1));
    bc.columnsOf = [this, &bc](const std::string& n) { return catalog_.ColumnsOf(n, bc); };
    auto ct = std::make_shared<CachedTranslation>();
    ct->tr = db::Translate(oracleSql, bc);
    if (ct->tr.changesSchema) {
        // The columns' types may change: every text is typed again.
        catalog_.Clear();
        LetGo(cache_);
        return ct;
    }
    // A text that names a table not made yet is typed again once it is.
    if (!ct->tr.typesComplete) return ct;
    if (cache_.size() >= 4096) LetGo(cache_);   // programs build texts with values now and then
    ct->owner = this;
    cache_.emplace(oracleSql, ct);
    return ct;
}

CachedTranslation::~CachedTranslation() { ReleaseIdle(); }

void CachedTranslation::ReleaseIdle() const
{
    for (sqlite3_stmt* s : idle) sqlite3_finalize(s);
    if (owner) owner->idleCount_ -= static_cast<int>(idle.size());
    idle.clear();
}

sqlite3_stmt* ConnectionContext::TakeStatement(const CachedTranslation& ct, std::string& error)
{
    if (!ct.idle.empty()) {
        sqlite3_stmt* s = ct.idle.back();
        ct.idle.pop_back();
        --idleCount_;
        return s;
    }
    sqlite3_stmt* s = nullptr;
    const std::string& sql = ct.tr.sql;
    const char* tail = nullptr;
    const char* refused = nullptr;
    sqlite3_set_authorizer(db_, RefuseConnectionChanges, &refused);
    const int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_set_authorizer(db_, nullptr, nullptr);
        sqlite3_finalize(s);
        error = refused ? "ORA-00900: invalid SQL statement (" + std::string(refused) + " is not run from a statement text)"
                        : std::string(sqlite3_errmsg(db_));
        return nullptr;
    }
    if (!s) {
        sqlite3_set_authorizer(db_, nullptr, nullptr);
        error = "ORA-00900: invalid SQL statement";   // nothing to run
        return nullptr;
    }
    // The bridge lets one statement through; should SQLite still see a second one (its tokenizer reads
    // a few forms, such as [names], that the bridge's does not), it is refused, never dropped.
    const std::size_t used = static_cast<std::size_t>(tail - sql.c_str());
    if (used < sql.size()) {
        sqlite3_stmt* next = nullptr;
        const int tailRc = sqlite3_prepare_v2(db_, tail, static_cast<int>(sql.size() - used), &next, nullptr);
        sqlite3_finalize(next);
        if (tailRc != SQLITE_OK || next) {
            sqlite3_set_authorizer(db_, nullptr, nullptr);
            sqlite3_finalize(s);
            error = "ORA-00911: invalid character";
            return nullptr;
        }
    }
    sqlite3_set_authorizer(db_, nullptr, nullptr);
    return s;
}

void ConnectionContext::GiveBackStatement(const CachedTranslation& ct, sqlite3_stmt* stmt)
{
    if (!stmt) return;
    // A few idle statements per text and a bounded number in all: enough for the lookups run in loops.
    if (closing_ || ct.owner != this || ct.idle.size() >= 4 || idleCount_ >= 256) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    ct.idle.push_back(stmt);
    ++idleCount_;
}

ConnectionContext::~ConnectionContext()
{
    sqlite3_finalize(nextval_);
}

void ConnectionContext::ReleaseStatements()
{
    closing_ = true;
    sqlite3_finalize(nextval_);
    nextval_ = nullptr;
    for (auto& [_, ct] : cache_) ct->ReleaseIdle();
}

void ConnectionContext::ResolveParamKinds(const CachedTranslation& ct) const
{
    if (ct.resolved) return;
    std::vector<char> kinds(ct.tr.params.size(), CachedTranslation::Other);
    bool all = true;
    for (const ParamTarget& t : ct.tr.targets) {
        std::size_t idx = 0;
        while (idx < ct.tr.params.size() && ct.tr.params[idx] != t.param) ++idx;
        if (idx == ct.tr.params.size()) continue;
        bool found = false;
        for (const std::string& table : t.tables) {
            std::string schema, name = table;
            auto dot = table.find('.');
            if (dot != std::string::npos) { schema = table.substr(0, dot); name = table.substr(dot + 1); }
            const char* decl = nullptr;
            if (sqlite3_table_column_metadata(db_, schema.empty() ? nullptr : schema.c_str(), name.c_str(), t.column.c_str(),
                                              &decl, nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
                continue;
            found = true;
            const std::string d = UpperName(decl ? decl : "");
            if (IsDateType(d.c_str())) kinds[idx] = CachedTranslation::DateColumn;
            else if (d.find("INT") != std::string::npos || d.find("NUM") != std::string::npos || d.find("DEC") != std::string::npos ||
                     d.find("REAL") != std::string::npos || d.find("FLOA") != std::string::npos || d.find("DOUB") != std::string::npos)
                kinds[idx] = CachedTranslation::NumberColumn;
            break;
        }
        all = all && found;
    }
    ct.kinds = std::move(kinds);
    // A table that does not exist yet may be created later; look again then.
    ct.resolved = all;
}

std::string ConnectionContext::ResolveSequence(const std::string& name)
{
    auto it = sequenceNames_.find(name);
    if (it != sequenceNames_.end()) return it->second;
    std::string found;
    {
        OwnStatement exact(db_, "SELECT NAME FROM main.ORA_SEQUENCES WHERE NAME = ?1");
        if (!exact.s) NoSequence();
        sqlite3_bind_text(exact.s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(exact.s) == SQLITE_ROW) found = name;
    }
    if (found.empty() && name.find('.') == std::string::npos) {
        // An unqualified name is found in the schemas in their usual order, as the server's synonyms do.
        OwnStatement any(db_, "SELECT NAME FROM main.ORA_SEQUENCES WHERE length(NAME) > length(?1) "
                              "AND substr(NAME, length(NAME) - length(?1)) = '.' || ?1");
        if (!any.s) NoSequence();
        sqlite3_bind_text(any.s, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        std::vector<std::string> names;
        while (sqlite3_step(any.s) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(any.s, 0)));
        for (const auto& schema : SchemaNames()) {
            for (const auto& n : names)
                if (n == schema + "." + name) { found = n; break; }
            if (!found.empty()) break;
        }
        if (found.empty() && !names.empty()) found = names.front();
    }
    if (found.empty()) NoSequence();
    sequenceNames_[name] = found;
    return found;
}

long long ConnectionContext::NextVal(const std::string& name)
{
    const std::string stored = ResolveSequence(name);
    // One statement, so that two connections never hand out one value; it moves only while the next
    // value is a 64-bit integer (SQLite would turn the overflowing sum into a float, which reads back as
    // the same largest integer again and again). The new value is handed back by a function of the
    // update itself: RETURNING would build and drop a temporary table for every value, which cost more
    // than the insert the value is for.
    static const char* const kNext =
        "UPDATE main.ORA_SEQUENCES SET LAST_VALUE = ORA_SEQ_TAKEN(LAST_VALUE + INCREMENT_BY) WHERE NAME = ?1 AND "
        "CASE WHEN INCREMENT_BY > 0 THEN LAST_VALUE <= 9223372036854775807 - INCREMENT_BY "
        "ELSE LAST_VALUE >= (-9223372036854775807 - 1) - INCREMENT_BY END";
    if (!nextval_ && sqlite3_prepare_v2(db_, kNext, -1, &nextval_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(nextval_);
        nextval_ = nullptr;
        throw DatabaseError(sqlite3_errmsg(db_));
    }
    struct Ready {
        sqlite3_stmt* s;
        ~Ready() { sqlite3_reset(s); sqlite3_clear_bindings(s); }
    } up{nextval_};
    sqlite3_bind_text(up.s, 1, stored.data(), static_cast<int>(stored.size()), SQLITE_STATIC);
    hasTaken_ = false;
    const int rc = sqlite3_step(up.s);
    if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(db_));
    const bool moved = hasTaken_;
    hasTaken_ = false;
    if (!moved) {
        OwnStatement step(db_, "SELECT INCREMENT_BY FROM main.ORA_SEQUENCES WHERE NAME = ?1");
        if (!step.s) throw DatabaseError(sqlite3_errmsg(db_));
        sqlite3_bind_text(step.s, 1, stored.data(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(step.s) != SQLITE_ROW) {
            sequenceNames_.erase(name);
            NoSequence();
        }
        const bool ascending = sqlite3_column_int64(step.s, 0) > 0;
        throw DatabaseError("ORA-08004: sequence " + stored + ".NEXTVAL " + (ascending ? "exceeds MAXVALUE" : "goes below MINVALUE") +
                                " and cannot be instantiated",
                            8004);
    }
    currval_[stored] = taken_;
    return taken_;
}

long long ConnectionContext::CurrVal(const std::string& name)
{
    const std::string stored = ResolveSequence(name);
    auto it = currval_.find(stored);
    if (it == currval_.end())
        throw DatabaseError("ORA-08002: sequence " + name + ".CURRVAL is not yet defined in this session", 8002);
    return it->second;
}

void ConnectionContext::ForgetSequence(const std::string& name)
{
    for (auto it = sequenceNames_.begin(); it != sequenceNames_.end();)
        it = (it->second == name || it->first == name) ? sequenceNames_.erase(it) : std::next(it);
    currval_.erase(name);
}

void ConnectionContext::EnableRole(const std::string& role, const std::string& password)
{
    auto it = rolePasswords.find(role);
    if (it == rolePasswords.end() || it->second != password)
        throw DatabaseError("ORA-01979: missing or invalid password for role '" + role + "'", 1979);
    enabledRoles.insert(role);
}

} // namespace vornu::db
