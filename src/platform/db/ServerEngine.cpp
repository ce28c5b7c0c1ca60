#include "platform/db/ServerEngine_p.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/ServerRewrites_p.h"
#include <libpq-fe.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <mutex>

namespace vornu::db {

PgResult::~PgResult() { if (r) PQclear(r); }
PgResult& PgResult::operator=(PgResult&& o) noexcept
{
    if (this != &o) {
        if (r) PQclear(r);
        r = o.r;
        o.r = nullptr;
    }
    return *this;
}

namespace {

std::mutex registryMutex;
std::map<pg_conn*, std::weak_ptr<ServerEngine>>& Registry()
{
    static std::map<pg_conn*, std::weak_ptr<ServerEngine>> r;
    return r;
}

bool Succeeded(const pg_result* r)
{
    const ExecStatusType s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK || s == PGRES_SINGLE_TUPLE || s == PGRES_EMPTY_QUERY;
}

std::string Field(const pg_result* r, int code)
{
    const char* f = r ? PQresultErrorField(r, code) : nullptr;
    return f ? f : "";
}

// The name at the server's error position in the text it was sent (the position counts characters from
// 1), when it is `name` spelt in another case; else empty.
std::string SpeltAsSent(const pg_result* r, const std::string& sent, const std::string& name)
{
    const long position = std::atol(Field(r, PG_DIAG_STATEMENT_POSITION).c_str());
    if (position <= 0 || name.empty()) return {};
    std::size_t at = 0;
    for (long chars = 1; chars < position && at < sent.size(); ++chars) {
        ++at;
        while (at < sent.size() && (static_cast<unsigned char>(sent[at]) & 0xC0) == 0x80) ++at;
    }
    if (at >= sent.size()) return {};
    const std::string spelt = sent.substr(at, name.size());
    return UpperName(spelt) == UpperName(name) ? spelt : std::string();
}

// The server's message in Oracle's words for the errors the library looks for; the server's own text is
// kept in parentheses. Returns the Oracle code (0 when none). `sent` is the text the server refused, when
// known.
std::pair<std::string, int> OracleForm(const pg_result* r, pg_conn* conn, const std::string* sent = nullptr)
{
    const std::string state = Field(r, PG_DIAG_SQLSTATE);
    std::string primary = Field(r, PG_DIAG_MESSAGE_PRIMARY);
    if (primary.empty()) {
        primary = r ? PQresultErrorMessage(r) : "";
        if (primary.empty() && conn) primary = PQerrorMessage(conn);
        while (!primary.empty() && (primary.back() == '\n' || primary.back() == ' ')) primary.pop_back();
    }
    if (primary.rfind("ORA-", 0) == 0 && primary.size() > 4) return {primary, std::atoi(primary.c_str() + 4)};
    if (conn && PQstatus(conn) == CONNECTION_BAD)
        return {"ORA-03113: end-of-file on communication channel (the connection to the database server was lost: " + primary + ")",
                3113};
    const std::string constraint = Field(r, PG_DIAG_CONSTRAINT_NAME);
    const std::string schema = Field(r, PG_DIAG_SCHEMA_NAME);
    const std::string named = UpperName(schema.empty() ? constraint : schema + "." + constraint);
    struct Known { const char* state; const char* text; int code; };
    static const Known known[] = {
        {"22012", "ORA-01476: divisor is equal to zero", 1476},
        {"22P02", "ORA-01722: invalid number", 1722},
        {"22007", "ORA-01861: literal does not match format string", 1861},
        {"22008", "ORA-01861: literal does not match format string", 1861},
        {"22001", "ORA-12899: value too large for column", 12899},
        {"22003", "ORA-01426: numeric overflow", 1426},
        {"42P01", "ORA-00942: table or view does not exist", 942},
        {"42804", "ORA-00932: inconsistent datatypes", 932},
        {"42P07", "ORA-00955: name is already used by an existing object", 955},
        {"42883", "ORA-00904: invalid identifier", 904},
        {"42601", "ORA-00900: invalid SQL statement", 900},
        {"55P03", "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired", 54},
        {"57014", "ORA-01013: user requested cancel of current operation (the statement ran past the time allowed)", 1013},
        {"40P01", "ORA-00060: deadlock detected while waiting for resource", 60},
        {"28P01", "ORA-01017: invalid username/password; logon denied", 1017},
    };
    if (state == "23505") return {"ORA-00001: unique constraint (" + named + ") violated (" + primary + ")", 1};
    if (state == "23502") return {"ORA-01400: cannot insert NULL (" + primary + ")", 1400};
    if (state == "23503") {
        if (primary.find("still referenced") != std::string::npos || primary.rfind("update or delete", 0) == 0)
            return {"ORA-02292: integrity constraint (" + named + ") violated - child record found (" + primary + ")", 2292};
        return {"ORA-02291: integrity constraint (" + named + ") violated - parent key not found (" + primary + ")", 2291};
    }
    // The first quoted name of the server's text: Oracle names it as the statement wrote it, in capitals
    // for an unquoted name, where the server folded it to lower case.
    const auto open = primary.find('"'), close = open == std::string::npos ? open : primary.find('"', open + 1);
    const std::string name = close == std::string::npos ? std::string() : primary.substr(open + 1, close - open - 1);
    const bool folded = name.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    const std::string oracleName = folded ? UpperName(name) : name;
    if (state == "42703") return {"ORA-00904: \"" + oracleName + "\": invalid identifier (" + primary + ")", 904};
    if (state == "42P01" && !name.empty()) {
        // A missing table is named as the statement spelt it, as the embedded engine names it.
        const std::string spelt = sent ? SpeltAsSent(r, *sent, name) : std::string();
        return {"ORA-00942: table or view does not exist (" + primary.substr(0, open + 1) + (spelt.empty() ? oracleName : spelt) +
                    primary.substr(close) + ")",
                942};
    }
    if (state == "55000" && primary.find("currval") != std::string::npos)
        return {"ORA-08002: sequence CURRVAL is not yet defined in this session (" + primary + ")", 8002};
    if (state == "2200H") return {"ORA-08004: sequence NEXTVAL exceeds MAXVALUE and cannot be instantiated (" + primary + ")", 8004};
    for (const Known& k : known)
        if (state == k.state) return {std::string(k.text) + " (" + primary + ")", k.code};
    return {primary, 0};
}

} // namespace

std::shared_ptr<ServerEngine> ServerEngine::For(pg_conn* conn)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    auto& reg = Registry();
    auto it = reg.find(conn);
    if (it != reg.end())
        if (auto existing = it->second.lock()) return existing;
    auto sc = std::make_shared<ServerEngine>(conn);
    reg[conn] = sc;
    return sc;
}

