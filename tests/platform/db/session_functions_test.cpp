// Oracle's built-ins on the embedded database: each case is the expression and the answer the Oracle
// server gives (texts as they are, numbers in C notation, dates as D:dd/mm/yyyy hh:nn:ss).
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include <gtest/gtest.h>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::Eval;

namespace {

// Holds plain pointers and owns nothing. Where a case is built with c_str() on a temporary string,
// that string lives until the Check call ends, so a Case must not be kept longer. For CheckError,
// expected is an error code instead of a value.
struct Case {
    const char* expr;
    const char* expected;
};

// Table-driven fixture: a test passes expressions with their answers, and the two helpers evaluate
// them in the session s and compare the text. A mismatch is recorded with its expression and the
// loop goes on, so one run shows the other failing cases too.
class BuiltinTest : public test::OnBothEngines {
protected:
    void Check(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) EXPECT_EQ(Eval(*s, c.expr), c.expected) << c.expr;
    }
    // Passes when the evaluation throws a DatabaseError whose message contains the expected code
    // at any position. An exception of another type is not caught here and ends the test.
    void CheckError(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            try {
                Eval(*s, c.expr);
                ADD_FAILURE() << c.expr << " gave no error";
            } catch (const DatabaseError& e) {
                EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.expr << ": " << e.what();
            }
        }
    }
};

TEST_P(BuiltinTest, NullHandling)
{
    // An empty string counts as null, so NVL('', 'x') gives x. DECODE treats two nulls as equal,
    // unlike the = operator, and gives null when nothing matches and there is no default. A
    // matched result of 0 must stay 0 and not fall through to the default 7.
    Check({
        {"NVL(NULL, 5)", "5"},
        {"NVL('', 'x')", "x"},
        {"NVL('a', 'b')", "a"},
        {"NVL2(NULL, 1, 2)", "2"},
        {"NVL2('x', 1, 2)", "1"},
        {"DECODE(NULL, NULL, 'null', 'other')", "null"},
        {"DECODE(1, 1, 'one', 2, 'two', 'none')", "one"},
        {"DECODE(2, 1, 'one', 2, 'two', 'none')", "two"},
        {"DECODE(3, 1, 'one', 'none')", "none"},
        {"DECODE(3, 1, 'one')", "NULL"},
        {"DECODE('A', 'B', 'x', 'A', 'y')", "y"},
        {"DECODE(0, 0, 0, 7)", "0"},
    });
}

TEST_P(BuiltinTest, ConcatenationAndDivision)
{
    // Oracle gives || the same rank as + and -, read from the left: 1 + 2 || 3 is 3 || 3, so "33".
    // Numbers joined to text take the decimal comma and lose a leading zero, hence "n,5". Division
    // keeps fractions: 7 / 2 * 2 is 3.5 * 2 = 7, where integer division would give 6.
    Check({
        {"'a' || NULL || 'b'", "ab"},
        {"NULL || NULL", "NULL"},
        {"'x' || 1 || 2", "x12"},
        {"'n' || 2.5", "n2,5"},
        {"'n' || 0.5", "n,5"},
        {"'a' || 2 * 3", "a6"},
        {"1 + 2 || 3", "33"},
        {"'x' || (1 - 1)", "x0"},
        {"(1 - 2) || '|' || -3", "-1|-3"},
        {"'(' || SUBSTR('abc', 2) || ')'", "(bc)"},
        {"'[' || CASE WHEN 1 = 1 THEN 'y' END || ']'", "[y]"},
        {"10 / 4", "2.5"},
        {"7 / 2 * 2", "7"},
        {"(10 + 2) / 4", "3"},
        {"1 + 10 / 4", "3.5"},
        {"100 / 10 / 4", "2.5"},
        {"2 * 9 / 4 * 2", "9"},
        {"-9 / 2", "-4.5"},
        {"10 / (2 + 3)", "2"},
        {"'r' || 5 / 2", "r2,5"},
        {"NULL / 2", "NULL"},
        {"'10' / '4'", "2.5"},
    });
    // The second divisor is computed, so the zero has to be noticed during evaluation and not just
    // as a literal.
    CheckError({{"1 / 0", "ORA-01476"}, {"1 / (2 - 2)", "ORA-01476"}});
}

