// The shared server's half of the raw statements: SQLite's parameter marks become libpq's, values go as
// text (blobs binary), and results come back as the values SQLite would give for the same columns.
#include "server/RawSqlServer_p.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vornu::server {

namespace {

// Type numbers of the catalog (pg_type.oid), fixed since the server's first releases.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701,
              kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

// Finds the Oracle error number for a server error. A message that itself starts with an Oracle
// code wins over the SQLSTATE: "ORA-01403: ..." gives 1403, as atoi drops the leading zero.
// Otherwise the table decides, and a state it does not list gives 0.
int OracleCodeOf(const std::string& message, const char* state) {
    if (message.size() > 9 && message.compare(0, 4, "ORA-") == 0) {
        bool digits = true;
        for (std::size_t i = 4; i < 9; ++i) digits = digits && message[i] >= '0' && message[i] <= '9';
        if (digits) return std::atoi(message.substr(4, 5).c_str());
    }
    // An error without a server result, such as a lost connection, carries no SQLSTATE.
    if (!state) return 0;
    // For example 23505, a unique violation, becomes 1, the number of ORA-00001.
    static const struct {
        const char* state;
        int code;
    } known[] = {{"23505", 1}, {"23502", 1400}, {"23503", 2291}, {"22012", 1476}, {"22P02", 1722},
                 {"42P01", 942}, {"42883", 904}, {"55P03", 54}};
    for (const auto& k : known) {
        if (std::strcmp(k.state, state) == 0) return k.code;
    }
    return 0;
}

std::string DateText(const DateTime& when) {
    int y, m, d, h, mi, s, ms;
    when.DecodeDate(y, m, d);
    when.DecodeTime(h, mi, s, ms);
    char text[32];
    // Milliseconds are decoded but not written, so the text stops at the second, as in "2024-03-05
    // 07:08:09".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, s);
    return text;
}

db::Value ParseTimestamp(const char* text) {
    // Fields missing from the text keep these defaults: a date column's "2024-03-05" fills three
    // of them and becomes midnight. A fraction after the seconds is not read.
    int y = 0, m = 1, d = 1, h = 0, mi = 0, s = 0;
    std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &m, &d, &h, &mi, &s);
    return db::Value(Variant(DateTime::Encode(y, m, d, h, mi, s)));
}

// A number as SQLite keeps one of a NUMBER column: whole values as integers, others as floats.
db::Value ParseNumber(const char* text) {
    std::string t = text;
    std::size_t dot = t.find('.');
    // Zeros are dropped only when nothing else follows the point: "12.00" becomes "12", while
    // "12.50" stays as it is and is read as a float below. "100" has no point and keeps its zeros.
    if (dot != std::string::npos && t.find_first_of("eE") == std::string::npos) {
        std::size_t last = t.find_last_not_of('0');
        if (last == dot) t.erase(dot);
    }
    // Fewer than 19 characters means at most 18 digits, which fit in 64 bits; longer numbers
    // become doubles. The letters n and N keep NaN and Infinity away from the integer branch.
    if (t.find_first_of(".eEnN") == std::string::npos && t.size() < 19) {
        return db::Value(Variant(static_cast<std::int64_t>(std::strtoll(t.c_str(), nullptr, 10))));
    }
    return db::Value(Variant(std::strtod(text, nullptr)));
}

} // namespace

// Returns quietly on success, leaving the result to the caller; on failure it frees the result
// before throwing, so callers must not clear it again. A null result counts as a fatal error.
void ThrowIfFailed(PGresult* result, PGconn* conn) {
    ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return;
    // The primary message comes without the severity prefix, which lets OracleCodeOf find "ORA-"
    // at its very start.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = primary ? primary : PQerrorMessage(conn);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    int code = OracleCodeOf(message, state);
    // primary and state point into the result, so message and code are taken before it is freed.
    PQclear(result);
    throw DatabaseError(message, code);
}

// Copies the text and rewrites the marks on the way. Numbered and bare marks may be mixed: "a = ?2
// AND b = ?" becomes "a = $2 AND b = $3".
std::string ServerParameterMarks(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 8);
    int next = 1;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            // A doubled quote does not end the literal: in 'it''s ?' the search goes on behind the
            // pair, so the question mark is copied as text. An unclosed literal runs to the end of
            // the text.
            std::size_t end = sql.find(c, i + 1);
            while (end != std::string::npos && end + 1 < sql.size() && sql[end + 1] == c) end = sql.find(c, end + 2);
            if (end == std::string::npos) end = sql.size() - 1;
            out.append(sql, i, end - i + 1);
            i = end;
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            std::size_t end = sql.find('\n', i);
            if (end == std::string::npos) end = sql.size() - 1;
            out.append(sql, i, end - i + 1);
            i = end;
        } else if (c == '?') {
            std::size_t j = i + 1;
            while (j < sql.size() && sql[j] >= '0' && sql[j] <= '9') ++j;
            if (j > i + 1) {
                int n = std::atoi(sql.substr(i + 1, j - i - 1).c_str());
                out += "$" + std::to_string(n);
                // A later bare mark continues after the highest number seen so far.
                if (n >= next) next = n + 1;
            } else {
                out += "$" + std::to_string(next++);
            }
            // The loop adds one, so i stops on the last character consumed.
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

// Nothing is sent to the server here, so an error in the SQL appears at the first Step or
// ColumnCount, not at construction as with SQLite.
RawStatement::ServerPart::ServerPart(PGconn* c, const std::string& sql) : conn(c), text(ServerParameterMarks(sql)) {}

RawStatement::ServerPart::~ServerPart() { PQclear(result); }

void RawStatement::ServerPart::Bind(int index, const db::Value& value) {
    if (index < 1) throw DatabaseError("Falha ao associar parâmetro: índice " + std::to_string(index));
    // Parameters may be bound in any order: binding 3 first creates slots 1 and 2 as null until
    // they get values.
    if (params.size() < static_cast<std::size_t>(index)) {
        params.resize(static_cast<std::size_t>(index));
        binary.resize(static_cast<std::size_t>(index));
    }
    auto& slot = params[static_cast<std::size_t>(index - 1)];
    // The flag is set anew on every call, so a slot that held a blob can take text after a Reset
    // or a second Bind.
    binary[static_cast<std::size_t>(index - 1)] = value.isBlob;
    if (value.isBlob) {
        slot = value.blob;
        return;
    }
    const Variant& v = value.v;
    switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null:
        // An empty slot is sent as a null pointer, which libpq takes as SQL null; an empty string
        // keeps its slot and is sent as text of length 0.
        slot.reset();
        break;
    case VarType::Boolean:
        slot = v.ToBool() ? "1" : "0";
        break;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        slot = std::to_string(v.ToInt64());
        break;
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: {
        // The shortest text that reads back as the same double: 0.1 is stored as 0.1 in a numeric column.
        char text[64];
        auto end = std::to_chars(text, text + sizeof text, v.ToDouble()).ptr;
        slot = std::string(text, end);
        break;
    }
    case VarType::Date:
        slot = DateText(v.ToDateTime());
        break;
    case VarType::String:
    case VarType::UString:
        slot = v.ToString();
        break;
    }
}

