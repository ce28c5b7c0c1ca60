// Number patterns: sections, digit placeholders, thousands and exponent marks, literal text.
#include "platform/core/Format.h"
#include "platform/core/DecimalDigits_p.h"
#include "platform/core/FormatSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vornu {

namespace {

bool IsDigitPlaceholder(char c)
{
    // '9' is read as an optional digit, as in the server's number masks ("09" = at least two digits);
    // a pattern never uses it as literal text.
    return c == '0' || c == '#' || c == '9';
}

// Splits the pattern into its ';' sections, leaving quoted text whole.
std::vector<std::string> SplitSections(const std::string& pattern)
{
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : pattern) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

struct SectionShape {
    int integerPlaces = 0;      // digit placeholders before the decimal point
    int minInteger = 0;         // digits forced by the leftmost '0' before the point
    int decimalPlaces = 0;      // digit placeholders after the point
    int minDecimals = 0;        // digits forced up to the rightmost '0' after the point
    bool thousands = false;     // a ',' anywhere in the section
    bool scientific = false;    // "E+", "E-" (either case) followed by the exponent's '0's
    int exponentDigits = 0;
};

bool IsExponentMark(const std::string& section, std::size_t i)
{
    return (section[i] == 'E' || section[i] == 'e') && i + 1 < section.size() &&
           (section[i + 1] == '+' || section[i + 1] == '-');
}

SectionShape Scan(const std::string& section)
{
    SectionShape shape;
    bool afterPoint = false;
    int firstZero = -1;
    char quote = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (!shape.scientific && IsExponentMark(section, i)) {
            shape.scientific = true;
            for (i += 2; i < section.size() && section[i] == '0'; ++i)
                ++shape.exponentDigits;
            --i;
        } else if (shape.scientific) {
            // text after the exponent is literal
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            shape.thousands = true;
        } else if (IsDigitPlaceholder(c)) {
            if (afterPoint) {
                ++shape.decimalPlaces;
                if (c == '0')
                    shape.minDecimals = shape.decimalPlaces;
            } else {
                if (c == '0' && firstZero < 0)
                    firstZero = shape.integerPlaces;
                ++shape.integerPlaces;
            }
        }
    }
    if (firstZero >= 0)
        shape.minInteger = shape.integerPlaces - firstZero;
    return shape;
}

// d is already rounded for the section; exponent is the power of ten of a scientific section.
std::string ApplySection(const std::string& section, const SectionShape& shape, const detail::DecimalDigits& d,
                         bool negative, int exponent)
{
    const FormatSettings& fs = FormatSettings::Current();
    std::string whole = d.IntegerDigits();
    if (static_cast<int>(whole.size()) < shape.minInteger)
        whole.insert(0, static_cast<std::size_t>(shape.minInteger) - whole.size(), '0');
    std::string fraction = d.FractionDigits();
    if (static_cast<int>(fraction.size()) < shape.minDecimals)
        fraction.append(static_cast<std::size_t>(shape.minDecimals) - fraction.size(), '0');

    std::string out;
    bool signWritten = !negative;
    auto writeSign = [&] {
        if (!signWritten) {
            out += '-';
            signWritten = true;
        }
    };
    const int len = static_cast<int>(whole.size());
    auto writeDigit = [&](int pos) {
        writeSign();
        out += whole[static_cast<std::size_t>(pos)];
        const int rest = len - 1 - pos;
        if (shape.thousands && rest > 0 && rest % 3 == 0)
            out += fs.ThousandSeparator;
    };

    int integerIndex = 0;
    int decimalIndex = 0;
    bool afterPoint = false;
    bool exponentWritten = false;
    char quote = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (shape.scientific && !exponentWritten && IsExponentMark(section, i)) {
            exponentWritten = true;
            out += c;
            if (exponent < 0)
                out += '-';
            else if (section[i + 1] == '+')
                out += '+';
            std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
            if (static_cast<int>(digits.size()) < shape.exponentDigits)
                digits.insert(0, static_cast<std::size_t>(shape.exponentDigits) - digits.size(), '0');
            out += digits;
            for (i += 2; i < section.size() && section[i] == '0'; ++i) {
            }
            --i;
        } else if (exponentWritten) {
            out += c;
        } else if (c == ',') {
            // only switches the separators on
        } else if (c == '.') {
            if (!afterPoint) {
                afterPoint = true;
                // A pattern with no place before the point still shows the integer digits (".00").
                if (shape.integerPlaces == 0)
                    for (int p = 0; p < len; ++p)
                        writeDigit(p);
                if (!fraction.empty()) {
                    writeSign();
                    out += fs.DecimalSeparator;
                }
            }
        } else if (IsDigitPlaceholder(c)) {
            if (afterPoint) {
                if (decimalIndex < static_cast<int>(fraction.size()))
                    out += fraction[static_cast<std::size_t>(decimalIndex)];
                ++decimalIndex;
                continue;
            }
            // The first placeholder also takes every digit the pattern has no place for.
            const int pos = len - shape.integerPlaces + integerIndex;
            if (integerIndex == 0)
                for (int p = 0; p < pos; ++p)
                    writeDigit(p);
            if (pos >= 0)
                writeDigit(pos);
            ++integerIndex;
        } else {
            out += c;
        }
    }
    if (!signWritten)
        out.insert(0, 1, '-');
    return out;
}

} // namespace

std::string FormatFloat(const std::string& pattern, double value)
{
    if (!std::isfinite(value) || pattern.empty())
        return FloatToStr(value);
    const std::vector<std::string> sections = SplitSections(pattern);
    std::size_t index = 0;
    if (value < 0 && sections.size() > 1 && !sections[1].empty())
        index = 1;
    SectionShape shape = Scan(sections[index]);
    // Whole numbers that a double holds exactly (codes, document numbers) keep every digit; any other value
    // is read with its 15 significant digits, so the rounding below works on the number a person typed.
    const bool exactWhole = std::trunc(value) == value && std::fabs(value) < 9007199254740992.0;
    detail::DecimalDigits d = detail::ToDecimalDigits(value, exactWhole ? 17 : 15);
    int exponent = 0;
    if (shape.scientific) {
        // As many significant digits as the mantissa has placeholders, with its integer places filled.
        const int places = shape.integerPlaces > 0 ? shape.integerPlaces : 1;
        detail::RoundSignificant(d, std::max(places + shape.decimalPlaces, 1));
        if (!d.IsZero()) {
            exponent = d.exponent - places;
            d.exponent = places;
        }
    } else {
        detail::RoundDecimals(d, shape.decimalPlaces);
    }
    bool negative = d.negative && index == 0;
    if (d.IsZero()) {
        // A value that rounds to zero prints without a sign, through the zero section when there is one.
        negative = false;
        if (sections.size() > 2 && !sections[2].empty()) {
            index = 2;
            shape = Scan(sections[2]);
        }
    }
    return ApplySection(sections[index], shape, d, negative, exponent);
}

std::string FloatToStr(double value)
{
    return detail::GeneralText(value, 15, FormatSettings::Current().DecimalSeparator);
}

std::string FloatToStrF(double value, int decimals, bool thousands)
{
    if (!std::isfinite(value))
        return FloatToStr(value);
    if (decimals < 0)
        decimals = 0;
    if (decimals > 18)
        decimals = 18;
    std::string pattern = thousands ? ",0" : "0";
    if (decimals > 0) {
        pattern += '.';
        pattern.append(static_cast<std::size_t>(decimals), '0');
    }
    return FormatFloat(pattern, value);
}

std::string IntToStr(long long value)
{
    return std::to_string(value);
}

} // namespace vornu
