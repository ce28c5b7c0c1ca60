/*
 * Gives SQLite the Oracle functions that statements use, with Oracle's treatment of nulls, texts,
 * numbers and dates. RegisterOracleBuiltins binds each table entry to a connection with the
 * FunctionHost as user data, from which the functions take the format settings and the server's
 * current day. A call tests for null, reads its arguments through Text, Number, Int or Date, and
 * answers through one of the Result helpers. Dates are plain day numbers marked with kDateSubtype;
 * the mark decides whether a number is written or rounded as a date, so functions that return
 * dates must set it.
 */
#include "platform/db/OracleFunctions_p.h"
#include "platform/db/SqliteValues_p.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include <sqlite3.h>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vornu::db {

namespace {

using oracle::Nls;

// The pointer given at registration. SQLite does not own it, so the host must live as long as the
// functions can be called.
FunctionHost* Host(sqlite3_context* c) { return static_cast<FunctionHost*>(sqlite3_user_data(c)); }

bool IsNull(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    // Only an empty text counts as null here; an empty blob does not.
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);   // '' is NULL on Oracle
}

// True for dates as well, since they are numbers with a mark.
bool IsNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

std::string RawText(sqlite3_value* v)
{
    // The text is asked for before its byte count, because the first call may convert the value
    // and the count then refers to the converted text. Copying by count keeps embedded zero bytes.
    const unsigned char* p = sqlite3_value_text(v);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
}

// A value as the server writes it as text.
std::string Text(sqlite3_context* c, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        // A whole day number may arrive as an integer, so the mark is tested here as well as for
        // floats. Without it a date would be written as its day number.
        if (sqlite3_value_subtype(v) == kDateSubtype) return oracle::FormatDate(sqlite3_value_double(v), Host(c)->NlsSettings().dateFormat);
        // Goes through the 64-bit integer, not a double, so large keys keep their last digits.
        return oracle::IntegerText(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        if (sqlite3_value_subtype(v) == kDateSubtype) return oracle::FormatDate(sqlite3_value_double(v), Host(c)->NlsSettings().dateFormat);
        return oracle::NumberText(sqlite3_value_double(v), Host(c)->NlsSettings());
    case SQLITE_NULL: return std::string();
    default: return RawText(v);
    }
}

// A value as a number; text converts as the server converts it (ORA-01722 otherwise).
double Number(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    // Null ends up here too and raises the error, as its text is empty; callers test IsNull first.
    default: {
        auto n = oracle::ParseNumber(RawText(v));
        if (!n) throw DatabaseError("ORA-01722: invalid number", 1722);
        return *n;
    }
    }
}

