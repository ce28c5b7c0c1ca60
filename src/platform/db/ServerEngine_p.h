#pragma once
// The PostgreSQL engine behind a Session: one libpq connection with what belongs to it rather than to one
// Session object (the statement log, the routines, the clock, the user, the translated texts and the
// server's prepared statements), shared by every session that wraps the same connection, as the SQLite
// engine's ConnectionContext is.
#include "platform/db/ConnectionContext_p.h"
#include "platform/db/Session.h"
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vornu::db {

// A result of libpq's, cleared on every path.
struct PgResult {
    pg_result* r = nullptr;
    PgResult() = default;
    explicit PgResult(pg_result* res) : r(res) {}
    ~PgResult();
    PgResult(PgResult&& o) noexcept : r(o.r) { o.r = nullptr; }
    PgResult& operator=(PgResult&& o) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
};

// One prepared statement on the server: its name, the parameter types asked for (0: let the server
// decide) and what the server made of them, and the result's columns.
struct ServerPlan {
    std::string name;
    std::vector<unsigned> asked;
    std::vector<unsigned> paramTypes;
    std::vector<std::string> columnNames;   // as Oracle names them
    std::vector<unsigned> columnTypes;
    std::vector<int> columnMods;
    std::vector<char> fromTable;            // a stored column, not an expression
};

// A translated text with the server's plans of it.
struct ServerText {
    std::shared_ptr<const CachedTranslation> ct;
    std::deque<ServerPlan> plans;   // statements keep pointers to their plans: never moved
    // Per parameter, the type a null takes where the server cannot type the parameter alone (0: none
    // learned): a null in a row of a UNION ALL that every row leaves null would be text there.
    std::vector<unsigned> nullTypes;
};

class ServerEngine : public ConnectionContext::Engine {
public:
    static std::shared_ptr<ServerEngine> For(pg_conn* conn);
    static void Forget(pg_conn* conn);
    // The engine of a connection some session of this process holds open, or nullptr: nothing is made.
    static std::shared_ptr<ServerEngine> Existing(pg_conn* conn);

    explicit ServerEngine(pg_conn* conn);
    ~ServerEngine() override;

    pg_conn* Conn() const { return conn_; }
    ConnectionContext& Ctx() { return *ctx_; }
    const std::shared_ptr<ConnectionContext>& CtxPtr() const { return ctx_; }

    // Sets the connection up: settings, the helpers of vornu_ora (installed when missing or older) and
    // the schemas.
    void Configure();

    std::shared_ptr<ServerText> Translate(const std::string& oracleSql);
    // A plan of the text for parameters of these types (0: the server decides); prepared when new.
    const ServerPlan& PlanFor(ServerText& text, const std::vector<unsigned>& asked);
    // The plan when it is prepared already; nullptr otherwise.
    static const ServerPlan* PreparedPlan(const ServerText& text, const std::vector<unsigned>& asked);

    // Runs a statement of the connection's own (no parameters, no log); raises in Oracle's form.
    PgResult Run(const char* sql);
    PgResult Run(const char* sql, const std::vector<std::string>& params);
    // The type of that name ("numeric", "timestamp without time zone"), or 0 when the server has none.
    unsigned TypeNamed(const std::string& name);
    // Sends the test clock's value (or none) to the server when it changed since last sent.
    void SyncClock();
    void SetUser(const std::string& user);
    const std::string& User();
    void SetNumeric(char decimal, char group);
    void SetLockTimeout(int milliseconds);
    void Commit();
    DateTime Now();
    // A statement changed the schema: texts are translated again (a function made is a routine).
    void SchemaChanged();

    // The server's own sequences (names as written, "SCHEMA.SQ_NAME").
    void CreateSequence(const std::string& name, long long startWith, long long incrementBy);
    void DropSequence(const std::string& name);
    std::optional<long long> SequenceLastValue(const std::string& name);
    std::vector<long long> SequenceValues(const std::string& name, long long count);

    // The error of a failed result in Oracle's form, redacted; raised.
    [[noreturn]] void Fail(const pg_result* res, const std::string& context = {}, const std::string* sent = nullptr);

    // ConnectionContext::Engine
    void Exec(const char* sql) override;
    bool InTransaction() const override;
    bool HasRoutine(const std::string& dottedName) override;
    // As HasRoutine; a package routine's name (three parts) not known yet is looked for once more in
    // the server's catalog, which scripts may have changed since.
    bool FindRoutine(const std::string& dottedName);

    void Release();

    // Statements sent without waiting for their answers (libpq's pipeline): the inserts a dataset applies
    // in a transaction. The group runs inside one savepoint; Flush waits for every answer. When one fails,
    // the group is undone and the statements before the failing one are sent again, so that, as when
    // each runs alone, the failing statement undoes only itself (those after it never ran); its error is
    // raised. Every other use of the connection flushes first.
    struct Deferred {
        // Its log entry, written when its answer came: what never ran is not logged.
        bool logged = false;
        std::shared_ptr<const std::string> text;
        std::shared_ptr<const std::vector<std::string>> names;
        std::vector<LogValue> logValues;
        std::string plan;
        std::vector<std::string> values;
        std::vector<char> nulls;
        std::vector<int> formats;
    };
    void SendDeferred(Deferred entry);
    void Flush();
    bool Piping() const { return piping_; }

private:
    void LoadRoutines();
    bool Send(const Deferred& d);
    // Sends the group's statements [0, count) with the savepoint around them; the index of the first
    // that failed (count when none) and its result.
    std::size_t RunGroup(std::size_t count, PgResult& failure);

    pg_conn* conn_;
    std::shared_ptr<ConnectionContext> ctx_;
    std::unordered_map<std::string, std::shared_ptr<ServerText>> cache_;
    std::unordered_set<std::string> routines_;   // SCHEMA.PKG.FN and SCHEMA.FN, capitals
    std::unordered_set<std::string> notRoutines_;   // three-part names looked for again and not found
    std::uint64_t planSerial_ = 0;
    std::string sentClock_;      // the clock value the server has ("" when none)
    bool userKnown_ = false;
    bool outerSavepoint_ = false;   // a block's savepoint opened the transaction
    bool piping_ = false;
    std::vector<Deferred> deferred_;
    std::size_t deferredValues_ = 0;   // the values deferred_ holds
};

// Sends a statement of a dataset's applied inserts without waiting, when the session is on the server
// inside a transaction and the statement's plan is ready; false when it must run as usual.
bool SendWithoutWaiting(Statement& statement);
// Waits for what SendWithoutWaiting sent on the session's connection; raises the first failure.
void FinishSent(Session& session);

// The server engine of a session; nullptr on SQLite.
ServerEngine* EngineOf(Session& session);

// What Session::Prepare hands out on the server.
std::unique_ptr<Statement> PrepareOnServer(Session& session, const std::shared_ptr<ServerEngine>& engine, const std::string& oracleSql);

// The statement of a plain text on the server.
std::unique_ptr<Statement> MakeServerStatement(Session& session, std::shared_ptr<ServerEngine> conn,
                                               std::shared_ptr<ServerText> text, const std::string& oracleText);

// The helpers of vornu_ora: the script and its version.
extern const char* const kServerHelpersScript;
constexpr int kServerHelpersVersion = 6;

} // namespace vornu::db
