// The server-clock rule: at most 0.125 day apart, exactly 0.125 passes.
#include "host/ServerClock.h"

#include <gtest/gtest.h>

using vornu::DateTime;
using vornu::host::ClocksAgree;

// Compares ClocksAgree with a table of server times around one fixed local time, then repeats the
// boundary check where the three hours run past midnight.
TEST(ServerClock, ThreeHoursPassOneSecondMoreFails)
{
    const DateTime local = DateTime::Encode(2026, 12, 17, 10, 0, 0);
    struct Case {
        const char* what;
        DateTime server;
        bool agree;
    };
    // An encoded 13:00:00 and local + 0.125 are the same moment reached by different arithmetic.
    // Both must pass, so rounding in a subtraction must not push an exact 3 h over the limit.
    const Case cases[] = {
        {"same time", local, true},
        {"3 h ahead", DateTime::Encode(2026, 12, 17, 13, 0, 0), true},
        {"3 h behind", DateTime::Encode(2026, 12, 17, 7, 0, 0), true},
        {"3 h 1 s ahead", DateTime::Encode(2026, 12, 17, 13, 0, 1), false},
        {"3 h 1 s behind", DateTime::Encode(2026, 12, 17, 6, 59, 59), false},
        {"a day ahead", local + 1.0, false},
        {"plain fraction ahead", local + 0.125, true},
        {"plain fraction behind", local - 0.125, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClocksAgree(c.server, local), c.agree);
    }
}

TEST(ServerClock, ThreeHoursAcrossMidnight)
{
    // 22:30 plus 3 h is 01:30 on the next day, here also in the next year, so the whole date must
    // count and not just the time of day.
    const DateTime local = DateTime::Encode(2026, 12, 31, 22, 30, 0);
    EXPECT_TRUE(ClocksAgree(DateTime::Encode(2027, 1, 1, 1, 30, 0), local));
    EXPECT_FALSE(ClocksAgree(DateTime::Encode(2027, 1, 1, 1, 30, 1), local));
}
