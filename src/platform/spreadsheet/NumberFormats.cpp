// How the Excel formats tell a date from a number, and how their serial numbers become our day numbers.
#include "platform/spreadsheet/WorkbookParts_p.h"

#include <algorithm>
#include <cctype>

namespace vornu::spreadsheet::detail {

bool BuiltInDateFormat(long id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date or time when, outside quoted text, escaped characters and bracketed
// colours or locales, it has a day, month, year, hour or second placeholder.
bool DateFormatCode(std::string_view code)
{
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const auto close = code.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const auto close = code.find(']', i + 1);
            if (close == std::string_view::npos)
                return false;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // Elapsed time ("[h]:mm", "[ss]") is a time; colours and locales ("[Red]", "[$-416]") are not.
            if (!inside.empty() && std::all_of(inside.begin(), inside.end(), [](char k) {
                    k = static_cast<char>(std::tolower(static_cast<unsigned char>(k)));
                    return k == 'h' || k == 'm' || k == 's';
                }))
                return true;
            i = close;
        } else {
            const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (k == 'd' || k == 'm' || k == 'y' || k == 'h' || k == 's')
                return true;
        }
    }
    return false;
}


// The workbook's serial number as our day number: 1904 workbooks count from 1904-01-01, and 1900
// workbooks count a 29 February 1900 that never was, so their first two months are one day behind.
double SerialToDay(double serial, bool date1904)
{
    if (date1904)
        return serial + 1462;
    if (serial >= 1 && serial < 60)
        return serial + 1;
    return serial;
}

} // namespace vornu::spreadsheet::detail
