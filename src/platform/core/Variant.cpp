#include "platform/core/Variant.h"
#include "platform/core/DecimalDigits_p.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Utf8.h"

#include <cmath>
#include <limits>

namespace vornu {
namespace {

const char* TypeName(VarType t)
{
    switch (t) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::SmallInt: return "Smallint";
    case VarType::Integer: return "Integer";
    case VarType::Int64: return "Int64";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    case VarType::UString: return "UnicodeString";
    case VarType::Boolean: return "Boolean";
    }
    return "Unknown";
}

// Being noreturn lets a switch case end with this call and not fall through to the next one.
[[noreturn]] void CannotConvert(VarType from, const char* to)
{
    throw ConversionError(std::string("Could not convert variant of type (") + TypeName(from) + ") into type (" +
                          to + ")");
}

// Floats become integers by rounding to the nearest, ties to even, as the original's variant conversion
// (the processor's default rounding) does.
std::int64_t RoundToInt64(double v, VarType from, const char* to)
{
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    const double r = std::nearbyint(v);
    // The bounds are not symmetric: -2^63 fits an int64 and 2^63 does not. Testing before the cast
    // is needed because casting a value out of range is undefined.
    if (!std::isfinite(r) || r < -9.2233720368547758e18 || r >= 9.2233720368547758e18)
        CannotConvert(from, to);
    return static_cast<std::int64_t>(r);
}

// Only a is folded, so b must be given in lower case. Both must end together, which keeps "tru"
// and "truex" from matching "true".
bool EqualsNoCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (utf8::LowerAscii(a[i]) != b[i])
            return false;
    }
    return i == a.size() && !b[i];
}

std::string CurrencyText(Currency c)
{
    const bool negative = c.scaled < 0;
    // Work on the magnitude as unsigned so that the smallest value does not overflow.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(c.scaled)
                                            : static_cast<unsigned long long>(c.scaled);
    std::string whole = std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    // The remainder loses its leading zeros as a number: a scaled value of -500 leaves "500",
    // which becomes "0500", is cut to "05" and gives "-0,05" with the default separator.
    fraction.insert(0, 4 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // The sign is added from the flag, since a value between -1 and 0 has a whole part of plain
    // "0".
    std::string out = negative ? "-" + whole : whole;
    if (!fraction.empty())
        out += FormatSettings::Current().DecimalSeparator + fraction;
    return out;
}

} // namespace

// Rounds to four places on the decimal digits and not on v * 10000, a binary product that could
// fall on the other side of a tie.
Currency Currency::FromDouble(double v)
{
    // Checked first, so that the digits gathered below fit the int64; infinities and NaN are
    // refused as well.
    if (!std::isfinite(v) || std::fabs(v) >= 922337203685477.5807)
        throw ConversionError("Floating point value out of the currency range");
    detail::DecimalDigits d = detail::ToDecimalDigits(v);
    detail::RoundDecimals(d, 4);
    std::int64_t scaled = 0;
    // With the fraction filled up to four places, the joined digits are the value in
    // ten-thousandths: 1.5 gives "1" and "5000", so 15000.
    for (char c : d.IntegerDigits() + d.FractionDigits().append(4 - d.FractionDigits().size(), '0'))
        scaled = scaled * 10 + (c - '0');
    return Currency{d.negative ? -scaled : scaled};
}

Variant Variant::Null()
{
    Variant v;
    // Only the tag is set. Conversions and comparison deal with Null before they read v_.
    v.type_ = VarType::Null;
    return v;
}

Variant::Variant(bool v) : type_(VarType::Boolean), v_(v) {}
// The smaller integers are widened to int64 so that one std::get serves all three tags; the tag
// alone remembers the original size.
Variant::Variant(std::int16_t v) : type_(VarType::SmallInt), v_(static_cast<std::int64_t>(v)) {}
Variant::Variant(int v) : type_(VarType::Integer), v_(static_cast<std::int64_t>(v)) {}
Variant::Variant(std::int64_t v) : type_(VarType::Int64), v_(v) {}
Variant::Variant(unsigned long long v) : type_(VarType::Int64)
{
    // Without this test the cast would turn large values into negative ones.
    if (v > static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max()))
        throw ConversionError("Integer value out of the Int64 range");
    v_ = static_cast<std::int64_t>(v);
}
Variant::Variant(float v) : type_(VarType::Single), v_(static_cast<double>(v)) {}
Variant::Variant(double v) : type_(VarType::Double), v_(v) {}
Variant::Variant(Currency v) : type_(VarType::Currency), v_(v) {}
Variant::Variant(DateTime v) : type_(VarType::Date), v_(v) {}
// A null pointer becomes empty text, not Null; building a std::string from it would be undefined.
Variant::Variant(const char* v) : type_(VarType::UString), v_(std::string(v ? v : "")) {}
Variant::Variant(std::string v) : type_(VarType::UString), v_(std::move(v)) {}

