#pragma once
// What belongs to one SQLite connection rather than to one Session object: the host and the library
// wrap the same handle in sessions of their own, and both must see the same server routines, clock,
// sequences, statement log and translated texts. The context lives as long as the connection (or the last
// session that holds it), and the connection's functions reach it through their user data.
#include "platform/core/DateTime.h"
#include "platform/db/ColumnCatalog_p.h"
#include "platform/db/DialectBridge_p.h"
#include "platform/db/OracleFunctions_p.h"
#include "platform/db/ServerRoutines.h"
#include "platform/db/StatementLog.h"
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace vornu::db {

// The longest statement text a connection takes, in bytes (SQLITE_LIMIT_SQL_LENGTH).
constexpr int kMaxStatementBytes = 1000000;

class Session;

class ConnectionContext;

// A translated statement, with the kinds of the columns its parameters meet (found on first use) and
// the prepared SQLite statements of it that are idle: a text run again takes one instead of preparing.
struct CachedTranslation {
    enum ParamKind : char { Other = 0, NumberColumn = 1, DateColumn = 2 };
    Translation tr;
    mutable bool resolved = false;
    mutable std::vector<char> kinds;   // per tr.params
    mutable std::vector<sqlite3_stmt*> idle;
    mutable bool indexChecked = false;
    // The context whose cache holds it; null for a translation the cache does not hold or has let go of,
    // whose statements are finalized when given back, never kept idle.
    mutable ConnectionContext* owner = nullptr;

    CachedTranslation() = default;
    CachedTranslation(const CachedTranslation&) = delete;
    CachedTranslation& operator=(const CachedTranslation&) = delete;
    ~CachedTranslation();
    void ReleaseIdle() const;
};

class ConnectionContext : public FunctionHost {
public:
    // The context of a connection, made (and the connection's functions registered) on first use.
    static std::shared_ptr<ConnectionContext> For(sqlite3* db);
    // The connection is about to close: a later connection at the same address gets a new context.
    static void Forget(sqlite3* db);
    // The context of a connection some session of this process holds open, or nullptr: nothing is made.
    static std::shared_ptr<ConnectionContext> Existing(sqlite3* db);

    // The log keeps the last 10,000 entries unless told otherwise: the host runs all day.
    explicit ConnectionContext(sqlite3* db) : db_(db), catalog_(db) { log.SetLimit(10000); }
    ~ConnectionContext() override;
    sqlite3* Db() const { return db_; }

    StatementLog log;
    ServerRoutines routines;
    std::function<DateTime()> clock;
    std::string user = "VORNU";
    std::map<std::string, std::string> rolePasswords;   // role in capitals -> password
    std::set<std::string> enabledRoles;
    // SET ROLE ... IDENTIFIED BY: enables the role when the password is the one set for it, else ORA-01979
    // (the password itself is never part of the message).
    void EnableRole(const std::string& role, const std::string& password);
    oracle::Nls nls;
    // The longest wait for another connection's lock, in milliseconds, as set on the connection (both
    // engines open with 5 s).
    int lockWait = 5000;

    // The connection's own transaction statements and its routines, where the connection is not SQLite's
    // (blocks run their steps through them); nullptr on SQLite.
    struct Engine {
        virtual ~Engine() = default;
        virtual void Exec(const char* sql) = 0;
        virtual bool InTransaction() const = 0;
        virtual bool HasRoutine(const std::string& dottedName) = 0;
    };
    Engine* engine = nullptr;

    // The session whose statement is running (server routines run their statements on it).
    Session* active = nullptr;
    // Above zero while a block or a server routine runs statements: those are not the library's own
    // and stay out of the statement log.
    int quiet = 0;

    std::shared_ptr<const CachedTranslation> Translate(const std::string& oracleSql);
    // Texts are typed and translated again.
    void SchemaChanged()
    {
        catalog_.Clear();
        cache_.clear();
    }
    // A prepared statement of the translation: an idle one when there is, else a new one (nullptr and
    // the error when it does not prepare, holds nothing to run, or holds a second statement). Given back
    // reset, it waits for the next use.
    sqlite3_stmt* TakeStatement(const CachedTranslation& ct, std::string& error);
    void GiveBackStatement(const CachedTranslation& ct, sqlite3_stmt* stmt);
    // Finalizes every idle statement; the connection is about to close.
    void ReleaseStatements();
    void ResolveParamKinds(const CachedTranslation& ct) const;

    // Sequences.
    long long NextVal(const std::string& name);
    long long CurrVal(const std::string& name);
    void ForgetSequence(const std::string& name);

    // FunctionHost
    const oracle::Nls& NlsSettings() const override { return nls; }
    double ServerDayNumber() const override;

    // Text with every secret of the log masked; what error messages pass through.
    std::string Redact(const std::string& text) const { return log.Redact(text); }

private:
    std::string ResolveSequence(const std::string& name);

    sqlite3* db_;
    int idleCount_ = 0;
    bool closing_ = false;   // the owner closed the connection: statements given back are finalized
    friend struct CachedTranslation;
    std::unordered_map<std::string, std::shared_ptr<const CachedTranslation>> cache_;
    ColumnCatalog catalog_;
    std::uint64_t cacheGeneration_ = 0;
    std::unordered_map<std::string, std::string> sequenceNames_;   // as written -> stored name
    std::unordered_map<std::string, long long> currval_;
    // NEXTVAL's update, prepared once: the item import takes one value per stored box, the closing of a
    // reception two per received box. The value it writes reaches `taken_` through ORA_SEQ_TAKEN.
    sqlite3_stmt* nextval_ = nullptr;
    bool hasTaken_ = false;
    long long taken_ = 0;
    friend void TakeSequenceValue(sqlite3_context*, int, sqlite3_value**);
};

// Runs statements as the connection's own work: not in the statement log.
class QuietScope {
public:
    explicit QuietScope(ConnectionContext& c) : c_(c) { ++c_.quiet; }
    ~QuietScope() { --c_.quiet; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;
private:
    ConnectionContext& c_;
};

} // namespace vornu::db
