// What the bridge refuses and the limits it keeps: one statement per text, no NUL byte, no text longer
// than the connection takes, blocks no deeper than the server allows, no statement that changes the
// connection or its transaction behind the session; expressions of any length that the bridge itself
// must not choke on; text builders and sequences that stop at their limits.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionContext_p.h"
#include "platform/db/DialectBridge_p.h"
#include "platform/db/Sequences.h"
#include <sqlite3.h>
#include <gtest/gtest.h>
#include <functional>
#include <limits>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::ErrorOf;
using vornu::db::test::Eval;

namespace {

// Joins times copies of part with nothing between them, so a separator has to be part of the text:
// Repeat("+1", 3) gives "+1+1+1", and zero times gives an empty string. times must not be
// negative, because the cast in reserve would turn it into a huge size.
std::string Repeat(const std::string& part, int times)
{
    std::string r;
    r.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) r += part;
    return r;
}

// Gives the tests a table holding the single row N = 1, which serves as a tripwire. If a refused
// text did run, an INSERT would raise the count to 2 and a DELETE would drop it to 0, so a count
// of "1" after the error shows that nothing ran.
class BridgeLimits : public test::OnBothEngines {
protected:
    // Uses s at once and calls no base SetUp, so the session must already be open when this runs.
    void SetUp() override
    {
        s->Execute("CREATE TABLE VORNU.T (N NUMBER)");
        s->Execute("INSERT INTO VORNU.T (N) VALUES (1)");
    }
    // Returns the count as text, through test::Show, so tests compare it with "1" or "2" and not
    // with numbers.
    std::string Count() { return test::Show(s->QueryValue("SELECT COUNT(*) FROM VORNU.T")); }
};

// SQLite's own reading of a text, its handle's limits, its pragmas and attached files, and sequences
// that go back with a rollback (the server's, as Oracle's, do not).
class BridgeLimitsEmbedded : public BridgeLimits {};

// The refused texts put the second statement after an INSERT, a query, a subquery's parenthesis,
// transaction words, SET ROLE and CREATE SEQUENCE, since a check made for only one kind of
// statement would let the others through.
TEST_P(BridgeLimits, TextAfterTheFirstStatementIsRefusedAndNothingOfItRuns)
{
    const char* refused[] = {
        "INSERT INTO VORNU.T (N) VALUES (2); INSERT INTO VORNU.T (N) VALUES (3)",
        "INSERT INTO VORNU.T (N) VALUES (2);INSERT INTO VORNU.T (N) VALUES (3);",
        "DELETE FROM VORNU.T; -- then\n DELETE FROM VORNU.T",
        "SELECT N FROM VORNU.T WHERE ROWNUM <= 1; DELETE FROM VORNU.T",
        "SELECT N FROM VORNU.T WHERE N IN (SELECT 1 FROM DUAL; DELETE FROM VORNU.T)",
        "COMMIT; DELETE FROM VORNU.T",
        "ROLLBACK WORK; DELETE FROM VORNU.T",
        "SET ROLE R IDENTIFIED BY x; DELETE FROM VORNU.T",
        "CREATE SEQUENCE VORNU.SQ_A; DELETE FROM VORNU.T",
        ";;",
    };
    for (const char* text : refused) {
        EXPECT_EQ(ErrorOf([&] { s->Execute(text); }), "ORA-00911: invalid character") << text;
        // Checked after each text, so that a change made by one cannot be hidden by the next.
        EXPECT_EQ(Count(), "1") << text;
    }
    // The list holds a COMMIT and a ROLLBACK; neither may leave a transaction behind.
    EXPECT_FALSE(s->InTransaction());

    // One statement with its closing ";" and comments after it is one statement.
    for (const char* text : {"UPDATE VORNU.T SET N = N + 1;", "UPDATE VORNU.T SET N = N + 1; -- done",
                             "UPDATE VORNU.T SET N = N + 1 ; /* done */ ", "UPDATE VORNU.T SET N = LENGTH(';' || N || ';')"})
        EXPECT_EQ(s->Execute(text), 1) << text;
    // Three updates take N from 1 to 4. The fourth sets it to the length of ';4;', which is 3, so
    // a semicolon inside a literal did not end the statement.
    EXPECT_EQ(test::Show(s->QueryValue("SELECT N FROM VORNU.T")), "3");
}

