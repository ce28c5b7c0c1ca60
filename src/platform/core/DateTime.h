#pragma once
// A date-time is a day number with the time of day as the fraction; day 0 is 1899-12-30. Arithmetic on
// dates ("today - 30", "0.125 day") is plain arithmetic on the number.
#include "platform/core/Api.h"
#include <cstdint>
#include <functional>

namespace vornu {

struct VORNU_API DateTime {
    double value = 0.0;

    constexpr DateTime() = default;
    constexpr explicit DateTime(double days) : value(days) {}

    // Throws ConversionError for an impossible date or time.
    static DateTime EncodeDate(int year, int month, int day);
    static DateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
    static DateTime Encode(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                           int millisecond = 0);
    static bool TryEncodeDate(int year, int month, int day, DateTime& out);

    void DecodeDate(int& year, int& month, int& day) const;
    // Milliseconds are rounded to the nearest, as the original run time does.
    void DecodeTime(int& hour, int& minute, int& second, int& millisecond) const;

    DateTime DatePart() const;   // midnight of the same day
    DateTime TimePart() const;   // the fraction only
    int DayOfWeek() const;       // 1 = Sunday ... 7 = Saturday
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.value == b.value; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.value <=> b.value; }
    friend constexpr DateTime operator+(DateTime a, double days) { return DateTime(a.value + days); }
    friend constexpr DateTime operator-(DateTime a, double days) { return DateTime(a.value - days); }
    friend constexpr double operator-(DateTime a, DateTime b) { return a.value - b.value; }
};

// The local clock. Tests replace it; an empty function restores the system clock.
class VORNU_API Clock {
public:
    static DateTime Now();
    static DateTime Today();
    static void SetSource(std::function<DateTime()> source);
};

} // namespace vornu