Variant Variant::AnsiString(std::string v)
{
    // Stored exactly like other text: the bytes are not converted, only the tag differs.
    Variant r(std::move(v));
    r.type_ = VarType::String;
    return r;
}

bool Variant::IsNumeric() const
{
    switch (type_) {
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
        return true;
    default:
        return false;
    }
}

// The one conversion that does not throw for Null, so callers cannot tell Null, Empty and empty
// text apart by the result.
std::string Variant::ToString() const
{
    switch (type_) {
    case VarType::Empty:
    case VarType::Null:
        return {};
    case VarType::Boolean:
        return std::get<bool>(v_) ? "True" : "False";
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        return std::to_string(std::get<std::int64_t>(v_));
    case VarType::Single:
        // A float widened to double shows digits it never had, 0.1f becoming 0.10000000149, so
        // Single does not take the Double path.
        return detail::GeneralText(std::get<double>(v_), 7, FormatSettings::Current().DecimalSeparator);
    case VarType::Double:
        return FloatToStr(std::get<double>(v_));
    case VarType::Currency:
        return CurrencyText(std::get<Currency>(v_));
    case VarType::Date:
        return DateTimeToStr(std::get<DateTime>(v_));
    case VarType::String:
    case VarType::UString:
        return std::get<std::string>(v_);
    }
    return {};
}

std::int64_t Variant::ToInt64() const
{
    switch (type_) {
    case VarType::Empty:
        return 0;
    case VarType::Null:
        CannotConvert(type_, "Int64");
    case VarType::Boolean:
        return std::get<bool>(v_) ? -1 : 0;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        return std::get<std::int64_t>(v_);
    case VarType::Single:
    case VarType::Double:
        return RoundToInt64(std::get<double>(v_), type_, "Int64");
    case VarType::Currency: {
        // Done in integers to stay exact. 25000 gives q 2 and r 5000, and as 2 is even it stays;
        // 35000 gives 3 and 5000 and goes up to 4. For negatives both q and r are negative, so
        // -35000 gives -4.
        const std::int64_t s = std::get<Currency>(v_).scaled;
        std::int64_t q = s / 10000;
        const std::int64_t r = s % 10000;
        // ties to even, as for the floats
        if (r > 5000 || (r == 5000 && (q & 1)))
            ++q;
        else if (r < -5000 || (r == -5000 && (q & 1)))
            --q;
        return q;
    }
    case VarType::Date:
        return RoundToInt64(std::get<DateTime>(v_).value, type_, "Int64");
    case VarType::String:
    case VarType::UString: {
        const std::string& s = std::get<std::string>(v_);
        if (auto i = TryStrToInt(s))
            return *i;
        if (auto d = TryStrToFloat(s))
            return RoundToInt64(*d, type_, "Int64");
        CannotConvert(type_, "Int64");
    }
    }
    CannotConvert(type_, "Int64");
}

int Variant::ToInt() const
{
    const std::int64_t v = ToInt64();
    // ToInt64 has already rounded, so the test applies to the final integer and the cast cannot
    // change it.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        CannotConvert(type_, "Integer");
    return static_cast<int>(v);
}

double Variant::ToDouble() const
{
    switch (type_) {
    case VarType::Empty:
        return 0.0;
    case VarType::Null:
        CannotConvert(type_, "Double");
    case VarType::Boolean:
        return std::get<bool>(v_) ? -1.0 : 0.0;
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        // Exact only up to 2^53; larger integers may be rounded.
        return static_cast<double>(std::get<std::int64_t>(v_));
    case VarType::Single:
    case VarType::Double:
        return std::get<double>(v_);
    case VarType::Currency:
        return std::get<Currency>(v_).ToDouble();
    case VarType::Date:
        return std::get<DateTime>(v_).value;
    case VarType::String:
    case VarType::UString:
        if (auto d = TryStrToFloat(std::get<std::string>(v_)))
            return *d;
        CannotConvert(type_, "Double");
    }
    CannotConvert(type_, "Double");
}

