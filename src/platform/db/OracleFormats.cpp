/*
 * Turns dates and numbers into text and back by Oracle format models. The date code walks the
 * model from left to right, takes the element found by MatchElement and writes or reads that part;
 * ParseDate moves a second index through the text. The number code rounds on decimal digits first
 * and then lays them out on the model, the integer part from the right. Nothing is kept between
 * calls: settings and the current day come in as arguments. A bad model or date text raises
 * DatabaseError through Fail, while ParseNumber and ParseSessionDate answer nullopt for unreadable
 * text.
 */
#include "platform/db/OracleFormats_p.h"
#include "platform/core/Utf8.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vornu::db::oracle {

namespace {

// Indexed by month - 1. The names stand in capitals because StartsWithCi folds only the text it is
// given, and CaseLike starts from capitals and lowers them.
const char* const kMonths[12] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO",
                                 "JULHO", "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kMonthsShort[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Only ParseDate reads these: "FEB" and "FEV" both give month 2, while FormatDate writes the
// Portuguese names.
const char* const kMonthsShortEn[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Indexed by DayOfWeek() - 1, so the day numbered 1 is Sunday.
const char* const kDays[7] = {"DOMINGO", "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA", "QUINTA-FEIRA", "SEXTA-FEIRA", "SÁBADO"};
const char* const kDaysShort[7] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The word must be in capitals already, as only the bytes of s are folded, and only ASCII ones. A
// text that ends before the word does is no match.
bool StartsWithCi(const std::string& s, std::size_t pos, const char* word)
{
    std::size_t k = 0;
    for (; word[k]; ++k)
        if (pos + k >= s.size() || utf8::UpperAscii(s[pos + k]) != word[k]) return false;
    return true;
}

// Elements of a date model, longest first so that "MONTH" wins over "MON" and "MM".
const char* const kDateElements[] = {"SSSSS", "MONTH", "YYYY", "RRRR", "HH24", "HH12", "A.M.", "P.M.", "MON", "DAY",
                                     "DDD", "YYY", "FM", "MM", "DD", "DY", "YY", "RR", "HH", "MI", "SS", "AM", "PM",
                                     "D", "Y", "J"};

// Returns the first table entry that fits at pos, so the order of kDateElements decides: at "HH24"
// the entry "HH24" is met before "HH". Null means that no element starts here.
const char* MatchElement(const std::string& model, std::size_t pos)
{
    for (const char* e : kDateElements)
        if (StartsWithCi(model, pos, e)) return e;
    return nullptr;
}

// Letter case of a name element follows the model: MON -> JAN, Mon -> Jan, mon -> jan.
std::string CaseLike(const std::string& model, std::size_t pos, const std::string& upperName)
{
    // Only the first two letters of the element count. "MO" keeps the whole name in capitals, "Mo"
    // keeps just the first letter, and a small first letter lowers the whole name.
    const bool firstUpper = pos < model.size() && model[pos] >= 'A' && model[pos] <= 'Z';
    const bool secondUpper = pos + 1 < model.size() && model[pos + 1] >= 'A' && model[pos + 1] <= 'Z';
    std::string r = upperName;
    if (firstUpper && secondUpper) return r;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (i == 0 && firstUpper) continue;
        if (r[i] >= 'A' && r[i] <= 'Z') r[i] = utf8::LowerAscii(r[i]);
        else if (static_cast<unsigned char>(r[i]) == 0xC3 && i + 1 < r.size()) {   // Ç, Á: the lower letter is 0x20 higher
            // Both bytes of the letter are handled here, so the index skips the second one. For Ç,
            // 0xC3 0x87 becomes 0xC3 0xA7, and "Month" turns "MARÇO" into "Março".
            r[i + 1] = static_cast<char>(static_cast<unsigned char>(r[i + 1]) | 0x20);
            ++i;
        }
    }
    return r;
}

// With fm the leading zero goes: 7 gives "7" instead of "07".
std::string Pad2(int v, bool fm) { char b[16]; std::snprintf(b, sizeof b, fm ? "%d" : "%02d", v); return b; }

// The message must begin with "ORA-" and the number: atoi starts at the fifth character and stops
// at the colon, so "ORA-01821: ..." carries the code 1821.
[[noreturn]] void Fail(const std::string& message) { throw DatabaseError(message, std::atoi(message.c_str() + 4)); }

} // namespace

