#pragma once
// The loosely typed value the system's code passes around: field values, parameters, helper results.
// The kind is observable, because callers choose columns and formats by it.
#include "platform/core/Api.h"
#include "platform/core/DateTime.h"
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace vornu {

enum class VarType {
    Empty,      // never assigned
    Null,       // the database null
    SmallInt,   // 16-bit
    Integer,    // 32-bit
    Int64,
    Single,
    Double,
    Currency,   // fixed point, 4 decimals
    Date,       // DateTime
    String,     // 8-bit text (held as UTF-8 here)
    UString,    // Unicode text
    Boolean,
};

// Fixed-point money with four decimals, stored scaled by 10,000.
struct VORNU_API Currency {
    std::int64_t scaled = 0;
    static Currency FromDouble(double v);
    double ToDouble() const { return static_cast<double>(scaled) / 10000.0; }
    friend bool operator==(Currency a, Currency b) { return a.scaled == b.scaled; }
};

class VORNU_API Variant {
public:
    Variant() = default;                        // Empty
    static Variant Null();
    Variant(bool v);
    Variant(std::int16_t v);
    Variant(int v);
    Variant(std::int64_t v);
    Variant(long long v) : Variant(static_cast<std::int64_t>(v)) {}
    // Unsigned counts and sizes hold as Int64; one above the Int64 range raises ConversionError.
    Variant(unsigned int v) : Variant(static_cast<std::int64_t>(v)) {}
    Variant(unsigned long v) : Variant(static_cast<unsigned long long>(v)) {}
    Variant(unsigned long long v);
    Variant(float v);
    Variant(double v);
    Variant(Currency v);
    Variant(DateTime v);
    Variant(const char* v);                     // UString
    Variant(std::string v);                     // UString
    Variant(std::string_view v) : Variant(std::string(v)) {}   // UString
    static Variant AnsiString(std::string v);   // String kind

    VarType Type() const { return type_; }
    bool IsEmpty() const { return type_ == VarType::Empty; }
    bool IsNull() const { return type_ == VarType::Null; }
    bool IsEmptyOrNull() const { return IsEmpty() || IsNull(); }
    bool IsNumeric() const;                     // integer, float and currency kinds
    bool IsText() const { return type_ == VarType::String || type_ == VarType::UString; }

    // Conversions. Text converts with the process's format settings; a text that is no number/date
    // raises ConversionError; Null and Empty convert to 0, "" and false, as the original does for
    // Empty, while Null raises ConversionError except for ToString (which gives "").
    std::string ToString() const;
    std::int64_t ToInt64() const;
    int ToInt() const;
    double ToDouble() const;
    Currency ToCurrency() const;
    DateTime ToDateTime() const;
    bool ToBool() const;

    // Equality as the database compares: kinds that are both numeric compare as numbers.
    bool operator==(const Variant& other) const;

private:
    VarType type_ = VarType::Empty;
    std::variant<std::monostate, bool, std::int64_t, double, Currency, DateTime, std::string> v_;
};

} // namespace vornu
