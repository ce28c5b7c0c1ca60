#pragma once
// Oracle's format models, as the library's statements use them: dates in TO_CHAR/TO_DATE ('dd/mm/yyyy',
// 'DD-MM-YYYY', 'dd/mm/rrrr', 'HH24:MI', ...) and numbers in TO_CHAR ('999G990D00', 'FM0000', ...), and
// the implicit conversions the server does with the session's settings.
#include <optional>
#include <string>

namespace vornu::db::oracle {

// The session's NLS settings that conversions use (the server's are Brazilian).
struct Nls {
    char decimal = ',';
    char group = '.';
    std::string dateFormat = "DD/MM/YYYY";
};

// Whether a format model is one of dates (holds day, month, year or time elements).
bool IsDateFormat(const std::string& model);

// A date as text; throws DatabaseError for an element it does not know.
std::string FormatDate(double dayNumber, const std::string& model);
// Text read with a date model; throws DatabaseError with the server's message when it does not fit.
double ParseDate(const std::string& text, const std::string& model, double now);

// A number as text with a number model ("999G990D00", "FM990D000", "0000"); '#' characters when it does
// not fit, as the server does.
std::string FormatNumber(double value, const std::string& model, const Nls& nls);
// A number as the server writes it without a model: no trailing zeros, no leading zero before the
// decimal separator.
std::string NumberText(double value, const Nls& nls);
std::string IntegerText(long long value);
// A text read as a number (either separator is accepted as the decimal one); nullopt when it is none.
std::optional<double> ParseNumber(const std::string& text);
// A text read as a date with the session's format, time optional ("dd/mm/yyyy hh24:mi:ss").
std::optional<double> ParseSessionDate(const std::string& text, double now);

// Rounding of decimal numbers, half away from zero, on the decimal digits the value shows.
double RoundDecimal(double value, int places);
double TruncDecimal(double value, int places);

} // namespace vornu::db::oracle