Currency Variant::ToCurrency() const
{
    if (type_ == VarType::Currency)
        return std::get<Currency>(v_);
    if (type_ == VarType::Null)
        CannotConvert(type_, "Currency");
    // Integers are scaled directly and skip the double, which could not hold all their digits.
    if (type_ == VarType::SmallInt || type_ == VarType::Integer || type_ == VarType::Int64) {
        const std::int64_t i = std::get<std::int64_t>(v_);
        // The largest whole amount allowed: times 10000 it is 9223372036854770000, still inside
        // int64, while one more would overflow.
        if (i > 922337203685477LL || i < -922337203685477LL)
            CannotConvert(type_, "Currency");
        return Currency{i * 10000};
    }
    try {
        return Currency::FromDouble(ToDouble());
    } catch (const ConversionError&) {
        CannotConvert(type_, "Currency");
    }
}

DateTime Variant::ToDateTime() const
{
    switch (type_) {
    case VarType::Null:
        CannotConvert(type_, "Date");
    case VarType::Date:
        return std::get<DateTime>(v_);
    case VarType::String:
    case VarType::UString:
        if (auto d = TryStrToDateTime(std::get<std::string>(v_)))
            return *d;
        CannotConvert(type_, "Date");
    default:
        // Numbers are taken as the date's underlying value, so Empty gives 0 and a Boolean True
        // gives -1.
        return DateTime(ToDouble());
    }
}

// Text may be true or false in any letter case, or a number, where anything but zero is true. Text
// that is neither throws, empty text included.
bool Variant::ToBool() const
{
    switch (type_) {
    case VarType::Empty:
        return false;
    case VarType::Null:
        CannotConvert(type_, "Boolean");
    case VarType::Boolean:
        return std::get<bool>(v_);
    case VarType::String:
    case VarType::UString: {
        const std::string& s = std::get<std::string>(v_);
        if (EqualsNoCase(s, "true"))
            return true;
        if (EqualsNoCase(s, "false"))
            return false;
        if (auto d = TryStrToFloat(s))
            return *d != 0.0;
        CannotConvert(type_, "Boolean");
    }
    default:
        return ToDouble() != 0.0;
    }
}

// The order of the tests matters: Null and Empty must be settled before the numeric comparisons,
// where a Null would throw. Unlike the conversions, comparing does not throw on text that cannot
// be read; the values are just unequal.
bool Variant::operator==(const Variant& other) const
{
    if (type_ == VarType::Null || other.type_ == VarType::Null)
        return type_ == other.type_;
    if (type_ == VarType::Empty && other.type_ == VarType::Empty)
        return true;
    // Text compares byte by byte, with case. "1" and "1,0" therefore differ, although under the
    // default settings each equals the number 1.
    if (IsText() && other.IsText())
        return std::get<std::string>(v_) == std::get<std::string>(other.v_);
    if (type_ == VarType::Empty || other.type_ == VarType::Empty) {
        // An unassigned value equals the empty text and zero, as it converts to them.
        const Variant& v = type_ == VarType::Empty ? other : *this;
        // Only text of no length matches; the text "0" does not equal an Empty value, though the
        // number 0 does.
        if (v.IsText())
            return std::get<std::string>(v.v_).empty();
        return v.ToDouble() == 0.0;
    }
    auto isInt = [](VarType t) { return t == VarType::SmallInt || t == VarType::Integer || t == VarType::Int64; };
    // Compared as int64, so neighbours above 2^53, such as 9007199254740992 and 9007199254740993,
    // stay distinct; as doubles they would be equal.
    if (isInt(type_) && isInt(other.type_))
        return std::get<std::int64_t>(v_) == std::get<std::int64_t>(other.v_);
    if (type_ == VarType::Currency && other.type_ == VarType::Currency)
        return std::get<Currency>(v_) == std::get<Currency>(other.v_);
    if (IsText() || other.IsText()) {
        // Text against a number or a date compares as numbers when the text is one.
        const Variant& text = IsText() ? *this : other;
        const Variant& value = IsText() ? other : *this;
        // A date needs the date parser, which here also takes a time alone.
        if (value.type_ == VarType::Date) {
            auto d = TryStrToDateTime(std::get<std::string>(text.v_));
            return d && *d == std::get<DateTime>(value.v_);
        }
        auto d = TryStrToFloat(std::get<std::string>(text.v_));
        // A Boolean takes part as -1 or 0, so the text "-1" equals True.
        return d && *d == value.ToDouble();
    }
    // What remains is a mix of number, Boolean and date types, compared as doubles; a large Int64
    // may be rounded first.
    return ToDouble() == other.ToDouble();
}

} // namespace vornu