// A value as a whole number; one beyond the 64-bit integers (or not a number at all) is held at the
// nearest end, so that a count or position of 1e30 means "very many", never an overflow.
long long Int(sqlite3_value* v)
{
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    const double d = std::trunc(Number(v));
    if (std::isnan(d)) return 0;
    // The bounds lie just inside the 64-bit range, and they are tested before the cast because
    // casting a double outside that range is undefined.
    if (d >= 9.2e18) return std::numeric_limits<long long>::max();
    if (d <= -9.2e18) return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

// The longest text or blob the connection takes (SQLITE_LIMIT_LENGTH). A builder checks its result's
// length against it before building, so a request for two billion characters fails at once instead of
// after allocating them.
std::size_t LengthLimit(sqlite3_context* c)
{
    // A negative new limit only asks for the current one and changes nothing.
    return static_cast<std::size_t>(sqlite3_limit(sqlite3_context_db_handle(c), SQLITE_LIMIT_LENGTH, -1));
}

void CheckLength(sqlite3_context* c, const char* function, std::size_t bytes)
{
    // A result exactly at the limit passes.
    const std::size_t limit = LengthLimit(c);
    if (bytes > limit)
        throw DatabaseError(std::string(function) + ": result too long (" + std::to_string(bytes) + " bytes, the limit is " +
                            std::to_string(limit) + ")");
}

// A value as a date: a day number, or text in the session's date format.
double Date(sqlite3_context* c, sqlite3_value* v)
{
    // A number is taken as a day number with or without the mark. Callers must handle null first:
    // ParseDate fills missing parts from the current day, so an empty text would read as the first
    // of the current month.
    if (IsNumber(v)) return sqlite3_value_double(v);
    return oracle::ParseDate(RawText(v), Host(c)->NlsSettings().dateFormat, Host(c)->ServerDayNumber());
}

void ResultText(sqlite3_context* c, const std::string& s)
{
    // An empty result becomes null, in keeping with IsNull. SQLITE_TRANSIENT makes SQLite take its
    // own copy, needed because s usually dies when the function returns.
    if (s.empty()) sqlite3_result_null(c);
    else sqlite3_result_text(c, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void ResultNumber(sqlite3_context* c, double d)
{
    // Whole results go back as integers, so 6 / 2 is stored as 3 and not 3.0. The bound stays
    // below 2^53, up to which a double holds whole numbers exactly; infinity is excluded before
    // the cast.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) sqlite3_result_int64(c, static_cast<sqlite3_int64>(d));
    else sqlite3_result_double(c, d);
}

void ResultDate(sqlite3_context* c, double d)
{
    // The mark is set after the value, since it belongs to the result already in place.
    sqlite3_result_double(c, d);
    sqlite3_result_subtype(c, kDateSubtype);
}

void ResultValue(sqlite3_context* c, sqlite3_value* v)
{
    // Turns an empty text into null on the way out, so NVL and DECODE do not pass one on.
    if (IsNull(v)) sqlite3_result_null(c);
    else {
        sqlite3_result_value(c, v);
        if (sqlite3_value_subtype(v) == kDateSubtype) sqlite3_result_subtype(c, kDateSubtype);
    }
}


// Oracle compares by the kind of the first value: numbers as numbers, otherwise as text.
int Compare(sqlite3_context* c, sqlite3_value* a, sqlite3_value* b)
{
    if (IsNumber(a)) {
        // If the second value is a text that is no number, this raises ORA-01722 and does not fall
        // back to comparing texts.
        const double x = Number(a), y = Number(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Compares bytes, so capitals sort before small letters and accented letters after the ASCII
    // ones. A date is compared in its written form here.
    const std::string x = Text(c, a), y = Text(c, b);
    return x.compare(y) < 0 ? -1 : (x.compare(y) > 0 ? 1 : 0);
}

// The signature SQLite calls, which lets the functions stand in the registration table.
// UNUSED_ARGC is for those registered with a fixed number of arguments.
#define ORA_FN(name) void name(sqlite3_context* c, int argc, sqlite3_value** argv)
#define UNUSED_ARGC (void)argc

// The chosen argument goes through ResultValue, so a date stays marked as one.
ORA_FN(Nvl) { UNUSED_ARGC; ResultValue(c, IsNull(argv[0]) ? argv[1] : argv[0]); }
ORA_FN(Nvl2) { UNUSED_ARGC; ResultValue(c, IsNull(argv[0]) ? argv[2] : argv[1]); }

ORA_FN(Decode)
{
    Guard(c, [&] {
        sqlite3_value* e = argv[0];
        int i = 1;
        // Takes search and result in pairs, starting after the expression. With DECODE(x, 1, 'A',
        // 'B') the pair is at 1 and 2, and the loop stops at 3, where the default stands.
        for (; i + 1 < argc; i += 2) {
            sqlite3_value* s = argv[i];
            bool match;
            // Unlike an ordinary comparison, null matches null here; null against a value does not
            // match.
            if (IsNull(e) || IsNull(s)) match = IsNull(e) && IsNull(s);
            else if (IsNumber(e) || IsNumber(s)) {
                // One numeric side makes the comparison numeric, so the text '01' matches 1. A
                // text that is no number raises an error instead of just failing to match.
                auto x = IsNumber(e) ? std::optional<double>(Number(e)) : oracle::ParseNumber(RawText(e));
                auto y = IsNumber(s) ? std::optional<double>(Number(s)) : oracle::ParseNumber(RawText(s));
                if (!x || !y) throw DatabaseError("ORA-01722: invalid number", 1722);
                match = *x == *y;
            } else match = RawText(e) == RawText(s);
            if (match) { ResultValue(c, argv[i + 1]); return; }
        }
        // A single argument left over is the default; without one the result is null.
        if (i < argc) ResultValue(c, argv[i]);
        else sqlite3_result_null(c);
    });
}

ORA_FN(Concat)
{
    Guard(c, [&] {
        std::vector<std::string> parts;
        parts.reserve(static_cast<std::size_t>(argc));
        std::size_t bytes = 0;
        for (int i = 0; i < argc; ++i)
            if (!IsNull(argv[i])) {
                // Nulls add nothing, so joining 'A' with null gives 'A'. The pieces are kept to be
                // measured before the result is built, and each is converted only once.
                parts.push_back(Text(c, argv[i]));
                bytes += parts.back().size();
            }
        // Tested here and not with CheckLength, so that the error carries Oracle's own number.
        if (bytes > LengthLimit(c)) throw DatabaseError("ORA-01489: result of string concatenation is too long", 1489);
        std::string r;
        r.reserve(bytes);
        for (const auto& p : parts) r += p;
        ResultText(c, r);
    });
}

ORA_FN(ToChar)
{
    Guard(c, [&] {
        if (IsNull(argv[0])) { sqlite3_result_null(c); return; }
        const Nls& nls = Host(c)->NlsSettings();
        // Without a model, a date takes the session's format and a number its shortest form.
        if (argc == 1) {
            ResultText(c, Text(c, argv[0]));
            return;
        }
        // The value need not be marked as a date: an unmarked number or a text also takes the date
        // path if the model has date elements. A text is then first read in the session's format.
        const std::string model = Text(c, argv[1]);
        // A date is written with a date model only: an element the model does not know is ORA-01821.
        if (sqlite3_value_subtype(argv[0]) == kDateSubtype || oracle::IsDateFormat(model))
            ResultText(c, oracle::FormatDate(Date(c, argv[0]), model));
        else ResultText(c, oracle::FormatNumber(Number(argv[0]), model, nls));
    });
}

ORA_FN(ToDate)
{
    Guard(c, [&] {
        if (IsNull(argv[0])) { sqlite3_result_null(c); return; }
        // A date is written with the session's format first and read back, as the server does, so
        // TO_DATE(date, 'dd/mm/rrrr') gives the day at midnight.
        if (IsNumber(argv[0]) && argc == 1 && sqlite3_value_subtype(argv[0]) != kDateSubtype) {
            // An unmarked number without a model is already a day number and only gets the mark.
            ResultDate(c, sqlite3_value_double(argv[0]));
            return;
        }
        // A null model counts as a missing one and gives way to the session's format.
        const std::string model = argc > 1 && !IsNull(argv[1]) ? Text(c, argv[1]) : Host(c)->NlsSettings().dateFormat;
        // With a model, an unmarked number is read by its digits: 20240131 with 'yyyymmdd' gives
        // 31 January 2024. Missing parts come from the server's day.
        ResultDate(c, oracle::ParseDate(Text(c, argv[0]), model, Host(c)->ServerDayNumber()));
    });
}

ORA_FN(ToNumber)
{
    UNUSED_ARGC;
    Guard(c, [&] {
        // Number accepts a comma or a point as the decimal separator, and whole results come back
        // as integers.
        if (IsNull(argv[0])) sqlite3_result_null(c);
        else ResultNumber(c, Number(argv[0]));
    });
}

// The model is compared as a whole word, not searched for elements; a name outside these lists is
// an error.
double TruncDate(double d, const std::string& rawModel)
{
    const std::string m = utf8::UpperAscii(rawModel);
    DateTime dt(d);
    int y, mo, day;
    dt.DecodeDate(y, mo, day);
    if (m == "DD" || m == "DDD" || m == "J") return std::floor(d);
    if (m == "MM" || m == "MON" || m == "MONTH" || m == "RM") return DateTime::EncodeDate(y, mo, 1).value;
    if (m == "YYYY" || m == "YEAR" || m == "YY" || m == "RRRR" || m == "RR" || m == "Y" || m == "SYYYY") return DateTime::EncodeDate(y, 1, 1).value;
    // Adding 1e-9 keeps an exact hour that is stored a hair too low from falling into the hour
    // before. The same goes for minutes below.
    if (m == "HH" || m == "HH24" || m == "HH12") return std::floor(d * 24.0 + 1e-9) / 24.0;
    if (m == "MI") return std::floor(d * 1440.0 + 1e-9) / 1440.0;
    throw DatabaseError("ORA-01899: bad precision specifier", 1899);
}

ORA_FN(Trunc)
{
    Guard(c, [&] {
        if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) { sqlite3_result_null(c); return; }
        const bool isDate = sqlite3_value_subtype(argv[0]) == kDateSubtype;
        // A text that is no number must be a date model, even if the first value is not marked as
        // a date; a text such as '2' still counts as decimal places.
        if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT && !oracle::ParseNumber(RawText(argv[1]))) {
            ResultDate(c, TruncDate(Date(c, argv[0]), RawText(argv[1])));
            return;
        }
        // A date without a model loses its time and stays a date.
        if (isDate && argc == 1) { ResultDate(c, std::floor(sqlite3_value_double(argv[0]))); return; }
        const int places = argc > 1 ? static_cast<int>(Int(argv[1])) : 0;
        ResultNumber(c, oracle::TruncDecimal(Number(argv[0]), places));
    });
}

// ROUND of a date: to the nearest day, month (from the 16th up) or year (from July up), hour or minute.
double RoundDate(double d, const std::string& rawModel)
{
    const std::string m = utf8::UpperAscii(rawModel);
    int y, mo, day;
    DateTime(d).DecodeDate(y, mo, day);
    // Noon goes to the next day: a fraction of 0.5 plus 0.5 reaches the next whole number.
    if (m == "DD" || m == "DDD" || m == "J") return std::floor(d + 0.5);
    if (m == "MM" || m == "MON" || m == "MONTH" || m == "RM") {
        if (day < 16) return DateTime::EncodeDate(y, mo, 1).value;
        // December has to be handled apart, as there is no month 13: 20 December 2023 rounds to 1
        // January 2024.
        return mo == 12 ? DateTime::EncodeDate(y + 1, 1, 1).value : DateTime::EncodeDate(y, mo + 1, 1).value;
    }
    if (m == "YYYY" || m == "YEAR" || m == "YY" || m == "RRRR" || m == "RR" || m == "Y" || m == "SYYYY")
        return DateTime::EncodeDate(mo < 7 ? y : y + 1, 1, 1).value;
    // Half an hour goes up, so 10:30 gives 11:00; the small addition guards that border against
    // binary error.
    if (m == "HH" || m == "HH24" || m == "HH12") return std::floor(d * 24.0 + 0.5 + 1e-9) / 24.0;
    if (m == "MI") return std::floor(d * 1440.0 + 0.5 + 1e-9) / 1440.0;
    throw DatabaseError("ORA-01899: bad precision specifier", 1899);
}

ORA_FN(Round)
{
    Guard(c, [&] {
        if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) { sqlite3_result_null(c); return; }
        // The mark is what sets a date apart from a number here: marked, the value goes to the
        // nearest day as a date, and unmarked it is rounded as a number further down.
        if (sqlite3_value_subtype(argv[0]) == kDateSubtype && argc == 1) {
            ResultDate(c, std::floor(sqlite3_value_double(argv[0]) + 0.5));
            return;
        }
        if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT && !oracle::ParseNumber(RawText(argv[1]))) {
            ResultDate(c, RoundDate(Date(c, argv[0]), RawText(argv[1])));
            return;
        }
        // Negative places round to the left of the point: ROUND(1250, -2) gives 1300.
        const int places = argc > 1 ? static_cast<int>(Int(argv[1])) : 0;
        ResultNumber(c, oracle::RoundDecimal(Number(argv[0]), places));
    });
}

void Pad(sqlite3_context* c, int argc, sqlite3_value** argv, bool left)
{
    Guard(c, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1]) || (argc > 2 && IsNull(argv[2]))) { sqlite3_result_null(c); return; }
        const long long width = Int(argv[1]);
        // A width of zero or less gives null, not an empty text.
        if (width <= 0) { sqlite3_result_null(c); return; }
        const std::string s = Text(c, argv[0]);
        const std::string fill = argc > 2 ? Text(c, argv[2]) : std::string(" ");
        const std::size_t w = static_cast<std::size_t>(width);
        const std::size_t length = utf8::Length(s);
        // A text already wide enough is cut to its first w characters, for LPAD and RPAD alike.
        if (length >= w) { ResultText(c, utf8::Left(s, w)); return; }
        // The width counts characters, each at least one byte: past the limit, the result is too.
        const char* name = left ? "LPAD" : "RPAD";
        // Besides failing early, this bounds the width, so the size products below stay small
        // enough not to wrap around.
        if (w > LengthLimit(c)) CheckLength(c, name, w);
        // The fill is repeated whole as often as it fits, and its beginning makes up the rest.
        // LPAD('7', 4, 'ab') misses three characters: one "ab" and the tail "a", giving "aba7".
        const std::size_t missing = w - length, fillLength = utf8::Length(fill);
        const std::string tail = utf8::Left(fill, missing % fillLength);
        // Characters may take several bytes, so the exact byte size is checked again before the
        // padding is built.
        CheckLength(c, name, s.size() + missing / fillLength * fill.size() + tail.size());
        std::string padding;
        padding.reserve(missing / fillLength * fill.size() + tail.size());
        for (std::size_t k = 0; k < missing / fillLength; ++k) padding += fill;
        padding += tail;
        ResultText(c, left ? padding + s : s + padding);
    });
}
ORA_FN(Lpad) { Pad(c, argc, argv, true); }
ORA_FN(Rpad) { Pad(c, argc, argv, false); }