bool IsDateFormat(const std::string& model)
{
    for (std::size_t i = 0; i < model.size(); ++i) {
        // Quoted text is literal and says nothing about the kind of model, so the scan jumps over
        // it. A quote that is never closed ends the scan.
        if (model[i] == '"') {
            auto e = model.find('"', i + 1);
            if (e == std::string::npos) break;
            i = e;
            continue;
        }
        const char* e = MatchElement(model, i);
        // FM and D also occur in number models such as "FM990D00", so they do not settle the
        // question, nor does J. A model holding only these is not reported as a date model.
        if (e && std::string(e) != "FM" && std::string(e) != "D" && std::string(e) != "J") return true;
        // Moves to the element's last character; the loop's own step then goes past it.
        if (e) i += std::char_traits<char>::length(e) - 1;
    }
    return false;
}

std::string FormatDate(double dayNumber, const std::string& model)
{
    DateTime dt(dayNumber);
    int y, mo, d, h, mi, s, ms;
    dt.DecodeDate(y, mo, d);
    dt.DecodeTime(h, mi, s, ms);
    std::string out;
    bool fm = false;
    // The loop has no step of its own: each branch must advance i by what it consumed, or the loop
    // would not end.
    for (std::size_t i = 0; i < model.size();) {
        if (model[i] == '"') {
            auto e = model.find('"', i + 1);
            // A quote left open takes the rest of the model as literal text; i then lands beyond
            // the end and the loop stops.
            if (e == std::string::npos) e = model.size();
            out += model.substr(i + 1, e - i - 1);
            i = e + 1;
            continue;
        }
        const char* e = MatchElement(model, i);
        if (!e) {
            // A letter outside quotes has to belong to an element. Other characters, such as "/"
            // or a blank, are copied as they are.
            if (IsAlpha(model[i])) Fail("ORA-01821: date format not recognized");
            out += model[i++];
            continue;
        }
        const std::string el = e;
        char buf[32];
        // FM is a switch: a second FM in the model brings the padding back. It acts only on the
        // elements after it, and YY keeps two digits regardless, so 2005 gives "05". In the
        // twelve-hour elements 0 and 12 both show 12, and 13 shows 1.
        if (el == "FM") fm = !fm;
        else if (el == "YYYY" || el == "RRRR") { std::snprintf(buf, sizeof buf, fm ? "%d" : "%04d", y); out += buf; }
        else if (el == "YYY") { std::snprintf(buf, sizeof buf, "%03d", y % 1000); out += buf; }
        else if (el == "YY" || el == "RR") out += Pad2(y % 100, false);
        else if (el == "Y") out += std::to_string(y % 10);
        else if (el == "MM") out += Pad2(mo, fm);
        else if (el == "MON") out += CaseLike(model, i, kMonthsShort[mo - 1]);
        else if (el == "MONTH") {
            std::string name = CaseLike(model, i, kMonths[mo - 1]);
            out += name;
            std::size_t chars = 0;
            // Counts characters by leaving out UTF-8 continuation bytes. "MARÇO" has six bytes but
            // five characters, so it gets four blanks to reach the nine of "FEVEREIRO", the
            // longest name.
            for (char ch : name) chars += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
            if (!fm) out.append(chars < 9 ? 9 - chars : 0, ' ');
        }
        else if (el == "DD") out += Pad2(d, fm);
        else if (el == "DDD") {
            // The difference from 1 January counts from 0, hence the + 1: 1 February is day 32,
            // written "032" without FM.
            int doy = static_cast<int>(DateTime::EncodeDate(y, mo, d).value - DateTime::EncodeDate(y, 1, 1).value) + 1;
            std::snprintf(buf, sizeof buf, fm ? "%d" : "%03d", doy);
            out += buf;
        }
        else if (el == "D") out += std::to_string(dt.DayOfWeek());
        else if (el == "DY") out += CaseLike(model, i, kDaysShort[dt.DayOfWeek() - 1]);
        else if (el == "DAY") out += CaseLike(model, i, kDays[dt.DayOfWeek() - 1]);
        else if (el == "HH24") out += Pad2(h, fm);
        else if (el == "HH" || el == "HH12") out += Pad2(h % 12 == 0 ? 12 : h % 12, fm);
        else if (el == "MI") out += Pad2(mi, fm);
        else if (el == "SS") out += Pad2(s, fm);
        else if (el == "SSSSS") out += std::to_string(h * 3600 + mi * 60 + s);
        else if (el == "AM" || el == "PM") out += h < 12 ? "AM" : "PM";
        else if (el == "A.M." || el == "P.M.") out += h < 12 ? "A.M." : "P.M.";
        else if (el == "J") out += std::to_string(static_cast<long long>(std::floor(dayNumber)) + 2415019);
        // el.size() is the length consumed in the model, not the length written: "MONTH" moves i
        // by five whatever name came out.
        i += el.size();
    }
    return out;
}

