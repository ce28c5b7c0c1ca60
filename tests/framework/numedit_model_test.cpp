// The numeric edit's rules without a window: the key filter in its order, text to number, display texts.
#include "framework/NumEditModel.h"

#include "platform/core/FormatSettings.h"

#include <QString>
#include <gtest/gtest.h>

namespace vornu::framework {
namespace {

// Checks NumEditModel on plain values, with no control or window. A test sets the text, caret and
// selection, sends keys through KeyPress or a number through SetValue, and reads back the text,
// caret, beep and value. The model works in UTF-16, so U and S convert from and to the UTF-8
// literals used here. The separators come from the global FormatSettings, which the fixture resets
// before and after each test so that a change cannot reach the next one.
std::u16string U(const char* s) { return QString::fromUtf8(s).toStdU16String(); }
std::string S(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

class NumEditModelTest : public ::testing::Test {
protected:
    void SetUp() override { FormatSettings::ResetToDefaults(); }   // "," decimal, "." thousands
    void TearDown() override { FormatSettings::ResetToDefaults(); }
};

// One key press: the state before it, the key, and the state expected after it. Caret and
// selection count characters from zero, and a selection runs from selStart over selLength
// characters.
struct KeyCase {
    const char* what;
    const char* text;
    int selStart;
    int selLength;
    int decimals;
    char16_t key;
    const char* expectText;
    int expectCaret;
    bool expectBeep;
};

// With the caret inside full decimals, the last digit is dropped before the key acts. "5,25" with
// the caret at 3 becomes "5,2"; then 7 gives "5,27", and a backspace gives "5,". Copy and cut are
// exempt. At the end of full decimals nothing makes room, so a digit beeps. A separator typed into
// "12345" after the 1 keeps two digits behind it and cuts the rest, giving "1,23".
TEST_F(NumEditModelTest, KeyFilterCases) {
    const KeyCase cases[] = {
        {"separator with no decimals beeps", "12", 2, 0, 0, u',', "12", 2, true},
        {"digit typed before the last decimal replaces the count", "5,25", 3, 0, 2, u'7', "5,27", 4, false},
        {"backspace there removes the last and the one before", "5,25", 3, 0, 2, 8, "5,", 2, false},
        {"digit at the end with full decimals beeps", "5,25", 4, 0, 2, u'7', "5,25", 4, true},
        {"backspace at the end with full decimals deletes", "5,25", 4, 0, 2, 8, "5,2", 3, false},
        {"point types the separator", "12", 2, 0, 2, u'.', "12,", 3, false},
        {"minus on a positive value puts the sign", "25", 2, 0, 2, u'-', "-25", 3, false},
        {"minus on a negative value takes it off", "-25", 3, 0, 2, u'-', "25", 2, false},
        {"minus on zero does nothing", "0", 1, 0, 2, u'-', "0", 1, false},
        {"minus with the whole text selected replaces it", "5,25", 0, 4, 2, u'-', "-", 1, false},
        {"a letter beeps", "12", 2, 0, 2, u'a', "12", 2, true},
        {"a blank beeps", "12", 2, 0, 2, u' ', "12", 2, true},
        {"Enter beeps", "12", 2, 0, 2, 13, "12", 2, true},
        {"nothing may go before the sign", "-5", 0, 0, 2, u'1', "-5", 0, true},
        {"second separator jumps after the first", "1,5", 0, 0, 2, u',', "1,5", 2, false},
        {"separator cuts what would exceed the decimals", "12345", 1, 0, 2, u',', "1,23", 2, false},
        {"separator replaces a whole selection", "12", 0, 2, 2, u',', ",", 1, false},
        {"digit replaces the selection", "123", 1, 1, 2, u'9', "193", 2, false},
        {"copy leaves the text alone", "5,25", 3, 0, 2, 3, "5,25", 3, false},
        {"cut with nothing selected leaves the text alone", "5,25", 3, 0, 2, 24, "5,25", 3, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so no text or caret carries over.
        NumEditModel m;
        m.decimals = static_cast<std::uint8_t>(c.decimals);
        m.text = U(c.text);
        m.selStart = c.selStart;
        m.selLength = c.selLength;
        const auto r = m.KeyPress(c.key);
        EXPECT_EQ(S(m.text), c.expectText);
        EXPECT_EQ(m.selStart, c.expectCaret);
        EXPECT_EQ(r.beep, c.expectBeep);
    }
}

// A true native means that the model does not do the clipboard work itself and the edit must carry
// it out. Nothing is pasted here; only the room made for it shows in the text.
TEST_F(NumEditModelTest, ClipboardKeysAreLeftToTheEdit) {
    NumEditModel m;
    m.text = U("5,2");
    m.selStart = 1;
    EXPECT_TRUE(m.KeyPress(NumEditModel::kPaste).native);
    EXPECT_TRUE(m.KeyPress(NumEditModel::kCopy).native);
    // Paste with full decimals before the end makes room first, as any key does there.
    m.text = U("5,25");
    // Relies on the model's default of two decimals, which makes "5,25" full.
    m.selStart = 3;
    EXPECT_TRUE(m.KeyPress(NumEditModel::kPaste).native);
    EXPECT_EQ(S(m.text), "5,2");
}

// Thousands points are skipped, and only the first separator counts, so "1,2,3" reads as 1.23. A
// minus works only in front of the digits: "- 7" is -7 but "7-" is 7. Text without digits gives 0
// instead of an error.
TEST_F(NumEditModelTest, TextToNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.234,5", 1234.5}, {"-", 0}, {"-0,5", -0.5}, {"abc", 0},     {"", 0},
        {"12,6", 12.6},      {"- 7", -7}, {"7-", 7},   {"1,2,3", 1.23}, {",5", 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(NumEditModel::TextoParaValor(U(c.text), u','), c.value);
    }
    NumEditModel m;
    // A text equal to the control's own name reads as 0, so the 1 at its end is not taken as a
    // value.
    m.name = U("NumEdit1");
    m.text = U("NumEdit1");
    EXPECT_EQ(m.Value(), 0);
}

TEST_F(NumEditModelTest, ValueAndDisplayTexts) {
    NumEditModel m;
    m.decimals = 2;
    m.SetValue(1234567.5);
    EXPECT_EQ(S(m.text), "1234567,50");
    EXPECT_EQ(S(m.DisplayText(true)), "1.234.567,50");
    EXPECT_EQ(S(m.DisplayText(false)), "1234567,50");
    // SetDecimals rewrites the text from the value, and 1234567.5 rounds up to 1234568.
    m.SetDecimals(0);
    EXPECT_EQ(S(m.text), "1234568");
    m.SetValue(12.6);
    EXPECT_EQ(S(m.text), "13");
    // The value is read back from the rounded text, so the 12.6 that was set is gone.
    EXPECT_EQ(m.Value(), 13);
    m.SetValue(-0.5);
    EXPECT_EQ(S(m.text), "-1");   // half away from zero
    m.decimals = 3;
    m.SetValue(-1234.5);
    EXPECT_EQ(S(m.DisplayText(true)), "-1.234,500");
}

TEST_F(NumEditModelTest, FollowsTheSettingsSeparator) {
    FormatSettings::Current().DecimalSeparator = '.';
    FormatSettings::Current().ThousandSeparator = ',';
    NumEditModel m;
    m.text = U("12");
    m.selStart = 2;
    // The key is a comma but the text gets a point: either character types the decimal separator
    // of the settings, even when it is the thousands separator there. The caret moves behind it,
    // so the 5 that follows becomes a decimal.
    m.KeyPress(u',');
    EXPECT_EQ(S(m.text), "12.");
    m.KeyPress(u'5');
    EXPECT_DOUBLE_EQ(m.Value(), 12.5);
    EXPECT_EQ(S(m.DisplayText(true)), "12.50");
}

} // namespace
} // namespace vornu::framework