ORA_FN(Substr)
{
    Guard(c, [&] {
        for (int i = 0; i < argc; ++i)
            if (IsNull(argv[i])) { sqlite3_result_null(c); return; }
        // Decoded into code points so that positions and lengths count characters, not bytes.
        const std::u32string s = utf8::Decode(Text(c, argv[0]));
        long long pos = Int(argv[1]);
        const long long n = static_cast<long long>(s.size());
        // Position 0 means 1, and a negative one counts from the end: in 'ABCDE', -2 becomes 5 - 2
        // + 1 = 4 and the result starts at 'D'. A start still outside the text gives null.
        if (pos == 0) pos = 1;
        if (pos < 0) pos = n + pos + 1;
        if (pos < 1 || pos > n) { sqlite3_result_null(c); return; }
        // Without a length the whole size is used; substr stops at the end of the text, so a
        // length that is too large does no harm.
        long long len = argc > 2 ? Int(argv[2]) : n;
        if (len < 1) { sqlite3_result_null(c); return; }
        ResultText(c, utf8::Encode(std::u32string_view(s).substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len))));
    });
}

ORA_FN(Instr)
{
    Guard(c, [&] {
        for (int i = 0; i < argc; ++i)
            if (IsNull(argv[i])) { sqlite3_result_null(c); return; }
        const std::u32string s = utf8::Decode(Text(c, argv[0]));
        const std::u32string sub = utf8::Decode(Text(c, argv[1]));
        const long long pos = argc > 2 ? Int(argv[2]) : 1;
        const long long occurrence = argc > 3 ? Int(argv[3]) : 1;
        // These cases find nothing and answer 0; only a null argument gives null.
        if (pos == 0 || occurrence < 1) { sqlite3_result_int64(c, 0); return; }
        const long long n = static_cast<long long>(s.size());
        long long found = 0, hits = 0;
        // The search moves one character at a time, so overlapping matches count: the second 'AA'
        // in 'AAAA' is at position 2.
        if (pos > 0) {
            for (long long i = pos - 1; i + static_cast<long long>(sub.size()) <= n; ++i)
                if (s.compare(static_cast<std::size_t>(i), sub.size(), sub) == 0 && ++hits == occurrence) { found = i + 1; break; }
        } else {
            // A negative position starts that far from the end and searches to the left, beginning
            // no later than where the sought text still fits. The result still counts from the
            // left: INSTR('ABCABC', 'A', -1) is 4.
            for (long long i = std::min(n + pos, n - static_cast<long long>(sub.size())); i >= 0; --i)
                if (s.compare(static_cast<std::size_t>(i), sub.size(), sub) == 0 && ++hits == occurrence) { found = i + 1; break; }
        }
        sqlite3_result_int64(c, found);
    });
}

