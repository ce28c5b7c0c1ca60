// Date patterns: day, month, year, hour and minute tokens, separators from the settings, quoted text.
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/FormatText_p.h"


namespace vornu {

namespace {

using detail::StartsWithNoCase;

// Turns a date pattern into text by walking it left to right, one run of equal letters at a time.
// FormatDateTime decodes the value once into a DateParts, and AppendDate appends every piece to a
// single output string, calling itself when a token stands for a whole pattern from the settings.
// DateToStr, TimeToStr and DateTimeToStr only choose the pattern.
std::string TwoDigits(int v)
{
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Pads on the left and never cuts: with width 3, 7 becomes "007" and 1234 stays whole.
std::string ZeroPad(int v, std::size_t width)
{
    std::string s = std::to_string(v);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

// Scans the whole pattern up front, because in "h:nn am/pm" the hour is written before the marker
// is reached. Quoted text is skipped, so a quoted marker does not switch to the 12-hour clock.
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

// month and dayOfWeek count from 1, so AppendDate subtracts 1 to index the name tables.
struct DateParts {
    int year, month, day, hour, minute, second, ms, dayOfWeek;
};

// Each nested call works out its own ampm and lastLetter, so a marker inside a settings pattern
// does not change the hours of the pattern around it.
void AppendDate(std::string& out, const std::string& pattern, const DateParts& p, int depth)
{
    const FormatSettings& fs = FormatSettings::Current();
    // FormatDateTime starts at 0, so two nested levels are expanded and a third adds nothing.
    if (depth > 2)   // a settings pattern that names itself would never end
        return;
    const bool ampm = UsesAmPm(pattern);
    char lastLetter = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char lc = utf8::LowerAscii(c);
        if (c == '"' || c == '\'') {
            const std::size_t end = pattern.find(c, i + 1);
            // A quote that is never closed takes the rest of the pattern as literal text.
            out.append(pattern, i + 1, (end == std::string::npos ? pattern.size() : end) - i - 1);
            i = end == std::string::npos ? pattern.size() : end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && utf8::LowerAscii(pattern[i + run]) == lc)
            ++run;
        char token = lc;
        // An m run is minutes when the last letter token was h: in "hh:mm dd/mm" the first mm is
        // minutes and the second is the month. Separators leave lastLetter alone, so the ':'
        // between them does not matter.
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
            // One or two y give 24 for 2024; three or more give at least four digits.
            out += run <= 2 ? TwoDigits(p.year % 100) : ZeroPad(p.year, 4);
            break;
        case 'h': {
            int hour = p.hour;
            if (ampm) {
                // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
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
            // At midnight the date stands alone, without a trailing space.
            if (p.hour || p.minute || p.second) {
                out += ' ';
                AppendDate(out, fs.LongTimeFormat, p, depth + 1);
            }
            break;
        case 'a':
            // run counted only the equal letters at the start, so each marker sets it to its own
            // length for the step at the loop's end.
            if (StartsWithNoCase(pattern, i, "am/pm")) {
                out += p.hour < 12 ? fs.TimeAMString : fs.TimePMString;
                run = 5;
            } else if (StartsWithNoCase(pattern, i, "a/p")) {
                // This short form takes its letter case from the pattern, not from the settings'
                // strings.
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
            out.append(run, fs.DateSeparator);
            break;
        case ':':
            out.append(run, fs.TimeSeparator);
            break;
        default:
            // Copied from the pattern itself, which keeps the original letter case.
            out.append(pattern, i, run);
            break;
        }
        i += run;
    }
}

} // namespace

std::string FormatDateTime(const std::string& pattern, DateTime value)
{
    DateParts p{};
    value.DecodeDate(p.year, p.month, p.day);
    value.DecodeTime(p.hour, p.minute, p.second, p.ms);
    p.dayOfWeek = value.DayOfWeek();
    std::string out;
    // An empty pattern means "c": short date, then long time if there is one.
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

} // namespace vornu
