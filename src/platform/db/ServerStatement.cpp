/*
 * Runs one translated statement on the server through libpq and gives its results as Oracle would.
 * The constructor prepares a plan whose parameter types the server picks; binding stores values
 * and takes the statement back to its start. The first Step converts the values to the types of
 * that plan, or asks for other types and so another plan, executes it and keeps the whole result,
 * which later steps walk row by row. SendDeferred is the other way out: it queues the statement
 * without reading its answer. Log, quiet count and session formats come from the context shared
 * with the engine.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/OracleFormats_p.h"
#include "platform/db/ServerEngine_p.h"
#include "platform/db/SessionStatements_p.h"
#include "platform/db/SqliteValues_p.h"
#include <libpq-fe.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vornu::db {

namespace {

// Type numbers of the server's catalog that values are read and sent as.
enum : unsigned {
    // Built-in types have the same numbers in every PostgreSQL database, so they need no lookup.
    // Zero is none of them and stands for a type left to the server.
    kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701,
    kBpchar = 1042, kVarchar = 1043, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kInterval = 1186, kNumeric = 1700,
    kVoid = 2278,
};

bool IsNumberType(unsigned t) { return t == kInt8 || t == kInt2 || t == kInt4 || t == kFloat4 || t == kFloat8 || t == kNumeric; }
bool IsDateOid(unsigned t) { return t == kDate || t == kTimestamp || t == kTimestampTz; }

std::string IsoText(double dayNumber)
{
    // Rounds to the nearest second before splitting the number, as a time is seldom an exact
    // fraction of a day: a value a hair under 14:07:09 would otherwise come out as 14:07:08, the
    // milliseconds not being written. A fraction of 0.5 gives 43200 seconds, 12:00:00.
    const DateTime d(std::floor(dayNumber * 86400.0 + 0.5) / 86400.0);
    int y, m, dd, h, mi, s, ms;
    d.DecodeDate(y, m, dd);
    d.DecodeTime(h, mi, s, ms);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, dd, h, mi, s);
    return buf;
}

std::string NumberSent(double v)
{
    char buf[64];
    // to_chars writes the shortest text that reads back as the same double, with a point whatever
    // the locale: 0.1 goes as 0.1, not as a long tail of digits.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// "2024-03-05 14:07:09[.ffffff]" (or a date alone) as a day number.
double DayNumberOf(const char* text)
{
    // Fields the text does not have stay zero, so a date alone is midnight. A time of 06:00:00
    // adds 21600 / 86400 = 0.25 to the day.
    int y = 0, m = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    std::sscanf(text, "%d-%d-%d %d:%d:%lf", &y, &m, &d, &h, &mi, &s);
    DateTime day;
    if (!DateTime::TryEncodeDate(y, m, d, day)) return 0;
    return day.value + (h * 3600.0 + mi * 60.0 + s) / 86400.0;
}

int HexDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0; }

std::string Unhex(const char* text, int length)
{
    std::string out;
    // The server writes bytea as \x and two hex digits a byte, so \x4142 becomes the two bytes AB.
    // Text without that start is copied as it is.
    if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
        out.reserve(static_cast<std::size_t>(length - 2) / 2);
        for (int i = 2; i + 1 < length; i += 2) out += static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
    } else {
        out.assign(text, static_cast<std::size_t>(length));
    }
    return out;
}

// A number read back: a whole value as an integer (as SQLite's numeric columns give it), else a float.
ColumnRef NumberRef(const char* text)
{
    ColumnRef r;
    char* end = nullptr;
    errno = 0;
    const long long whole = std::strtoll(text, &end, 10);
    // The whole text must be read without overflow. "42.00" stops at the point, and a number of 20
    // digits sets errno; both go on to strtod. errno is cleared first because strtoll does not
    // reset it.
    if (*end == '\0' && errno == 0) {
        r.kind = ColumnRef::Kind::Integer;
        r.integer = whole;
        return r;
    }
    const double d = std::strtod(text, nullptr);
    // Catches whole values written with decimals, so "42.00" is the integer 42. The limit lies
    // under 2^53 (about 9.007e15), up to which a double holds whole numbers exactly. NaN fails the
    // comparison and stays a float.
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) {
        r.kind = ColumnRef::Kind::Integer;
        r.integer = static_cast<std::int64_t>(d);
        return r;
    }
    r.kind = ColumnRef::Kind::Float;
    r.number = d;
    return r;
}

// A date minus a date is the server's interval ("5 days 10:30:00", "-1 days +02:00:00"): Oracle's answer
// is the number of days.
ColumnRef IntervalRef(const char* text)
{
    // Adds up the parts in days: "5 days 10:30:00" is 5 + 37800 / 86400 = 5.4375. The days and the
    // time have signs of their own, so "-1 days +02:00:00" is -1 + 7200 / 86400, about -0.9167.
    double days = 0;
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '+') ++p;
        char* end = nullptr;
        const double n = std::strtod(p, &end);
        // No number starts here, as at the s left over from "days": go one character on, or the
        // loop would stand still.
        if (end == p) { ++p; continue; }
        while (*end == ' ') ++end;
        if (std::strncmp(end, "day", 3) == 0) {
            days += n;
            p = end + 3;
        } else if (*end == ':') {
            int h = 0, m = 0;
            double sec = 0;
            std::sscanf(p, "%d:%d:%lf", &h, &m, &sec);
            // The sign is taken from the text, because the hours of "-00:30:00" read as a plain 0
            // and would lose it. abs then keeps the hours from counting it twice.
            const bool negative = *p == '-';
            const double part = (std::abs(h) * 3600.0 + m * 60.0 + sec) / 86400.0;
            days += negative ? -part : part;
            break;
        } else {
            p = end;
        }
    }
    ColumnRef r;
    // A whole number of days goes out as an integer, as NumberRef does with whole numbers.
    if (days == std::floor(days)) {
        r.kind = ColumnRef::Kind::Integer;
        r.integer = static_cast<std::int64_t>(days);
    } else {
        r.kind = ColumnRef::Kind::Float;
        r.number = days;
    }
    return r;
}

class ServerStatement final : public Statement {
public:
    ServerStatement(Session& session, std::shared_ptr<ServerEngine> conn, std::shared_ptr<ServerText> text, const std::string& oracle)
        : hold_(std::move(conn)), session_(session), conn_(*hold_), ctx_(conn_.Ctx()), text_(std::move(text)),
          oracle_(std::make_shared<const std::string>(oracle))
    {
        const auto& names = text_->ct->tr.params;
        // Points at the parameter names but shares ownership of the translation that holds them,
        // so a log entry can use the names without a copy, even after the statement is gone.
        names_ = std::shared_ptr<const std::vector<std::string>>(text_->ct, &text_->ct->tr.params);
        values_.resize(names.size());
        logged_values_.resize(names.size());
        secret_.resize(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            secret_[i] = IsSecretName(names[i]);
            // Masked from the start, so a secret parameter that is not bound yet shows as masked
            // and not as null.
            if (secret_[i]) logged_values_[i].kind = LogValue::Kind::Masked;
        }
        // The plan that lets the server type every parameter: what the columns and most bindings use.
        const std::vector<unsigned> untyped(names.size(), 0);
        // A prepare the server refuses inside a transaction would end the transaction with it: a new
        // text is prepared in a savepoint there, so that a refusal undoes only itself, as on Oracle.
        plan_ = ServerEngine::PreparedPlan(*text_, untyped);
        // The savepoint costs round trips, so it is set just when a new plan must be made inside a
        // transaction.
        const bool guarded = !plan_ && conn_.InTransaction();
        try {
            if (guarded) {
                // What was sent earlier is finished first, so that it lies before the savepoint
                // and a rollback to it leaves that work alone.
                if (conn_.Piping()) conn_.Flush();
                conn_.Run("SAVEPOINT vornu_plan");
            }
            if (!plan_) plan_ = &conn_.PlanFor(*text_, untyped);
            if (guarded) conn_.Run("RELEASE SAVEPOINT vornu_plan");
        } catch (const DatabaseError& e) {
            if (guarded) {
                // ROLLBACK TO undoes the failed prepare but keeps the savepoint itself, so a
                // RELEASE must follow to remove it.
                conn_.Run("ROLLBACK TO SAVEPOINT vornu_plan");
                conn_.Run("RELEASE SAVEPOINT vornu_plan");
            }
            // A parameter the server cannot type alone waits for its value's type (two of them meeting
            // in an operator, such as a cursor loop's value times a parameter, leave it no operator to
            // pick), and so does one it typed as text from its place alone (a CASE whose every result
            // is a parameter) where a column of another type meets it; any other error is the statement's.
            const std::string what = e.what();
            // The error is told apart by the server's message text, so these pieces must match its
            // English wording.
            const bool waits = what.find("could not determine data type") != std::string::npos ||
                               what.find("operator is not unique: unknown") != std::string::npos ||
                               what.find("but expression is of type text") != std::string::npos;
            // When the error is one that waits, plan_ stays null and the constructor succeeds.
            // ColumnCount is then 0 until Run has found a plan from the types of the bound values.
            if (!waits) {
                if (ctx_.quiet == 0) {
                    // The statement will not reach Run, which logs the others, so the refused text
                    // gets its entry here.
                    auto serial = StartLogEntry(ctx_, *oracle_, {}, {});
                    if (auto* entry = ctx_.log.Find(serial)) entry->error = e.what();
                }
                throw;
            }
        }
    }

    const std::vector<std::string>& ParamNames() const override { return text_->ct->tr.params; }

    // Finds the position by name and hands over to BindAt. A name the statement does not have is
    // ignored, as BindAt ignores a position past the end.
    void Bind(const std::string& name, const Value& value) override
    {
        const auto& names = text_->ct->tr.params;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (SameParamName(names[i], name)) { BindAt(i, value); return; }
    }
    void BindAt(std::size_t position, const Value& value) override
    {
        if (position >= values_.size()) return;
        // A new value makes the old result stale: it is dropped, and the next Step runs the
        // statement again.
        Reset();
        values_[position] = value;
        Log(position, value);
    }
    void BindAt(std::size_t position, const Variant& value) override { BindAt(position, Value(value)); }

    void ClearBindings() override
    {
        Reset();
        for (std::size_t i = 0; i < values_.size(); ++i) {
            values_[i] = Value();
            logged_values_[i].kind = secret_[i] ? LogValue::Kind::Masked : LogValue::Kind::Null;
            logged_values_[i].text.clear();
        }
    }

    // Ready runs the statement, Running moves on a row, and Done gives false until Reset or a new
    // binding. A statement without rows runs on the first call and gives false at once.
    bool Step() override
    {
        if (state_ == State::Done) return false;
        if (state_ == State::Ready) {
            Run();
            state_ = State::Running;
            row_ = -1;
        }
        // row_ starts at -1, so with two rows the steps go to 0 and 1 and the third finds 2 < 2
        // false.
        if (result_.r && PQresultStatus(result_.r) == PGRES_TUPLES_OK && row_ + 1 < PQntuples(result_.r)) {
            ++row_;
            if (logged_)
                if (auto* e = ctx_.log.Find(serial_)) e->rows = row_ + 1;
            return true;
        }
        state_ = State::Done;
        return false;
    }

    // Frees the result but keeps the bindings, so that the statement can run again with them. Text
    // pointers handed out by ColumnAt end here. running_ stays, and with it the column
    // descriptions.
    void Reset() override
    {
        state_ = State::Ready;
        result_ = PgResult();
        row_ = -1;
    }

    // The columns come from the plan and not from the result, so they are known before the first
    // Step when the constructor got a plan.
    int ColumnCount() const override { return Plan() ? static_cast<int>(Plan()->columnNames.size()) : 0; }
    std::string ColumnName(int i) const override { return InRange(i) ? Plan()->columnNames[static_cast<std::size_t>(i)] : std::string(); }
    std::string DeclaredType(int i) const override
    {
        if (!InRange(i)) return {};
        const auto at = static_cast<std::size_t>(i);
        const unsigned type = Plan()->columnTypes[at];
        const int mod = Plan()->columnMods[at];
        // Stands before the test for a stored column, so a computed date is declared as DATE too.
        if (IsDateOid(type)) return "DATE";
        // An expression has no declared type, as on SQLite; a stored column has its table's.
        if (!Plan()->fromTable[at]) return {};
        switch (type) {
        // The server's modifier is the length plus 4, and -1 when there is no limit: 34 gives
        // VARCHAR2(30).
        case kVarchar: return mod > 4 ? "VARCHAR2(" + std::to_string(mod - 4) + ")" : "VARCHAR2";
        case kBpchar: return mod > 4 ? "CHAR(" + std::to_string(mod - 4) + ")" : "CHAR";
        case kText: return "CLOB";
        case kBytea: return "BLOB";
        case kInt2: return "SMALLINT";
        case kInt4: return "INTEGER";
        case kInt8: return "BIGINT";
        case kFloat4:
        case kFloat8: return "FLOAT";
        case kNumeric:
            // Precision and scale share the modifier, again with 4 added. numeric(10,2) has 10 *
            // 65536 + 2 + 4 = 655366; less 4, the high half is 10 and the low 16 bits are 2.
            if (mod > 4) return "NUMBER(" + std::to_string(((mod - 4) >> 16) & 0xffff) + "," + std::to_string((mod - 4) & 0xffff) + ")";
            return "NUMBER";
        default: return {};
        }
    }

    // Copies text and blobs out of the buffers ColumnAt points into, so the value may outlive the
    // row and the result.
    Value Column(int i) const override
    {
        const ColumnRef r = ColumnAt(i);
        switch (r.kind) {
        case ColumnRef::Kind::Null: return Value();
        case ColumnRef::Kind::Integer: return Value(Variant(static_cast<std::int64_t>(r.integer)));
        case ColumnRef::Kind::Float: return Value(Variant(r.number));
        case ColumnRef::Kind::Date: return Value(Variant(DateTime(r.number)));
        case ColumnRef::Kind::Text: return Value(Variant(std::string(r.bytes, r.size)));
        case ColumnRef::Kind::Blob: return Value::Blob(std::string(r.bytes, r.size));
        }
        return Value();
    }

    // Gives text without copying it: the bytes belong to the result and last until Reset or the
    // next run. A blob's bytes lie in a buffer of the statement, which a later read of a blob may
    // change, so use them before that.
    ColumnRef ColumnAt(int i) const override
    {
        ColumnRef r;
        // A column out of range, a call before the first Step or a result without rows reads as
        // null, the kind a new ColumnRef has here.
        if (!InRange(i) || !result_.r || row_ < 0 || PQresultStatus(result_.r) != PGRES_TUPLES_OK) return r;
        if (PQgetisnull(result_.r, row_, i)) return r;
        const char* text = PQgetvalue(result_.r, row_, i);
        const int length = PQgetlength(result_.r, row_, i);
        const unsigned type = Plan()->columnTypes[static_cast<std::size_t>(i)];
        if (IsNumberType(type)) return NumberRef(text);
        if (type == kInterval) return IntervalRef(text);
        if (IsDateOid(type)) {
            r.kind = ColumnRef::Kind::Date;
            r.number = DayNumberOf(text);
            return r;
        }
        if (type == kBool) {
            r.kind = ColumnRef::Kind::Integer;
            r.integer = text[0] == 't' ? 1 : 0;
            return r;
        }
        if (type == kVoid || length == 0) return r;   // Oracle has no empty text
        // An empty bytea arrives as the two characters \x, so it passes the length test above and
        // becomes a blob of size zero, not a null.
        if (type == kBytea) {
            if (blobs_.size() < static_cast<std::size_t>(i) + 1) blobs_.resize(static_cast<std::size_t>(i) + 1);
            std::string& b = blobs_[static_cast<std::size_t>(i)];
            b = Unhex(text, length);
            r.kind = ColumnRef::Kind::Blob;
            r.bytes = b.data();
            r.size = b.size();
            return r;
        }
        r.kind = ColumnRef::Kind::Text;
        r.bytes = text;
        r.size = static_cast<std::size_t>(length);
        return r;
    }

    int RowsAffected() const override { return affected_; }
    const std::string& OracleText() const override { return *oracle_; }

    // Tries the way without waiting first; otherwise runs the statement and steps past the rows it
    // gives.
    void Send() override
    {
        if (!SendDeferred())
            while (Step()) {
            }
    }

    // Sends the statement without waiting for its answer (see ServerEngine::SendDeferred): only inside a
    // transaction, with values that convert and a plan the server has already. False: run it as usual.
    bool SendDeferred()
    {
        // Outside a transaction, or with a clock on the context, the usual run is needed; that one
        // calls SyncClock before it executes.
        if (state_ != State::Ready || !conn_.InTransaction() || ctx_.clock) return false;
        const std::size_t n = values_.size();
        ServerEngine::Deferred entry;
        entry.values.resize(n);
        entry.nulls.resize(n);
        entry.formats.resize(n);
        std::vector<unsigned> asked(n, 0);
        try {
            for (std::size_t i = 0; i < n; ++i) {
                bool isNull = false, binary = false;
                Prepare(i, entry.values[i], isNull, binary, asked[i]);
                entry.nulls[i] = isNull ? 1 : 0;
                entry.formats[i] = binary ? 1 : 0;
            }
        } catch (const DatabaseError&) {
            return false;   // the usual run raises it, logged
        }
        // Looks among the plans already made and makes none, since preparing would mean waiting
        // for the server. The types asked for must match too, so another type of value may send
        // the statement the usual way.
        const ServerPlan* plan = ServerEngine::PreparedPlan(*text_, asked);
        if (!plan) return false;
        entry.plan = plan->name;
        entry.logged = ctx_.quiet == 0;
        if (entry.logged) {
            entry.text = oracle_;
            entry.names = names_;
            // The entry takes a copy of the logged values, because this statement may be bound
            // again before the answer is read.
            entry.logValues = logged_values_;
        }
        conn_.SendDeferred(std::move(entry));
        running_ = plan;
        // The answer has not been read, so the count is taken to be 1. Done keeps a following Step
        // from running the statement a second time.
        affected_ = 1;
        state_ = State::Done;
        return true;
    }

private:
    // The plan that ran goes before the first one, since its column types are those of the result
    // being read.
    const ServerPlan* Plan() const { return running_ ? running_ : plan_; }
    bool InRange(int i) const { return i >= 0 && Plan() && static_cast<std::size_t>(i) < Plan()->columnNames.size(); }

    void Log(std::size_t i, const Value& value)
    {
        LogValue& logged = logged_values_[i];
        // A secret parameter keeps the kind Masked whatever type of value it is given.
        const auto kindFor = [&](LogValue::Kind k) { return secret_[i] ? LogValue::Kind::Masked : k; };
        if (value.isBlob) {
            logged.kind = kindFor(LogValue::Kind::Blob);
            // The log holds the blob's size in bytes, not its content.
            logged.integer = static_cast<std::int64_t>(value.blob.size());
            return;
        }
        const Variant& v = value.v;
        switch (v.Type()) {
        case VarType::Empty:
        case VarType::Null: logged.kind = kindFor(LogValue::Kind::Null); return;
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Int64:
            logged.kind = kindFor(LogValue::Kind::Integer);
            logged.integer = v.ToInt64();
            return;
        case VarType::Single:
        case VarType::Double:
            logged.kind = kindFor(LogValue::Kind::Float);
            logged.number = v.ToDouble();
            return;
        case VarType::Date: {
            logged.kind = kindFor(LogValue::Kind::Date);
            logged.number = v.ToDateTime().value;
            // The separators in force now are stored with the date, so a later change of the
            // settings does not alter how this entry can be written.
            const FormatSettings& fs = FormatSettings::Current();
            logged.dateSeparator = fs.DateSeparator;
            logged.timeSeparator = fs.TimeSeparator;
            return;
        }
        default:
            logged.kind = kindFor(LogValue::Kind::Text);
            logged.text = ValueLogText(value);
            return;
        }
    }

    // The text sent for parameter i and the type asked for it (0: the server's own), converted as the
    // server converts a value for the column it meets.
    void Prepare(std::size_t i, std::string& out, bool& isNull, bool& binary, unsigned& asked) const
    {
        const Value& value = values_[i];
        // Without a first plan nothing is inferred, and the tests below then ask for the type of
        // the value itself.
        const unsigned inferred = plan_ && i < plan_->paramTypes.size() ? plan_->paramTypes[i] : 0;
        // Plain text is left out on purpose of this test: a number or date that meets it asks for
        // its own type, while varchar and char columns take the value written as text.
        const bool textual = inferred == kVarchar || inferred == kBpchar;
        isNull = false;
        binary = false;
        asked = 0;
        if (value.isBlob) {
            out = value.blob;
            // Bytes go in binary form, so they need no escaping and may hold zeros.
            binary = true;
            if (inferred != kBytea) asked = kBytea;
            return;
        }
        const Variant& v = value.v;
        const oracle::Nls& nls = ctx_.nls;
        switch (v.Type()) {
        case VarType::Empty:
        case VarType::Null: isNull = true; return;
        case VarType::Boolean:
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Int64:
            out = v.Type() == VarType::Boolean ? std::string(v.ToBool() ? "1" : "0") : oracle::IntegerText(v.ToInt64());
            // A number does not become a date in Oracle, so it is refused here with Oracle's error
            // before anything is sent.
            if (IsDateOid(inferred)) Unconvertible(i, "DATE", "NUMBER");
            if (!IsNumberType(inferred) && !textual) asked = kInt8;
            return;
        case VarType::Single:
        case VarType::Double:
        case VarType::Currency:
            if (IsDateOid(inferred)) Unconvertible(i, "DATE", "NUMBER");
            // For a character column the number is written with the session's settings, as Oracle
            // converts it. Towards a number type it goes in NumberSent's neutral form, which the
            // server can read.
            if (textual) { out = oracle::NumberText(v.ToDouble(), nls); return; }
            out = NumberSent(v.ToDouble());
            if (!IsNumberType(inferred)) asked = kNumeric;
            return;
        case VarType::Date:
            if (IsNumberType(inferred)) Unconvertible(i, "NUMBER", "DATE");
            if (textual) { out = oracle::FormatDate(v.ToDateTime().value, nls.dateFormat); return; }
            out = IsoText(v.ToDateTime().value);
            // Asks for a timestamp where the server inferred no date type, so the ISO text is not
            // taken for mere text.
            if (!IsDateOid(inferred)) asked = kTimestamp;
            return;
        default: break;
        }
        out = v.ToString();
        if (out.empty()) { isNull = true; return; }   // Oracle has no empty text
        // Text that meets a number or a date is converted here, under the session's rules and with
        // Oracle's errors: "abc" for a numeric column gives ORA-01722.
        if (IsNumberType(inferred)) {
            auto n = oracle::ParseNumber(out);
            if (!n) throw BindError(i, "ORA-01722: invalid number", 1722);
            out = NumberSent(*n);
        } else if (IsDateOid(inferred)) {
            auto d = oracle::ParseSessionDate(out, ctx_.ServerDayNumber());
            if (!d) throw BindError(i, "ORA-01861: literal does not match format string", 1861);
            out = IsoText(*d);
        } else if (inferred == kBytea) {
            // In binary form the string's bytes arrive as they are; as text the server would read
            // a backslash as an escape.
            binary = true;
        }
    }

    // The server typed a parameter by its value, and a column of nulls only came out as text where the
    // statement writes another type: the message names the column, the nulls of the parameters named after
    // it (NAME or NAME_n) take its type from now on.
    bool LearnNullType(const std::string& message, std::vector<unsigned>& asked)
    {
        // Cuts the column and type out of the message. From: column "qty" is of type numeric but
        // expression is of type text, it gets qty and numeric, and the null parameters QTY and
        // QTY_1 are then asked as numeric.
        const std::string head = "column \"", middle = "\" is of type ", tail = " but expression is of type text";
        const auto a = message.find(head);
        const auto b = a == std::string::npos ? a : message.find(middle, a + head.size());
        const auto c = b == std::string::npos ? b : message.find(tail, b + middle.size());
        if (c == std::string::npos) return false;
        const std::string column = message.substr(a + head.size(), b - a - head.size());
        const std::string type = message.substr(b + middle.size(), c - b - middle.size());
        const auto& names = text_->ct->tr.params;
        std::vector<std::size_t> found;
        // Takes parameters that are null in this run and have no type asked yet. It reads ptrs_,
        // so Run must have filled that first.
        for (std::size_t i = 0; i < names.size() && i < asked.size(); ++i)
            if (asked[i] == 0 && i < ptrs_.size() && ptrs_[i] == nullptr && NamedAfter(names[i], column))
                found.push_back(i);
        // With nothing new to ask, another try would fail the same way; false makes Run throw the
        // server's error.
        if (found.empty()) return false;
        const unsigned oid = conn_.TypeNamed(type);
        if (oid == 0) return false;
        text_->nullTypes.resize(names.size(), 0);
        // Stored on the shared text as well, so later runs start with the type and need not fail
        // first.
        for (std::size_t i : found) asked[i] = text_->nullTypes[i] = oid;
        return true;
    }
    static bool NamedAfter(const std::string& param, const std::string& column)
    {
        const auto same = [&](std::size_t length) {
            if (length != column.size()) return false;
            for (std::size_t k = 0; k < length; ++k)
                if (std::tolower(static_cast<unsigned char>(param[k])) != std::tolower(static_cast<unsigned char>(column[k])))
                    return false;
            return true;
        };
        // The full name is compared first, so a column that itself ends in a number, such as
        // LINE_2, finds its own parameter. After that QTY_12 matches QTY: digits alone follow the
        // last underscore, and the three characters before it are the same.
        if (same(param.size())) return true;
        const auto underscore = param.rfind('_');
        return underscore != std::string::npos && underscore + 1 < param.size() &&
               param.find_first_not_of("0123456789", underscore + 1) == std::string::npos && same(underscore);
    }

    DatabaseError BindError(std::size_t, const std::string& message, int code) const { return DatabaseError(message, code); }
    [[noreturn]] void Unconvertible(std::size_t i, const char* expected, const char* got) const
    {
        throw BindError(i, std::string("ORA-00932: inconsistent datatypes: expected ") + expected + " got " + got, 932);
    }

    // Logs, converts the values, finds the plan, executes and records the outcome, in that order.
    // An error on the way goes through Failed, which notes it in the log entry.
    void Run()
    {
        // Statements sent without waiting come first, so that this one sees their work and the
        // connection is free for a plain call.
        if (conn_.Piping()) conn_.Flush();
        affected_ = 0;
        logged_ = ctx_.quiet == 0;
        // The entry is made before the values are converted, so a value that cannot be converted
        // still shows with its statement.
        if (logged_) serial_ = ctx_.log.AddStatement(oracle_, names_, logged_values_);
        ActiveScope scope(ctx_, &session_);
        // The buffers are the statement's, kept from run to run: a lookup run in a loop allocates nothing.
        const std::size_t n = values_.size();
        // ptrs_ will point into these strings, so the vector gets its size before the loop and
        // must not change until the statement has been sent.
        texts_.resize(n);
        ptrs_.assign(n, nullptr);
        lengths_.assign(n, 0);
        formats_.assign(n, 0);
        asked_.assign(n, 0);
        std::vector<std::string>& texts = texts_;
        std::vector<const char*>& ptrs = ptrs_;
        std::vector<int>& lengths = lengths_;
        std::vector<int>& formats = formats_;
        std::vector<unsigned>& asked = asked_;
        try {
            conn_.SyncClock();
            for (std::size_t i = 0; i < n; ++i) {
                bool isNull = false, binary = false;
                Prepare(i, texts[i], isNull, binary, asked[i]);
                // To libpq a null pointer is NULL, which is how it differs from an empty string.
                // Without a first plan, a null has no type to show the server, so one learned
                // earlier is asked for.
                if (!isNull) ptrs[i] = texts[i].c_str();
                else if (!plan_ && i < text_->nullTypes.size()) asked[i] = text_->nullTypes[i];
                // libpq reads the length for binary values and ignores it for text, which ends at
                // its zero byte.
                lengths[i] = static_cast<int>(texts[i].size());
                formats[i] = binary ? 1 : 0;
            }
            // One refusal names one column, so several may be needed. Each success of
            // LearnNullType gives a type to at least one parameter that had none, so n retries are
            // enough.
            for (std::size_t tries = 0;; ++tries) {
                try {
                    running_ = &conn_.PlanFor(*text_, asked);
                    break;
                } catch (const DatabaseError& e) {
                    if (plan_ || tries >= n || !LearnNullType(e.what(), asked)) throw;
                }
            }
        } catch (const DatabaseError& e) {
            Failed(e);
        }
        pg_conn* pg = conn_.Conn();
        const bool guarded = conn_.InTransaction();
        if (!guarded) {
            // The last argument, 0, asks for the results as text, the form ColumnAt reads.
            result_ = PgResult(PQexecPrepared(pg, running_->name.c_str(), static_cast<int>(n), ptrs.data(), lengths.data(), formats.data(), 0));
        } else {
            // Inside a transaction a failing statement undoes only itself, as on Oracle: it runs inside a
            // savepoint, sent with it in one round trip.
            result_ = RunGuarded(pg, n, ptrs, lengths, formats);
        }
        // A missing result, as when the connection is lost or the pipeline cannot start, counts as
        // a fatal error.
        const ExecStatusType status = result_.r ? PQresultStatus(result_.r) : PGRES_FATAL_ERROR;
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY) {
            PgResult failed = std::move(result_);
            try {
                // The transaction is made usable again before the error is reported. The failed
                // result is a separate object, so its message outlives this command. On a lost
                // connection there is nothing to roll back.
                if (guarded && PQstatus(pg) == CONNECTION_OK)
                    PQclear(PQexec(pg, "ROLLBACK TO SAVEPOINT vornu_statement; RELEASE SAVEPOINT vornu_statement"));
                conn_.Fail(failed.r);
            } catch (const DatabaseError& e) {
                Failed(e);
            }
        }
        // The count is empty text for commands that have none, such as CREATE, and atoi makes that
        // 0.
        if (status == PGRES_COMMAND_OK) affected_ = std::atoi(PQcmdTuples(result_.r));
        // Clears the engine's cache; text_ is shared, so this statement's plan pointers do not
        // lose their owner here.
        if (text_->ct->tr.changesSchema) conn_.SchemaChanged();
        if (logged_)
            if (auto* e = ctx_.log.Find(serial_)) e->rowsAffected = affected_;
    }

    // Sends savepoint, statement and release together and returns the statement's result, or the
    // error that kept it from running. The rollback after a failure is left to Run.
    PgResult RunGuarded(pg_conn* pg, std::size_t n, const std::vector<const char*>& ptrs, const std::vector<int>& lengths,
                        const std::vector<int>& formats)
    {
        if (PQenterPipelineMode(pg) != 1) return PgResult();
        // Pipeline mode refuses the simple query protocol, so even these fixed commands go through
        // the call with parameters, given none.
        PQsendQueryParams(pg, "SAVEPOINT vornu_statement", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQsendQueryPrepared(pg, running_->name.c_str(), static_cast<int>(n), ptrs.data(), lengths.data(), formats.data(), 0);
        PQsendQueryParams(pg, "RELEASE SAVEPOINT vornu_statement", 0, nullptr, nullptr, nullptr, nullptr, 0);
        // Marks the end of the batch. When a command fails, the server skips the rest up to this
        // point, so a failed statement is not followed by its release.
        PQpipelineSync(pg);
        PgResult statement, failure;
        int query = 0;
        // Counts the three commands: 0 the savepoint, 1 the statement, 2 the release. libpq ends
        // the results of each with a null pointer, which moves the count on.
        while (query < 3) {
            pg_result* raw = PQgetResult(pg);
            if (!raw) {
                // The end of one query's results (or of everything, when the connection went).
                if (PQstatus(pg) != CONNECTION_OK) break;
                ++query;
                continue;
            }
            PgResult r(raw);
            const ExecStatusType s = PQresultStatus(r.r);
            // The statement's first result is kept whether good or bad. Of the other commands just
            // a first error is kept; their remaining results are freed with r.
            if (query == 1 && !statement.r) statement = std::move(r);
            else if (s == PGRES_FATAL_ERROR && !failure.r) failure = std::move(r);
        }
        // The sync's own result.
        for (pg_result* raw = PQgetResult(pg); raw; raw = PQgetResult(pg)) {
            const bool sync = PQresultStatus(raw) == PGRES_PIPELINE_SYNC;
            PQclear(raw);
            // The sync's result is the last of the batch, and libpq does not leave pipeline mode
            // while results are unread.
            if (sync) break;
        }
        PQexitPipelineMode(pg);
        const auto ok = [](const PgResult& r) {
            return r.r && (PQresultStatus(r.r) == PGRES_TUPLES_OK || PQresultStatus(r.r) == PGRES_COMMAND_OK);
        };
        // If the savepoint itself failed, the statement's result merely says that it was skipped;
        // the stored failure holds the cause.
        if (!ok(statement) && failure.r) return failure;
        return statement;
    }

    [[noreturn]] void Failed(const DatabaseError& e)
    {
        // A failed statement counts as finished, so a further Step gives false and does not run it
        // again until Reset or a new binding.
        state_ = State::Done;
        if (logged_)
            if (auto* entry = ctx_.log.Find(serial_)) entry->error = e.what();
        throw e;
    }

    enum class State { Ready, Running, Done };
    // Must be declared before conn_ and ctx_: members are set up in this order, and both
    // references lead into the engine this pointer keeps alive.
    std::shared_ptr<ServerEngine> hold_;
    Session& session_;
    ServerEngine& conn_;
    ConnectionContext& ctx_;
    std::shared_ptr<ServerText> text_;
    std::shared_ptr<const std::string> oracle_;
    std::shared_ptr<const std::vector<std::string>> names_;
    // The plans belong to the text or the engine, not to the statement, so these are plain
    // pointers that are not freed here.
    const ServerPlan* plan_ = nullptr;      // every parameter typed by the server
    const ServerPlan* running_ = nullptr;   // the one that ran
    std::vector<Value> values_;
    std::vector<LogValue> logged_values_;
    std::vector<char> secret_;
    PgResult result_;
    // Mutable because ColumnAt is const but must keep the decoded bytes somewhere for the pointer
    // it returns.
    mutable std::vector<std::string> blobs_;
    std::vector<std::string> texts_;
    std::vector<const char*> ptrs_;
    std::vector<int> lengths_, formats_;
    std::vector<unsigned> asked_;
    State state_ = State::Ready;
    int row_ = -1;
    int affected_ = 0;
    bool logged_ = false;
    // The log entry is looked up by this number at each use, and each use allows for an entry no
    // longer found.
    std::uint64_t serial_ = 0;
};

} // namespace

// False means that nothing was sent, either because the statement is of another kind or because it
// cannot be deferred now; the caller must then run it the usual way.
bool SendWithoutWaiting(Statement& statement)
{
    auto* server = dynamic_cast<ServerStatement*>(&statement);
    return server && server->SendDeferred();
}

// Flushes what SendWithoutWaiting queued. A session without a server engine has nothing queued, so
// the call does nothing there.
void FinishSent(Session& session)
{
    if (ServerEngine* engine = EngineOf(session)) engine->Flush();
}

std::unique_ptr<Statement> MakeServerStatement(Session& session, std::shared_ptr<ServerEngine> conn,
                                               std::shared_ptr<ServerText> text, const std::string& oracleText)
{
    return std::make_unique<ServerStatement>(session, std::move(conn), std::move(text), oracleText);
}

} // namespace vornu::db
