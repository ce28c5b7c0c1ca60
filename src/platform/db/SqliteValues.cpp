/*
 * Converts values between SQLite and the run time's Value, and writes values as log text. SQLite
 * has no date type, so a date travels as a number and is recognised on the way in either by the
 * caller's asDate or by the subtype that ResultFromValue attaches on the way out. That subtype
 * lets a date pass from one SQL function to the next without becoming a plain number. Empty text
 * turns into NULL in both directions. ValueFromSqlite and ColumnRefFromSqlite must keep the same
 * rules, since one copies what the other only points to.
 */
#include "platform/db/SqliteValues_p.h"
#include "platform/core/Format.h"
#include "platform/db/OracleFunctions_p.h"
#include <sqlite3.h>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace vornu::db {

// Looks for the words at every position and in any letter case, so "timestamp(6)" matches as well.
// A null declaration, which SQLite gives for a column that is an expression, is not a date.
bool IsDateType(const char* decl)
{
    if (!decl) return false;
    for (const char* p = decl; *p; ++p)
        if (strncasecmp(p, "DATE", 4) == 0 || strncasecmp(p, "TIMESTAMP", 9) == 0) return true;
    return false;
}

Value ValueFromSqlite(sqlite3_value* v, bool asDate)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Value();
    case SQLITE_INTEGER:
        // A date at midnight may be stored as a whole number, so integers need the date test as
        // much as floats do.
        if (asDate || sqlite3_value_subtype(v) == kDateSubtype) return Value(Variant(DateTime(static_cast<double>(sqlite3_value_int64(v)))));
        return Value(Variant(static_cast<std::int64_t>(sqlite3_value_int64(v))));
    case SQLITE_FLOAT:
        if (asDate || sqlite3_value_subtype(v) == kDateSubtype) return Value(Variant(DateTime(sqlite3_value_double(v))));
        return Value(Variant(sqlite3_value_double(v)));
    case SQLITE_BLOB: {
        const void* p = sqlite3_value_blob(v);
        return Value::Blob(std::string(static_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(v))));
    }
    default: {
        // The text is fetched before its size: sqlite3_value_text may convert the value to UTF-8,
        // and sqlite3_value_bytes then gives the length of that form. The explicit length also
        // keeps any zero bytes inside the text.
        const unsigned char* p = sqlite3_value_text(v);
        std::string s(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(v)));
        if (s.empty()) return Value();
        return Value(Variant(std::move(s)));
    }
    }
}

// The bytes of a Text or Blob result belong to SQLite and last only as long as its value does, so
// use or copy them before the statement is stepped, reset or finalized. NULL and empty text both
// return the untouched default ColumnRef.
ColumnRef ColumnRefFromSqlite(sqlite3_value* v, bool asDate)
{
    ColumnRef r;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return r;
    case SQLITE_INTEGER:
        if (asDate || sqlite3_value_subtype(v) == kDateSubtype) {
            r.kind = ColumnRef::Kind::Date;
            r.number = static_cast<double>(sqlite3_value_int64(v));
        } else {
            r.kind = ColumnRef::Kind::Integer;
            r.integer = sqlite3_value_int64(v);
        }
        return r;
    case SQLITE_FLOAT:
        r.kind = asDate || sqlite3_value_subtype(v) == kDateSubtype ? ColumnRef::Kind::Date : ColumnRef::Kind::Float;
        r.number = sqlite3_value_double(v);
        return r;
    case SQLITE_BLOB:
        r.kind = ColumnRef::Kind::Blob;
        r.bytes = static_cast<const char*>(sqlite3_value_blob(v));
        r.size = static_cast<std::size_t>(sqlite3_value_bytes(v));
        return r;
    default: {
        const unsigned char* p = sqlite3_value_text(v);
        const auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
        if (n == 0) return r;   // Oracle has no empty text
        r.kind = ColumnRef::Kind::Text;
        r.bytes = reinterpret_cast<const char*>(p);
        r.size = n;
        return r;
    }
    }
}

void ResultFromValue(sqlite3_context* c, const Value& v)
{
    // A blob is held outside the variant, so it is tested before the variant's type.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because v may be gone before the result is
    // read.
    if (v.isBlob) {
        sqlite3_result_blob(c, v.blob.data(), static_cast<int>(v.blob.size()), SQLITE_TRANSIENT);
        return;
    }
    const Variant& x = v.v;
    switch (x.Type()) {
    case VarType::Empty:
    case VarType::Null: sqlite3_result_null(c); return;
    case VarType::Boolean: sqlite3_result_int(c, x.ToBool() ? 1 : 0); return;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64: sqlite3_result_int64(c, x.ToInt64()); return;
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: sqlite3_result_double(c, x.ToDouble()); return;
    case VarType::Date:
        // The subtype belongs to the result already set, so the number has to come first.
        sqlite3_result_double(c, x.ToDateTime().value);
        sqlite3_result_subtype(c, kDateSubtype);
        return;
    case VarType::String:
    case VarType::UString: {
        const std::string s = x.ToString();
        if (s.empty()) sqlite3_result_null(c);
        else sqlite3_result_text(c, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return;
    }
    }
    // Reached by variant types without a case above; they become NULL.
    sqlite3_result_null(c);
}

// A blob shows only its size, for example "<12 bytes>", so its content stays out of the log.
std::string ValueLogText(const Value& v)
{
    if (v.isBlob) {
        char b[48];
        std::snprintf(b, sizeof b, "<%zu bytes>", v.blob.size());
        return b;
    }
    if (v.v.IsEmptyOrNull()) return "NULL";
    switch (v.v.Type()) {   // the common kinds without the run time's formatting
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64: return std::to_string(v.v.ToInt64());
    case VarType::Single:
    case VarType::Double: {
        char b[40];
        // to_chars writes the shortest digits that read back as the same number, with a point
        // whatever the locale. It adds no terminating zero, so the string is built from the end
        // pointer it returns.
        const auto r = std::to_chars(b, b + sizeof b, v.v.ToDouble());
        return std::string(b, r.ptr);
    }
    default: break;
    }
    if (v.v.Type() == VarType::Date) return FormatDateTime("dd/mm/yyyy hh:nn:ss", v.v.ToDateTime());
    return v.v.ToString();
}

void ResultError(sqlite3_context* c, const char* message)
{
    // The -1 makes SQLite read up to the terminating zero. SQLite copies the message, so an
    // exception's what() may be passed here.
    sqlite3_result_error(c, message, -1);
}

} // namespace vornu::db
