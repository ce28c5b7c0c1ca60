/*
 * Checks the conversions between text and numbers, dates and times, mostly as tables of input and
 * expected text. Formatting and parsing share the process-wide FormatSettings, and parsing also
 * uses the clock for incomplete years, so the fixture's reset values are part of each expectation.
 * Two tests send many values through formatting and back, to catch what the tables do not list.
 * Tests that change a separator rely on the fixture to put it back.
 */
#include "CoreFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <cmath>
#include <vector>

namespace vornu {
namespace {

using FormatTest = test::CoreFixture;

struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
};

TEST_F(FormatTest, FormatFloatPatternsOfThePrintedDocuments)
{
    // In a pattern the comma asks for thousands groups and the point marks the decimals; the
    // output takes its characters from the settings. Halves round away from zero on the decimal
    // value as written: 2.675 is stored slightly below that, yet gives 2,68. A carry may add a
    // group, as 999.9995 becomes 1.000,000, and a negative that rounds to zero loses its sign, as
    // -0.004 gives 0,00.
    const std::vector<FloatCase> cases = {
        // weights and quantities of the item lines
        {",0.000", 1234567.8915, "1.234.567,892"},
        {",0.000", 0, "0,000"},
        {",0.000", 0.5, "0,500"},
        {",0.000", -1234.5, "-1.234,500"},
        {",0.000", 999.9995, "1.000,000"},
        {",0.00", 2.675, "2,68"},
        {",0.00", 1.005, "1,01"},
        {",0.00", -2.675, "-2,68"},
        {",0.00", 999.995, "1.000,00"},
        {",0.00", 123456789012.345, "123.456.789.012,35"},
        {",0.00", 1e20, "100.000.000.000.000.000.000,00"},
        {",0.00", -0.004, "0,00"},
        {"0.00", 1234.5, "1234,50"},
        {"0.00", 0.125, "0,13"},
        {"0.00", -0.125, "-0,13"},
        // copies, codes and document numbers
        {"00", 5, "05"},
        {"00", 123, "123"},
        {"00", 2.5, "03"},
        {"00", -2.5, "-03"},
        {"00", 0.4, "00"},
        {"09", 5, "05"},
        {"09", 12, "12"},
        {"00000000000000", 191, "00000000000191"},
        {"00000000000000", 12345678000199, "12345678000199"},
        {"0000000000000000", 1234567890123499, "1234567890123499"},
        {",0", 9007199254740991, "9.007.199.254.740.991"},
        // the other thousands forms
        {"#,##0.000", 1234.5678, "1.234,568"},
        {"#,##0.000", 0.5, "0,500"},
        {",#0.000", 1234567, "1.234.567,000"},
        {"###,###,##0.000", 12.3456, "12,346"},
        {"###,###,##0.000", 1234567890.1, "1.234.567.890,100"},
        {"###,###,##0", 999999.5, "1.000.000"},
        {"###,###,##0", 0, "0"},
        // literal text
        {"Total:,0", 1234, "Total:1.234"},
        {"Total:,0", 0, "Total:0"},
        {"Total:,0", -5, "Total:-5"},
        {"'R$ ',0.00", 1234.5, "R$ 1.234,50"},
        {"0.00' m²'", 1.5, "1,50 m²"},
        {"Preço: 0.00", 2, "Preço: 2,00"},
        {"\"Peso \"0.0", 7.25, "Peso 7,3"},
        // optional digits
        {"#.##", 0.5, ",5"},
        {"#.##", 1, "1"},
        {"0.##", 1.1, "1,1"},
        {"0.0#", 1.1, "1,1"},
        {"0.0#", 1.125, "1,13"},
        {".00", 12.5, "12,50"},
        {".00", 0.5, ",50"},
        // sections for negative and zero
        {"0.00;(0.00)", -3.5, "(3,50)"},
        {"0.00;(0.00)", 3.5, "3,50"},
        {"0.00;(0.00);'zero'", 0.001, "zero"},
        {"0.00;(0.00);'zero'", -0.001, "zero"},
        {"0.00;;'-'", -1, "-1,00"},
        // scientific
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E+00", -0.000123456, "-1,23E-04"},
        {"0.00E-00", 1234.5, "1,23E03"},
        {"0.00e+0", 9.996, "1,00e+1"},
        {"0.00E+00", 0, "0,00E+00"},
        {"##0.0E+0", 123456, "123,5E+3"},
    };
    // The section is chosen after rounding: 0.001 with two decimals is zero and takes the third
    // one. An empty negative section falls back to the first with a minus sign, so -1 gives -1,00.
    // In scientific form, 9.996 rounds up to 10.00 and is rescaled to 1,00e+1, while ##0.0E+0
    // allows three integer digits, so 123456 becomes 123,5E+3.
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected) << c.pattern << " with " << c.value;
}

