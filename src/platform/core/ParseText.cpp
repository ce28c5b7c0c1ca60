// Parsing numbers and dates typed or read as text, with the settings' separators and date order.
#include "platform/core/Format.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/FormatText_p.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace vornu {

namespace {

using detail::StartsWithNoCase;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Only the blanks a person types around a value, or a line break a copy leaves: unlike utf8::Trim, which
// drops every control character, a number or date with any other control character at its ends is
// refused, not read.
std::string_view TrimTypedBlanks(std::string_view text)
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

// Returns nullopt instead of throwing, so the StrTo and TryStrTo wrappers can share it. The
// thousand separator is not accepted: with the default settings "1234,5" gives 1234.5, while
// "1.234,5" stops at the dot and is refused.
std::optional<double> ParseFloat(std::string_view text)
{
    text = TrimTypedBlanks(text);
    // Plain digits, the common case of a file's fields, up to 15 of them: a whole number that a double
    // holds exactly, as from_chars would read it.
    if (!text.empty() && text.size() <= 15) {
        // Fifteen nines stay below 2^53 and far below the range of long long, so neither the sum
        // nor the cast can lose a digit.
        long long whole = 0;
        std::size_t k = 0;
        while (k < text.size() && IsDigit(text[k]))
            whole = whole * 10 + (text[k++] - '0');
        // A sign, separator or exponent stops the loop early; the general path below then starts
        // again from the first character.
        if (k == text.size())
            return static_cast<double>(whole);
    }
    const char sep = FormatSettings::Current().DecimalSeparator;
    // Rebuild the number in the one form from_chars reads; anything outside
    // [sign] digits [separator digits] [e [sign] digits] is not a number.
    std::string plain;
    std::size_t i = 0;
    // from_chars takes a leading minus but not a leading plus, so a plus is skipped and not
    // copied.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    // Set by digits on either side of the separator: "5," and ",5" are numbers, a lone "," or "-"
    // is not.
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
        // Without this test "1e" would reach from_chars, which reads the 1 and leaves the rest.
        if (!expDigits)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A well-formed number can still be too large for a double: "1e400" has a valid shape but is
    // refused here.
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Accepts a sign, then an optional hexadecimal prefix, then digits: "$FF" gives 255 and "-0x10"
// gives -16. The digits are read as an unsigned magnitude and the sign is applied last.
std::optional<long long> ParseInt(std::string_view text)
{
    text = TrimTypedBlanks(text);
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
    // A bare sign or prefix, such as "-" or "$", ends here.
    if (text.empty())
        return std::nullopt;
    unsigned long long magnitude = 0;
    // For an unsigned target from_chars takes no sign of its own, so "--5" and "$-5" fail.
    const auto res = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return std::nullopt;
    constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // The negative side reaches one further than the positive. The magnitude 9223372036854775808
    // is valid only with a minus, and it is returned as min() because it does not fit a long long
    // before negation.
    if (negative) {
        if (magnitude > kMax + 1)
            return std::nullopt;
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
    // A digit left over means the number was too long: with a limit of 4, "20245" fails as a whole
    // and is not read as 2024 followed by 5. By then pos has already moved, so a caller that wants
    // to try another reading must keep its own copy.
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
    // Each letter counts at its first appearance, so "yyyy-mm-dd" gives "ymd". A format that lacks
    // one of the three falls back to "dmy", which lets ScanDate index three positions without
    // checking.
    for (char c : FormatSettings::Current().ShortDateFormat) {
        const char l = utf8::LowerAscii(c);
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos)
            order += l;
    }
    return order.size() == 3 ? order : "dmy";
}

// The number of digits typed decides, not the value: "0024" stays year 24, while "24" is expanded.
int ExpandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // Two-digit years fall in the hundred years that start fifty years before the current one.
    int current = 0, m = 0, d = 0;
    Clock::Today().DecodeDate(current, m, d);
    // If the current year is 2030 the threshold is 1980: 80 gives 1980 and stays, 79 gives 1979,
    // which is below it, and becomes 2079.
    const int threshold = current - 50;
    int full = threshold / 100 * 100 + year;
    if (full < threshold)
        full += 100;
    return full;
}

// Reads two or three numbers joined by the date separator and leaves pos after the last one. On
// failure pos may have moved but out is untouched.
bool ScanDate(std::string_view text, std::size_t& pos, double& out)
{
    const char sep = FormatSettings::Current().DateSeparator;
    int values[3] = {0, 0, 0};
    int counts[3] = {0, 0, 0};
    int n = 0;
    for (; n < 3; ++n) {
        if (n > 0) {
            // A missing separator ends the date, and n then holds how many numbers were read. A
            // separator with no number after it, as in "10/05/", fails in ReadNumber.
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
    if (n == 2) {
        // Day and month only: the current year.
        int m = 0, d = 0;
        Clock::Today().DecodeDate(year, m, d);
        // k advances only over day and month, so the two numbers keep their relative order
        // whatever the place of the year: "05/12" is 5 December under "dmy" and 12 May under
        // "ymd".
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
    // Up to this point only digit counts were checked, so 45/13 gets this far; TryEncodeDate
    // decides whether the date is accepted.
    if (!DateTime::TryEncodeDate(year, month, day, date))
        return false;
    out = date.value;
    return true;
}

// Reads hours with optional minutes, seconds, milliseconds and AM/PM marker. As in ScanDate, pos
// may have moved on failure, and out is set only on success.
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
    // A fraction is read only after seconds. A dot is accepted beside the decimal separator of the
    // settings.
    if (count == 3 && pos < text.size() && (text[pos] == '.' || text[pos] == fs.DecimalSeparator)) {
        ++pos;
        if (!ReadNumber(text, pos, ms, digits, 3))
            return false;
        // Scales by the digits typed, since they are a fraction of a second: ",5" becomes 500 ms
        // and ",05" becomes 50 ms.
        while (digits++ < 3)
            ms *= 10;
    }
    // Blanks are skipped on a copy, so pos stays right after the digits when no marker follows.
    std::size_t look = pos;
    SkipBlanks(text, look);
    int half = -1;   // 0 = AM, 1 = PM
    for (int h = 0; h < 2; ++h) {
        const std::string& marker = h == 0 ? fs.TimeAMString : fs.TimePMString;
        // An empty marker would match at every position and turn each time into AM, so it is
        // passed over.
        if (!marker.empty() && StartsWithNoCase(text, look, marker)) {
            half = h;
            pos = look + marker.size();
            break;
        }
    }
    // A single number is a time only with a marker: "2 PM" is read, "14" is refused.
    if (count < 2 && half < 0)
        return false;
    int hour = parts[0];
    if (half >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        // Hour 12 opens each half: 12 AM becomes 0, 12 PM becomes 12, and 3 PM becomes 15.
        hour = hour % 12 + (half == 1 ? 12 : 0);
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    out = DateTime::EncodeTime(hour, parts[1], parts[2], ms).value;
    return true;
}

// Tries a date first, with an optional time after it, and only then a time alone. The flag bars
// just the time alone; a time after a date is read in both modes.
std::optional<DateTime> ParseDate(std::string_view text, bool allowTimeOnly)
{
    text = TrimTypedBlanks(text);
    if (text.empty())
        return std::nullopt;
    std::size_t pos = 0;
    double date = 0;
    double time = 0;
    std::size_t datePos = 0;
    // The date scan runs on its own position, so after it fails on "14:30" the time scan still
    // starts at 0.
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
    // In a negative value the time of day counts away from zero: day -1 at 06:00 is -1.25, not
    // -0.75.
    return DateTime(date < 0 ? date - time : date + time);
}

} // namespace

// The throwing forms quote the text as given, blanks included; the Try forms report the same
// failures as nullopt.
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

// "10/05/2024 14:30" is accepted here too, and the result keeps the time.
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
