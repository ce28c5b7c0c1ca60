/*
 * Feeds pseudo-random strings to the date, number and pattern routines. A text that the parser
 * refuses is passed over; one that it accepts is printed and parsed again, and the two values are
 * compared. Patterns only have to format without an exception. The inputs come from a generator in
 * the fixture.
 */
#include "CoreFixture.h"
#include "platform/core/Format.h"

#include <cmath>
#include <string>

namespace vornu {
namespace {

// Random texts and patterns built from the characters the parsers and formatters give meaning to: none
// may crash or raise (the sanitizers watch the memory side), and what parses must print back the same.
class RobustnessTest : public test::CoreFixture {
protected:
    // The length runs from 0 to maxLength inclusive, so the empty text occurs too. The alphabet
    // must not be empty, since its size is a divisor; a character listed twice in it is drawn more
    // often.
    std::string RandomText(const std::string& alphabet, std::size_t maxLength)
    {
        std::string out;
        const std::size_t length = Next() % (maxLength + 1);
        for (std::size_t i = 0; i < length; ++i)
            out += alphabet[Next() % alphabet.size()];
        return out;
    }
    std::uint64_t Next()
    {
        // The state must not be zero: shifts and exclusive-ors of zero would return zero for good.
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 7;
        seed_ ^= seed_ << 17;
        return seed_;
    }

private:
    // GoogleTest builds a new fixture per test, so a test starts from this seed whichever tests
    // ran before it, and a failing text comes back on the next run.
    std::uint64_t seed_ = 0x2545F4914F6CDD1DULL;
};

TEST_F(RobustnessTest, ParsedDatesPrintBackToTheSameInstant)
{
    int parsed = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomText("0123456789//::  ,.APMapm", 24);
        const auto value = TryStrToDateTime(text);
        if (!value)
            continue;
        ++parsed;
        // Milliseconds are printed because the comparison below is exact: a pattern ending at
        // seconds would lose a parsed fraction.
        const std::string printed = FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", *value);
        const auto again = TryStrToDateTime(printed);
        ASSERT_TRUE(again.has_value()) << text << " -> " << printed;
        ASSERT_EQ(*again, *value) << text << " -> " << printed;
    }
    // A parser that refused everything would skip the assertions above, so at least one text must
    // have parsed.
    EXPECT_GT(parsed, 0);
}

TEST_F(RobustnessTest, ParsedNumbersAreFiniteAndPrintBack)
{
    for (int i = 0; i < 20000; ++i) {
        const std::string text = RandomText("0123456789,,.-+eE ", 20);
        if (const auto value = TryStrToFloat(text)) {
            // The alphabet can spell 9e999, which is beyond a double; such a text must be refused,
            // not become infinity. In the next check a zero gets a tolerance of zero.
            ASSERT_TRUE(std::isfinite(*value)) << text;
            // the general form keeps 15 significant digits
            ASSERT_LE(std::fabs(StrToFloat(FloatToStr(*value)) - *value), std::fabs(*value) * 1e-14) << text;
        }
        if (const auto value = TryStrToInt(text)) {
            ASSERT_EQ(StrToInt(IntToStr(*value)), *value) << text;
        }
    }
}

TEST_F(RobustnessTest, AnyPatternFormats)
{
    const DateTime when = DateTime::Encode(2024, 2, 29, 23, 59, 58, 999);
    for (int i = 0; i < 20000; ++i) {
        const std::string numberPattern = RandomText("0#9,.;Ee+-'\"Tx ", 16);
        // The draw of 0 to 2000000 becomes -1000000 to 1000000, then sevenths: a draw of 1000001
        // gives 1/7, or 0.142857..., whose decimals never end.
        const double value = (static_cast<double>(Next() % 2000001) - 1000000.0) / 7.0;
        ASSERT_NO_THROW(FormatFloat(numberPattern, value)) << numberPattern;
        const std::string datePattern = RandomText("dmyhnsztcaAMP/:'\" ", 16);
        ASSERT_NO_THROW(FormatDateTime(datePattern, when)) << datePattern;
    }
}

} // namespace
} // namespace vornu