ORA_FN(Upper) { UNUSED_ARGC; Guard(c, [&] { if (IsNull(argv[0])) sqlite3_result_null(c); else ResultText(c, utf8::UpperFull(Text(c, argv[0]))); }); }
ORA_FN(Lower) { UNUSED_ARGC; Guard(c, [&] { if (IsNull(argv[0])) sqlite3_result_null(c); else ResultText(c, utf8::LowerFull(Text(c, argv[0]))); }); }

void TrimSet(sqlite3_context* c, int argc, sqlite3_value** argv, bool leading, bool trailing)
{
    Guard(c, [&] {
        if (IsNull(argv[0]) || (argc > 1 && IsNull(argv[1]))) { sqlite3_result_null(c); return; }
        const std::u32string s = utf8::Decode(Text(c, argv[0]));
        // The second argument is a set of characters, not a word: trimming 'xyxA' with 'xy' leaves
        // 'A'. The default holds just the blank, so tabs stay.
        const std::u32string set = argc > 1 ? utf8::Decode(Text(c, argv[1])) : std::u32string(U" ");
        std::size_t a = 0, b = s.size();
        if (leading) while (a < b && set.find(s[a]) != std::u32string::npos) ++a;
        if (trailing) while (b > a && set.find(s[b - 1]) != std::u32string::npos) --b;
        // If nothing is left, ResultText turns the empty text into null.
        ResultText(c, utf8::Encode(std::u32string_view(s).substr(a, b - a)));
    });
}
ORA_FN(Trim) { TrimSet(c, argc, argv, true, true); }
ORA_FN(Ltrim) { TrimSet(c, argc, argv, true, false); }
ORA_FN(Rtrim) { TrimSet(c, argc, argv, false, true); }

