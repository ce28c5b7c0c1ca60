/*
 * Checks the conversions between calendar fields and a DateTime, whose value is a double: whole
 * days counted from 30 December 1899, with the time of day as the fraction. Dates are encoded and
 * decoded again over the supported range, and impossible fields must be refused. The awkward spots
 * get their own tests: rounding at midnight, values below zero and weekdays before day zero. The
 * clock tests rely on the fixed time the fixture installs.
 */
#include "CoreFixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <vector>

namespace vornu {
namespace {

using DateTimeTest = test::CoreFixture;

struct Parts {
    int year, month, day, hour, minute, second, ms;
};

// Date and time come from two separate calls on the same value. Comparing all seven fields
// therefore also shows that both calls round the same way.
Parts Decode(DateTime d)
{
    Parts p{};
    d.DecodeDate(p.year, p.month, p.day);
    d.DecodeTime(p.hour, p.minute, p.second, p.ms);
    return p;
}

TEST_F(DateTimeTest, DayNumbersOfKnownDates)
{
    struct Case {
        int year, month, day;
        double number;
    };
    const std::vector<Case> cases = {
        {1899, 12, 30, 0},      {1899, 12, 31, 1},     {1900, 1, 1, 2},     {1899, 12, 29, -1},
        {2024, 3, 5, 45356},    {2000, 2, 29, 36585},  {1, 1, 1, -693593},  {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        // Each case is checked in both directions, from fields to number and back.
        EXPECT_EQ(DateTime::EncodeDate(c.year, c.month, c.day).value, c.number) << c.year << "-" << c.month;
        int y = 0, m = 0, d = 0;
        DateTime(c.number).DecodeDate(y, m, d);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
    }
}

TEST_F(DateTimeTest, EveryDayRoundTrips)
{
    // Goes from 1 January of year 1 to the end of 9999 in steps of seven days, about 520,000
    // dates. ASSERT_EQ stops at the first mismatch instead of printing thousands.
    for (int n = -693593; n <= 2958465; n += 7) {
        int y = 0, m = 0, d = 0;
        DateTime(n).DecodeDate(y, m, d);
        ASSERT_EQ(DateTime::EncodeDate(y, m, d).value, n) << y << "-" << m << "-" << d;
    }
}

TEST_F(DateTimeTest, ImpossibleDatesAndTimesAreRefused)
{
    EXPECT_THROW(DateTime::EncodeDate(2023, 2, 29), ConversionError);
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400
    // and has one.
    EXPECT_THROW(DateTime::EncodeDate(1900, 2, 29), ConversionError);
    EXPECT_NO_THROW(DateTime::EncodeDate(2000, 2, 29));
    EXPECT_THROW(DateTime::EncodeDate(2024, 13, 1), ConversionError);
    EXPECT_THROW(DateTime::EncodeDate(2024, 4, 31), ConversionError);
    EXPECT_THROW(DateTime::EncodeDate(0, 1, 1), ConversionError);
    EXPECT_THROW(DateTime::EncodeTime(24, 0, 0), ConversionError);
    EXPECT_THROW(DateTime::EncodeTime(10, 60, 0), ConversionError);
    EXPECT_THROW(DateTime::EncodeTime(10, 0, 0, 1000), ConversionError);
    // Starts with a recognisable 7 to show that a failed TryEncodeDate leaves the output
    // untouched.
    DateTime out(7);
    EXPECT_FALSE(DateTime::TryEncodeDate(2024, 2, 30, out));
    EXPECT_EQ(out.value, 7);
}

TEST_F(DateTimeTest, TimeIsTheFraction)
{
    EXPECT_DOUBLE_EQ(DateTime::EncodeTime(12, 0, 0).value, 0.5);
    EXPECT_DOUBLE_EQ(DateTime::EncodeTime(3, 0, 0).value, 0.125);
    const DateTime d = DateTime::Encode(2024, 3, 5, 14, 7, 9, 45);
    const Parts p = Decode(d);
    EXPECT_EQ((std::vector<int>{p.year, p.month, p.day, p.hour, p.minute, p.second, p.ms}),
              (std::vector<int>{2024, 3, 5, 14, 7, 9, 45}));
    EXPECT_EQ(d.DatePart(), DateTime::EncodeDate(2024, 3, 5));
    EXPECT_NEAR(d.TimePart().value, DateTime::EncodeTime(14, 7, 9, 45).value, 1e-12);
    // "today - 30" is plain arithmetic
    EXPECT_EQ(DateTime::EncodeDate(2024, 3, 5) - 30.0, DateTime::EncodeDate(2024, 2, 4));
}

TEST_F(DateTimeTest, MillisecondsRoundIntoTheNextDay)
{
    // This is 0.4 ms before midnight. Rounded to whole milliseconds it makes a full day, so the
    // carry has to reach day, month and year; without it the time would be 24:00 on 31 December.
    const DateTime almost(DateTime::EncodeDate(2024, 12, 31).value + 86399999.6 / 86400000.0);
    const Parts p = Decode(almost);
    EXPECT_EQ((std::vector<int>{p.year, p.month, p.day, p.hour, p.minute, p.second, p.ms}),
              (std::vector<int>{2025, 1, 1, 0, 0, 0, 0}));
}

TEST_F(DateTimeTest, BeforeDayZeroTheTimeCountsAwayFromZero)
{
    // The whole part -1 is 29 December and the fraction counts as 0.25 of a day forward, giving
    // 06:00. Reading -1.25 as a plain number line would give 28 December 18:00.
    const Parts p = Decode(DateTime(-1.25));
    EXPECT_EQ((std::vector<int>{p.year, p.month, p.day, p.hour}), (std::vector<int>{1899, 12, 29, 6}));
    EXPECT_EQ(DateTime::Encode(1899, 12, 29, 6), DateTime(-1.25));
}

TEST_F(DateTimeTest, DayOfWeekStartsOnSunday)
{
    EXPECT_EQ(DateTime::EncodeDate(1899, 12, 30).DayOfWeek(), 7);
    EXPECT_EQ(DateTime::EncodeDate(2024, 3, 3).DayOfWeek(), 1);
    EXPECT_EQ(DateTime::Encode(2024, 3, 5, 23, 0).DayOfWeek(), 3);
    // Day number -6 is a Sunday; a plain remainder of a negative number would not land in 1 to 7.
    EXPECT_EQ(DateTime::EncodeDate(1899, 12, 24).DayOfWeek(), 1);
}

TEST_F(DateTimeTest, TheClockIsInjectable)
{
    EXPECT_EQ(Clock::Now(), DateTime::Encode(2026, 6, 15, 10, 0, 0));
    EXPECT_EQ(Clock::Today(), DateTime::EncodeDate(2026, 6, 15));
    // An empty source brings back the real clock, so only loose checks are possible from here on.
    Clock::SetSource({});
    int y = 0, m = 0, d = 0;
    Clock::Now().DecodeDate(y, m, d);
    EXPECT_GE(y, 2024);
    EXPECT_EQ(Clock::Today().TimePart().value, 0.0);
}

} // namespace
} // namespace vornu