double ParseDate(const std::string& text, const std::string& model, double now)
{
    int cy, cm, cd;
    // Parts the model or the text leaves out come from here: the current year and month, day 1 and
    // midnight. "14:30" read with "HH24:MI" is therefore 14:30 on the first of the current month.
    DateTime(now).DecodeDate(cy, cm, cd);
    int year = cy, month = cm, day = 1, hour = 0, minute = 0, second = 0;
    bool pm = false, hasMeridian = false;
    std::size_t t = 0;
    auto skipBlanks = [&] { while (t < text.size() && text[t] == ' ') ++t; };
    // Reads at most maxDigits digits, which lets "DDMMYYYY" split "25122024" without separators.
    // The count goes back through digits because the RR rule depends on how many were typed.
    auto readInt = [&](int maxDigits, int& digits) {
        skipBlanks();
        int v = 0;
        digits = 0;
        bool neg = false;
        // A sign is taken only for four-digit years. In the shorter elements a "-" is left alone
        // and ends in the error below, unless the model's own punctuation has consumed it.
        if (t < text.size() && (text[t] == '-' || text[t] == '+') && maxDigits >= 4) { neg = text[t] == '-'; ++t; }
        while (t < text.size() && IsDigit(text[t]) && digits < maxDigits) { v = v * 10 + (text[t] - '0'); ++t; ++digits; }
        if (digits == 0) Fail("ORA-01858: a non-numeric character was found where a numeric was expected");
        return neg ? -v : v;
    };
    for (std::size_t i = 0; i < model.size();) {
        if (t >= text.size()) break;   // the rest of the model keeps its defaults
        if (model[i] == '"') {
            auto e = model.find('"', i + 1);
            if (e == std::string::npos) e = model.size();
            const std::string lit = model.substr(i + 1, e - i - 1);
            // Quoted text must match byte for byte, case included. A text that ends inside the
            // literal also fails, because the compared piece is then shorter.
            if (text.compare(t, lit.size(), lit) != 0) Fail("ORA-01861: literal does not match format string");
            t += lit.size();
            i = e + 1;
            continue;
        }
        const char* e = MatchElement(model, i);
        if (!e) {
            if (IsAlpha(model[i])) Fail("ORA-01821: date format not recognized");
            // Punctuation in the model matches any punctuation (or none) in the text, as the server allows.
            if (t < text.size() && !IsDigit(text[t]) && !IsAlpha(text[t])) ++t;
            // The model moves on even when the text had no punctuation here, so "DD/MM/YYYY" also
            // reads "25122024".
            ++i;
            continue;
        }
        const std::string el = e;
        int digits = 0;
        if (el == "FM") {}
        else if (el == "YYYY") year = readInt(4, digits);
        else if (el == "RRRR" || el == "RR") {
            year = readInt(el == "RR" ? 2 : 4, digits);
            // One or two digits get a century near the current year; three or four are taken as
            // written. In 2024, c is 2000 and yy is 24, so "49" gives 2049 and "50" gives 1950.
            // YYYY has no such step, and "24" there is the year 24.
            if (digits <= 2) {
                const int c = cy / 100 * 100, yy = cy % 100;
                if (year < 50) year = yy < 50 ? c + year : c + 100 + year;
                else year = yy < 50 ? c - 100 + year : c + year;
            }
        }
        else if (el == "YY") year = cy / 100 * 100 + readInt(2, digits);
        else if (el == "YYY") year = cy / 1000 * 1000 + readInt(3, digits);
        else if (el == "Y") year = cy / 10 * 10 + readInt(1, digits);
        else if (el == "MM") month = readInt(2, digits);
        else if (el == "MON" || el == "MONTH") {
            skipBlanks();
            int found = 0;
            // Stops at the first month that fits. MONTH tries the full name before the short ones,
            // so that "JANEIRO" is consumed whole and not just its first three letters; it still
            // accepts "JAN".
            for (int m = 0; m < 12 && !found; ++m) {
                if (el == "MONTH" && StartsWithCi(text, t, kMonths[m])) { found = m + 1; t += std::string(kMonths[m]).size(); }
                else if (StartsWithCi(text, t, kMonthsShort[m])) { found = m + 1; t += 3; }
                else if (StartsWithCi(text, t, kMonthsShortEn[m])) { found = m + 1; t += 3; }
            }
            if (!found) Fail("ORA-01843: not a valid month");
            // For MON, the letters after the abbreviation are then skipped, so "JANEIRO" reads as
            // January there too.
            month = found;
            while (el == "MON" && t < text.size() && IsAlpha(text[t])) ++t;
        }
        else if (el == "DD") day = readInt(2, digits);
        else if (el == "HH24") hour = readInt(2, digits);
        else if (el == "HH" || el == "HH12") { hour = readInt(2, digits); if (hour < 1 || hour > 12) Fail("ORA-01849: hour must be between 1 and 12"); }
        else if (el == "MI") minute = readInt(2, digits);
        else if (el == "SS") second = readInt(2, digits);
        else if (el == "AM" || el == "PM" || el == "A.M." || el == "P.M.") {
            skipBlanks();
            hasMeridian = true;
            // The text decides, not which of the markers the model holds: text that starts with
            // neither PM nor P.M. counts as morning. The hour is adjusted only after the loop,
            // since the marker may come before it.
            if (StartsWithCi(text, t, "PM") || StartsWithCi(text, t, "P.M.")) pm = true;
            while (t < text.size() && (IsAlpha(text[t]) || text[t] == '.')) ++t;
        }
        else Fail("ORA-01820: format code cannot appear in date input format");
        i += el.size();
    }
    skipBlanks();
    // Trailing blanks are accepted; anything else left over means that the model was too short for
    // the text.
    if (t < text.size()) Fail("ORA-01830: date format picture ends before converting entire input string");
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    if (hasMeridian) hour = hour % 12 + (pm ? 12 : 0);
    if (year == 0 || year < -4713 || year > 9999) Fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    // Has to come before the day check, which hands the month to DaysInMonth.
    if (month < 1 || month > 12) Fail("ORA-01843: not a valid month");
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) Fail("ORA-01847: day of month must be between 1 and last day of month");
    // No lower bound is needed for the time parts: readInt takes no sign for two-digit elements.
    if (hour > 23) Fail("ORA-01850: hour must be between 0 and 23");
    if (minute > 59) Fail("ORA-01851: minutes must be between 0 and 59");
    if (second > 59) Fail("ORA-01852: seconds must be between 0 and 59");
    return DateTime::Encode(year, month, day, hour, minute, second).value;
}