// GREATEST passes 1 and LEAST passes -1, which turns the comparison around. A single null argument
// makes the result null.
void Extreme(sqlite3_context* c, int argc, sqlite3_value** argv, int sign)
{
    Guard(c, [&] {
        for (int i = 0; i < argc; ++i)
            if (IsNull(argv[i])) { sqlite3_result_null(c); return; }
        int best = 0;
        // Only a strictly better value replaces the best one, so among equals the earliest
        // argument is returned.
        for (int i = 1; i < argc; ++i)
            if (Compare(c, argv[i], argv[best]) * sign > 0) best = i;
        ResultValue(c, argv[best]);
        // If the first argument is a date, the result is marked as one even when the winner came
        // in as an unmarked number.
        if (sqlite3_value_subtype(argv[0]) == kDateSubtype) sqlite3_result_subtype(c, kDateSubtype);
    });
}
ORA_FN(Greatest) { Extreme(c, argc, argv, 1); }
ORA_FN(Least) { Extreme(c, argc, argv, -1); }

ORA_FN(AddMonths)
{
    UNUSED_ARGC;
    Guard(c, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1])) { sqlite3_result_null(c); return; }
        const double d = Date(c, argv[0]);
        DateTime dt(d);
        int y, m, day;
        dt.DecodeDate(y, m, day);
        // The last day of a month goes to the last day of the target month: 29 February 2024 plus
        // one month is 31 March.
        const bool lastDay = day == DateTime::DaysInMonth(y, m);
        // Counts months from year 0, so carrying into another year is plain division. January 2023
        // plus one is 2023 * 12 + 0 + 1 = 24277, which gives year 2023 and month 2.
        long long total = static_cast<long long>(y) * 12 + (m - 1) + Int(argv[1]);
        const int ny = static_cast<int>(total / 12), nm = static_cast<int>(total % 12) + 1;
        const int dim = DateTime::DaysInMonth(ny, nm);
        // A day the target month does not have is pulled back to its last: 30 January 2023 plus
        // one month is 28 February.
        const int nd = lastDay || day > dim ? dim : day;
        // The fraction of the day number is the time, which EncodeDate does not carry, so it is
        // added back.
        ResultDate(c, DateTime::EncodeDate(ny, nm, nd).value + (d - std::floor(d)));
    });
}