TEST_F(FormatTest, FormattedNumbersReadBackAsTheSameValue)
{
    // Across magnitudes: the fixed pattern reads back within half a unit of its last place, and the
    // thousands form is the same digits with the separators taken out.
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    // A small xorshift generator with a fixed seed, so every run tests the same 5000 values and a
    // failure can be repeated. Its state must not be zero, since it would then stay zero.
    auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 5000; ++i) {
        // Gives -1000.000 to 1000.000 in steps of 0.001. The two next() calls stand in separate
        // statements because their order within a single expression would not be fixed.
        const double mantissa = static_cast<double>(next() % 2000001) / 1000.0 - 1000.0;
        // The power of ten runs from -3 to 8, so values reach about 1e11. The cast to int comes
        // before the subtraction, as an unsigned 0 - 3 would wrap to a huge number.
        const double value = mantissa * std::pow(10.0, static_cast<int>(next() % 12) - 3);
        const std::string plain = FormatFloat("0.000", value);
        const double back = StrToFloat(plain);
        // Half of the third decimal is 0.0005. The second term allows for the limited precision of
        // a double in large values: at 1e11 it adds 0.001.
        ASSERT_LE(std::fabs(back - value), 0.0005 + std::fabs(value) * 1e-14) << value << " -> " << plain;
        std::string grouped = FormatFloat(",0.000", value);
        // The point is the thousands separator under the default settings, so removing it leaves
        // the decimal comma in place.
        std::erase(grouped, '.');
        ASSERT_EQ(grouped, plain) << value;
    }
}

TEST_F(FormatTest, FormatFloatUsesTheSettingsSeparators)
{
    // Only the output changes: the pattern below still uses its comma for groups and its point for
    // decimals.
    FormatSettings::Current().DecimalSeparator = '.';
    FormatSettings::Current().ThousandSeparator = ',';
    EXPECT_EQ(FormatFloat(",0.000", 1234567.5), "1,234,567.500");
    EXPECT_EQ(FormatFloat("0.00", 2.5), "2.50");
    EXPECT_EQ(FloatToStr(0.25), "0.25");
}

TEST_F(FormatTest, FormatFloatWithoutPatternOrNumber)
{
    // An empty pattern gives the general form. Values that are not finite ignore the pattern
    // altogether.
    EXPECT_EQ(FormatFloat("", 1.5), "1,5");
    EXPECT_EQ(FormatFloat("0.00", std::nan("")), "NAN");
    EXPECT_EQ(FormatFloat("0.00", -INFINITY), "-INF");
}

