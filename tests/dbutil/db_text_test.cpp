// The text helpers of the database unit.
#include "dbutil/DbHelpers.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vornu::dbutil {
namespace {

// Covers the scan position after a match. In "a:b:c" each ":" becomes "::" and the search goes on
// behind the inserted text; a search that looked at it again would keep finding its own colons and
// never end.
TEST(SubstituiTexto, ReplacesFromTheLeftWithoutRescanning) {
    struct Case {
        const char* text;
        const char* find;
        const char* with;
        const char* expected;
    } cases[] = {
        {"a:b:c", ":", "::", "a::b::c"},
        {"aaaa", "aa", "a", "aa"},            // no overlap, replacements not rescanned
        {"::P ::Q", "::", ":", ":P :Q"},
        {"abc", "", "x", "abc"},              // empty search: unchanged
        {"Abc abc", "abc", "X", "Abc X"},     // letter case exact
        {"ção ção", "ção", "cao", "cao cao"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SubstituiTexto(c.text, c.find, c.with), c.expected) << c.text;
}

// "\r\n", "\n" and "\r" each count as one break. Lines lose their outer spaces and tabs and are
// joined with one blank, and the joined text is trimmed at the end: "\r\n\r\n" is three empty
// lines, which would otherwise leave two blanks instead of "".
TEST(TextoEmUmaLinha, JoinsTrimmedLinesWithOneBlank) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a \r\n\r\n b", "a  b"},             // an empty line adds a second blank
        {"a\nb\rc\r\nd", "a b c d"},
        {"\tprimeira linha  \n  segunda\t\n", "primeira linha segunda"},
        {"sem quebra", "sem quebra"},
        {"", ""},
        {"\r\n\r\n", ""},
        {"x\n\n", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextoEmUmaLinha(c.text), c.expected) << c.text;
}

TEST(AtivaBlocosSQL, SwitchesBlocksBothWaysAndIsIdempotent) {
    // An enabled block stands between two complete comments, so its SQL is live. A disabled one is
    // a single comment running from its opening marker to its closing one, with ":P" doubled to
    // "::P". The two constants differ only in that, so each must be the exact result of switching
    // the other.
    const std::string enabled = "SELECT * FROM T\nWHERE 1 = 1\n/*X(I)*/ AND A = :P /*X(F)*/\nORDER BY 1\n";
    const std::string disabled = "SELECT * FROM T\nWHERE 1 = 1\n/*X(R) AND A = ::P X(R)*/\nORDER BY 1\n";
    EXPECT_EQ(AtivaBlocosSQLTexto(enabled, {"X"}, false), disabled);
    EXPECT_EQ(AtivaBlocosSQLTexto(disabled, {"X"}, true), enabled);
    // Asking for the state a block already has changes nothing; in particular "::P" must not be
    // doubled again to "::::P".
    EXPECT_EQ(AtivaBlocosSQLTexto(disabled, {"X"}, false), disabled);
    EXPECT_EQ(AtivaBlocosSQLTexto(enabled, {"X"}, true), enabled);
    EXPECT_EQ(AtivaBlocosSQLTexto(enabled, {"Y"}, false), enabled);   // unknown block
}

TEST(AtivaBlocosSQL, SeveralBlocksAndRepeatedBlocksOfOneName) {
    // Block A occurs twice with B in between, so one name has to switch both occurrences without
    // touching what lies between them.
    const std::string text = "/*A(I)*/ X = :P1 /*A(F)*/ /*B(I)*/ Y = :P2 /*B(F)*/ /*A(I)*/ Z = :P3 /*A(F)*/";
    EXPECT_EQ(AtivaBlocosSQLTexto(text, {"A"}, false), "/*A(R) X = ::P1 A(R)*/ /*B(I)*/ Y = :P2 /*B(F)*/ /*A(R) Z = ::P3 A(R)*/");
    EXPECT_EQ(AtivaBlocosSQLTexto(text, {"A", "B"}, false),
              "/*A(R) X = ::P1 A(R)*/ /*B(R) Y = ::P2 B(R)*/ /*A(R) Z = ::P3 A(R)*/");
    // The names are given in the opposite order on the way back: the order of the list does not
    // matter, and the round trip restores the text byte for byte.
    EXPECT_EQ(AtivaBlocosSQLTexto(AtivaBlocosSQLTexto(text, {"A", "B"}, false), {"B", "A"}, true), text);
}

TEST(AtivaBlocosSQL, AClosingMarkerOfAnotherBlockBeforeTheOpeningOneIsNotTaken) {
    // The closing marker of block "AX" also ends with "X(R)*/"; block X must still be found, and the call
    // must end.
    const std::string text = "/*AX(R) B = ::Q AX(R)*/ /*X(R) A = ::P X(R)*/";
    // Only X is switched; the AX block stays disabled and keeps its doubled "::Q".
    EXPECT_EQ(AtivaBlocosSQLTexto(text, {"X"}, true), "/*AX(R) B = ::Q AX(R)*/ /*X(I)*/ A = :P /*X(F)*/");
    // An opening marker without its closing one is left alone.
    EXPECT_EQ(AtivaBlocosSQLTexto("/*X(I)*/ A = :P", {"X"}, false), "/*X(I)*/ A = :P");
}

// The condition is read as a truth value whatever type it holds: the number 0 is false, the text
// "True" is true. Null is neither, so it throws instead of falling to the second choice.
TEST(IIf, ChoosesByTheConditionAndRefusesNull) {
    EXPECT_EQ(IIf(Variant(true), Variant(1), Variant(2)).ToInt(), 1);
    EXPECT_EQ(IIf(Variant(0), Variant(1), Variant(2)).ToInt(), 2);
    EXPECT_EQ(IIf(Variant("True"), Variant("s"), Variant("n")).ToString(), "s");
    EXPECT_THROW(IIf(Variant::Null(), Variant(1), Variant(2)), ConversionError);
}

// The digits are taken out of the text, leading zeros dropped, the first 14 kept and shorter
// numbers filled with zeros on the left. "12.345.678/0001-9" gives 1234567800019, then
// 01234567800019, then the mask. Zeros must go before the cut: cutting "0012345678000190" first
// would lose its last two digits.
TEST(FormataCNPJ, MasksTheDigitsAndStoresTheResultBack) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"12.345.678/0001-9", "01.234.567/8000-19"},      // 13 digits
        {"12345678000190", "12.345.678/0001-90"},
        {"12.345.678/0001-90", "12.345.678/0001-90"},
        {"0012345678000190", "12.345.678/0001-90"},        // leading zeros beyond 14 digits
        {"1234567890123456789", "12.345.678/9012-34"},     // digits beyond the 14th dropped, none lost
        {"9999999999999999", "99.999.999/9999-99"},       // would round up in a float
        {"7", "00.000.000/0000-07"},
        {"0", "00.000.000/0000-00"},
    };
    for (const auto& c : cases) {
        // The argument is overwritten with the result, so each row works on its own string, and
        // both the returned and the stored text are compared.
        std::string cnpj = c.in;
        EXPECT_EQ(FormataCNPJ(cnpj), c.out) << c.in;
        EXPECT_EQ(cnpj, c.out);
    }
    // A text without a single digit is an error, unlike "0", which is a valid number of all zeros.
    std::string none = "ab./-";
    EXPECT_THROW(FormataCNPJ(none), ConversionError);
}