ORA_FN(LastDay)
{
    UNUSED_ARGC;
    Guard(c, [&] {
        if (IsNull(argv[0])) { sqlite3_result_null(c); return; }
        const double d = Date(c, argv[0]);
        int y, m, day;
        DateTime(d).DecodeDate(y, m, day);
        // The time of day is kept here too.
        ResultDate(c, DateTime::EncodeDate(y, m, DateTime::DaysInMonth(y, m)).value + (d - std::floor(d)));
    });
}

ORA_FN(Length)
{
    UNUSED_ARGC;
    Guard(c, [&] {
        // A blob is measured in bytes, other values in characters of their written form; with a
        // decimal separator of one character, 0.5 is written without its zero and has length 2.
        if (IsNull(argv[0])) sqlite3_result_null(c);
        else if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) sqlite3_result_int64(c, sqlite3_value_bytes(argv[0]));
        else sqlite3_result_int64(c, static_cast<sqlite3_int64>(utf8::Length(Text(c, argv[0]))));
    });
}

ORA_FN(Replace)
{
    Guard(c, [&] {
        if (IsNull(argv[0])) { sqlite3_result_null(c); return; }
        std::string s = Text(c, argv[0]);
        // A null search text leaves the value as it is, while a null replacement further down
        // removes the matches.
        if (IsNull(argv[1])) { ResultText(c, s); return; }
        const std::string from = Text(c, argv[1]);
        const std::string to = argc > 2 && !IsNull(argv[2]) ? Text(c, argv[2]) : std::string();
        std::size_t found = 0;
        // Counts first, so that the exact size can be checked and reserved. The search resumes
        // after each match, so matches do not overlap: 'aaa' holds 'aa' once.
        for (std::size_t f = s.find(from); f != std::string::npos; f = s.find(from, f + from.size())) ++found;
        // The removed bytes are subtracted first; they are part of s, so the unsigned result
        // cannot drop below zero.
        CheckLength(c, "REPLACE", s.size() - found * from.size() + found * to.size());
        std::string r;
        r.reserve(s.size() - found * from.size() + found * to.size());
        std::size_t p = 0;
        // Searches only the source, never the text just put in, so a replacement that contains the
        // search text is not replaced again.
        for (std::size_t f; (f = s.find(from, p)) != std::string::npos; p = f + from.size()) r.append(s, p, f - p).append(to);
        r.append(s, p);
        ResultText(c, r);
    });
}