TEST_P(BuiltinTest, DatesToText)
{
    const std::string d = "TO_DATE('05/03/2024 14:07:09', 'dd/mm/yyyy hh24:mi:ss')";
    // MONTH pads the name to nine characters, so MARÇO gets four blanks; counting UTF-8 bytes
    // would give three, because Ç takes two. FM removes the padding. Hour 14 becomes 02 PM on the
    // twelve-hour clock.
    Check({
        {("TO_CHAR(" + d + ", 'HH24:MI')").c_str(), "14:07"},
        {("TO_CHAR(" + d + ", 'DD-MM-YYYY')").c_str(), "05-03-2024"},
        {("TO_CHAR(" + d + ", 'dd/mm/yyyy hh24:mi:ss')").c_str(), "05/03/2024 14:07:09"},
        {("TO_CHAR(" + d + ", 'YYYYMMDD')").c_str(), "20240305"},
        {("TO_CHAR(" + d + ", 'Mon/YY')").c_str(), "Mar/24"},
        {("TO_CHAR(" + d + ", 'MONTH')").c_str(), "MARÇO    "},
        {("TO_CHAR(" + d + ", 'FMMonth')").c_str(), "Março"},
        {("TO_CHAR(" + d + ", 'DY')").c_str(), "TER"},
        {("TO_CHAR(" + d + ", 'HH:MI AM')").c_str(), "02:07 PM"},
    });
}

TEST_P(BuiltinTest, NumbersToText)
{
    // G and D follow the session's separators, while a comma or point in the mask stands for
    // itself. Without FM a column is kept for the sign: 5 in '999' is four wide, and a number too
    // big for that mask fills the same four with #. FM drops optional trailing 9 places but keeps
    // the 0 places.
    Check({
        {"TO_CHAR(1234.5, '9G999D99')", " 1.234,50"},
        {"TO_CHAR(1234.5, '9,999.99')", " 1,234.50"},
        {"TO_CHAR(5, 'FM0000')", "0005"},
        {"TO_CHAR(5, '999')", "   5"},
        {"TO_CHAR(-3.25, 'FM990D00')", "-3,25"},
        {"TO_CHAR(2.5, 'FM990D999')", "2,5"},
        {"TO_CHAR(12345, '999')", "####"},   // a number that does not fit, as the server shows it
        {"TO_CHAR(0.5)", ",5"},
        {"TO_CHAR(123)", "123"},
        {"TO_CHAR(-7.125)", "-7,125"},
        {"TO_NUMBER('2,5') * 2", "5"},
        {"TO_NUMBER('10')", "10"},
    });
    CheckError({{"TO_NUMBER('abc')", "ORA-01722"}});
}

TEST_P(BuiltinTest, AnElementTheModelDoesNotKnowIsTheServersError)
{
    // Date masks and number masks have separate codes. 'DD/QX' and '99Q9' begin with valid
    // elements, so the whole mask must be checked, not just its start.
    CheckError({
        {"TO_CHAR(SYSDATE, 'XYZ')", "ORA-01821"},
        {"TO_CHAR(SYSDATE, 'DD/QX')", "ORA-01821"},
        {"TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'ABC')", "ORA-01821"},
        {"TO_CHAR(5, 'K99')", "ORA-01481"},
        {"TO_CHAR(5, '99Q9')", "ORA-01481"},
    });
}

TEST_P(BuiltinTest, TextToDates)
{
    // With rrrr a two-digit year picks its century: 24 becomes 2024 and 97 becomes 1997, while
    // four digits are taken as written. Separators in the text may differ from the mask or be
    // absent from both. A mask without a time part gives midnight.
    Check({
        {"TO_DATE('05/03/24', 'dd/mm/rrrr')", "D:05/03/2024 00:00:00"},
        {"TO_DATE('05/03/97', 'dd/mm/rrrr')", "D:05/03/1997 00:00:00"},
        {"TO_DATE('05/03/2024', 'dd/mm/rrrr')", "D:05/03/2024 00:00:00"},
        {"TO_DATE('05/03/2024', 'DD-MM-YYYY')", "D:05/03/2024 00:00:00"},
        {"TO_DATE('20240305', 'YYYYMMDD')", "D:05/03/2024 00:00:00"},
        {"TO_DATE('05032024', 'DDMMYYYY')", "D:05/03/2024 00:00:00"},
        {"TO_DATE('05/03/2024 23:59', 'dd/mm/yyyy hh24:mi')", "D:05/03/2024 23:59:00"},
        {"TO_DATE('05/MAR/2024', 'dd/mon/yyyy')", "D:05/03/2024 00:00:00"},
        {"TO_DATE(NULL, 'dd/mm/yyyy')", "NULL"},
    });
    // The code tells which part failed: day 31 in February or day 0 is ORA-01847, month 13 is
    // ORA-01843, letters where digits belong are ORA-01858, and text left over after the mask is
    // used up is ORA-01830.
    CheckError({
        {"TO_DATE('31/02/2024', 'dd/mm/yyyy')", "ORA-01847"},
        {"TO_DATE('xx/03/2024', 'dd/mm/yyyy')", "ORA-01858"},
        {"TO_DATE('05/13/2024', 'dd/mm/yyyy')", "ORA-01843"},
        {"TO_DATE('05/03/2024 10', 'dd/mm/yyyy')", "ORA-01830"},
        {"TO_DATE('0', 'dd/mm/yyyy')", "ORA-01847"},
    });
}

