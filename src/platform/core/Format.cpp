/*
 * Formats numbers and dates by pattern and parses them back from text, taking separators, names
 * and default patterns from the current FormatSettings. A number pattern is split into sections,
 * the chosen section is scanned for its shape, the digits are rounded to that shape and
 * ApplySection walks the section again to write them. Date patterns are read as runs of equal
 * letters, and some runs expand into patterns from the settings. The parsers accept a text only if
 * it is used up entirely; the throwing functions and their Try forms share one parser for each
 * kind of value.
 */
#include "platform/core/Format.h"
#include "platform/core/DecimalDigits.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace vornu {
namespace {

// ---------------------------------------------------------------------------------------------------
// Number patterns

bool IsDigitPlaceholder(char c)
{
    // '9' is read as an optional digit, as in the server's number masks ("09" = at least two digits);
    // a pattern never uses it as literal text.
    return c == '0' || c == '#' || c == '9';
}

// Splits the pattern into its ';' sections, leaving quoted text whole.
std::vector<std::string> SplitSections(const std::string& pattern)
{
    // There is at least one section, even for an empty pattern. The quote marks stay in the text
    // because Scan and ApplySection must still recognize quoted characters as literal.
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

// What one section asks for, gathered before any output because rounding and zero padding need the
// counts of places first.
struct SectionShape {
    int integerPlaces = 0;      // digit placeholders before the decimal point
    int minInteger = 0;         // digits forced by the leftmost '0' before the point
    int decimalPlaces = 0;      // digit placeholders after the point
    int minDecimals = 0;        // digits forced up to the rightmost '0' after the point
    bool thousands = false;     // a ',' anywhere in the section
    bool scientific = false;    // "E+", "E-" (either case) followed by the exponent's '0's
    int exponentDigits = 0;
};

// The sign is required, so a plain 'e' in a section stays literal text. It also guarantees that
// the character at i + 1 exists, which ApplySection reads.
bool IsExponentMark(const std::string& section, std::size_t i)
{
    return (section[i] == 'E' || section[i] == 'e') && i + 1 < section.size() &&
           (section[i + 1] == '+' || section[i + 1] == '-');
}

// Must treat quotes, points and the exponent just as ApplySection does, or the counted places
// would no longer match those that are filled. "#,##0.0#" gives four integer places with one
// forced digit, and two decimal places with one forced.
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
            // The inner loop stopped at the first character after the zeros; stepping back lets
            // the outer loop's increment land on it.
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
    // A zero forces all places to its right, whatever their characters: "0#" has its first zero at
    // index 0, so 2 - 0 = 2 digits are forced.
    if (firstZero >= 0)
        shape.minInteger = shape.integerPlaces - firstZero;
    return shape;
}

// d is already rounded for the section; exponent is the power of ten of a scientific section.
std::string ApplySection(const std::string& section, const SectionShape& shape, const detail::DecimalDigits& d,
                         bool negative, int exponent)
{
    const FormatSettings& fs = FormatSettings::Current();
    // Zero has no digits at all here, so whether it shows as "0" or as nothing depends on the
    // zeros in the pattern: "0" pads it to one digit and "#" leaves it empty.
    std::string whole = d.IntegerDigits();
    if (static_cast<int>(whole.size()) < shape.minInteger)
        whole.insert(0, static_cast<std::size_t>(shape.minInteger) - whole.size(), '0');
    std::string fraction = d.FractionDigits();
    if (static_cast<int>(fraction.size()) < shape.minDecimals)
        fraction.append(static_cast<std::size_t>(shape.minDecimals) - fraction.size(), '0');

    std::string out;
    // The minus is held back until the first digit or the decimal separator, so that it follows
    // leading text: "R$ 0.00" with -5 puts it directly before the 5.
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
        // Counts the digits still to come, so groups of three form from the right: 1234567 gets a
        // separator after the 1 and after the 4. Padding zeros are grouped like other digits.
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
            // A negative exponent shows its minus with either mark; "E+" and "E-" differ for the
            // others, where the first writes a plus and the second nothing.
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
            // Later points in the section are ignored. The separator appears only when decimals
            // follow, so "0.##" prints 5 without a trailing separator.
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
                // The digits were rounded to the section's places, so none are left over here;
                // places past the last digit, optional ones, print nothing.
                if (decimalIndex < static_cast<int>(fraction.size()))
                    out += fraction[static_cast<std::size_t>(decimalIndex)];
                ++decimalIndex;
                continue;
            }
            // The first placeholder also takes every digit the pattern has no place for.
            const int pos = len - shape.integerPlaces + integerIndex;
            // With "0" and 1234, pos starts at 4 - 1 = 3: this loop writes 123 and the placeholder
            // itself the 4. With "###" and 5, pos is -2, then -1, then 0, so the first two places
            // print nothing.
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
    // No digit or separator was written, as in a section of text alone; the minus then goes in
    // front of everything.
    if (!signWritten)
        out.insert(0, 1, '-');
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Date patterns

char Lower(char c)
{
    // Changes ASCII letters only and does not depend on the C locale; bytes of accented letters
    // pass unchanged and so must match exactly in StartsWithNoCase.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix)
{
    if (pos + prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[pos + i]) != Lower(prefix[i]))
            return false;
    return true;
}

std::string TwoDigits(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string ZeroPad(int v, std::size_t width)
{
    std::string s = std::to_string(v);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// Looks through the whole pattern in advance, because the hour usually stands before the marker
// and must already be written on the 12-hour clock. Quoted text does not count.
bool UsesAmPm(const std::string& pattern)
{
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (StartsWithNoCase(pattern, i, "am/pm") || StartsWithNoCase(pattern, i, "a/p") ||
                   StartsWithNoCase(pattern, i, "ampm")) {
            return true;
        }
    }
    return false;
}

struct DateParts {
    int year, month, day, hour, minute, second, ms, dayOfWeek;
};

// Writes one pattern and calls itself for runs that stand for a pattern of the settings. The
// 12-hour choice and the last letter seen are local to a call, so an inner pattern decides both
// for itself.
void AppendDate(std::string& out, const std::string& pattern, const DateParts& p, int depth)
{
    const FormatSettings& fs = FormatSettings::Current();
    // "c" is depth 0 and the settings pattern it names depth 1, which leaves room for one more
    // level.
    if (depth > 2)   // a settings pattern that names itself would never end
        return;
    const bool ampm = UsesAmPm(pattern);
    char lastLetter = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char lc = Lower(c);
        if (c == '"' || c == '\'') {
            const std::size_t end = pattern.find(c, i + 1);
            // An unclosed quote runs to the end of the pattern.
            out.append(pattern, i + 1, (end == std::string::npos ? pattern.size() : end) - i - 1);
            i = end == std::string::npos ? pattern.size() : end + 1;
            continue;
        }
        std::size_t run = 1;
        // Letters are compared without case, so "Dd" is a run of two; the original spelling is
        // still used where the run is copied as text.
        while (i + run < pattern.size() && Lower(pattern[i + run]) == lc)
            ++run;
        char token = lc;
        // In "hh:mm" the colon is no letter, so the last letter is still 'h' and the run means
        // minutes. The run then becomes the last letter itself, and a later "mm" is the month
        // again.
        if (token == 'm' && lastLetter == 'h')
            token = 'n';
        if (lc >= 'a' && lc <= 'z')
            lastLetter = lc;
        switch (token) {
        case 'd':
            if (run == 1)
                out += std::to_string(p.day);
            else if (run == 2)
                out += TwoDigits(p.day);
            else if (run == 3)
                out += fs.ShortDayNames[static_cast<std::size_t>(p.dayOfWeek - 1)];
            else if (run == 4)
                out += fs.LongDayNames[static_cast<std::size_t>(p.dayOfWeek - 1)];
            else if (run == 5)
                AppendDate(out, fs.ShortDateFormat, p, depth + 1);
            else
                AppendDate(out, fs.LongDateFormat, p, depth + 1);
            break;
        case 'm':
            if (run == 1)
                out += std::to_string(p.month);
            else if (run == 2)
                out += TwoDigits(p.month);
            else if (run == 3)
                out += fs.ShortMonthNames[static_cast<std::size_t>(p.month - 1)];
            else
                out += fs.LongMonthNames[static_cast<std::size_t>(p.month - 1)];
            break;
        case 'y':
            // One or two letters give the year within its century, so 2005 prints as 05; three or
            // more give at least four digits.
            out += run <= 2 ? TwoDigits(p.year % 100) : ZeroPad(p.year, 4);
            break;
        case 'h': {
            int hour = p.hour;
            if (ampm) {
                // Hours 0 and 12 both leave remainder 0 and must show as 12.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += run == 1 ? std::to_string(hour) : TwoDigits(hour);
            break;
        }
        case 'n':
            out += run == 1 ? std::to_string(p.minute) : TwoDigits(p.minute);
            break;
        case 's':
            out += run == 1 ? std::to_string(p.second) : TwoDigits(p.second);
            break;
        case 'z':
            out += run == 1 ? std::to_string(p.ms) : ZeroPad(p.ms, 3);
            break;
        case 't':
            AppendDate(out, run == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, depth + 1);
            break;
        case 'c':
            AppendDate(out, fs.ShortDateFormat, p, depth + 1);
            // At midnight "c" prints the date alone. Milliseconds are not looked at, so a time of
            // 00:00:00.500 counts as midnight here.
            if (p.hour || p.minute || p.second) {
                out += ' ';
                AppendDate(out, fs.LongTimeFormat, p, depth + 1);
            }
            break;
        case 'a':
            // The marker's letters differ, so the run counted above does not cover it; run is set
            // to the marker's length to make the step at the end of the loop skip all of it.
            if (StartsWithNoCase(pattern, i, "am/pm")) {
                out += p.hour < 12 ? fs.TimeAMString : fs.TimePMString;
                run = 5;
            } else if (StartsWithNoCase(pattern, i, "a/p")) {
                const bool upper = c == 'A';
                out += p.hour < 12 ? (upper ? 'A' : 'a') : (upper ? 'P' : 'p');
                run = 3;
            } else if (StartsWithNoCase(pattern, i, "ampm")) {
                out += p.hour < 12 ? fs.TimeAMString : fs.TimePMString;
                run = 4;
            } else {
                out.append(pattern, i, run);
            }
            break;
        case '/':
            // A slash or colon stands for the separator of the settings; to print the character
            // itself the pattern must quote it.
            out.append(run, fs.DateSeparator);
            break;
        case ':':
            out.append(run, fs.TimeSeparator);
            break;
        default:
            out.append(pattern, i, run);
            break;
        }
        i += run;
    }
}

// ---------------------------------------------------------------------------------------------------
// Parsing

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Takes the decimal separator of the settings but no thousand separators. Gathering the characters
// by hand also keeps out words such as "inf" and "nan", which from_chars would accept, and drops a
// leading plus, which it would not.
std::optional<double> ParseFloat(std::string_view text)
{
    const char sep = FormatSettings::Current().DecimalSeparator;
    text = Trim(text);
    // Rebuild the number in the one form from_chars reads; anything outside
    // [sign] digits [separator digits] [e [sign] digits] is not a number.
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    bool digits = false;
    while (i < text.size() && IsDigit(text[i])) {
        plain += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == sep) {
        plain += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            plain += text[i++];
            digits = true;
        }
    }
    // One digit on either side of the separator is enough: with ',' as separator, ",5" and "5,"
    // are numbers, and a lone "," is not.
    if (!digits)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        bool expDigits = false;
        while (i < text.size() && IsDigit(text[i])) {
            plain += text[i++];
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number too large for a double, such as 1e999, is reported as a range error and counts as
    // not a number, not as infinity.
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads decimal, or hexadecimal after "$" or "0x", with the sign in front of the prefix: "$FF" is
// 255 and "-$10" is -16.
std::optional<long long> ParseInt(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return std::nullopt;
    // Read as unsigned, so that a second sign is refused and the magnitude of the lowest value,
    // one more than the highest, fits.
    unsigned long long magnitude = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (negative) {
        if (magnitude > kMax + 1)
            return std::nullopt;
        // The lowest value is returned by name because its magnitude has no positive long long
        // that could be negated.
        return magnitude == kMax + 1 ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
    }
    if (magnitude > kMax)
        return std::nullopt;
    return static_cast<long long>(magnitude);
}

// Reads an unsigned number of at most maxDigits digits at pos.
bool ReadNumber(std::string_view text, std::size_t& pos, int& value, int& count, int maxDigits)
{
    value = 0;
    count = 0;
    while (pos < text.size() && IsDigit(text[pos]) && count < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    // Fails when more digits follow than allowed instead of splitting the number: "123" with a
    // limit of 2 is no number. pos may have moved on failure, so callers must give up or start
    // again from a saved position.
    return count > 0 && !(pos < text.size() && IsDigit(text[pos]));
}

void SkipBlanks(std::string_view text, std::size_t& pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
}

// The order of day, month and year in the short date format ("dd/mm/yyyy" gives DMY).
std::string DateOrder()
{
    std::string order;
    for (char c : FormatSettings::Current().ShortDateFormat) {
        const char l = Lower(c);
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos)
            order += l;
    }
    // A format that lacks one of the three letters falls back to day, month, year. Repeats are
    // skipped above, so "yyyy-mm-dd" gives "ymd".
    return order.size() == 3 ? order : "dmy";
}

int ExpandYear(int year, int digits)
{
    // Three or four digits are taken as written, so "0024" means the year 24.
    if (digits > 2)
        return year;
    // Two-digit years fall in the hundred years that start fifty years before the current one.
    int current = 0, m = 0, d = 0;
    Clock::Today().DecodeDate(current, m, d);
    const int threshold = current - 50;
    // With 2030 as the current year the threshold is 1980: 80 becomes 1980, while 79 first becomes
    // 1979, lies below the threshold and moves to 2079.
    int full = threshold / 100 * 100 + year;
    if (full < threshold)
        full += 100;
    return full;
}

// Reads two or three numbers joined by the date separator, in the order of the short date format.
// out is written on success alone; pos can move either way.
bool ScanDate(std::string_view text, std::size_t& pos, double& out)
{
    const char sep = FormatSettings::Current().DateSeparator;
    int values[3] = {0, 0, 0};
    int counts[3] = {0, 0, 0};
    int n = 0;
    for (; n < 3; ++n) {
        if (n > 0) {
            // No further separator ends the date, but a separator must be followed by a number, so
            // "5/3/" is refused.
            if (pos >= text.size() || text[pos] != sep)
                break;
            ++pos;
        }
        if (!ReadNumber(text, pos, values[n], counts[n], 4))
            return false;
    }
    if (n < 2)
        return false;
    const std::string order = DateOrder();
    int year = 0, month = 0, day = 0;
    int m = 0, d = 0;
    // Fills in the current year for the two-number form; with three numbers the year read from the
    // text replaces it. Through Clock this follows a replaced clock too, and whether 29 February
    // is accepted without a year depends on it.
    Clock::Today().DecodeDate(year, m, d);
    if (n == 2) {
        // Day and month only: the current year.
        for (int i = 0, k = 0; i < 3; ++i) {
            if (order[static_cast<std::size_t>(i)] == 'y')
                continue;
            (order[static_cast<std::size_t>(i)] == 'd' ? day : month) = values[k++];
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            const char what = order[static_cast<std::size_t>(i)];
            if (what == 'd')
                day = values[i];
            else if (what == 'm')
                month = values[i];
            else
                year = ExpandYear(values[i], counts[i]);
        }
    }
    DateTime date;
    if (!DateTime::TryEncodeDate(year, month, day, date))
        return false;
    out = date.value;
    return true;
}

// Reads hours, then optional minutes, seconds and milliseconds, then an optional AM or PM marker
// of the settings. Blanks before a marker are skipped, but pos moves past them only when the
// marker is there.
bool ScanTime(std::string_view text, std::size_t& pos, double& out)
{
    const FormatSettings& fs = FormatSettings::Current();
    int parts[3] = {0, 0, 0};
    int count = 0;
    int ms = 0;
    int digits = 0;
    for (; count < 3; ++count) {
        if (count > 0) {
            if (pos >= text.size() || text[pos] != fs.TimeSeparator)
                break;
            ++pos;
        }
        if (!ReadNumber(text, pos, parts[count], digits, 2))
            return false;
    }
    if (count == 3 && pos < text.size() && (text[pos] == '.' || text[pos] == fs.DecimalSeparator)) {
        ++pos;
        if (!ReadNumber(text, pos, ms, digits, 3))
            return false;
        // The digits are a fraction of a second, so short ones are scaled up: ".5" becomes 500 and
        // ".05" becomes 50.
        while (digits++ < 3)
            ms *= 10;
    }
    std::size_t look = pos;
    SkipBlanks(text, look);
    int half = -1;   // 0 = AM, 1 = PM
    for (int h = 0; h < 2; ++h) {
        const std::string& marker = h == 0 ? fs.TimeAMString : fs.TimePMString;
        // An empty marker would match at any position, so settings without markers must be passed
        // over.
        if (!marker.empty() && StartsWithNoCase(text, look, marker)) {
            half = h;
            pos = look + marker.size();
            break;
        }
    }
    // A lone number is a time only with a marker: "3 PM" is 15:00, while "3" is refused.
    if (count < 2 && half < 0)
        return false;
    int hour = parts[0];
    if (half >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        // The remainder maps 12 to 0 before the half day is added, so 12 AM is 00:00 and 12 PM is
        // 12:00.
        hour = hour % 12 + (half == 1 ? 12 : 0);
    }
    // These checks keep EncodeTime within its ranges, so bad input returns false here and raises
    // no exception.
    if (hour > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    out = DateTime::EncodeTime(hour, parts[1], parts[2], ms).value;
    return true;
}

// Reads a date with an optional time after it. allowTimeOnly decides just whether the date may be
// missing; such a time lands on day 0, so "06:00" gives 0.25.
std::optional<DateTime> ParseDate(std::string_view text, bool allowTimeOnly)
{
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    std::size_t pos = 0;
    double date = 0;
    double time = 0;
    std::size_t datePos = 0;
    // The date is tried on a position of its own, so that after a failure the time scan starts
    // again at the beginning: "10:30" is first read as far as the 10.
    if (ScanDate(text, datePos, date)) {
        pos = datePos;
        SkipBlanks(text, pos);
        if (pos < text.size() && !ScanTime(text, pos, time))
            return std::nullopt;
    } else {
        if (!allowTimeOnly || !ScanTime(text, pos, time))
            return std::nullopt;
    }
    SkipBlanks(text, pos);
    if (pos != text.size())
        return std::nullopt;
    // Must combine the parts as DateTime::Encode does, or a time on a day before 1899-12-30 would
    // not decode to what was typed.
    return DateTime(date < 0 ? date - time : date + time);
}

} // namespace

// -------------------------------------------------------------------------------------------------------

std::string FormatFloat(const std::string& pattern, double value)
{
    if (!std::isfinite(value) || pattern.empty())
        return FloatToStr(value);
    const std::vector<std::string> sections = SplitSections(pattern);
    std::size_t index = 0;
    // An empty negative section counts as absent, and the first section is used with a minus.
    if (value < 0 && sections.size() > 1 && !sections[1].empty())
        index = 1;
    SectionShape shape = Scan(sections[index]);
    // Whole numbers that a double holds exactly (codes, document numbers) keep every digit; any other value
    // is read with its 15 significant digits, so the rounding below works on the number a person typed.
    const bool exactWhole = std::trunc(value) == value && std::fabs(value) < 9007199254740992.0;
    // With 15 digits, 1234567890123456 would end in 460. Conversely, 17 digits for 2.675 would
    // bring back the binary tail and round it down to 2.67.
    detail::DecimalDigits d = detail::ToDecimalDigits(value, exactWhole ? 17 : 15);
    int exponent = 0;
    if (shape.scientific) {
        // As many significant digits as the mantissa has placeholders, with its integer places filled.
        const int places = shape.integerPlaces > 0 ? shape.integerPlaces : 1;
        detail::RoundSignificant(d, std::max(places + shape.decimalPlaces, 1));
        if (!d.IsZero()) {
            // Taken after rounding, so a carry is already included. 12345 with "0.00E+00" is cut
            // to 123 with exponent 5; 5 - 1 = 4 is printed as the exponent and one digit stays
            // before the point, giving 1.23E+04.
            exponent = d.exponent - places;
            d.exponent = places;
        }
    } else {
        detail::RoundDecimals(d, shape.decimalPlaces);
    }
    // The negative section gets no automatic minus, since its own text is what marks the value, as
    // the parentheses in "0.00;(0.00)" do.
    bool negative = d.negative && index == 0;
    if (d.IsZero()) {
        // A value that rounds to zero prints without a sign, through the zero section when there is one.
        negative = false;
        if (sections.size() > 2 && !sections[2].empty()) {
            index = 2;
            // The zero section has its own places, so the shape is read again; the digits need no
            // new rounding because there are none.
            shape = Scan(sections[2]);
        }
    }
    return ApplySection(sections[index], shape, d, negative, exponent);
}

std::string FloatToStr(double value)
{
    return detail::GeneralText(value, 15, FormatSettings::Current().DecimalSeparator);
}

// Builds a pattern and leaves the work to FormatFloat, so both round alike. Two decimals with
// thousands give ",0.00", where the leading comma merely switches grouping on.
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

// An empty pattern works as "c". Values outside the range that DateTime can decode raise
// ConversionError, and a time that rounds up to midnight already shows the next day's date.
std::string FormatDateTime(const std::string& pattern, DateTime value)
{
    DateParts p{};
    value.DecodeDate(p.year, p.month, p.day);
    value.DecodeTime(p.hour, p.minute, p.second, p.ms);
    p.dayOfWeek = value.DayOfWeek();
    std::string out;
    AppendDate(out, pattern.empty() ? std::string("c") : pattern, p, 0);
    return out;
}

std::string DateToStr(DateTime value)
{
    return FormatDateTime(FormatSettings::Current().ShortDateFormat, value);
}

std::string TimeToStr(DateTime value)
{
    return FormatDateTime(FormatSettings::Current().LongTimeFormat, value);
}

std::string DateTimeToStr(DateTime value)
{
    return FormatDateTime("c", value);
}

double StrToFloat(const std::string& text)
{
    if (auto v = ParseFloat(text))
        return *v;
    throw ConversionError("'" + text + "' is not a valid floating point value");
}

std::optional<double> TryStrToFloat(const std::string& text)
{
    return ParseFloat(text);
}

long long StrToInt(const std::string& text)
{
    if (auto v = ParseInt(text))
        return *v;
    throw ConversionError("'" + text + "' is not a valid integer value");
}

std::optional<long long> TryStrToInt(const std::string& text)
{
    return ParseInt(text);
}

DateTime StrToDate(const std::string& text)
{
    if (auto v = ParseDate(text, false))
        return *v;
    throw ConversionError("'" + text + "' is not a valid date");
}

std::optional<DateTime> TryStrToDate(const std::string& text)
{
    return ParseDate(text, false);
}

DateTime StrToDateTime(const std::string& text)
{
    if (auto v = ParseDate(text, true))
        return *v;
    throw ConversionError("'" + text + "' is not a valid date and time");
}

std::optional<DateTime> TryStrToDateTime(const std::string& text)
{
    return ParseDate(text, true);
}

} // namespace vornu
