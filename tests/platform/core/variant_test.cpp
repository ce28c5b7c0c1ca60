/*
 * Checks which kind a Variant takes from its constructor argument, how it converts to text,
 * numbers, dates and booleans, and when two variants are equal. Text is read and written by the
 * format settings, here with a decimal comma and the day first. An empty variant converts like
 * zero, false or an empty text, whereas a Null raises ConversionError except when it is turned
 * into text. Rounding depends on the target: whole numbers send ties to the even neighbour,
 * Currency sends them away from zero.
 */
#include "CoreFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"

#include <vector>

namespace vornu {
namespace {

using VariantTest = test::CoreFixture;

TEST_F(VariantTest, KindFollowsTheValue)
{
    // The C++ type alone picks the kind. Unsigned values go to Int64, because Integer could not
    // hold the upper half of a 32-bit unsigned. The ordinary text constructors give UString;
    // String comes from the named AnsiString function.
    const std::vector<std::pair<Variant, VarType>> cases = {
        {Variant(), VarType::Empty},
        {Variant::Null(), VarType::Null},
        {Variant(true), VarType::Boolean},
        {Variant(std::int16_t{7}), VarType::SmallInt},
        {Variant(7), VarType::Integer},
        {Variant(std::int64_t{7}), VarType::Int64},
        {Variant(7LL), VarType::Int64},
        {Variant(1.5f), VarType::Single},
        {Variant(1.5), VarType::Double},
        {Variant(Currency::FromDouble(1.5)), VarType::Currency},
        {Variant(DateTime(1)), VarType::Date},
        {Variant("abc"), VarType::UString},
        {Variant(std::string("abc")), VarType::UString},
        {Variant::AnsiString("abc"), VarType::String},
        {Variant(std::string_view("abc")), VarType::UString},
        {Variant(7u), VarType::Int64},
        {Variant(std::size_t{7}), VarType::Int64},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first.Type(), cases[i].second) << "case " << i;

    EXPECT_TRUE(Variant(1.5).IsNumeric());
    EXPECT_TRUE(Variant(Currency{}).IsNumeric());
    // A date does not count as numeric although it converts to a double, and neither does a text
    // made of digits.
    EXPECT_FALSE(Variant(DateTime(1)).IsNumeric());
    EXPECT_FALSE(Variant("1").IsNumeric());
    EXPECT_TRUE(Variant::AnsiString("x").IsText());
    EXPECT_TRUE(Variant().IsEmptyOrNull());
    EXPECT_TRUE(Variant::Null().IsEmptyOrNull());
    EXPECT_FALSE(Variant(0).IsEmptyOrNull());
}

TEST_F(VariantTest, ToStringUsesTheFormatSettings)
{
    // 0.1f widened to a double is about 0.100000001490116, so a Single has to be printed with
    // fewer digits to give 0,1. A date at midnight is printed without its time.
    const std::vector<std::pair<Variant, const char*>> cases = {
        {Variant(), ""},
        {Variant::Null(), ""},
        {Variant(42), "42"},
        {Variant(std::int64_t{-9000000000}), "-9000000000"},
        {Variant(1.5), "1,5"},
        {Variant(0.1f), "0,1"},
        {Variant(Currency::FromDouble(1.2345)), "1,2345"},
        {Variant(Currency::FromDouble(-2)), "-2"},
        {Variant(DateTime::EncodeDate(2024, 3, 5)), "05/03/2024"},
        {Variant(DateTime::Encode(2024, 3, 5, 8, 15)), "05/03/2024 08:15:00"},
        {Variant(true), "True"},
        {Variant("ação"), "ação"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].first.ToString(), cases[i].second) << "case " << i;
}

TEST_F(VariantTest, NumericConversions)
{
    EXPECT_EQ(Variant("42").ToInt64(), 42);
    EXPECT_EQ(Variant(" 42 ").ToInt(), 42);
    // Together with the next line this tells ties to even from rounding half up: 2,5 goes down to
    // 2 and 3,5 goes up to 4.
    EXPECT_EQ(Variant("2,5").ToInt(), 2);   // ties to even, as the original's variants
    EXPECT_EQ(Variant("3,5").ToInt(), 4);
    EXPECT_EQ(Variant(2.7).ToInt(), 3);
    EXPECT_EQ(Variant(-2.7).ToInt(), -3);
    EXPECT_EQ(Variant(Currency::FromDouble(2.5)).ToInt(), 2);
    EXPECT_EQ(Variant(Currency::FromDouble(-3.5)).ToInt(), -4);
    // True converts to -1, not 1, so code that compares the number with 1 would miss it.
    EXPECT_EQ(Variant(true).ToInt(), -1);
    EXPECT_EQ(Variant().ToInt(), 0);
    EXPECT_DOUBLE_EQ(Variant("1,25").ToDouble(), 1.25);
    // The number behind a date passes through unchanged, the .5 being half a day.
    EXPECT_DOUBLE_EQ(Variant(DateTime(45356.5)).ToDouble(), 45356.5);
    EXPECT_DOUBLE_EQ(Variant(Currency::FromDouble(1.2345)).ToDouble(), 1.2345);
    EXPECT_DOUBLE_EQ(Variant(std::int16_t{-3}).ToDouble(), -3);
    // Currency counts ten-thousandths, so 1,5 is stored as 15000.
    EXPECT_EQ(Variant("1,5").ToCurrency(), Currency{15000});
    EXPECT_EQ(Variant(7).ToCurrency(), Currency{70000});
}

TEST_F(VariantTest, DateAndBooleanConversions)
{
    EXPECT_EQ(Variant("05/03/2024").ToDateTime(), DateTime::EncodeDate(2024, 3, 5));
    EXPECT_EQ(Variant("05/03/2024 10:30").ToDateTime(), DateTime::Encode(2024, 3, 5, 10, 30));
    EXPECT_EQ(Variant(45356.5).ToDateTime(), DateTime(45356.5));
    // Text gives a boolean through the words, whatever their case, or through a number; for
    // numbers anything but zero is true.
    EXPECT_TRUE(Variant("true").ToBool());
    EXPECT_FALSE(Variant("FALSE").ToBool());
    EXPECT_FALSE(Variant("0").ToBool());
    EXPECT_TRUE(Variant("1").ToBool());
    EXPECT_FALSE(Variant(0).ToBool());
    EXPECT_TRUE(Variant(2).ToBool());
    EXPECT_FALSE(Variant().ToBool());
}

TEST_F(VariantTest, FailedConversionsRaiseTheConversionError)
{
    // Null has no number, date or boolean to give, unlike the empty variant, which yields 0 or
    // false.
    EXPECT_THROW(Variant::Null().ToInt(), ConversionError);
    EXPECT_THROW(Variant::Null().ToDouble(), ConversionError);
    EXPECT_THROW(Variant::Null().ToDateTime(), ConversionError);
    EXPECT_THROW(Variant::Null().ToBool(), ConversionError);
    EXPECT_THROW(Variant::Null().ToCurrency(), ConversionError);
    EXPECT_THROW(Variant("abc").ToDouble(), ConversionError);
    EXPECT_THROW(Variant("abc").ToInt64(), ConversionError);
    EXPECT_THROW(Variant("1.5").ToDouble(), ConversionError);   // not the settings' separator
    EXPECT_THROW(Variant("xyz").ToDateTime(), ConversionError);
    EXPECT_THROW(Variant("talvez").ToBool(), ConversionError);
    // 5000000000 fits Int64 but exceeds 2147483647, the largest Integer, so only the narrower
    // conversion raises.
    EXPECT_THROW(Variant(std::int64_t{5000000000}).ToInt(), ConversionError);
    EXPECT_THROW(Variant(1e300).ToInt64(), ConversionError);
    EXPECT_THROW(Variant(1e300).ToCurrency(), ConversionError);
    // Here the constructor itself raises: 2^64 - 1 is above the Int64 maximum of 2^63 - 1, so
    // there is no kind to hold it.
    EXPECT_THROW(Variant(18446744073709551615ULL), ConversionError);
    try {
        Variant::Null().ToDouble();
    } catch (const ConversionError& e) {
        // The message names both the kind held and the kind asked for.
        EXPECT_STREQ(e.what(), "Could not convert variant of type (Null) into type (Double)");
    }
}

TEST_F(VariantTest, CurrencyRoundsToFourDecimalsHalfAwayFromZero)
{
    // Scaled by 10000 this is 10000.5, a tie that goes to 10001; the negative tie -25000.5 on the
    // next line goes to -25001.
    EXPECT_EQ(Currency::FromDouble(1.00005).scaled, 10001);
    EXPECT_EQ(Currency::FromDouble(-2.50005).scaled, -25001);
    EXPECT_EQ(Currency::FromDouble(0.00004).scaled, 0);
    // Near the top of the 64-bit range doubles are 1024 apart and the expected number is not one
    // of them, so scaling by a plain double multiplication would miss it.
    EXPECT_EQ(Currency::FromDouble(922337203685477.0).scaled, 9223372036854770000);
    EXPECT_THROW(Currency::FromDouble(1e20), ConversionError);
}

TEST_F(VariantTest, EqualityComparesNumbersAsNumbers)
{
    // Numeric kinds are compared by value, so a whole number equals a double or a Currency of the
    // same amount.
    EXPECT_TRUE(Variant(5) == Variant(5.0));
    EXPECT_TRUE(Variant(std::int64_t{5}) == Variant(Currency::FromDouble(5)));
    EXPECT_TRUE(Variant(std::int16_t{5}) == Variant(5));
    // Text against a number is read as a number by the settings; text that cannot be read makes
    // the two unequal instead of raising.
    EXPECT_TRUE(Variant("5") == Variant(5));
    EXPECT_TRUE(Variant("2,5") == Variant(2.5));
    EXPECT_FALSE(Variant("abc") == Variant(5));
    EXPECT_TRUE(Variant("a") == Variant::AnsiString("a"));
    EXPECT_FALSE(Variant("a") == Variant("A"));
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    EXPECT_FALSE(Variant::Null() == Variant(0));
    // Null and empty stay apart here, although IsEmptyOrNull accepts both. Empty equals both the
    // empty text and zero.
    EXPECT_FALSE(Variant::Null() == Variant());
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_TRUE(Variant() == Variant(0));
    EXPECT_TRUE(Variant(DateTime::EncodeDate(2024, 3, 5)) == Variant("05/03/2024"));
    EXPECT_FALSE(Variant(5) == Variant(6));
}

} // namespace
} // namespace vornu
