/*
 * Checks the text routines for padding, trimming, repeating, justifying, date splitting and check
 * digits. The tests share no state and need no order; several run a table of inputs through one
 * routine and print the input of a failing row. Two rules recur: widths and counts are in
 * characters, not UTF-8 bytes, and a zero or negative width or count gives a defined result
 * instead of an error.
 */
#include "dbutil/TextRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace vornu::dbutil {
namespace {

// One row for the padding and justifying tables: input, target width in characters, exact result.
struct WidthCase {
    const char* text;
    int width;
    const char* expected;
};

// The number of blanks is the width less the untrimmed length, and the trimmed text follows. " 12
// " has length 4, so width 6 adds two blanks to "12" and the result is only 4 wide. Callers can
// rely on the full width only for texts without outer blanks.
TEST(TextRoutinesTest, PreencheEsquerdaRightAlignsWithoutCutting)
{
    const std::vector<WidthCase> cases = {
        {"12,50", 8, "   12,50"},
        {"12,50", 5, "12,50"},              // exact width
        {"12,50", 4, "12,50"},              // longer than the width: whole
        {"", 3, "   "},
        {"", 0, ""},
        {"ção", 5, "  ção"},                // accented characters count as one
        {"1.234,500", 15, "      1.234,500"},
        {" 12 ", 6, "  12"},                // the count uses the length before trimming
        {"ab", -3, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreencheEsquerda(c.text, c.width), c.expected) << '"' << c.text << "\" to " << c.width;
    // "Março" has 5 characters in 6 bytes; padding by bytes would stop at 8 characters.
    EXPECT_EQ(utf8::Length(PreencheEsquerda("Março", 9)), 9u);
}

// Counts like PreencheEsquerda: " 12" has length 3, so width 4 adds a single zero before the
// trimmed "12". Digits beyond the width are kept, never cut.
TEST(TextRoutinesTest, ZerosEsquerdaFillsWithZeros)
{
    const std::vector<WidthCase> cases = {
        {"123", 6, "000123"}, {" 12", 4, "012"}, {"", 2, "00"}, {"123", 3, "123"}, {"12345", 3, "12345"},
        {"é", 3, "00é"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZerosEsquerda(c.text, c.width), c.expected) << '"' << c.text << "\" to " << c.width;
}

// Tabs and line breaks are content here, so "x\n " loses its blank but keeps the break. Blanks
// between words stay.
TEST(TextRoutinesTest, BlanksAreSpacesOnly)
{
    EXPECT_EQ(TiraBrancos("   ab  "), "ab");
    EXPECT_EQ(TiraBrancos(" a b "), "a b");
    EXPECT_EQ(TiraBrancos(""), "");
    EXPECT_EQ(TiraBrancos("    "), "");
    EXPECT_EQ(TiraBrancos("\tab\t"), "\tab\t");
    EXPECT_EQ(TiraBrancos(" ção "), "ção");
    EXPECT_EQ(TiraBrancosEsquerda("    x"), "x");
    EXPECT_EQ(TiraBrancosEsquerda("x  "), "x  ");
    EXPECT_EQ(TiraBrancosEsquerda("   "), "");
    EXPECT_EQ(TiraBrancosDireita("  x  "), "  x");
    EXPECT_EQ(TiraBrancosDireita("   "), "");
    EXPECT_EQ(TiraBrancosDireita("x\n "), "x\n");
}

// A text passed to ReplicaCaractere stands for its first character only, taken whole even when it
// has several bytes, as with "ç"; ReplicaTexto repeats all of it. An empty text or a count of zero
// or less gives "".
TEST(TextRoutinesTest, ReplicaRepeatsCharactersAndTexts)
{
    EXPECT_EQ(ReplicaCaractere(U'-', 3), "---");
    EXPECT_EQ(ReplicaCaractere('x', 3), "xxx");
    EXPECT_EQ(ReplicaCaractere(U'*', 1), "*");
    EXPECT_EQ(ReplicaCaractere(U'═', 2), "══");
    EXPECT_EQ(ReplicaCaractere("ç", 3), "ççç");
    EXPECT_EQ(ReplicaCaractere("xyz", 2), "xx");
    EXPECT_EQ(ReplicaCaractere("", 4), "");
    EXPECT_EQ(ReplicaCaractere(U'x', 0), "");
    EXPECT_EQ(ReplicaCaractere(U'x', -5), "");
    EXPECT_EQ(utf8::Length(ReplicaCaractere(U'é', 132)), 132u);
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(ReplicaTexto("ão", 2), "ãoão");
    EXPECT_EQ(ReplicaTexto("ab", 0), "");
    EXPECT_EQ(ReplicaTexto("ab", -1), "");
    EXPECT_EQ(ReplicaTexto("", 5), "");
}

TEST(TextRoutinesTest, NomeMesNamesTheMonthInPortuguese)
{
    EXPECT_EQ(NomeMes(1), "Janeiro");
    EXPECT_EQ(NomeMes(3), "Março");
    EXPECT_EQ(NomeMes(12), "Dezembro");
    // A month outside 1 to 12 gives an empty name and does not throw.
    for (int outside : {0, 13, -1, 255, 256})
        EXPECT_EQ(NomeMes(outside), "") << outside;
}

TEST(TextRoutinesTest, DecompoeDataHoraSplitsTheInstant)
{
    EXPECT_EQ(DecompoeDataHora(DateTime::Encode(2024, 3, 5, 14, 7, 9, 45)),
              (TDataHoraDecomposta{2024, 3, 5, 14, 7, 9, 45}));
    EXPECT_EQ(DecompoeDataHora(DateTime::EncodeDate(1899, 12, 30)), (TDataHoraDecomposta{1899, 12, 30, 0, 0, 0, 0}));
    // 23:59:59.9996 is the next midnight, date and time alike
    const DateTime almost(DateTime::EncodeDate(2023, 12, 31).value + 86399999.6 / 86400000.0);
    // The time rounds from 86399999.6 to 86400000 milliseconds, a whole day. The carry has to
    // reach day, month and year; rounding the time apart from the date would give midnight of 31
    // December.
    EXPECT_EQ(DecompoeDataHora(almost), (TDataHoraDecomposta{2024, 1, 1, 0, 0, 0, 0}));
}

// Weights start at 2 on the rightmost digit, rise to the base and start again at 2. With true the
// result is the sum's remainder by 11; with false it is the check digit, 11 less the remainder, or
// 0 for remainders 0 and 1. "5" gives 5*2 = 10, so remainder 10 and digit 1; "6" gives 12, so
// remainder 1 and digit 0.
TEST(TextRoutinesTest, Modulo11CheckDigits)
{
    // NF-e access keys: the 44th digit checks the first 43 with base 9
    for (const char* key : {"35150300822602000124550010009923461099234656",
                            "35080599999090910270550010000000015180051273",
                            "52060433009911002506550120000007800267301615"}) {
        const std::string k(key);
        EXPECT_EQ(Modulo11(k.substr(0, 43), 9, false), k.substr(43)) << key;
    }
    // the two check digits of the CNPJ 11.222.333/0001-81
    EXPECT_EQ(Modulo11("112223330001", 9, false), "8");
    // The second digit is computed over the number with the first one, 8, already appended.
    EXPECT_EQ(Modulo11("1122233300018", 9, false), "1");
    // The weighted sum is 102 = 9*11 + 3, so the remainder is 3 and the digit above is 11 - 3 = 8.
    EXPECT_EQ(Modulo11("112223330001", 9, true), "3");
    // remainders 10, 1 and 0
    EXPECT_EQ(Modulo11("5", 9, true), "10");
    EXPECT_EQ(Modulo11("5", 9, false), "1");
    EXPECT_EQ(Modulo11("6", 9, true), "1");
    EXPECT_EQ(Modulo11("6", 9, false), "0");
    EXPECT_EQ(Modulo11("", 9, true), "0");
    EXPECT_EQ(Modulo11("", 9, false), "0");
    // weights 2..7 wrap back to 2 on the seventh digit: 1*(2+3+4+5+6+7+2) = 29
    EXPECT_EQ(Modulo11("1111111", 7, true), "7");
    // 29 leaves remainder 7, and 11 - 7 = 4.
    EXPECT_EQ(Modulo11("1111111", 7, false), "4");
    // a base of 2 or less keeps every weight at 2: 2 * 3 * 1 = 6
    EXPECT_EQ(Modulo11("111", 0, true), "6");
    // a base never reached: weights 2..100001, sum 9 * 5000150000 = 45001350000, remainder 2
    EXPECT_EQ(Modulo11(std::string(100000, '9'), 2147483647, true), "2");
}

// Only the ASCII digits 0 to 9 are accepted. Blanks and signs are not skipped, and digits of other
// scripts are refused as well.
TEST(TextRoutinesTest, Modulo11RefusesNonDigits)
{
    for (const char* bad : {"12a4", "1 2", "-1", "١", "１"})
        EXPECT_THROW(Modulo11(bad, 9, false), ConversionError) << bad;
}

// Each gap gets one extra blank from the left, and what is still missing goes before the last
// word. "a b c" to 9 lacks 4: one for each of the two gaps, then 2 more in the last. A text longer
// than the width is cut, so the result exceeds the width in no row.
TEST(TextRoutinesTest, JustificaTextoStretchesGapsFromTheLeft)
{
    const std::vector<WidthCase> cases = {
        {"ab cd", 9, "ab     cd"},
        {"a b c", 7, "a  b  c"},
        {"a b c d", 9, "a  b  c d"},
        {"a b c", 9, "a  b    c"},      // gaps run out: the rest goes before the last word
        {"abc", 10, "abc"},             // no blank: unchanged
        {"abcdef", 4, "abcd"},
        {"a b", 3, "a b"},              // exact width
        {"ção é", 7, "ção   é"},        // characters, not bytes
        {"pão de açúcar", 10, "pão de açú"},
        {" ab", 5, "   ab"},
        {"", 5, ""},
        {"abc", 0, ""},
        {"abc", -2, ""},
    };
    for (const auto& c : cases) {
        const std::string out = JustificaTexto(c.text, c.width);
        EXPECT_EQ(out, c.expected) << '"' << c.text << "\" to " << c.width;
    }
    // 23 characters in two gaps must grow by 17 and still end at exactly 40.
    EXPECT_EQ(utf8::Length(JustificaTexto("observação do documento", 40)), 40u);
}

} // namespace
} // namespace vornu::dbutil