std::shared_ptr<ServerEngine> ServerEngine::Existing(pg_conn* conn)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    auto& reg = Registry();
    auto it = reg.find(conn);
    return it == reg.end() ? nullptr : it->second.lock();
}

void ServerEngine::Forget(pg_conn* conn)
{
    std::lock_guard<std::mutex> lock(registryMutex);
    Registry().erase(conn);
}

ServerEngine::ServerEngine(pg_conn* conn) : conn_(conn), ctx_(std::make_shared<ConnectionContext>(nullptr))
{
    ctx_->engine = this;
}

ServerEngine::~ServerEngine() { ctx_->engine = nullptr; }

void ServerEngine::Release()
{
    // The server drops a connection's prepared statements with it; nothing to send.
    cache_.clear();
}

PgResult ServerEngine::Run(const char* sql)
{
    if (piping_) Flush();
    PgResult r(PQexec(conn_, sql));
    if (!r.r || !Succeeded(r.r)) Fail(r.r);
    return r;
}

PgResult ServerEngine::Run(const char* sql, const std::vector<std::string>& params)
{
    if (piping_) Flush();
    std::vector<const char*> values;
    for (const auto& p : params) values.push_back(p.c_str());
    PgResult r(PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
    if (!r.r || !Succeeded(r.r)) Fail(r.r);
    return r;
}

unsigned ServerEngine::TypeNamed(const std::string& name)
{
    PgResult r = Run("SELECT to_regtype($1)::oid", {name});
    return PQntuples(r.r) == 1 && !PQgetisnull(r.r, 0, 0) ? static_cast<unsigned>(std::strtoul(PQgetvalue(r.r, 0, 0), nullptr, 10)) : 0;
}

void ServerEngine::Fail(const pg_result* res, const std::string& context, const std::string* sent)
{
    auto [message, code] = OracleForm(res, conn_, sent);
    if (!context.empty()) message += " " + context;
    throw DatabaseError(ctx_->Redact(message), code);
}

void ServerEngine::Configure()
{
    // Dates travel as ISO text and read day first as the firm's clerks write them; names not qualified
    // are looked for in the schemas in their usual order, as the server's synonyms find them; the
    // server's own number models follow no locale (D and G are the session's, see vornu_ora.to_char).
    std::string path;
    for (const auto& s : SchemaNames()) {
        std::string lower = s;
        for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        // A date minus a date as Oracle's number of days hides the server's interval, so it comes before
        // the server's catalog; after the first schema, which stays the one unqualified names are made in.
        path += lower + (path.empty() ? ", vornu_ora_first, pg_catalog, " : ", ");
    }
    // The helpers' operators (a date plus or minus days) are found last, after the server's own.
    path += "public, vornu_ora";
    // No JIT: the library's statements are short, and a selection whose estimate passed the server's
    // threshold (the closing's boxes of a reception) spent more compiling than running, every time.
    const std::string settings = "SET client_encoding = 'UTF8'; SET DateStyle = 'ISO, DMY'; SET lc_numeric = 'C'; "
                                 "SET lock_timeout = 5000; SET client_min_messages = warning; SET jit = off; "
                                 "SET search_path = " + path + ";";
    Run(settings.c_str());
    // The helpers and the schemas, when missing or older: one installer at a time.
    const auto current = [this] {
        PgResult there = Run("SELECT to_regclass('vornu_ora.helpers_version') IS NOT NULL");
        if (PQgetvalue(there.r, 0, 0)[0] != 't') return 0;
        PgResult v = Run("SELECT coalesce(max(version), 0) FROM vornu_ora.helpers_version");
        return std::atoi(PQgetvalue(v.r, 0, 0));
    };
    if (current() >= kServerHelpersVersion) { LoadRoutines(); return; }
    const bool own = !InTransaction();
    if (own) Run("BEGIN");
    try {
        Run("SELECT pg_advisory_xact_lock(7305841200)");
        if (current() < kServerHelpersVersion) {
            Run(kServerHelpersScript);
            for (const auto& s : SchemaNames()) Run(("CREATE SCHEMA IF NOT EXISTS " + s).c_str());
            Run(("DELETE FROM vornu_ora.helpers_version; INSERT INTO vornu_ora.helpers_version VALUES (" +
                 std::to_string(kServerHelpersVersion) + ")").c_str());
        }
        if (own) Run("COMMIT");
    } catch (...) {
        if (own) PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
    LoadRoutines();
}

void ServerEngine::LoadRoutines()
{
    routines_.clear();
    notRoutines_.clear();
    std::string list;
    for (const auto& s : SchemaNames()) list += (list.empty() ? "'" : ", '") + s + "'";
    PgResult r = Run(("SELECT upper(n.nspname), upper(p.proname) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                      "WHERE upper(n.nspname) IN (" + list + ")").c_str());
    for (int i = 0; i < PQntuples(r.r); ++i) {
        std::string name = PQgetvalue(r.r, i, 1);
        const auto sep = name.find("__");
        if (sep != std::string::npos) name.replace(sep, 2, ".");
        routines_.insert(std::string(PQgetvalue(r.r, i, 0)) + "." + name);
    }
}

bool ServerEngine::HasRoutine(const std::string& dottedName) { return FindRoutine(dottedName); }

bool ServerEngine::FindRoutine(const std::string& dottedName)
{
    const std::string name = UpperName(dottedName);
    if (routines_.count(name)) return true;
    if (std::count(name.begin(), name.end(), '.') != 2 || notRoutines_.count(name)) return false;
    LoadRoutines();
    if (routines_.count(name)) return true;
    notRoutines_.insert(name);
    return false;
}

std::shared_ptr<ServerText> ServerEngine::Translate(const std::string& oracleSql)
{
    auto it = cache_.find(oracleSql);
    if (it != cache_.end()) return it->second;
    BridgeContext bc;
    bc.target = BridgeTarget::Server;
    bc.isRoutine = [this](const std::string& n) { return FindRoutine(n); };
    bc.maxLength = static_cast<std::size_t>(kMaxStatementBytes);
    auto ct = std::make_shared<CachedTranslation>();
    ct->tr = db::Translate(oracleSql, bc);
    auto text = std::make_shared<ServerText>();
    text->ct = ct;
    if (ct->tr.changesSchema) {
        // A function made or dropped is a routine the bridge must know; the server's plans of other
        // texts are its own business (it plans them again when a table changes).
        return text;
    }
    if (cache_.size() >= 4096) cache_.clear();
    cache_.emplace(oracleSql, text);
    return text;
}

const ServerPlan* ServerEngine::PreparedPlan(const ServerText& text, const std::vector<unsigned>& asked)
{
    for (const ServerPlan& p : text.plans)
        if (p.asked == asked) return &p;
    return nullptr;
}

const ServerPlan& ServerEngine::PlanFor(ServerText& text, const std::vector<unsigned>& asked)
{
    for (const ServerPlan& p : text.plans)
        if (p.asked == asked) return p;
    if (piping_) Flush();
    ServerPlan plan;
    plan.name = "vornu_" + std::to_string(++planSerial_);
    plan.asked = asked;
    const std::string& sql = text.ct->tr.sql;
    std::vector<Oid> types(asked.begin(), asked.end());
    // A statement the server cannot plan fails on its own, as on Oracle: inside a transaction its
    // preparation runs in a savepoint, so the transaction goes on.
    const bool guarded = InTransaction();
    if (guarded) Run("SAVEPOINT vornu_plan");
    PgResult prepared(PQprepare(conn_, plan.name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.empty() ? nullptr : types.data()));
    if (!prepared.r || !Succeeded(prepared.r)) {
        if (guarded && PQstatus(conn_) == CONNECTION_OK)
            PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT vornu_plan; RELEASE SAVEPOINT vornu_plan"));
        Fail(prepared.r, {}, &sql);
    }
    if (guarded) Run("RELEASE SAVEPOINT vornu_plan");
    PgResult described(PQdescribePrepared(conn_, plan.name.c_str()));
    if (!described.r || !Succeeded(described.r)) Fail(described.r);
    for (int i = 0; i < PQnparams(described.r); ++i) plan.paramTypes.push_back(PQparamtype(described.r, i));
    for (int i = 0; i < PQnfields(described.r); ++i) {
        std::string name = PQfname(described.r, i);
        // Oracle names an unquoted column in capitals; the server folded it to lower case.
        bool upper = false;
        for (char ch : name) upper = upper || (ch >= 'A' && ch <= 'Z');
        // The server's ctid is what the library selected as ROWID (the bridge wrote one for the other).
        if (name == "ctid") name = "ROWID";
        plan.columnNames.push_back(upper ? name : UpperName(name));
        plan.columnTypes.push_back(PQftype(described.r, i));
        plan.columnMods.push_back(PQfmod(described.r, i));
        plan.fromTable.push_back(PQftable(described.r, i) != InvalidOid ? 1 : 0);
    }
    text.plans.push_back(std::move(plan));
    return text.plans.back();
}

void ServerEngine::Exec(const char* sql)
{
    const std::string s = sql;
    if (piping_) {
        // A rollback undoes what was sent anyway: its answers do not stop it.
        if (s == "ROLLBACK") {
            try { Flush(); } catch (const DatabaseError&) {}
        } else {
            Flush();
        }
    }
    // A block's savepoint outside a transaction opens one, as SQLite's does; its release ends it.
    if (s.rfind("SAVEPOINT", 0) == 0 && !InTransaction()) {
        Run("BEGIN");
        outerSavepoint_ = true;
    }
    if (s == "COMMIT" || s == "ROLLBACK") outerSavepoint_ = false;
    Run(sql);
    if (s.rfind("RELEASE", 0) == 0 && outerSavepoint_) {
        outerSavepoint_ = false;
        Run("COMMIT");
    }
}

bool ServerEngine::InTransaction() const
{
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void ServerEngine::SyncClock()
{
    std::string value;
    if (ctx_->clock) {
        const DateTime now(ctx_->ServerDayNumber());
        int y, m, d, h, mi, s, ms;
        now.DecodeDate(y, m, d);
        now.DecodeTime(h, mi, s, ms);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, s);
        value = buf;
    }
    if (value == sentClock_) return;
    Run("SELECT set_config('vornu.sysdate', $1, false)", {value});
    sentClock_ = value;
}

void ServerEngine::SetUser(const std::string& user)
{
    Run("SELECT set_config('vornu.user', $1, false)", {user});
    ctx_->user = user;
    userKnown_ = true;
}

const std::string& ServerEngine::User()
{
    if (!userKnown_) {
        PgResult r = Run("SELECT vornu_ora.ora_user()");
        ctx_->user = PQgetvalue(r.r, 0, 0);
        userKnown_ = true;
    }
    return ctx_->user;
}

void ServerEngine::SetNumeric(char decimal, char group)
{
    ctx_->nls.decimal = decimal;
    ctx_->nls.group = group;
    Run("SELECT set_config('vornu.nls_decimal', $1, false), set_config('vornu.nls_group', $2, false)",
        {std::string(1, decimal), std::string(1, group)});
}

void ServerEngine::SetLockTimeout(int milliseconds)
{
    Run(("SET lock_timeout = " + std::to_string(std::max(0, milliseconds))).c_str());
}

bool ServerEngine::Send(const Deferred& d)
{
    // A statement of many rows (the import's blocks of items) has hundreds of parameters: their pointers go on
    // the heap then, the usual few stay on the stack.
    const int n = static_cast<int>(d.values.size());
    const char* fewValues[64];
    int fewLengths[64];
    std::vector<const char*> manyValues;
    std::vector<int> manyLengths;
    const char** values = fewValues;
    int* lengths = fewLengths;
    if (n > 64) {
        manyValues.resize(static_cast<std::size_t>(n));
        manyLengths.resize(static_cast<std::size_t>(n));
        values = manyValues.data();
        lengths = manyLengths.data();
    }
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        values[i] = d.nulls[at] ? nullptr : d.values[at].c_str();
        lengths[i] = static_cast<int>(d.values[at].size());
    }
    return PQsendQueryPrepared(conn_, d.plan.c_str(), n, values, lengths, d.formats.data(), 0) == 1;
}

void ServerEngine::SendDeferred(Deferred entry)
{
    // A long group waits for its answers now and then, so neither side holds them all; the values count too,
    // since the group keeps them until its answers came (a statement of many rows holds thousands).
    if (piping_ && (deferred_.size() >= 4096 || deferredValues_ >= 65536)) Flush();
    if (!piping_) {
        if (PQenterPipelineMode(conn_) != 1) throw DatabaseError(ctx_->Redact(PQerrorMessage(conn_)));
        piping_ = true;
        PQsendQueryParams(conn_, "SAVEPOINT vornu_group", 0, nullptr, nullptr, nullptr, nullptr, 0);
    }
    deferredValues_ += entry.values.size();
    deferred_.push_back(std::move(entry));
    if (!Send(deferred_.back())) Flush();   // the connection went: Flush says so
}

std::size_t ServerEngine::RunGroup(std::size_t count, PgResult& failure)
{
    // The pipeline holds: SAVEPOINT, the statements, RELEASE (skipped by the server after a failure).
    PQsendQueryParams(conn_, "RELEASE SAVEPOINT vornu_group", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(conn_);
    std::size_t failedAt = count;
    const std::size_t queries = count + 2;
    std::size_t query = 0;
    while (query < queries) {
        pg_result* raw = PQgetResult(conn_);
        if (!raw) {
            if (PQstatus(conn_) != CONNECTION_OK) break;
            ++query;
            continue;
        }
        PgResult r(raw);
        const ExecStatusType status = PQresultStatus(r.r);
        if (status == PGRES_FATAL_ERROR && !failure.r) {
            failure = std::move(r);
            failedAt = query >= 1 && query <= count ? query - 1 : 0;
        }
    }
    for (pg_result* raw = PQgetResult(conn_); raw; raw = PQgetResult(conn_)) {
        const bool sync = PQresultStatus(raw) == PGRES_PIPELINE_SYNC;
        PQclear(raw);
        if (sync) break;
    }
    return failedAt;
}

void ServerEngine::Flush()
{
    if (!piping_) return;
    deferredValues_ = 0;
    PgResult failure;
    std::size_t failedAt = RunGroup(deferred_.size(), failure);
    if (failure.r && PQstatus(conn_) == CONNECTION_OK) {
        // Undo the group, then send again what came before the failing statement.
        PQsendQueryParams(conn_, "ROLLBACK TO SAVEPOINT vornu_group", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryParams(conn_, "SAVEPOINT vornu_group", 0, nullptr, nullptr, nullptr, nullptr, 0);
        for (std::size_t i = 0; i < failedAt; ++i) Send(deferred_[i]);
        PgResult again;
        // RunGroup counts the rollback as the savepoint's answer and the new savepoint as a statement.
        std::vector<Deferred> kept = std::move(deferred_);
        deferred_.clear();
        deferred_.push_back(Deferred());
        for (std::size_t i = 0; i < failedAt; ++i) deferred_.push_back(kept[i]);
        const std::size_t second = RunGroup(failedAt + 1, again);
        if (again.r) {
            // What ran before cannot run now: the group is undone whole, and that is what is raised.
            PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT vornu_group; RELEASE SAVEPOINT vornu_group"));
            failure = std::move(again);
            failedAt = second > 0 ? second - 1 : 0;
        }
        deferred_ = std::move(kept);
    }
    PQexitPipelineMode(conn_);
    piping_ = false;
    const std::vector<Deferred> sent = std::move(deferred_);
    deferred_.clear();
    const bool lost = PQstatus(conn_) != CONNECTION_OK;
    std::string message;
    int code = 0;
    if (failure.r || lost) {
        auto form = OracleForm(failure.r, conn_);
        message = ctx_->Redact(form.first);
        code = form.second;
    }
    // The log gets what ran, in order: each statement up to the failing one, which carries the error.
    const std::size_t ran = failure.r || lost ? std::min(failedAt + 1, sent.size()) : sent.size();
    for (std::size_t i = 0; i < ran; ++i) {
        if (!sent[i].logged) continue;
        const std::uint64_t serial = ctx_->log.AddStatement(sent[i].text, sent[i].names, sent[i].logValues);
        if (auto* e = ctx_->log.Find(serial)) {
            if (i == failedAt && !message.empty()) e->error = message;
            else e->rowsAffected = 1;
        }
    }
    if (message.empty()) return;
    throw DatabaseError(message, code);
}

} // namespace vornu::db
