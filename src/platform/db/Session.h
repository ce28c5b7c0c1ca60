#pragma once
// One connection that speaks the library's Oracle SQL, to the embedded SQLite data folder or to the shared
// PostgreSQL server: every statement passes through the dialect bridge (whose output differs per engine),
// every statement sent is written to the statement log, and the server routines are callable from
// expressions and from BEGIN ... END; blocks (registered C++ functions on SQLite, the server's own
// functions on PostgreSQL).
//
// This header is the contract between the session (below) and the dataset layer above it.
#include "platform/core/Api.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct pg_conn;   // libpq's PGconn

namespace vornu::db {

class StatementLog;
class ServerRoutines;
class Statement;

// A value bound to a parameter or read from a column: a Variant, or a large object's bytes.
struct VORNU_API Value {
    Variant v;                 // Null when the database value is null
    bool isBlob = false;
    std::string blob;          // the bytes when isBlob

    Value() : v(Variant::Null()) {}
    Value(Variant var) : v(std::move(var)) {}
    static Value Blob(std::string bytes) { Value r; r.isBlob = true; r.blob = std::move(bytes); r.v = Variant(); return r; }
};

// A column of the current row as the database holds it, without a Value made for it: what a reader that
// copies every value elsewhere uses. Texts and bytes stay valid until the statement moves or is reset.
struct VORNU_API ColumnRef {
    enum class Kind : unsigned char { Null, Integer, Float, Date, Text, Blob };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;      // Integer
    double number = 0;             // Float, and Date (its day number)
    const char* bytes = nullptr;   // Text (never empty: an empty text is Null), Blob
    std::size_t size = 0;
};

// The schemas every data folder holds, each an attached database.
VORNU_API const std::vector<std::string>& SchemaNames();

class VORNU_API Session {
public:
    // A data folder: main.db plus one file per schema (created when missing).
    static std::unique_ptr<Session> OpenFolder(const std::filesystem::path& folder);
    // The same layout in memory, for tests.
    static std::unique_ptr<Session> OpenMemory();
    // Wraps a connection somebody else opened (the host's); never closes it.
    static std::unique_ptr<Session> Borrow(sqlite3* handle);

    // The shared server: a libpq connection string ("postgresql://..." or "host=... dbname=..."; a password
    // comes best from libpq's password file, service file or environment). Refused logins and unreachable
    // servers raise DatabaseError with the server's reason and never the password.
    static std::unique_ptr<Session> OpenServer(const std::string& conninfo);
    // Wraps a server connection somebody else opened (the host's); never closes it.
    static std::unique_ptr<Session> BorrowServer(pg_conn* connection);
    // Wraps the connection behind NativeHandle() of a session this process holds open (the host's), on
    // whichever engine it is: the library is shared by the host and the add-on, so one registry of open
    // connections serves both. Never closes it. Raises DatabaseError for a handle no open session holds.
    static std::unique_ptr<Session> BorrowOpen(void* nativeHandle);

    virtual ~Session();
    // The SQLite connection; nullptr on the server.
    sqlite3* Handle() const;
    // Whether the session talks to the shared server: for src/platform/db and server/ only, never for a
    // feature.
    bool OnServer() const;
    // The libpq connection; nullptr on SQLite.
    pg_conn* ServerConnection() const;
    bool Borrowed() const;
    // The connection as the engine's library knows it (what BorrowOpen takes): what a host hands over
    // without caring which engine it opened.
    void* NativeHandle() const;

    // Prepares a statement of the library's Oracle SQL (translated texts are cached).
    // Parameters are ":name" (names compared without regard to case) outside strings, quoted names and
    // comments.
    std::unique_ptr<Statement> Prepare(const std::string& oracleSql);

    // The text the bridge makes of a statement for this session's engine (empty for blocks and for the statements the
    // session carries out itself); for diagnostics.
    std::string TranslatedText(const std::string& oracleSql);