namespace {

// The value's first 15 significant decimal digits and the power of ten of the first one.
void Digits(double v, std::string& digits, int& exp10)
{
    char buf[64];
    // One digit before the point and fourteen after it make fifteen. 1234.5 prints as
    // 1.23450000000000e+03, giving the digits 123450000000000 and exp10 3. The sign is left to the
    // caller.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (IsDigit(*p)) digits += *p;
    exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
}

// A value that already stands on the wanted places (a weight read in grams, in kilograms), found without
// printing it: the readers of item files round millions of such values. Within a tenth of a unit of its
// fifteenth digit (the multiplication's own error stays under half a unit), its digits are the whole number
// of units followed by zeros, so the cut keeps them all and the division gives the double the text would
// read back as. Any other value returns false and takes the digits.
bool OnPlaces(double value, int places, double& result)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Negative places and those beyond the table go to the digit path.
    if (places < 0 || places > 15) return false;
    const double scaled = value * kPow10[places];
    if (!(std::fabs(scaled) < 1e14)) return false;
    const double units = std::nearbyint(scaled);
    // Without this a tiny value such as 1e-20 would pass the tolerance test below with no whole
    // unit at all.
    if (units == 0) return false;
    // Counts the digits of the whole number to scale the tolerance. For 1.25 at three places it is
    // 1250, four digits, and the difference may be at most 1e4 * 1e-16 = 1e-12.
    const double whole = std::fabs(units);
    int digits = 1;
    while (digits < 15 && kPow10[digits] <= whole) ++digits;
    if (std::fabs(scaled - units) > kPow10[digits] * 1e-16) return false;
    result = units / kPow10[places];
    return true;
}