TEST_P(BridgeLimitsEmbedded, ANameInBracketsIsReadAsSQLiteReadsIt)
{
    // SQLite reads [x'] as a name where the bridge reads a string: SQLite's second statement is
    // refused all the same.
    for (int i = 0; i < 2; ++i) {
        // For the bridge the quote after x opens a string that runs to the last quote, hiding the
        // semicolon and the DELETE. For SQLite the name ends at the bracket, the DELETE is a
        // second statement and the last quote is in a comment. The second round sends the same
        // text again, so the refusal must hold for a repeated text too.
        EXPECT_EQ(ErrorOf([&] { s->Execute("SELECT 1 AS [x'] FROM VORNU.T; DELETE FROM VORNU.T --'"); }),
                  "ORA-00911: invalid character");
        EXPECT_EQ(Count(), "1");
    }
}

// A text cut at its first NUL would lose its WHERE and become a DELETE of the whole table, which
// the count after each text would show.
TEST_P(BridgeLimits, ANulByteIsRefused)
{
    // The lengths are passed explicitly because a std::string built from a plain literal ends at
    // the first NUL and would never carry it to Execute.
    for (const std::string& text : {std::string("DELETE FROM VORNU.T\0 WHERE N = 2", 32),
                                    std::string("SELECT '\0' FROM DUAL", 21), std::string("\0", 1)}) {
        EXPECT_EQ(ErrorOf([&] { s->Execute(text); }), "ORA-00911: invalid character");
        EXPECT_EQ(Count(), "1");
    }
}

TEST_P(BridgeLimits, ATextLongerThanTheConnectionTakesIsRefusedBeforeItIsRead)
{
    // Comes to 8 + (limit - 100) + 10 bytes, 82 under the limit. The filling is spaces, so only
    // the length is tested and not the depth of an expression.
    const std::string fits = "SELECT 1" + std::string(kMaxStatementBytes - 100, ' ') + " FROM DUAL";
    EXPECT_EQ(test::Show(s->QueryValue(fits)), "1");
    // Valid SQL apart from its size, so the length is the one reason to refuse it. The pairs "+1"
    // fill the limit by themselves and the words around them add 18 bytes.
    const std::string tooLong = "SELECT 1" + Repeat("+1", kMaxStatementBytes / 2) + " FROM DUAL";
    EXPECT_EQ(ErrorOf([&] { s->QueryValue(tooLong); }),
              "Statement too long: " + std::to_string(tooLong.size()) + " bytes, the limit is " +
                  std::to_string(kMaxStatementBytes));
}

TEST_P(BridgeLimits, BlocksNestUpToTheServersLimitAndNoDeeper)
{
    // Builds balanced blocks: nested(2, "NULL;") is "BEGIN BEGIN NULL; END; END;".
    auto nested = [](int depth, const std::string& body) {
        return Repeat("BEGIN ", depth) + body + Repeat(" END;", depth);
    };
    // The deepest nesting allowed, and it must really run: the count goes from 1 to 2. The END of
    // the CASE belongs to the expression and must not be taken for the end of a block.
    s->Execute(nested(255, "INSERT INTO VORNU.T (N) VALUES (CASE WHEN 1 = 1 THEN 2 END);"));
    EXPECT_EQ(Count(), "2");

    const std::string tooDeep = "PLS-00123: program too large (blocks nested deeper than 255 levels)";
    // One level more than the block that ran above, so the limit is exact.
    EXPECT_EQ(ErrorOf([&] { s->Execute(nested(256, "NULL;")); }), tooDeep);
    // Deep enough to have overflowed the parser's stack; unclosed, too.
    EXPECT_EQ(ErrorOf([&] { s->Execute(nested(40000, "NULL;")); }), tooDeep);
    // One END for 40000 BEGINs: the depth has to be reported before the missing ENDs are noticed.
    EXPECT_EQ(ErrorOf([&] { s->Execute(Repeat("BEGIN ", 40000) + "NULL; END;"); }), tooDeep);
    // Cursor loops count as levels.
    const std::string loops = "BEGIN " + Repeat("FOR R IN (SELECT 1 FROM DUAL) LOOP ", 255) + "NULL; " +
                              Repeat("END LOOP; ", 255) + "END;";
    // One BEGIN and 255 loops make 256 levels, one too many.
    EXPECT_EQ(ErrorOf([&] { s->Execute(loops); }), tooDeep);
    // Still the one row added by the block of 255 levels; the refused blocks changed nothing.
    EXPECT_EQ(Count(), "2");
}

