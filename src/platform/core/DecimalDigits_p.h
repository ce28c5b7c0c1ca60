#pragma once
// Internal to the core: a finite double as decimal digits, rounded on its decimal text. Printing with the
// double's 15 significant digits first and rounding that text half away from zero makes 2.675 round to
// 2.68, as a person reading the number expects, instead of following the binary value 2.67499999...
#include <string>

namespace vornu::detail {

struct DecimalDigits {
    bool negative = false;
    std::string digits;   // significant digits, no leading or trailing zeros; empty for zero
    int exponent = 0;     // value = 0.<digits> x 10^exponent

    bool IsZero() const { return digits.empty(); }
    // The digits before the decimal point ("" when none) and after it (at most as many as the digits have).
    std::string IntegerDigits() const;
    std::string FractionDigits() const;
};

// value must be finite; precision is the number of significant digits kept (1 to 17).
DecimalDigits ToDecimalDigits(double value, int precision = 15);
// Rounds half away from zero to the given number of decimals (may be negative: tens, hundreds...).
void RoundDecimals(DecimalDigits& d, int decimals);
// Rounds half away from zero to the given number of significant digits.
void RoundSignificant(DecimalDigits& d, int significant);

// The general float-to-text form with the given precision and decimal separator: plain digits, or
// scientific ("1,5E-5", "1E20") when the exponent falls outside the precision.
std::string GeneralText(double value, int precision, char decimalSeparator);

} // namespace vornu::detail
