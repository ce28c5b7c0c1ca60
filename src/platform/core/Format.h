#pragma once
// Number and date formatting with the pattern language of the original run time, and parsing back.
#include "platform/core/Api.h"
#include "platform/core/DateTime.h"
#include <optional>
#include <string>

namespace vornu {

// Patterns such as ",0.000", "0.00", "00", "#,##0.000", "###,###,##0", "Total:,0" (literal text kept),
// sections separated by ';' for negative and zero. Rounds half away from zero.
VORNU_API std::string FormatFloat(const std::string& pattern, double value);
// The general float-to-text form: shortest text with up to 15 significant digits, settings' separator.
VORNU_API std::string FloatToStr(double value);
// Fixed-point form with the given decimals, with or without thousands separators.
VORNU_API std::string FloatToStrF(double value, int decimals, bool thousands);
VORNU_API std::string IntToStr(long long value);

// Date patterns: "dd/mm/yyyy", "DD", "MM", "YY", "YYYY", "hh:nn", "hh:nn:ss", "d", "m", "yy", "/" and
// ":" as the settings' separators, quoted literals; letter case of the tokens does not matter.
VORNU_API std::string FormatDateTime(const std::string& pattern, DateTime value);
VORNU_API std::string DateToStr(DateTime value);       // short date
VORNU_API std::string TimeToStr(DateTime value);       // long time
VORNU_API std::string DateTimeToStr(DateTime value);   // short date, plus long time when not midnight

// Parsing with the settings' separators; the plain forms raise ConversionError.
VORNU_API double StrToFloat(const std::string& text);
VORNU_API std::optional<double> TryStrToFloat(const std::string& text);
VORNU_API long long StrToInt(const std::string& text);
VORNU_API std::optional<long long> TryStrToInt(const std::string& text);
VORNU_API DateTime StrToDate(const std::string& text);          // "dd/mm/yyyy", optional time after it
VORNU_API std::optional<DateTime> TryStrToDate(const std::string& text);
VORNU_API DateTime StrToDateTime(const std::string& text);
VORNU_API std::optional<DateTime> TryStrToDateTime(const std::string& text);

} // namespace vornu