// Covers chains of operators that are long but not nested by parentheses. In the division chain,
// 1024 halved ten times is 1, and 1 * 3 / 4 is 0.75; integer division would end in 0.
TEST_P(BridgeLimits, LongExpressionsTranslateAndRun)
{
    EXPECT_EQ(Eval(*s, Repeat("'x' || ", 127) + "'y'"), std::string(127, 'x') + "y");
    // A product with many divisions keeps Oracle's order: left to right, numbers divided as numbers.
    EXPECT_EQ(Eval(*s, "1024" + Repeat(" / 2", 10) + " * 3 / 4"), "0.75");
    // 8 / 2 / 2 is 2, times 3 is 6, and 1 + 6 - 1 is 6. Grouping the divisions from the right
    // would give 8 / (2 / 2) = 8 and another result.
    EXPECT_EQ(Eval(*s, "1 + 8 / 2 / 2 * 3 - 1"), "6");
    // Division binds tighter than ||: 9 / 2 / 3 is 1.5. Joined into a text the number takes a
    // decimal comma, while a number returned as such is shown with a point, as in "0.75" above.
    EXPECT_EQ(Eval(*s, "'n' || 9 / 2 / 3 || 'm'"), "n1,5m");

    // The bridge's own work does not recurse on a long run of signs.
    BridgeContext bc;
    // Only translates, runs nothing, so a failure here is the bridge's own. The space after each
    // sign matters: two signs side by side would start a comment.
    const std::string sql = Translate("SELECT 1 / " + Repeat("- ", 200000) + "2 FROM DUAL", bc).sql;
    // "SELECT " is 7 characters long, so the division call must start right after it; rfind with
    // position 7 looks no further into the very long text.
    EXPECT_EQ(sql.rfind("ORA_DIV(1 , ", 7), 7u);
    // The call closes after the 2, so the whole run of signs stayed inside its second argument.
    EXPECT_NE(sql.find("2) FROM"), std::string::npos);
}

TEST_P(BridgeLimits, ConcatenationsWithThousandsOfOperandsRun)
{
    // || with more operands than SQLite takes arguments to one function, and more than the server's
    // parser nests.
    EXPECT_EQ(Eval(*s, "'a'" + Repeat(" || 'b' || NULL", 5000)), "a" + std::string(5000, 'b'));
    // The column comes once and then 3000 times more, so the row N = 1 gives 3001 ones. NULL
    // operands in the line above add nothing to the text.
    EXPECT_EQ(test::Show(s->QueryValue("SELECT '<' || N" + Repeat(" || N", 3000) + " || '>' FROM VORNU.T")),
              "<" + std::string(3001, '1') + ">");
    // With no operand but NULL the result is NULL, not an empty text.
    EXPECT_EQ(Eval(*s, "NULL" + Repeat(" || NULL", 3000)), "NULL");
    // 3000 times two characters and one more make 6001.
    EXPECT_EQ(Eval(*s, "LENGTH(" + Repeat("'ab' || ", 3000) + "'c')"), "6001");
}

