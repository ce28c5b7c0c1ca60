/*
 * Turns a double into a string of decimal digits with a power of ten, and does all rounding on
 * that string. ToDecimalDigits prints the value once and strips the text to bare digits; both
 * rounding functions then cut it through Truncate, which ends in Normalize so that the form
 * without outer zeros holds again. GeneralText and the two digit readers build output from that
 * form and depend on it.
 */
#include "platform/core/DecimalDigits_p.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vornu::detail {
namespace {

void Normalize(DecimalDigits& d)
{
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    // The value is 0.digits x 10^exponent, so a zero dropped in front must lower the exponent,
    // while zeros dropped at the end change nothing.
    d.exponent -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void Truncate(DecimalDigits& d, int keep)
{
    if (keep >= static_cast<int>(d.digits.size()))
        return;
    // The cut lies left of even the first digit's neighbour: 0.004 to no decimals has exponent -2,
    // so keep is -2 and the result is zero.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        for (; i >= 0; --i) {
            char& c = d.digits[static_cast<std::size_t>(i)];
            if (c == '9') {
                c = '0';
            } else {
                ++c;
                break;
            }
        }
        // The carry ran off the front, so the number gains a digit: 9.996 to two decimals goes
        // from 999 to 000 to 1000 with exponent 2, which is 10. With keep at 0 the same branch
        // turns 0.7 into 1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    Normalize(d);
}

} // namespace

std::string DecimalDigits::IntegerDigits() const
{
    if (exponent <= 0)
        return {};
    std::string out = digits.substr(0, static_cast<std::size_t>(exponent));
    if (static_cast<int>(out.size()) < exponent)
        out.append(static_cast<std::size_t>(exponent) - out.size(), '0');
    return out;
}

std::string DecimalDigits::FractionDigits() const
{
    if (exponent >= static_cast<int>(digits.size()))
        return {};
    if (exponent >= 0)
        return digits.substr(static_cast<std::size_t>(exponent));
    return std::string(static_cast<std::size_t>(-exponent), '0') + digits;
}

DecimalDigits ToDecimalDigits(double value, int precision)
{
    DecimalDigits d;
    d.negative = std::signbit(value);
    // Infinities and NaN come back looking like zero, so callers must deal with them first, as
    // GeneralText does.
    if (value == 0.0 || !std::isfinite(value))
        return d;
    if (precision < 1)
        precision = 1;
    if (precision > 17)
        precision = 17;
    char buf[64];
    // to_chars never looks at the C locale.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, precision - 1);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    // Scientific text has its point after the first digit and this form before it, hence the 1
    // added: 2.675 prints as 2.675...e+00 and gets exponent 1.
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    Normalize(d);
    return d;
}

void RoundDecimals(DecimalDigits& d, int decimals)
{
    Truncate(d, d.exponent + decimals);
}

void RoundSignificant(DecimalDigits& d, int significant)
{
    Truncate(d, significant);
}

std::string GeneralText(double value, int precision, char decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const DecimalDigits d = ToDecimalDigits(value, precision);
    if (d.IsZero())
        return "0";
    std::string out = d.negative ? "-" : "";
    // 0.0001 has exponent -3 and stays plain, while 0.00001 has -4 and becomes 1E-5. At precision
    // 15 a 15-digit whole number is still plain and 1E15 is not.
    if (d.exponent > precision || d.exponent < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += decimalSeparator;
            out.append(d.digits, 1);
        }
        out += 'E';
        out += std::to_string(d.exponent - 1);
        return out;
    }
    const std::string whole = d.IntegerDigits();
    out += whole.empty() ? "0" : whole;
    const std::string fraction = d.FractionDigits();
    if (!fraction.empty()) {
        out += decimalSeparator;
        out += fraction;
    }
    return out;
}

} // namespace vornu::detail