// Fixes the computer name, so that the fallback has a known value on every machine. The name
// source and the environment variable outlive a test, hence the clean-up of both.
class NomeEstacaoTest : public ::testing::Test {
protected:
    void SetUp() override { SetComputerNameSource([] { return std::string("estacao-de-recepcao-numero-01"); }); }
    void TearDown() override {
        SetComputerNameSource({});
        unsetenv("ClientName");
    }
};

// A usable ClientName wins over the computer name, and the chosen one is put in upper case for a-z
// only. Trimming serves just the length check: "  ab  " counts as 2 and is refused, while "
// balanca01 " passes and keeps its blanks.
TEST_F(NomeEstacaoTest, TerminalClientNameUnlessItIsNoRealName) {
    struct Case {
        const char* client;   // nullptr: not set
        const char* expected;
    } cases[] = {
        {nullptr, "ESTACAO-DE-RECEPCAO-NUMERO-01"},   // the whole computer name, no cut
        {"balanca01", "BALANCA01"},
        {" balanca01 ", " BALANCA01 "},                // used as given, not trimmed
        {"console", "CONSOLE"},                        // only "Console" itself is refused
        {"Console", "ESTACAO-DE-RECEPCAO-NUMERO-01"},
        {"MS Sans Serif", "ESTACAO-DE-RECEPCAO-NUMERO-01"},
        {"abc", "ESTACAO-DE-RECEPCAO-NUMERO-01"},      // shorter than 4
        {"  ab  ", "ESTACAO-DE-RECEPCAO-NUMERO-01"},   // shorter than 4 once trimmed
        {"   ", "ESTACAO-DE-RECEPCAO-NUMERO-01"},
        {"pc??01", "ESTACAO-DE-RECEPCAO-NUMERO-01"},
        {"pcÿÿ01", "ESTACAO-DE-RECEPCAO-NUMERO-01"},
        {"pc\xFF" "01", "ESTACAO-DE-RECEPCAO-NUMERO-01"},
        {"café", "CAFé"},                               // four characters; accents kept
    };
    for (const auto& c : cases) {
        // The variable survives from one row to the next, so a row without a client must remove
        // it, and the last argument lets setenv replace the previous value.
        if (c.client) setenv("ClientName", c.client, 1);
        else unsetenv("ClientName");
        EXPECT_EQ(NomeEstacao(), c.expected) << (c.client ? c.client : "(unset)");
    }
}

TEST_F(NomeEstacaoTest, SystemComputerNameWhenNoSourceIsSet) {
    // Undoes the fixed name from SetUp, so the real name of the machine is read. Its value is
    // unknown here, which is why only its form is checked.
    SetComputerNameSource({});
    unsetenv("ClientName");
    std::string name = NomeEstacao();
    EXPECT_FALSE(name.empty());
    for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
}

} // namespace
} // namespace vornu::dbutil