// The sizes in the messages are worked out from the arguments. The last check is the opposite
// case, a large REPLACE that must pass: one 'x' becomes 1001 characters beside 999999 others,
// 1001000 in all.
TEST_P(BridgeLimits, TextBuildersCheckTheResultAgainstTheLimitBeforeBuildingIt)
{
    // The default limit (a billion bytes): refused at once, nothing allocated.
    struct Case { const char* expr; const char* error; };
    // The length asked for counts characters and the limit counts bytes: 'x' and 599999999 times
    // the two-byte 'ç' make 1199999999. A length beyond 64 bits, such as 1e30, is reported as the
    // largest 64-bit integer. For REPLACE, 1000000 occurrences of 1001 bytes make 1001000000.
    const Case cases[] = {
        {"LPAD('x', 2000000000, 'ab')", "LPAD: result too long (2000000000 bytes, the limit is 1000000000)"},
        {"RPAD('x', 1e30)", "RPAD: result too long (9223372036854775807 bytes, the limit is 1000000000)"},
        {"RPAD('x', 600000000, 'ç')", "RPAD: result too long (1199999999 bytes, the limit is 1000000000)"},
        {"LPAD(7, 1000000001)", "LPAD: result too long (1000000001 bytes, the limit is 1000000000)"},
        {"REPLACE(RPAD('a', 1000000, 'a'), 'a', RPAD('b', 1001, 'b'))",
         "REPLACE: result too long (1001000000 bytes, the limit is 1000000000)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { Eval(*s, c.expr); }), c.error) << c.expr;
    // A text whose lengths alone would pass the limit, but whose occurrences do not.
    EXPECT_EQ(Eval(*s, "LENGTH(REPLACE('x' || RPAD('a', 999999, 'a'), 'x', RPAD('b', 1001, 'b')))"), "1001000");
}

TEST_P(BridgeLimitsEmbedded, TextBuildersKeepALimitLoweredOnTheHandle)
{
    // Changes the limit of this one connection, so the builders must ask the handle for it and not
    // rely on a constant.
    sqlite3_limit(s->Handle(), SQLITE_LIMIT_LENGTH, 1000);
    // Exactly at the limit is allowed; 1001 is refused below.
    EXPECT_EQ(Eval(*s, "LENGTH(LPAD('x', 1000, 'ab'))"), "1000");
    // Five characters are missing, and the padding is repeated from its start and cut: "ababa",
    // then the text.
    EXPECT_EQ(Eval(*s, "LPAD('x', 6, 'ab')"), "ababax");
    // Counted in characters: four in the text and three of padding, the last pair cut in the
    // middle but never inside a letter.
    EXPECT_EQ(Eval(*s, "RPAD('ação', 7, 'çã')"), "açãoçãç");
    // A length shorter than the text cuts it, and LPAD too keeps the beginning.
    EXPECT_EQ(Eval(*s, "LPAD('ação', 2)"), "aç");
    struct Case { const char* expr; const char* error; };
    // 1 + 599 * 2 is 1199 bytes, and 500 * 3 is 1500. Plain || has a different error from the
    // builders, the server's own for a concatenation.
    const Case cases[] = {
        {"LPAD('x', 1001, 'ab')", "LPAD: result too long (1001 bytes, the limit is 1000)"},
        {"RPAD('x', 600, 'ç')", "RPAD: result too long (1199 bytes, the limit is 1000)"},
        {"REPLACE(RPAD('a', 500, 'a'), 'a', 'bbb')", "REPLACE: result too long (1500 bytes, the limit is 1000)"},
        {"RPAD('a', 600, 'a') || RPAD('b', 600, 'b')", "ORA-01489: result of string concatenation is too long"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { Eval(*s, c.expr); }), c.error) << c.expr;
    // 500 * 2 is 1000, exactly the limit, so it passes.
    EXPECT_EQ(Eval(*s, "LENGTH(REPLACE(RPAD('a', 500, 'a'), 'a', 'bb'))"), "1000");
}

TEST_P(BridgeLimits, SequencesStopAtTheEndOfTheirRange)
{
    // Starts one below the largest 64-bit integer, which leaves two values to give.
    s->Execute("CREATE SEQUENCE VORNU.SQ_UP START WITH 9223372036854775806");
    EXPECT_EQ(Eval(*s, "SQ_UP.NEXTVAL"), "9223372036854775806");
    EXPECT_EQ(Eval(*s, "SQ_UP.NEXTVAL"), "9223372036854775807");
    // Asked twice, because a failed call must neither wrap around nor move the sequence; CURRVAL
    // afterwards is still the last value given.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ErrorOf([&] { Eval(*s, "SQ_UP.NEXTVAL"); }),
                  "ORA-08004: sequence VORNU.SQ_UP.NEXTVAL exceeds MAXVALUE and cannot be instantiated");
    EXPECT_EQ(Eval(*s, "SQ_UP.CURRVAL"), "9223372036854775807");

    // The same at the lower end: the start is one above the smallest integer, which is the second
    // and last value.
    s->Execute("CREATE SEQUENCE VORNU.SQ_DOWN START WITH -9223372036854775807 INCREMENT BY -1");
    EXPECT_EQ(Eval(*s, "SQ_DOWN.NEXTVAL"), "-9223372036854775807");
    EXPECT_EQ(Eval(*s, "SQ_DOWN.NEXTVAL"), "-9223372036854775808");
    EXPECT_EQ(ErrorOf([&] { Eval(*s, "SQ_DOWN.NEXTVAL"); }),
              "ORA-08004: sequence VORNU.SQ_DOWN.NEXTVAL goes below MINVALUE and cannot be instantiated");

    // The next value would be 1 + 9223372036854775807, one past the range, so the step has to be
    // checked before it is added: signed overflow is undefined in C++.
    s->Execute("CREATE SEQUENCE VORNU.SQ_BIG START WITH 1 INCREMENT BY 9223372036854775807");
    EXPECT_EQ(Eval(*s, "SQ_BIG.NEXTVAL"), "1");
    EXPECT_NE(ErrorOf([&] { Eval(*s, "SQ_BIG.NEXTVAL"); }).find("ORA-08004"), std::string::npos);

    struct Case { const char* sql; const char* error; };
    // The overflow cases lie outside 64 bits as written. The two START WITH cases that fit are
    // refused although the start is in range: one step before it, MIN - 1 or MAX + 2, is not.
    const Case refused[] = {
        {"CREATE SEQUENCE VORNU.SQ_X START WITH 9223372036854775808",
         "ORA-01426: numeric overflow (9223372036854775808 is outside the 64-bit integers a sequence holds)"},
        {"CREATE SEQUENCE VORNU.SQ_X START WITH -9223372036854775809",
         "ORA-01426: numeric overflow (-9223372036854775809 is outside the 64-bit integers a sequence holds)"},
        {"CREATE SEQUENCE VORNU.SQ_X START WITH 99999999999999999999999999 INCREMENT BY 1",
         "ORA-01426: numeric overflow (99999999999999999999999999 is outside the 64-bit integers a sequence holds)"},
        {"CREATE SEQUENCE VORNU.SQ_X INCREMENT BY 9223372036854775808",
         "ORA-01426: numeric overflow (9223372036854775808 is outside the 64-bit integers a sequence holds)"},
        {"CREATE SEQUENCE VORNU.SQ_X START WITH -9223372036854775808", "ORA-04006: START WITH cannot be less than MINVALUE"},
        {"CREATE SEQUENCE VORNU.SQ_X START WITH 9223372036854775807 INCREMENT BY -2",
         "ORA-04008: START WITH cannot be more than MAXVALUE"},
        {"CREATE SEQUENCE VORNU.SQ_X INCREMENT BY 0", "ORA-04002: INCREMENT must be a non-zero integer"},
        {"CREATE SEQUENCE VORNU.SQ_X START WITH 1.5", "PLS-00103: integer expected in CREATE SEQUENCE"},
    };
    for (const Case& c : refused) EXPECT_EQ(ErrorOf([&] { s->Execute(c.sql); }), c.error) << c.sql;
    // The refused texts all use this name, so one look shows that none of them left a sequence
    // behind.
    EXPECT_FALSE(Sequences::LastValue(*s, "VORNU.SQ_X").has_value());
    // The C++ call keeps the same rule as the statement text.
    EXPECT_EQ(ErrorOf([&] { Sequences::Create(*s, "VORNU.SQ_X", std::numeric_limits<long long>::min(), 1); }),
              "ORA-04006: START WITH cannot be less than MINVALUE");
}

TEST_P(BridgeLimitsEmbedded, ValuesTakenAtOnceGoBackWithTheTransaction)
{
    s->Execute("CREATE SEQUENCE VORNU.SQ_BULK START WITH 10 INCREMENT BY 5");
    // With no NEXTVAL before it, the first value taken is START WITH itself. The name is accepted
    // in lower case.
    EXPECT_EQ(Sequences::NextValues(*s, "vornu.sq_bulk", 3), (std::vector<long long>{10, 15, 20}));
    // Inside a transaction they go back with it, as NEXTVAL's do here.
    s->StartTransaction();
    EXPECT_EQ(Sequences::NextValues(*s, "VORNU.SQ_BULK", 2), (std::vector<long long>{25, 30}));
    s->Rollback();
    // The rollback gave back 25 and 30, so 25 comes again.
    EXPECT_EQ(Eval(*s, "SQ_BULK.NEXTVAL"), "25");
}

// Mixes NEXTVAL with NextValues to show that both draw on one counter, with no gap and no repeat.
// It commits, since after a rollback the two engines would differ.
TEST_P(BridgeLimits, ValuesTakenAtOnceAreTheNextValuesOfTheSequence)
{
    s->Execute("CREATE SEQUENCE VORNU.SQ_BULK START WITH 10 INCREMENT BY 5");
    EXPECT_EQ(Eval(*s, "SQ_BULK.NEXTVAL"), "10");
    EXPECT_EQ(Sequences::NextValues(*s, "vornu.sq_bulk", 3), (std::vector<long long>{15, 20, 25}));
    EXPECT_EQ(Eval(*s, "SQ_BULK.NEXTVAL"), "30");
    s->StartTransaction();
    EXPECT_EQ(Sequences::NextValues(*s, "VORNU.SQ_BULK", 2), (std::vector<long long>{35, 40}));
    s->Commit();
    EXPECT_EQ(Eval(*s, "SQ_BULK.NEXTVAL"), "45");
    // Asking for no values is not an error and gives an empty list.
    EXPECT_TRUE(Sequences::NextValues(*s, "VORNU.SQ_BULK", 0).empty());
    EXPECT_EQ(ErrorOf([&] { Sequences::NextValues(*s, "VORNU.SQ_NONE", 1); }), "ORA-02289: sequence does not exist");
}

TEST_P(BridgeLimits, ValuesTakenAtOnceStopAtTheEndOfTheRange)
{
    s->Execute("CREATE SEQUENCE VORNU.SQ_END START WITH 9223372036854775805");
    // Three values are left and four are asked for. The call fails as a whole and takes none, so
    // the next one still gets all three.
    EXPECT_EQ(ErrorOf([&] { Sequences::NextValues(*s, "VORNU.SQ_END", 4); }),
              "ORA-08004: sequence VORNU.SQ_END.NEXTVAL exceeds MAXVALUE and cannot be instantiated");
    EXPECT_EQ(Sequences::NextValues(*s, "VORNU.SQ_END", 3).back(), 9223372036854775807);
    EXPECT_EQ(ErrorOf([&] { Sequences::NextValues(*s, "VORNU.SQ_NONE", 1); }), "ORA-02289: sequence does not exist");
}

TEST_P(BridgeLimitsEmbedded, StatementTextsNeverChangeTheConnection)
{
    // Puts a table in the second schema, so that a DETACH that got through would make the count at
    // the end fail.
    s->Execute("CREATE TABLE VORNU_RH.R (N NUMBER)");
    struct Case { const char* sql; const char* refused; };
    const Case cases[] = {
        {"ATTACH DATABASE ':memory:' AS OUTRO", "ATTACH"},
        {"DETACH DATABASE VORNU_RH", "DETACH"},
        {"PRAGMA journal_mode = WAL", "PRAGMA"},
        {"PRAGMA VORNU.journal_mode", "PRAGMA"},
        {"PRAGMA case_sensitive_like = OFF", "PRAGMA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { s->Execute(c.sql); }),
                  "ORA-00900: invalid SQL statement (" + std::string(c.refused) + " is not run from a statement text)")
            << c.sql;
    // The schema is still there, and the session's own settings hold.
    EXPECT_EQ(test::Show(s->QueryValue("SELECT COUNT(*) FROM VORNU_RH.R")), "0");
    EXPECT_EQ(test::Show(s->QueryValue("SELECT COUNT(*) FROM DUAL WHERE 'a' LIKE 'A'")), "0");
}

TEST_P(BridgeLimits, TransactionsAreNeverStartedOrEndedByAText)
{
    // Transactions go through the session's calls, never a text.
    const char* words[] = {"BEGIN", "BEGIN;", "begin transaction", "BEGIN IMMEDIATE", "END", "END TRANSACTION", "COMMIT",
                           "COMMIT WORK", "ROLLBACK", "ROLLBACK TO X", "SAVEPOINT X", "RELEASE X"};
    // BEGIN also opens a block, so the bridge has to tell the lone word and its SQLite forms, such
    // as BEGIN IMMEDIATE, from a block with a body.
    for (const char* word : words) {
        const std::string e = ErrorOf([&] { s->Execute(word); });
        // rfind from position 0 tests that the message starts with this text.
        EXPECT_EQ(e.rfind("ORA-00900: invalid SQL statement (", 0), 0u) << word << ": " << e;
        EXPECT_NE(e.find("the session's StartTransaction, Commit and Rollback"), std::string::npos) << word;
        EXPECT_FALSE(s->InTransaction()) << word;
    }
    s->StartTransaction();
    // ErrorOf gives "(no error)" when nothing is thrown, so any error will do here; what counts is
    // that the transaction is still open after it.
    EXPECT_NE(ErrorOf([&] { s->Execute("COMMIT"); }), "(no error)");
    EXPECT_TRUE(s->InTransaction());
    s->Rollback();
}

// A TEST_P runs only through an instantiation that names its fixture.
INSTANTIATE_TEST_SUITE_P(Engines, BridgeLimits, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);
// Deriving from BridgeLimits shares its SetUp and helpers but not its tests, so those are not run
// a second time here.
INSTANTIATE_TEST_SUITE_P(Embedded, BridgeLimitsEmbedded, ::testing::Values(test::Engine::Sqlite), test::EngineName);

} // namespace