TEST_P(BuiltinTest, TheNumericCharactersAreTheSessionsSetting)
{
    // The decimal character comes first, then the group separator. The same mask 9G999D99 that
    // gives 1.234,50 under the other setting must now give 1,234.50.
    s->SetNumericCharacters('.', ',');
    Check({
        {"TO_CHAR(0.5)", ".5"},
        {"TO_CHAR(1234.5, '9G999D99')", " 1,234.50"},
        {"'peso ' || 2.25", "peso 2.25"},
    });
    // Switching back within the same session must affect the next expressions, so a converted text
    // may not be reused across a change of setting.
    s->SetNumericCharacters(',', '.');
    Check({{"TO_CHAR(0.5)", ",5"}, {"'peso ' || 2.25", "peso 2,25"}});
}

TEST_P(BuiltinTest, TruncAndRound)
{
    const std::string d = "TO_DATE('05/03/2024 14:07:09', 'dd/mm/yyyy hh24:mi:ss')";
    // TRUNC(SYSDATE) has a fixed answer, so the session's clock must stand at 05/03/2024. Halves
    // round away from zero, and negative places work left of the point: 1234.5 at -2 is 1200.
    // ROUND(10 / 4 + 0.499) rounds 2.999 to 3; integer division would make it 2.499 and give 2. As
    // a binary double, 0.7 * 3 falls just below 2.1, so plain truncation would give 2.
    Check({
        {("TRUNC(" + d + ")").c_str(), "D:05/03/2024 00:00:00"},
        {("TRUNC(" + d + ", 'MM')").c_str(), "D:01/03/2024 00:00:00"},
        {("TRUNC(" + d + ", 'YYYY')").c_str(), "D:01/01/2024 00:00:00"},
        {("TRUNC(" + d + ", 'HH24')").c_str(), "D:05/03/2024 14:00:00"},
        {"TRUNC(SYSDATE)", "D:05/03/2024 00:00:00"},
        {"TRUNC(12.789, 2)", "12.78"},
        {"TRUNC(-12.7)", "-12"},
        {"TRUNC(1234.5, -2)", "1200"},
        {"ROUND(2.675, 2)", "2.68"},
        {"ROUND(2.5)", "3"},
        {"ROUND(-2.5)", "-3"},
        {"ROUND(1234.5678, -2)", "1200"},
        {"ROUND(1.005, 2)", "1.01"},
        {"ROUND(10 / 4 + 0.499)", "3"},
        // A product that lands a hair off its places keeps the digits it shows, whichever way it missed.
        {"TRUNC(0.7 * 3, 1)", "2.1"},
        {"ROUND(-0.7 * 3, 1)", "-2.1"},
        {"ROUND(15123 * 0.001, 3)", "15.123"},
        {"TRUNC(2.25 + 0.0000000001, 1)", "2.2"},
        {"ROUND(99999999999.9995, 3)", "100000000000"},
    });
}

