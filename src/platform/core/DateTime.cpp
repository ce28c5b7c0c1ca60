/*
 * Converts between calendar dates, clock times and the single day number that holds both. Encoding
 * checks the ranges, counts days from 1970 and shifts them by kEpochOffset to day 0. Decoding goes
 * through ToStamp, which rounds the value once to whole milliseconds, so the date, time and
 * weekday taken from one value agree with each other. The clock functions share one replaceable
 * source behind a mutex and fall back to the system's local time while that source is empty.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace vornu {
namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last, where it shifts no other month.
    y -= m <= 2;
    // Rounds down for negative years as well, which keeps yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: December is month 9 in this count, so for 30 December (153 * 9 + 2) / 5
    // = 275, and 29 more give 304.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil over the same March-based years; the last line moves January and
// February on into the next calendar year.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Day 0 of the system's calendar, 1899-12-30, counted from 1970-01-01.
const std::int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

// The instant split into whole days and milliseconds of the day, rounded to the millisecond as a whole,
// so that 23:59:59.9996 decodes as midnight of the next day rather than as a 24th hour. The date of a
// negative value counts towards day 0 and its time is the absolute fraction, as the original stores them.
struct Stamp {
    std::int64_t day;
    std::int64_t ms;
};

Stamp ToStamp(double value)
{
    // The limit also keeps the product below well inside 64 bits, which llround needs; 9999-12-31
    // is day 2958465 and still passes.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        throw ConversionError("Invalid floating point value for a date");
    const auto total = static_cast<std::int64_t>(std::llround(value * static_cast<double>(kMsPerDay)));
    const std::int64_t day = total / kMsPerDay;     // truncates towards zero
    std::int64_t ms = total % kMsPerDay;
    // -1.25 becomes day -1 with 21600000 ms, 06:00 on 1899-12-29. Between -1 and 1 the sign is
    // lost: -0.25 and 0.25 both mean day 0 at 06:00.
    if (ms < 0)
        ms = -ms;
    return {day, ms};
}

// A local static is built on first use, so the clock also works when a static initializer of
// another file calls it; ClockSource relies on the same.
std::mutex& ClockMutex()
{
    static std::mutex m;
    return m;
}

std::function<DateTime()>& ClockSource()
{
    static std::function<DateTime()> source;
    return source;
}

DateTime SystemNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return DateTime::Encode(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec, static_cast<int>(ms < 0 ? 0 : ms));
}

} // namespace

bool DateTime::IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// On failure out keeps its old value. 1970-01-01 gives 0 - (-25569) = 25569.
bool DateTime::TryEncodeDate(int year, int month, int day, DateTime& out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    out = DateTime(static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                       kEpochOffset));
    return true;
}

DateTime DateTime::EncodeDate(int year, int month, int day)
{
    DateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw ConversionError("Invalid argument to date encode");
    return result;
}

// The result is at least 0 and below 1: 12:00 gives 43200000 / 86400000 = 0.5, and hour 24 is
// refused.
DateTime DateTime::EncodeTime(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw ConversionError("Invalid argument to time encode");
    const std::int64_t ms = ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
    return DateTime(static_cast<double>(ms) / static_cast<double>(kMsPerDay));
}

DateTime DateTime::Encode(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    const double date = EncodeDate(year, month, day).value;
    const double time = EncodeTime(hour, minute, second, millisecond).value;
    // Before day 0 the time is stored as a positive fraction that counts away from zero.
    return DateTime(date < 0 ? date - time : date + time);
}

void DateTime::DecodeDate(int& year, int& month, int& day) const
{
    CivilFromDays(ToStamp(value).day + kEpochOffset, year, month, day);
}

void DateTime::DecodeTime(int& hour, int& minute, int& second, int& millisecond) const
{
    std::int64_t ms = ToStamp(value).ms;
    millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    second = static_cast<int>(ms % 60);
    ms /= 60;
    minute = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

DateTime DateTime::DatePart() const
{
    return DateTime(static_cast<double>(ToStamp(value).day));
}

DateTime DateTime::TimePart() const
{
    return DateTime(static_cast<double>(ToStamp(value).ms) / static_cast<double>(kMsPerDay));
}

int DateTime::DayOfWeek() const
{
    // Day 0 (1899-12-30) was a Saturday.
    const std::int64_t d = ToStamp(value).day;
    // The double remainder brings negative days into 0..6 as well. Day 0 gives 6 + 1 = 7,
    // Saturday; day -1 gives (6 + 6) % 7 + 1 = 6, Friday.
    return static_cast<int>((((d % 7) + 7) % 7 + 6) % 7) + 1;
}

DateTime Clock::Now()
{
    // The source is copied under the lock and called after its release, so a source that itself
    // uses Clock cannot deadlock on the mutex.
    std::function<DateTime()> source;
    {
        std::lock_guard lock(ClockMutex());
        source = ClockSource();
    }
    return source ? source() : SystemNow();
}

DateTime Clock::Today()
{
    return Now().DatePart();
}

void Clock::SetSource(std::function<DateTime()> source)
{
    std::lock_guard lock(ClockMutex());
    ClockSource() = std::move(source);
}

} // namespace vornu