ORA_FN(Mod)
{
    UNUSED_ARGC;
    Guard(c, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1])) { sqlite3_result_null(c); return; }
        const double m = Number(argv[0]), n = Number(argv[1]);
        // A zero divisor gives back the first value instead of an error. The quotient is cut
        // toward zero, so the result has the sign of the first value: MOD(-7, 3) is -7 + 6 = -1.
        ResultNumber(c, n == 0 ? m : m - n * std::trunc(m / n));
    });
}

// The function is a template argument, so each use is a plain function pointer that fits the
// registration table.
template <double (*F)(double)>
void Unary(sqlite3_context* c, int, sqlite3_value** argv)
{
    Guard(c, [&] {
        if (IsNull(argv[0])) sqlite3_result_null(c);
        else ResultNumber(c, F(Number(argv[0])));
    });
}
double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }
// std::ceil and std::floor are overloaded; these wrappers have the one signature that Unary takes.
double Ceil(double v) { return std::ceil(v); }
double Floor(double v) { return std::floor(v); }

ORA_FN(Div)
{
    UNUSED_ARGC;
    Guard(c, [&] {
        if (IsNull(argv[0]) || IsNull(argv[1])) { sqlite3_result_null(c); return; }
        const double d = Number(argv[1]);
        // SQLite's own division would answer null here. It would also cut 1 / 2 to 0 for integers,
        // while this one works on doubles and gives 0.5.
        if (d == 0.0) throw DatabaseError("ORA-01476: divisor is equal to zero", 1476);
        ResultNumber(c, Number(argv[0]) / d);
    });
}

ORA_FN(Power)
{
    UNUSED_ARGC;
    Guard(c, [&] {
        // A power too large for a double leaves ResultNumber as a floating-point infinity, because
        // its integer branch takes finite values only.
        if (IsNull(argv[0]) || IsNull(argv[1])) sqlite3_result_null(c);
        else ResultNumber(c, std::pow(Number(argv[0]), Number(argv[1])));
    });
}