TEST_P(BuiltinTest, TextFunctionsCountCharacters)
{
    // Lengths and positions count characters, not bytes: 'ação' has four, so padding to 6 adds two
    // stars. SUBSTR takes position 0 as 1, and a negative one counts from the end. INSTR from -3
    // starts at the fourth character of 'abcabc' and searches backwards, finding the b at 2. A
    // result with no characters is null.
    Check({
        {"LPAD('7', 3, '0')", "007"},
        {"LPAD('abcdef', 3)", "abc"},
        {"LPAD('ação', 6, '*')", "**ação"},
        {"LPAD(42, 5)", "   42"},
        {"RPAD('ab', 5, 'xy')", "abxyx"},
        {"LPAD('x', 0)", "NULL"},
        {"SUBSTR('abcdef', 2, 3)", "bcd"},
        {"SUBSTR('abcdef', 0, 2)", "ab"},
        {"SUBSTR('abcdef', -2)", "ef"},
        {"SUBSTR('abcdef', -3, 2)", "de"},
        {"SUBSTR('abc', 5)", "NULL"},
        {"SUBSTR('abc', 2, 0)", "NULL"},
        {"SUBSTR('coração', 5, 1)", "ç"},
        {"INSTR('abcabc', 'b')", "2"},
        {"INSTR('abcabc', 'b', 3)", "5"},
        {"INSTR('abcabc', 'b', 1, 2)", "5"},
        {"INSTR('abcabc', 'b', -1)", "5"},
        {"INSTR('abcabc', 'b', -3)", "2"},
        {"INSTR('abc', 'z')", "0"},
        {"INSTR('ação', 'ç')", "2"},
        {"UPPER('ação é')", "AÇÃO É"},
        {"LOWER('ÉDIPO')", "édipo"},
        {"TRIM('  a b  ')", "a b"},
        {"LTRIM('xxabc', 'x')", "abc"},
        {"RTRIM('abc  ')", "abc"},
        {"TRIM('   ')", "NULL"},
        {"LENGTH('ação')", "4"},
        {"LENGTH('')", "NULL"},
        {"REPLACE('a.b.c', '.')", "abc"},
        {"REPLACE('a.b', '.', NULL)", "ab"},
        {"REPLACE('9.99', '9', '0')", "0.00"},
    });
}

TEST_P(BuiltinTest, ComparisonsAndMonths)
{
    // ADD_MONTHS keeps the last day of a month on the last day, so 30/04 becomes 31/05, and it
    // shortens 31/01 to 29/02. The time of day is kept. MOD takes the sign of the dividend and
    // returns the dividend for a zero divisor. One null argument makes GREATEST null.
    Check({
        {"GREATEST(1, 3, 2)", "3"},
        {"LEAST('b', 'a', 'c')", "a"},
        {"GREATEST(1, NULL)", "NULL"},
        {"GREATEST(TO_DATE('01/01/2024', 'dd/mm/yyyy'), TO_DATE('02/01/2024', 'dd/mm/yyyy'))", "D:02/01/2024 00:00:00"},
        {"ADD_MONTHS(TO_DATE('31/01/2024', 'dd/mm/yyyy'), 1)", "D:29/02/2024 00:00:00"},
        {"ADD_MONTHS(TO_DATE('29/02/2024', 'dd/mm/yyyy'), 12)", "D:28/02/2025 00:00:00"},
        {"ADD_MONTHS(TO_DATE('30/04/2024', 'dd/mm/yyyy'), 1)", "D:31/05/2024 00:00:00"},
        {"ADD_MONTHS(TO_DATE('15/03/2024 10:00', 'dd/mm/yyyy hh24:mi'), -3)", "D:15/12/2023 10:00:00"},
        {"LAST_DAY(TO_DATE('10/02/2023', 'dd/mm/yyyy'))", "D:28/02/2023 00:00:00"},
        {"MOD(10, 3)", "1"},
        {"MOD(-10, 3)", "-1"},
        {"MOD(5, 0)", "5"},
        {"CEIL(2.1)", "3"},
        {"FLOOR(-2.1)", "-3"},
        {"SIGN(-4)", "-1"},
    });
}

TEST_P(BuiltinTest, CastToNumberReadsTheServerDecimalComma)
{
    // The file import computes its decimal factor from a layout mask with the server's separator.
    auto v = s->QueryValue(" SELECT CAST((substr(REPLACE(:FORMATO,'9','0'),1,length(REPLACE(:FORMATO,'9','0'))-1)||1) AS NUMBER) FROM DUAL ",
                           {{"FORMATO", Value(Variant("9,99"))}});
    // '9,99' becomes '0,00', loses its last character to give '0,0', and with 1 appended reads
    // '0,01'. The cast must take the comma as the decimal sign to get 0.01.
    EXPECT_EQ(test::Show(v), "0.01");
    v = s->QueryValue(" SELECT CAST((substr(REPLACE(:FORMATO,'9','0'),1,length(REPLACE(:FORMATO,'9','0'))-1)||1) AS NUMBER) FROM DUAL ",
                      {{"FORMATO", Value(Variant("9999"))}});
    // A mask without decimals goes from '0000' to '000' and then '0001', so the factor is 1.
    EXPECT_EQ(test::Show(v), "1");
}

// Every case above runs once per engine, so an expected answer has to hold for both the embedded
// database and the server.
INSTANTIATE_TEST_SUITE_P(Engines, BuiltinTest, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);

} // namespace