TEST_F(FormatTest, GeneralAndFixedForms)
{
    // The general form keeps at most 15 significant digits, which hides the binary error of 0.1 +
    // 0.2. A whole number of 15 digits is still written out, while 1e15 switches to an exponent;
    // on the small side 0.0001 stays plain and 1.5e-7 does not.
    const std::vector<std::pair<double, const char*>> general = {
        {0, "0"},          {0.1, "0,1"},      {0.1 + 0.2, "0,3"},
        {1234.5, "1234,5"}, {-0.5, "-0,5"},    {100, "100"},
        {123456789012345, "123456789012345"}, {1e15, "1E15"},
        {1.5e-7, "1,5E-7"}, {0.0001, "0,0001"}, {2.0 / 3.0, "0,666666666666667"},
    };
    for (const auto& [value, text] : general)
        EXPECT_EQ(FloatToStr(value), text) << value;

    EXPECT_EQ(FloatToStrF(1234.5, 2, true), "1.234,50");
    EXPECT_EQ(FloatToStrF(1234.5, 2, false), "1234,50");
    EXPECT_EQ(FloatToStrF(-1234567.125, 2, true), "-1.234.567,13");
    // An exact half rounds away from zero, to 3, not to the even neighbour 2.
    EXPECT_EQ(FloatToStrF(2.5, 0, false), "3");
    // The smallest 64-bit value is written as a subtraction because 9223372036854775808 does not
    // fit a signed literal.
    EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST_F(FormatTest, FixedFormKeepsAsManyDecimalsAsAskedWithinItsLimits)
{
    struct Case {
        double value;
        int decimals;
        bool thousands;
        const char* text;
    };
    // The number of decimals is held between 0 and 18: -3 acts as 0 and rounds 1234.5 to 1.235,
    // and 25 gives eighteen zeros.
    const Case cases[] = {
        {1234.5, -3, true, "1.235"},                      // no negative count: none
        {1234.5, 0, false, "1235"},
        {1234.5, 1, true, "1.234,5"},
        {0.125, 3, false, "0,125"},
        {-0.5, 5, true, "-0,50000"},
        {1, 18, false, "1,000000000000000000"},
        {1, 25, false, "1,000000000000000000"},           // at most 18
        {1234567.0, 7, true, "1.234.567,0000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.decimals, c.thousands), c.text) << c.value << " " << c.decimals;
}

TEST_F(FormatTest, TextToFloatWithTheDecimalSeparator)
{
    // Outer spaces, a sign and an exponent are accepted, and digits may be missing on one side of
    // the decimal separator, but not on both.
    const std::vector<std::pair<const char*, double>> good = {
        {"1,5", 1.5}, {" -2,25 ", -2.25}, {"+3", 3}, {"12,", 12}, {",5", 0.5}, {"1e3", 1000}, {"1,5E-2", 0.015},
        {"0", 0},
    };
    for (const auto& [text, value] : good) {
        EXPECT_DOUBLE_EQ(StrToFloat(text), value) << text;
        ASSERT_TRUE(TryStrToFloat(text).has_value()) << text;
    }
    // Thousands separators are not accepted, so text from a pattern with groups cannot be read
    // back directly. 1e999 is well formed but too large for a double. The throwing and the Try
    // form must agree on each text.
    for (const char* bad : {"", " ", "abc", "1.5", "1.234,5", ",", "1,5,5", "1e", "--1", "1 5", "1e999"}) {
        EXPECT_THROW(StrToFloat(bad), ConversionError) << bad;
        EXPECT_FALSE(TryStrToFloat(bad).has_value()) << bad;
    }
    // With the separator changed, the comma that was accepted above is now refused.
    FormatSettings::Current().DecimalSeparator = '.';
    EXPECT_DOUBLE_EQ(StrToFloat("1.5"), 1.5);
    EXPECT_FALSE(TryStrToFloat("1,5").has_value());
}

TEST_F(FormatTest, TextToInteger)
{
    EXPECT_EQ(StrToInt("123"), 123);
    EXPECT_EQ(StrToInt(" -7 "), -7);
    // A leading dollar sign marks hexadecimal digits.
    EXPECT_EQ(StrToInt("$FF"), 255);
    EXPECT_EQ(StrToInt("-9223372036854775808"), -9223372036854775807LL - 1);
    // 9223372036854775808 is one more than the largest 64-bit value, though the same digits with a
    // minus sign are accepted above.
    for (const char* bad : {"", "1,5", "12a", "99999999999999999999", "9223372036854775808", "-"})
        EXPECT_FALSE(TryStrToInt(bad).has_value()) << bad;
    // Written as a try block because the message is checked too: it quotes the offending text.
    try {
        StrToInt("x1");
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
}

TEST_F(FormatTest, DatePatterns)
{
    // The fields all differ, so a mixed-up month and minute would show as 03 against 07. The hour
    // 14 tells the 24-hour clock from the 12-hour one.
    const DateTime d = DateTime::Encode(2024, 3, 5, 14, 7, 9, 45);
    // Pattern letters may be in either case, and quoted text is copied as it stands. Adding am/pm
    // changes the hour to the 12-hour clock, so 14:07 becomes 2:07 PM. The short codes t, tt,
    // ddddd and c stand for whole time and date forms.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"DD", "05"},
        {"MM", "03"},
        {"YY", "24"},
        {"YYYY", "2024"},
        {"hh:nn", "14:07"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:mm", "14:07"},   // m right after the hour is the minute
        {"d/m/yy", "5/3/24"},
        {"dd/mm/yyyy hh:nn:ss.zzz", "05/03/2024 14:07:09.045"},
        {"dddd, d 'de' mmmm", "terça-feira, 5 de março"},
        {"ddd mmm", "ter mar"},
        {"h:nn am/pm", "2:07 PM"},
        {"\"Hora:\" t", "Hora: 14:07"},
        {"tt", "14:07:09"},
        {"ddddd", "05/03/2024"},
        {"c", "05/03/2024 14:07:09"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(FormatDateTime(pattern, d), expected) << pattern;

    EXPECT_EQ(DateToStr(d), "05/03/2024");
    EXPECT_EQ(TimeToStr(d), "14:07:09");
    EXPECT_EQ(DateTimeToStr(d), "05/03/2024 14:07:09");
    // A value at exactly midnight is written without a time.
    EXPECT_EQ(DateTimeToStr(DateTime::EncodeDate(2024, 12, 31)), "31/12/2024");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", DateTime::EncodeDate(1, 1, 1)), "01/01/0001");

    // The slash in a pattern stands for the configured date separator and is not literal text.
    FormatSettings::Current().DateSeparator = '-';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", d), "05-03-2024");
}

TEST_F(FormatTest, TextToDate)
{
    struct Case {
        const char* text;
        DateTime expected;
    };
    // A two-digit year falls in the hundred years that begin fifty before the clock's year. With
    // 2026 that is 1976 to 2075, so 76 becomes 1976 and 75 becomes 2075. These results depend on
    // the fixed clock of the fixture.
    const std::vector<Case> good = {
        {"05/03/2024", DateTime::EncodeDate(2024, 3, 5)},
        {"5/3/2024", DateTime::EncodeDate(2024, 3, 5)},
        {" 29/02/2024 ", DateTime::EncodeDate(2024, 2, 29)},
        {"05/03/2024 14:30", DateTime::Encode(2024, 3, 5, 14, 30)},
        {"05/03/2024 14:30:15", DateTime::Encode(2024, 3, 5, 14, 30, 15)},
        {"05/03/2024 02:30 PM", DateTime::Encode(2024, 3, 5, 14, 30)},
        {"05/03/24", DateTime::EncodeDate(2024, 3, 5)},
        {"05/03/80", DateTime::EncodeDate(1980, 3, 5)},
        {"05/03/76", DateTime::EncodeDate(1976, 3, 5)},   // fifty years before the clock's 2026
        {"05/03/75", DateTime::EncodeDate(2075, 3, 5)},
        {"05/03", DateTime::EncodeDate(2026, 3, 5)},   // the clock's year
    };
    for (const auto& c : good) {
        // StrToDate keeps a time that follows the date, so both functions must return the same
        // value for each text.
        EXPECT_EQ(StrToDate(c.text), c.expected) << c.text;
        EXPECT_EQ(StrToDateTime(c.text), c.expected) << c.text;
    }
    // 14:30 is refused here because StrToDate needs a date; StrToDateTime accepts it below.
    for (const char* bad : {"", "31/02/2024", "29/02/2023", "2024-03-05", "05/13/2024", "05/03/2024 25:00",
                            "05/03/2024 10:60", "05/03/2024x", "abc", "14:30"}) {
        EXPECT_THROW(StrToDate(bad), ConversionError) << bad;
        EXPECT_FALSE(TryStrToDate(bad).has_value()) << bad;
    }
    // A time alone gives day zero plus the fraction. A bare number such as 14 is not taken as an
    // hour.
    EXPECT_EQ(StrToDateTime("14:30"), DateTime::EncodeTime(14, 30, 0));
    EXPECT_FALSE(TryStrToDateTime("14").has_value());
    try {
        StrToDate("32/01/2024");
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'32/01/2024' is not a valid date");
    }
}

TEST_F(FormatTest, DateTextRoundTrip)
{
    // The quarter in the step moves the time through midnight and 06:00, 12:00 and 18:00. These
    // are whole seconds, which the text form can hold, so exact equality is fair. At midnight the
    // text has no time and must still read back. The first date is in year 1, which must not be
    // taken for a two-digit year.
    for (double day = -693593; day <= 2958465; day += 997.25) {
        const DateTime d(day);
        EXPECT_EQ(StrToDateTime(DateTimeToStr(d)), d) << DateTimeToStr(d);
    }
}

} // namespace
} // namespace vornu
