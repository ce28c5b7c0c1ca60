// What the bridge refuses and the limits it keeps: one statement per text, no NUL byte, no text longer
// than the connection takes, blocks no deeper than the server allows; and expressions of any length that
// the bridge itself must not choke on.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ConnectionContext_p.h"
#include "platform/db/DialectBridge_p.h"
#include <gtest/gtest.h>
#include <functional>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::ErrorOf;
using vornu::db::test::Eval;

namespace {

std::string Repeat(const std::string& part, int times)
{
    std::string r;
    r.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) r += part;
    return r;
}

class BridgeLimits : public ::testing::Test {
protected:
    void SetUp() override
    {
        s = test::MemorySession();
        s->Execute("CREATE TABLE VORNU.T (N NUMBER)");
        s->Execute("INSERT INTO VORNU.T (N) VALUES (1)");
    }
    std::string Count() { return test::Show(s->QueryValue("SELECT COUNT(*) FROM VORNU.T")); }
    std::unique_ptr<Session> s;
};

TEST_F(BridgeLimits, TextAfterTheFirstStatementIsRefusedAndNothingOfItRuns)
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
        // SQLite reads [x'] as a name where the bridge reads a string: SQLite's second statement is
        // refused all the same.
        "SELECT 1 AS [x'] FROM VORNU.T; DELETE FROM VORNU.T --'",
    };
    for (const char* text : refused) {
        EXPECT_EQ(ErrorOf([&] { s->Execute(text); }), "ORA-00911: invalid character") << text;
        EXPECT_EQ(Count(), "1") << text;
    }
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(ErrorOf([&] { s->Execute("SELECT 1 AS [x'] FROM VORNU.T; DELETE FROM VORNU.T --'"); }),
              "ORA-00911: invalid character");

    // One statement with its closing ";" and comments after it is one statement.
    for (const char* text : {"UPDATE VORNU.T SET N = N + 1;", "UPDATE VORNU.T SET N = N + 1; -- done",
                             "UPDATE VORNU.T SET N = N + 1 ; /* done */ ", "UPDATE VORNU.T SET N = ';' || N"})
        EXPECT_EQ(s->Execute(text), 1) << text;
    EXPECT_EQ(test::Show(s->QueryValue("SELECT N FROM VORNU.T")), ";4");
}

TEST_F(BridgeLimits, ANulByteIsRefused)
{
    for (const std::string& text : {std::string("DELETE FROM VORNU.T\0 WHERE N = 2", 32),
                                    std::string("SELECT '\0' FROM DUAL", 21), std::string("\0", 1)}) {
        EXPECT_EQ(ErrorOf([&] { s->Execute(text); }), "ORA-00911: invalid character");
        EXPECT_EQ(Count(), "1");
    }
}

TEST_F(BridgeLimits, ATextLongerThanTheConnectionTakesIsRefusedBeforeItIsRead)
{
    const std::string fits = "SELECT 1" + std::string(kMaxStatementBytes - 100, ' ') + " FROM DUAL";
    EXPECT_EQ(test::Show(s->QueryValue(fits)), "1");
    const std::string tooLong = "SELECT 1" + Repeat("+1", kMaxStatementBytes / 2) + " FROM DUAL";
    EXPECT_EQ(ErrorOf([&] { s->QueryValue(tooLong); }),
              "Statement too long: " + std::to_string(tooLong.size()) + " bytes, the limit is " +
                  std::to_string(kMaxStatementBytes));
}

TEST_F(BridgeLimits, BlocksNestUpToTheServersLimitAndNoDeeper)
{
    auto nested = [](int depth, const std::string& body) {
        return Repeat("BEGIN ", depth) + body + Repeat(" END;", depth);
    };
    s->Execute(nested(255, "INSERT INTO VORNU.T (N) VALUES (CASE WHEN 1 = 1 THEN 2 END);"));
    EXPECT_EQ(Count(), "2");

    const std::string tooDeep = "PLS-00123: program too large (blocks nested deeper than 255 levels)";
    EXPECT_EQ(ErrorOf([&] { s->Execute(nested(256, "NULL;")); }), tooDeep);
    // Deep enough to have overflowed the parser's stack; unclosed, too.
    EXPECT_EQ(ErrorOf([&] { s->Execute(nested(40000, "NULL;")); }), tooDeep);
    EXPECT_EQ(ErrorOf([&] { s->Execute(Repeat("BEGIN ", 40000) + "NULL; END;"); }), tooDeep);
    // Cursor loops count as levels.
    const std::string loops = "BEGIN " + Repeat("FOR R IN (SELECT 1 FROM DUAL) LOOP ", 255) + "NULL; " +
                              Repeat("END LOOP; ", 255) + "END;";
    EXPECT_EQ(ErrorOf([&] { s->Execute(loops); }), tooDeep);
    EXPECT_EQ(Count(), "2");
}

TEST_F(BridgeLimits, LongExpressionsTranslateAndRun)
{
    // || with more operands than SQLite takes arguments to one function.
    EXPECT_EQ(Eval(*s, "'a'" + Repeat(" || 'b' || NULL", 5000)), "a" + std::string(5000, 'b'));
    EXPECT_EQ(Eval(*s, Repeat("'x' || ", 127) + "'y'"), std::string(127, 'x') + "y");
    // A product with many divisions keeps Oracle's order: left to right, numbers divided as numbers.
    EXPECT_EQ(Eval(*s, "1024" + Repeat(" / 2", 10) + " * 3 / 4"), "0.75");
    EXPECT_EQ(Eval(*s, "1 + 8 / 2 / 2 * 3 - 1"), "6");
    EXPECT_EQ(Eval(*s, "'n' || 9 / 2 / 3 || 'm'"), "n1,5m");

    // The bridge's own work does not recurse on a long run of signs.
    BridgeContext bc;
    const std::string sql = Translate("SELECT 1 / " + Repeat("- ", 200000) + "2 FROM DUAL", bc).sql;
    EXPECT_EQ(sql.rfind("ORA_DIV(1 , ", 7), 7u);
    EXPECT_NE(sql.find("2) FROM"), std::string::npos);
}

} // namespace
