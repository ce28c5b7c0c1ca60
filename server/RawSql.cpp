/*
 * Runs SQL on an embedded SQLite handle or on the shared server behind one interface. The
 * constructor picks the engine once: for the server it creates server_, and the other methods
 * forward to that part whenever it exists; otherwise they work on the SQLite statement. A caller
 * binds values, steps until no row is left and reads columns between steps, with Reset before
 * another run. RawExec and RawScalar wrap the common cases of a script and a single value.
 */
#include "server/RawSql.h"

#include "platform/core/Exceptions.h"
#include "server/RawSqlServer_p.h"

#include <sqlite3.h>

namespace vornu::server {

namespace {
// SQLite keeps the message of the latest call on the connection, so this has to run right after
// the call that failed.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw DatabaseError(what + ": " + sqlite3_errmsg(db), sqlite3_extended_errcode(db));
}
} // namespace

RawStatement::RawStatement(RawConnection connection, const std::string& sql) : connection_(connection) {
    if (!connection_.OnServer() && !connection_.Sqlite()) throw GeneralError("No database connection for: " + sql);
    if (connection_.OnServer()) {
        server_ = std::make_unique<ServerPart>(connection_.Server(), sql);
        return;
    }
    sqlite3* db = connection_.Sqlite();
    // SQLite compiles the first statement of the text alone; a script of several belongs in
    // RawExec.
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        // The destructor does not run when a constructor throws, so the statement is released
        // here.
        stmt_ = nullptr;
        Fail(db, "Falha ao preparar comando do servidor");
    }
}

RawStatement::~RawStatement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

void RawStatement::Bind(int index, const db::Value& value) {
    if (server_) {
        server_->Bind(index, value);
        return;
    }
    int rc = SQLITE_OK;
    if (value.isBlob) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's value need not outlive the
        // call.
        rc = sqlite3_bind_blob64(stmt_, index, value.blob.data(), value.blob.size(), SQLITE_TRANSIENT);
    } else {
        const Variant& v = value.v;
        switch (v.Type()) {
        case VarType::Empty:
        case VarType::Null:
            rc = sqlite3_bind_null(stmt_, index);
            break;
        case VarType::Boolean:
            rc = sqlite3_bind_int(stmt_, index, v.ToBool() ? 1 : 0);
            break;
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Int64:
            rc = sqlite3_bind_int64(stmt_, index, v.ToInt64());
            break;
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
            rc = sqlite3_bind_double(stmt_, index, v.ToDouble());
            break;
        case VarType::Date:
            rc = sqlite3_bind_double(stmt_, index, v.ToDateTime().value);
            break;
        case VarType::String:
        case VarType::UString: {
            // The text is a local that ends with this case, so SQLite must take its own copy here
            // too.
            std::string s = v.ToString();
            rc = sqlite3_bind_text64(stmt_, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) Fail(connection_.Sqlite(), "Falha ao associar parâmetro");
}

bool RawStatement::Step() {
    if (server_) return server_->Step();
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3* db = connection_.Sqlite();
    // Message and code are copied before the reset, which may overwrite the connection's error
    // state. The reset itself leaves the statement ready to be run again.
    std::string message = sqlite3_errmsg(db);
    int code = sqlite3_extended_errcode(db);
    sqlite3_reset(stmt_);
    throw DatabaseError(message, code);
}

void RawStatement::Reset() {
    if (server_) {
        server_->Reset();
        return;
    }
    // sqlite3_reset alone keeps the old values; clearing them makes a parameter that is not bound
    // again read as null.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int RawStatement::ColumnCount() const {
    if (server_) return server_->ColumnCount();
    return sqlite3_column_count(stmt_);
}

std::string RawStatement::ColumnName(int i) const {
    if (server_) return server_->ColumnName(i);
    const char* name = sqlite3_column_name(stmt_, i);
    return name ? name : "";
}

bool RawStatement::IsNull(int i) const {
    if (server_) return server_->IsNull(i);
    return sqlite3_column_type(stmt_, i) == SQLITE_NULL;
}

db::Value RawStatement::Column(int i) const {
    if (server_) return server_->Column(i);
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return db::Value(Variant(static_cast<std::int64_t>(sqlite3_column_int64(stmt_, i))));
    case SQLITE_FLOAT:
        return db::Value(Variant(sqlite3_column_double(stmt_, i)));
    case SQLITE_TEXT: {
        // The text is fetched before its length, so the byte count is that of the UTF-8 form.
        // Passing the length keeps text with embedded zero bytes whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return db::Value(Variant(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)))));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
        std::size_t size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i));
        // SQLite returns a null pointer for a blob of length zero; it becomes an empty blob,
        // distinct from the null value of the default case.
        return db::Value::Blob(data ? std::string(data, size) : std::string());
    }
    default:
        return db::Value();
    }
}

void RawExec(RawConnection connection, const std::string& sql) {
    if (connection.OnServer()) {
        ServerExec(connection.Server(), sql);
        return;
    }
    sqlite3* db = connection.Sqlite();
    if (!db) throw GeneralError("No database connection for: " + sql);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is SQLite's own allocation, so it is copied before being freed. Execution
        // stops at the first statement that fails.
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw DatabaseError(message, sqlite3_extended_errcode(db));
    }
}

db::Value RawScalar(RawConnection connection, const std::string& sql, const std::vector<db::Value>& params) {
    RawStatement st(connection, sql);
    // The vector counts from 0 and parameters from 1, so params[0] goes to ?1.
    for (std::size_t i = 0; i < params.size(); ++i) st.Bind(static_cast<int>(i + 1), params[i]);
    // A result without rows and a first column that is null look the same to the caller.
    if (!st.Step()) return db::Value();
    return st.Column(0);
}

} // namespace vornu::server