// The first call runs the statement and holds the whole result; later calls move through its rows.
// Values bound after that first call take effect only after Reset.
bool RawStatement::ServerPart::Step() {
    if (!executed) {
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size());
        std::vector<int> formats(params.size());
        std::vector<Oid> types(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            // These pointers refer to the strings in params, which stay untouched until the call
            // returns.
            values[i] = params[i] ? params[i]->data() : nullptr;
            lengths[i] = params[i] ? static_cast<int>(params[i]->size()) : 0;
            formats[i] = binary[i] ? 1 : 0;
            // Type 0 lets the server infer the type from the place of the parameter; a blob is
            // declared as bytea because its bytes go in binary form.
            types[i] = binary[i] ? kBytea : 0;
        }
        PGresult* r = PQexecParams(conn, text.c_str(), static_cast<int>(params.size()), types.data(), values.data(),
                                   lengths.data(), formats.data(), 0);
        // On failure this throws before result and executed are set, so the destructor does not
        // free the same result twice.
        ThrowIfFailed(r, conn);
        result = r;
        executed = true;
        row = -1;
    }
    // A command that returns no rows, such as a plain UPDATE, ends at once, as SQLITE_DONE does.
    if (PQresultStatus(result) != PGRES_TUPLES_OK) return false;
    ++row;
    return row < PQntuples(result);
}

void RawStatement::ServerPart::Reset() {
    PQclear(result);
    result = nullptr;
    executed = false;
    row = -1;
    // Values go too, matching the SQLite side, where Reset clears the bindings.
    params.clear();
    binary.clear();
}

int RawStatement::ServerPart::ColumnCount() const {
    if (!result) {
        // Described without running, as SQLite knows the columns of a prepared statement.
        PGresult* described = PQprepare(conn, "", text.c_str(), 0, nullptr);
        // A failed call has its result freed by ThrowIfFailed, so PQclear is needed only on the
        // path that continues.
        ThrowIfFailed(described, conn);
        PQclear(described);
        described = PQdescribePrepared(conn, "");
        ThrowIfFailed(described, conn);
        int n = PQnfields(described);
        PQclear(described);
        return n;
    }
    return PQnfields(result);
}

std::string RawStatement::ServerPart::ColumnName(int i) const {
    const char* name = result ? PQfname(result, i) : nullptr;
    return name ? name : "";
}

bool RawStatement::ServerPart::IsNull(int i) const {
    // Before the first row and after the last one every column reads as null, which keeps Column
    // from asking libpq for a row that does not exist.
    return !result || row < 0 || row >= PQntuples(result) || PQgetisnull(result, row, i);
}

db::Value RawStatement::ServerPart::Column(int i) const {
    if (IsNull(i)) return db::Value();
    // Step asks for results in text form, so each type is parsed from text here. The pointer
    // belongs to the result and lasts until Reset or destruction.
    const char* text = PQgetvalue(result, row, i);
    switch (PQftype(result, i)) {
    case kBool:
        // Booleans come back as 1 or 0, the form in which Bind sends them.
        return db::Value(Variant(static_cast<std::int64_t>(text[0] == 't' ? 1 : 0)));
    case kInt2:
    case kInt4:
    case kInt8:
        return db::Value(Variant(static_cast<std::int64_t>(std::strtoll(text, nullptr, 10))));
    case kNumeric:
        return ParseNumber(text);
    case kFloat4:
    case kFloat8:
        return db::Value(Variant(std::strtod(text, nullptr)));
    case kDate:
    case kTimestamp:
    case kTimestampTz:
        return ParseTimestamp(text);
    case kBytea: {
        std::size_t size = 0;
        // libpq allocates the decoded bytes, so they are copied into the string and then released
        // with PQfreemem.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        std::string out(reinterpret_cast<const char*>(bytes), size);
        PQfreemem(bytes);
        return db::Value::Blob(out);
    }
    default:
        return db::Value(Variant(std::string(text, static_cast<std::size_t>(PQgetlength(result, row, i)))));
    }
}

void ServerExec(PGconn* conn, const std::string& sql) {
    // PQexec accepts several statements separated by semicolons, which PQexecParams in Step does
    // not, so scripts go this way.
    PGresult* r = PQexec(conn, sql.c_str());
    ThrowIfFailed(r, conn);
    PQclear(r);
}

} // namespace vornu::server