double Shorten(double value, int places, bool round)
{
    // Zero, infinities and NaN have no digits to cut and come back as they are.
    if (!std::isfinite(value) || value == 0.0) return value;
    // The shortcut gives what the digits would. 0.29 * 100 falls just short of 29 in binary, but
    // lies within the tolerance, so truncating to two places keeps 0.29.
    if (double exact = 0; OnPlaces(value, places, exact)) return exact;
    std::string d;
    int e;
    Digits(value, d, e);
    const int keep = e + 1 + places;   // digits before the cut
    // The cut lies beyond the fifteen digits, so there is nothing to remove.
    if (keep >= static_cast<int>(d.size())) return value;
    // The digit just after the cut decides. 1.005 at two places has the digits 1005..., keep is 3
    // and the digit there is 5, so the result is 1.01 although the stored double is slightly below
    // 1.005.
    bool up = round && keep >= 0 && d[static_cast<std::size_t>(keep)] >= '5';
    // The first digit lies more than one place past the cut, so even rounding gives zero; the
    // product keeps the value's sign on it.
    if (keep < 0) return 0.0 * value;
    std::string kept = d.substr(0, static_cast<std::size_t>(keep));
    if (up) {
        // Carries through nines. 9.996 at two places keeps "999", which turns to "000" and gets a
        // 1 in front; e grows with it, and "1000e-2" is 10.
        int k = keep - 1;
        while (k >= 0 && kept[static_cast<std::size_t>(k)] == '9') kept[static_cast<std::size_t>(k--)] = '0';
        if (k >= 0) ++kept[static_cast<std::size_t>(k)];
        else { kept.insert(kept.begin(), '1'); ++e; }
    }
    if (kept.empty()) return 0.0;
    // The kept digits are written as a whole number with an exponent, and strtod finds the nearest
    // double. With places -2, 1250 keeps "12", rounds to "13" and becomes 13e2 = 1300.
    std::string text = std::string(value < 0 ? "-" : "") + kept + "e" + std::to_string(e + 1 - static_cast<int>(kept.size()));
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

// Both take the same path and differ only at the cut: 1.239 at two places rounds to 1.24 and
// truncates to 1.23.
double RoundDecimal(double value, int places) { return Shorten(value, places, true); }
double TruncDecimal(double value, int places) { return Shorten(value, places, false); }

std::string IntegerText(long long value) { return std::to_string(value); }

std::string NumberText(double value, const Nls& nls)
{
    // Also catches negative zero, which would otherwise print with a sign.
    if (value == 0.0) return "0";
    char buf[64];
    // Whole numbers below 1e15 print in full, without an exponent. The rest get fifteen
    // significant digits, so 0.1 shows as 0.1 and not with its binary tail.
    if (value == std::floor(value) && std::fabs(value) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", value);
    else std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    for (char& c : s)
        if (c == '.') c = nls.decimal;
    // Runs after the separator was replaced, because it looks for nls.decimal. "0,5" becomes ",5"
    // and "-0,5" becomes "-,5".
    if (s.rfind("0", 0) == 0 && s.size() > 1 && s[1] == nls.decimal) s.erase(0, 1);
    else if (s.rfind("-0", 0) == 0 && s.size() > 2 && s[2] == nls.decimal) s.erase(1, 1);
    return s;
}

std::string FormatNumber(double value, const std::string& rawModel, const Nls& nls)
{
    std::string model;
    bool fm = false;
    for (std::size_t i = 0; i < rawModel.size(); ++i) {
        // FM is taken out wherever it stands, so the positions counted below are those of the bare
        // model.
        if (StartsWithCi(rawModel, i, "FM")) { fm = true; ++i; continue; }
        model += utf8::UpperAscii(rawModel[i]);
    }
    bool trailingMinus = false, signFirst = false, signLast = false;
    // The sign marks leave the model before its positions are counted. At most one of a leading
    // and a trailing S is removed, and a second one fails the letter check below.
    if (model.size() >= 2 && model.compare(model.size() - 2, 2, "MI") == 0) { trailingMinus = true; model.resize(model.size() - 2); }
    if (!model.empty() && model.front() == 'S') { signFirst = true; model.erase(0, 1); }
    else if (!model.empty() && model.back() == 'S') { signLast = true; model.pop_back(); }
    // Digits, separators and literal punctuation; a letter that is no element of a number model is the
    // server's error, never a row of '#'.
    for (char c : model)
        if (IsAlpha(c) && c != 'D' && c != 'G') Fail("ORA-01481: invalid number format model");
    std::size_t point = model.find_first_of("D.");
    const std::string intModel = model.substr(0, point);
    const std::string fracModel = point == std::string::npos ? std::string() : model.substr(point + 1);
    int decimals = 0, intPositions = 0;
    for (char c : fracModel) if (c == '9' || c == '0') ++decimals;
    for (char c : intModel) if (c == '9' || c == '0') ++intPositions;

    // Rounding comes before the fit test, so that a carry is seen: 999.95 with "999D9" becomes
    // 1000.0 and no longer fits three positions. The sign is also read from the rounded value, so
    // -0.004 with two decimals shows no minus.
    const double rounded = RoundDecimal(value, decimals);
    const bool negative = rounded < 0;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(rounded));
    std::string num = buf;
    std::string intDigits = num.substr(0, num.find('.'));
    std::string fracDigits = decimals ? num.substr(num.find('.') + 1) : std::string();
    // A zero integer part counts as no digits; whether a "0" appears is then up to the model.
    if (intDigits == "0") intDigits.clear();
    // The row of '#' is as wide as a normal result, the extra one standing for the sign: 1234 with
    // "999" gives "####".
    if (static_cast<int>(intDigits.size()) > intPositions) return std::string(model.size() + (fm ? 0 : 1), '#');

    // The integer part, filled from the right; a '0' in the model shows zeros from there on.
    std::size_t firstZero = intModel.find('0');
    std::string intOut;
    int digitIndex = static_cast<int>(intDigits.size()) - 1;
    int position = 0;   // digit positions from the right
    // With "999G990D00", 1234.5 fills "4", "3", "2", then the separator, then "1", and the two
    // positions left become blanks, giving "  1.234" before sign and decimals.
    for (int k = static_cast<int>(intModel.size()) - 1; k >= 0; --k) {
        const char c = intModel[static_cast<std::size_t>(k)];
        if (c == '9' || c == '0') {
            if (digitIndex >= 0) intOut.insert(intOut.begin(), intDigits[static_cast<std::size_t>(digitIndex--)]);
            else if (firstZero != std::string::npos && static_cast<std::size_t>(k) >= firstZero) intOut.insert(intOut.begin(), '0');
            else if (position == 0 && decimals == 0) intOut.insert(intOut.begin(), '0');   // "999" of 0 shows "0"
            else intOut.insert(intOut.begin(), ' ');
            ++position;
        } else if (c == 'G' || c == ',') {
            // A separator shows only if a digit or a forced zero stands to its left; otherwise a
            // blank keeps the column width. 234 with "999G990" has no separator, while "000G000"
            // shows "000.234".
            const bool digitLeft = digitIndex >= 0 || (firstZero != std::string::npos && static_cast<std::size_t>(k) > firstZero);
            intOut.insert(intOut.begin(), digitLeft ? (c == 'G' ? nls.group : ',') : ' ');
        } else {
            intOut.insert(intOut.begin(), c);
        }
    }
    std::string frac;
    if (point != std::string::npos) {
        // D follows the session's separator, while a point in the model stays a point.
        frac += model[point] == 'D' ? nls.decimal : '.';
        std::size_t fd = 0;
        for (char c : fracModel) {
            if (c == '9' || c == '0') frac += fracDigits[fd++];
            else if (c == 'G' || c == ',') frac += c == 'G' ? nls.group : ',';
            else frac += c;
        }
        if (fm) {
            // FM drops the trailing zeros that '9' positions would show.
            std::size_t k = frac.size();
            // Walks the model and the output back together, and stops at a '0' position or a
            // literal. The separator itself stays: 2 with "FM990D99" gives "2,".
            std::size_t m = fracModel.size();
            while (k > 1 && m > 0 && fracModel[m - 1] == '9' && frac[k - 1] == '0') { --k; --m; }
            frac.resize(k);
        }
    }
    // The sign goes right before the first character shown.
    std::size_t firstShown = intOut.find_first_not_of(' ');
    std::string lead = firstShown == std::string::npos ? intOut : intOut.substr(0, firstShown);
    std::string body = firstShown == std::string::npos ? std::string() : intOut.substr(firstShown);
    // S writes a sign in both cases, while MI and the plain form leave a blank for values that are
    // not negative.
    std::string out;
    if (signFirst) out = lead + (negative ? "-" : "+") + body + frac;
    else if (signLast) out = lead + body + frac + (negative ? "-" : "+");
    else if (trailingMinus) out = lead + body + frac + (negative ? "-" : " ");
    else if (fm) out = (negative ? "-" : "") + body + frac;
    else out = lead + (negative ? "-" : " ") + body + frac;
    if (fm) {
        std::size_t a = out.find_first_not_of(' '), b = out.find_last_not_of(' ');
        out = a == std::string::npos ? std::string() : out.substr(a, b - a + 1);
    }
    return out;
}

std::optional<double> ParseNumber(const std::string& raw)
{
    std::size_t a = raw.find_first_not_of(" \t\r\n"), b = raw.find_last_not_of(" \t\r\n");
    if (a == std::string::npos) return std::nullopt;
    std::string s = raw.substr(a, b - a + 1);
    std::size_t i = 0;
    std::string norm;
    // The separators are unified into norm as the text is read: "1,5" and "1.5" both give 1.5. A
    // second separator stops the loop and fails the length test below, so "1.234,56" is not a
    // number.
    if (s[i] == '+' || s[i] == '-') norm += s[i++];
    bool digits = false, sep = false;
    while (i < s.size()) {
        char c = s[i];
        if (IsDigit(c)) { digits = true; norm += c; }
        else if ((c == ',' || c == '.') && !sep) { sep = true; norm += '.'; }
        else break;
        ++i;
    }
    // Rejects a lone sign or separator; ",5" and "5," pass.
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        norm += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) norm += s[i++];
        bool expDigits = false;
        while (i < s.size() && IsDigit(s[i])) { norm += s[i++]; expDigits = true; }
        // An exponent mark needs digits after it: "1e" is not a number.
        if (!expDigits) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    return std::strtod(norm.c_str(), nullptr);
}

std::optional<double> ParseSessionDate(const std::string& text, double now)
{
    try {
        // The model is fixed here and does not come from Nls. ParseDate stops where the text ends,
        // so the time may be missing or partial, and a two-digit year gets its century from the
        // RRRR rule.
        return ParseDate(text, "DD/MM/RRRR HH24:MI:SS", now);
    } catch (const DatabaseError&) {
        return std::nullopt;
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

} // namespace vornu::db::oracle