    // Runs one statement (or a BEGIN ... END; block) to the end; returns the rows affected.
    // Parameters are bound by name, compared without regard to case.
    int Execute(const std::string& oracleSql,
                const std::vector<std::pair<std::string, Value>>& params = {});

    // Runs a query and returns its first column of the first row (Null when there is none).
    Value QueryValue(const std::string& oracleSql,
                     const std::vector<std::pair<std::string, Value>>& params = {});

    // Transactions. Whether one is open is read from the connection itself, because the host and the
    // library share it; outside a transaction every statement commits on its own.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // Waits for the answers of what Statement::Send sent; raises the first failure (the statements sent
    // before it stay done, those after it never ran).
    void FinishSent();

    StatementLog& Log();
    ServerRoutines& Routines();

    // The schema changed behind the session's back (scripts or functions installed on its connection by
    // other means): statement texts are translated again, and on the server its functions found again.
    void SchemaChanged();

    // The database server's clock behind SYSDATE; tests replace it. Empty restores the local clock.
    void SetServerClock(std::function<DateTime()> clock);
    DateTime ServerNow() const;

    // The database user behind USER.
    void SetUserName(const std::string& user);
    const std::string& UserName() const;

    // The password that SET ROLE ... IDENTIFIED BY must match; a setting, never a constant in code.
    void SetRolePassword(const std::string& role, const std::string& password);
    // Whether SET ROLE enabled the role on this connection.
    bool RoleEnabled(const std::string& role) const;

    // How long a statement waits for another connection's lock before it fails (5 s when the connection
    // opens). A lock not had in that time: ORA-00054 on either engine for SELECT ... FOR UPDATE.
    void SetBusyTimeout(int milliseconds);
    int BusyTimeout() const;
    // The server's decimal and group separators (NLS_NUMERIC_CHARACTERS), used by TO_CHAR and when a
    // number becomes text; the firm's server uses ",.".
    void SetNumericCharacters(char decimal, char group);

    struct Impl;
    Impl& impl() { return *impl_; }

protected:
    explicit Session(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

// A prepared statement; reusable after Reset (bindings are kept until rebound or cleared). It may be
// destroyed after its session, but not run then.
class VORNU_API Statement {
public:
    virtual ~Statement() = default;
    // Parameter names in order of first appearance, upper case, without the colon.
    virtual const std::vector<std::string>& ParamNames() const = 0;
    // Binds by name without regard to case; a name the statement does not use is ignored.
    // An empty text binds as NULL, as on Oracle.
    virtual void Bind(const std::string& name, const Value& value) = 0;
    // Binds the parameter at `position` in ParamNames (from 0), as Bind would bind it by name: what a
    // caller that runs the statement many times uses, having looked the name up once. A position out of
    // range is ignored.
    virtual void BindAt(std::size_t position, const Value& value)
    {
        if (position < ParamNames().size()) Bind(ParamNames()[position], value);
    }
    virtual void BindAt(std::size_t position, const Variant& value) { BindAt(position, Value(value)); }
    virtual void ClearBindings() = 0;
    // Advances; true while a row is available. Raises DatabaseError on failure.
    virtual bool Step() = 0;
    virtual void Reset() = 0;
    // Runs a statement that writes, as stepping it to its end does. Inside a transaction on the shared server
    // it may go without waiting for its answer, behind the others sent so (libpq's pipeline): its failure is
    // then raised by the session's FinishSent, or by the next statement the session runs, and undoes only
    // itself. Reset it before binding it again.
    virtual void Send()
    {
        while (Step()) {
        }
    }
    virtual int ColumnCount() const = 0;
    virtual std::string ColumnName(int i) const = 0;        // exactly as the server returns it
    virtual std::string DeclaredType(int i) const = 0;      // "" for expressions
    virtual Value Column(int i) const = 0;                  // DATE columns read back as DateTime
    virtual ColumnRef ColumnAt(int i) const = 0;            // the same value, as Column would give it
    virtual int RowsAffected() const = 0;
    virtual const std::string& OracleText() const = 0;      // as the library sent it
};

} // namespace vornu::db