// The bridge's mark of a date: a value it typed a date keeps that type through the functions it meets.
ORA_FN(MarkDate)
{
    UNUSED_ARGC;
    // A number gets the mark with its value unchanged. A text is not read as a date here and
    // passes on unmarked; TextDate does the reading.
    if (IsNumber(argv[0])) ResultDate(c, sqlite3_value_double(argv[0]));
    else ResultValue(c, argv[0]);
}

// A text compared with or written to a date, read as the server reads it (dd/mm/yyyy[ hh24:mi[:ss]]).
ORA_FN(TextDate)
{
    UNUSED_ARGC;
    Guard(c, [&] {
        if (IsNull(argv[0])) { sqlite3_result_null(c); return; }
        if (IsNumber(argv[0])) { ResultDate(c, sqlite3_value_double(argv[0])); return; }
        const auto d = oracle::ParseSessionDate(RawText(argv[0]), Host(c)->ServerDayNumber());
        // ParseSessionDate keeps no reason for its failure, so bad texts give this one error
        // whatever part was wrong.
        if (!d) throw DatabaseError("ORA-01861: literal does not match format string", 1861);
        ResultDate(c, *d);
    });
}

struct Def {
    const char* name;
    // -1 lets SQLite accept any number of arguments.
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    // True lets SQLite reuse the result of a call with the same arguments. TO_DATE and
    // ORA_TEXT_DATE are registered as false because they may fill missing parts from the server's
    // day, which changes.
    bool deterministic;
};

} // namespace

void RegisterOracleBuiltins(sqlite3* db, FunctionHost* host)
{
    // SQLite tells functions apart by name and number of arguments, so a name has one row for each
    // count it takes. Rows such as ROUND, TRIM or LENGTH replace SQLite's own functions on this
    // connection.
    static const Def defs[] = {
        {"NVL", 2, Nvl, true}, {"NVL2", 3, Nvl2, true}, {"DECODE", -1, Decode, true},
        {"ORA_CONCAT", -1, Concat, true}, {"TO_CHAR", 1, ToChar, true}, {"TO_CHAR", 2, ToChar, true},
        {"TO_DATE", 1, ToDate, false}, {"TO_DATE", 2, ToDate, false}, {"TO_NUMBER", 1, ToNumber, true},
        {"TRUNC", 1, Trunc, true}, {"TRUNC", 2, Trunc, true}, {"ROUND", 1, Round, true}, {"ROUND", 2, Round, true},
        {"LPAD", 2, Lpad, true}, {"LPAD", 3, Lpad, true}, {"RPAD", 2, Rpad, true}, {"RPAD", 3, Rpad, true},
        {"SUBSTR", 2, Substr, true}, {"SUBSTR", 3, Substr, true}, {"INSTR", 2, Instr, true},
        {"INSTR", 3, Instr, true}, {"INSTR", 4, Instr, true}, {"UPPER", 1, Upper, true}, {"LOWER", 1, Lower, true},
        {"TRIM", 1, Trim, true}, {"TRIM", 2, Trim, true}, {"LTRIM", 1, Ltrim, true}, {"LTRIM", 2, Ltrim, true},
        {"RTRIM", 1, Rtrim, true}, {"RTRIM", 2, Rtrim, true}, {"GREATEST", -1, Greatest, true},
        {"LEAST", -1, Least, true}, {"ADD_MONTHS", 2, AddMonths, true}, {"LAST_DAY", 1, LastDay, true},
        {"LENGTH", 1, Length, true}, {"REPLACE", 2, Replace, true}, {"REPLACE", 3, Replace, true},
        {"MOD", 2, Mod, true}, {"SIGN", 1, Unary<Sign>, true}, {"CEIL", 1, Unary<Ceil>, true},
        {"FLOOR", 1, Unary<Floor>, true}, {"POWER", 2, Power, true}, {"ORA_DIV", 2, Div, true},
        {"ORA_D", 1, MarkDate, true}, {"ORA_TEXT_DATE", 1, TextDate, false},
    };
    for (const Def& d : defs) {
        const int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The host goes in as user data, where Host finds it, and without a destructor, so it
        // stays the caller's. The first failure stops the loop, and the functions registered
        // before it remain in place.
        if (sqlite3_create_function_v2(db, d.name, d.args, flags, host, d.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(std::string("Cannot register the function ") + d.name + ": " + sqlite3_errmsg(db));
    }
}

} // namespace vornu::db
