// Dates keep their type through every expression the library writes: the expected values are the
// server's answers with the session's date format dd/mm/yyyy (the server clock reads 05/03/2024 14:07:09).
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::Show;

namespace {

// Row 1 has both dates and a time of day in D; row 2 has no D, so the tests can see what a NULL
// date does. The view has computed date columns, whose type cannot be read from a column of the
// table. The statements run in this order because the rows, the index and the view all need the
// table.
class DateTypes : public test::OnBothEngines {
protected:
    DateTypes()
    {
        for (const char* sql : {
                 "CREATE TABLE VORNU.EV (ID NUMBER, D DATE, D2 DATE, NOME VARCHAR2(20))",
                 "INSERT INTO VORNU.EV VALUES (1, TO_DATE('15/02/2024 10:30', 'dd/mm/yyyy hh24:mi'), "
                 "TO_DATE('10/02/2024', 'dd/mm/yyyy'), 'um')",
                 "INSERT INTO VORNU.EV VALUES (2, NULL, TO_DATE('20/02/2024', 'dd/mm/yyyy'), 'dois')",
                 "CREATE INDEX VORNU.EV_D ON EV (D)",
                 "CREATE VIEW VORNU.V_EV AS SELECT ID, D, D + 1 AMANHA, TRUNC(D) DIA, NVL(D, D2) QUALQUER FROM VORNU.EV",
             })
            s->Execute(sql);
    }
    // Every column of every row, joined by | per row and ; between rows.
    std::string Run(const std::string& sql)
    {
        // A date is shown with a "D:" prefix and a text without one, so the expected strings check
        // the type of each value as well as its content.
        std::string out;
        auto st = s->Prepare(sql);
        while (st->Step()) {
            if (!out.empty()) out += ";";
            for (int i = 0; i < st->ColumnCount(); ++i) out += (i ? "|" : "") + Show(st->Column(i));
        }
        return out;
    }
};
// SQLite's side only: its query plans, and its reading of a quoted date (below).
class DateTypesEmbedded : public DateTypes {};

TEST_P(DateTypes, EveryDateExpressionFormGivesTheServersAnswer)
{
    struct Case { const char* expr; const char* expected; };
    // D is 15/02/2024 10:30 and D2 is 10/02/2024 at midnight, so D - D2 is five days and 10.5
    // hours, 5.4375. D + 0.1 is 12:54, past noon, and rounds up to the 16th. Rounding to the month
    // goes up from day 16, so D stays in February and D + 1 moves to March. TO_DATE(D) first turns
    // D into text in the session's format and so loses the time. From 15/02 to 05/03 is 19 days in
    // a leap year.
    const Case cases[] = {
        {"D", "D:15/02/2024 10:30:00"},
        {"TO_CHAR(D)", "15/02/2024"},
        {"'x' || D", "x15/02/2024"},
        {"D || ' - ' || D2", "15/02/2024 - 10/02/2024"},
        {"TO_CHAR(D, 'dd/mm/yyyy hh24:mi')", "15/02/2024 10:30"},
        {"to_date(D, 'dd/mm/rrrr')", "D:15/02/2024 00:00:00"},
        {"TO_DATE(D)", "D:15/02/2024 00:00:00"},
        {"TRUNC(D)", "D:15/02/2024 00:00:00"},
        {"TRUNC(D, 'MM')", "D:01/02/2024 00:00:00"},
        {"ROUND(D)", "D:15/02/2024 00:00:00"},
        {"ROUND(D + 0.1)", "D:16/02/2024 00:00:00"},
        {"ROUND(D, 'MM')", "D:01/02/2024 00:00:00"},
        {"ROUND(D + 1, 'MM')", "D:01/03/2024 00:00:00"},
        {"ROUND(D, 'YYYY')", "D:01/01/2024 00:00:00"},
        {"D + 1", "D:16/02/2024 10:30:00"},
        {"1 + D", "D:16/02/2024 10:30:00"},
        {"D - 1", "D:14/02/2024 10:30:00"},
        {"D - D2", "5.4375"},
        {"TRUNC(D) - D2", "5"},
        {"TO_CHAR(D + 1)", "16/02/2024"},
        {"'dia ' || (D - 1)", "dia 14/02/2024"},
        {"NVL(D, SYSDATE)", "D:15/02/2024 10:30:00"},
        {"TO_CHAR(NVL(D, SYSDATE), 'dd/mm')", "15/02"},
        {"DECODE(ID, 1, D, D2)", "D:15/02/2024 10:30:00"},
        {"CASE WHEN ID = 1 THEN D ELSE D2 END", "D:15/02/2024 10:30:00"},
        {"'em ' || CASE WHEN ID = 1 THEN D END", "em 15/02/2024"},
        {"UPPER(D)", "15/02/2024"},
        {"LENGTH(D)", "10"},
        {"SUBSTR(D, 4, 2)", "02"},
        {"GREATEST(D, D2)", "D:15/02/2024 10:30:00"},
        {"ADD_MONTHS(D, 1)", "D:15/03/2024 10:30:00"},
        {"TO_CHAR(TRUNC(D) + 7, 'dd/mm/yyyy')", "22/02/2024"},
        // A date column and SYSDATE in one expression.
        {"TRUNC(SYSDATE) - TRUNC(D)", "19"},
        {"GREATEST(D, SYSDATE)", "D:05/03/2024 14:07:09"},
        {"'de ' || D || ' a ' || SYSDATE", "de 15/02/2024 a 05/03/2024"},
        {"LAST_DAY(D)", "D:29/02/2024 10:30:00"},
        {"ADD_MONTHS(LAST_DAY(D), 1)", "D:31/03/2024 10:30:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string("SELECT ") + c.expr + " FROM VORNU.EV WHERE ID = 1"), c.expected) << c.expr;
}

TEST_P(DateTypes, DecodeWhoseFirstResultIsNullGivesText)
{
    struct Case { const char* expr; const char* expected; };
    // Oracle takes the type of a DECODE from its first result, and a NULL there counts as text, so
    // a date returned later is written in the session's format. Numbers are left as numbers: 7 / 2
    // + 0.499 is 3.999 and rounds to 4, where a whole-number division would give 3.499 and round
    // to 3.
    const Case cases[] = {
        {"DECODE(ID, 2, NULL, D)", "15/02/2024"},
        {"DECODE(ID, 2, '', D)", "15/02/2024"},
        {"DECODE(ID, 2, NULL, 3, D2, D)", "15/02/2024"},
        {"DECODE(ID, 1, NULL, D)", "NULL"},
        {"DECODE(ID, 2, NULL, NOME)", "um"},
        {"'em ' || DECODE(ID, 2, NULL, D2)", "em 10/02/2024"},
        // A date first keeps the date; numbers stay numbers, so the library's divisor that is never zero
        // still divides.
        {"DECODE(ID, 1, D, NULL)", "D:15/02/2024 10:30:00"},
        {"DECODE(ID, 2, NULL, ID + 0.5)", "1.5"},
        {"10 / DECODE(ID, 0, NULL, ID * 4)", "2.5"},
        {"ROUND(7 / DECODE(ID, 0, NULL, ID * 2) + 0.499)", "4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string("SELECT ") + c.expr + " FROM VORNU.EV WHERE ID = 1"), c.expected) << c.expr;
}

TEST_P(DateTypes, AggregatesOrderingAndGrouping)
{
    struct Case { const char* sql; const char* expected; };
    // MAX skips the NULL of row 2. Both D2 fall in February, so truncating to the month makes one
    // group of two. In the last case X is an alias: row 2 falls back to its D2 of 20/02 and comes
    // before row 1 with 15/02.
    const Case cases[] = {
        {"SELECT MAX(D), MIN(D2) FROM VORNU.EV", "D:15/02/2024 10:30:00|D:10/02/2024 00:00:00"},
        {"SELECT TO_CHAR(MAX(D)), 'ate ' || MAX(D2) FROM VORNU.EV", "15/02/2024|ate 20/02/2024"},
        {"SELECT MAX(D) + 1 FROM VORNU.EV", "D:16/02/2024 10:30:00"},
        {"SELECT TRUNC(D2, 'MM'), COUNT(*) FROM VORNU.EV GROUP BY TRUNC(D2, 'MM')", "D:01/02/2024 00:00:00|2"},
        {"SELECT ID FROM VORNU.EV ORDER BY TO_CHAR(D2, 'yyyymmdd') DESC", "2;1"},
        {"SELECT ID, NVL(D, D2) X FROM VORNU.EV ORDER BY X DESC", "2|D:20/02/2024 00:00:00;1|D:15/02/2024 10:30:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.sql), c.expected) << c.sql;
}

TEST_P(DateTypes, DatesKeepTheirTypeThroughSubqueriesAndViews)
{
    struct Case { const char* sql; const char* expected; };
    // The outer query sees only a column name, so the type must be carried out of the subquery or
    // view, also through a star. In row 2 of the view D is NULL: the columns computed from it are
    // NULL and QUALQUER falls back to D2. Appending '' adds nothing, but forces the date to be
    // written as text.
    const Case cases[] = {
        {"SELECT X FROM (SELECT D + 1 X FROM VORNU.EV WHERE ID = 1)", "D:16/02/2024 10:30:00"},
        {"SELECT * FROM (SELECT TRUNC(D) T, NOME FROM VORNU.EV WHERE ID = 1)", "D:15/02/2024 00:00:00|um"},
        {"SELECT 'x' || X FROM (SELECT D X FROM VORNU.EV) WHERE X IS NOT NULL", "x15/02/2024"},
        {"SELECT TO_CHAR(T.D) FROM (SELECT * FROM VORNU.EV) T WHERE ID = 1", "15/02/2024"},
        {"SELECT TO_CHAR(X, 'dd') FROM (SELECT MAX(D) X FROM VORNU.EV)", "15"},
        {"SELECT AMANHA, DIA, 'x' || DIA, TO_CHAR(AMANHA) FROM VORNU.V_EV WHERE ID = 1",
         "D:16/02/2024 10:30:00|D:15/02/2024 00:00:00|x15/02/2024|16/02/2024"},
        {"SELECT V.QUALQUER || '' FROM VORNU.V_EV V WHERE V.ID = 2", "20/02/2024"},
        {"SELECT * FROM VORNU.V_EV WHERE ID = 2", "2|NULL|NULL|NULL|D:20/02/2024 00:00:00"},
        {"SELECT (SELECT MAX(D) FROM VORNU.EV) || '!' FROM DUAL", "15/02/2024!"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.sql), c.expected) << c.sql;
}

TEST_P(DateTypes, StatementsInsideBlocksAreTypedToo)
{
    // The block checks both directions: a date joined to a text is written in the session's
    // format, and a computed loop column is still a date when stored. For row 2 that is 20/02 plus
    // one day, 21/02/2024.
    s->Execute("BEGIN UPDATE VORNU.EV SET NOME = 'em ' || D WHERE ID = 1; "
               "FOR REG IN (SELECT ID, TRUNC(D2) + 1 DIA FROM VORNU.EV WHERE ID = 2) LOOP "
               "UPDATE VORNU.EV SET D = REG.DIA WHERE ID = REG.ID; END LOOP; END;");
    EXPECT_EQ(Run("SELECT NOME FROM VORNU.EV WHERE ID = 1"), "em 15/02/2024");
    EXPECT_EQ(Run("SELECT D FROM VORNU.EV WHERE ID = 2"), "D:21/02/2024 00:00:00");
}

TEST_P(DateTypes, ADateMinusADateReadsAsItsDaysAndADatePlusDaysAsADate)
{
    struct Case { const char* sql; const char* expected; };
    // Date minus date is a number of days, and date plus or minus a number is a date. D + 1.5 adds
    // 36 hours and gives 16/02 22:30; 5.4375 days times 24 is 130.5 hours. TO_CHAR of the number
    // uses the session's decimal comma. The largest SYSDATE - D2 is 24 days and 14:07:09, which
    // rounds to 24.5883. In row 2 D is NULL, and so is its difference.
    const Case cases[] = {
        {"SELECT D - D2 FROM VORNU.EV WHERE ID = 1", "5.4375"},
        {"SELECT TRUNC(D) - D2 FROM VORNU.EV WHERE ID = 1", "5"},
        {"SELECT D2 - D FROM VORNU.EV WHERE ID = 1", "-5.4375"},
        {"SELECT D + 1.5, D - 0.25, 2 + D FROM VORNU.EV WHERE ID = 1",
         "D:16/02/2024 22:30:00|D:15/02/2024 04:30:00|D:17/02/2024 10:30:00"},
        // The difference is a number wherever it goes.
        {"SELECT TO_CHAR(TRUNC(SYSDATE - D)) FROM VORNU.EV WHERE ID = 1", "19"},
        {"SELECT TRUNC(D - D2), ROUND(D - D2, 1), (D - D2) * 24 FROM VORNU.EV WHERE ID = 1", "5|5.4|130.5"},
        {"SELECT D - D2 + 1, NVL(D - D2, 0), TO_CHAR(D - D2) FROM VORNU.EV WHERE ID = 2", "NULL|0|NULL"},
        {"SELECT TO_CHAR(D - D2) || ' dias' FROM VORNU.EV WHERE ID = 1", "5,4375 dias"},
        {"SELECT ID FROM VORNU.EV WHERE SYSDATE - D > 10", "1"},
        {"SELECT ID FROM VORNU.EV WHERE D - D2 BETWEEN 5 AND 6", "1"},
        {"SELECT SUM(D - D2), ROUND(MAX(SYSDATE - D2), 4) FROM VORNU.EV", "5.4375|24.5883"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.sql), c.expected) << c.sql;
}

TEST_P(DateTypes, AComputedDateColumnIsDeclaredADate)
{
    // A dataset takes its field types from here, also when every row is NULL.
    auto st = s->Prepare("SELECT MAX(D) + 1 X, NOME, TO_CHAR(D) T FROM VORNU.EV WHERE ID = 99 GROUP BY NOME, D");
    // No row has ID 99, so the type has to come from the expression itself and not from a value.
    EXPECT_EQ(st->DeclaredType(0), "DATE");
    // A plain column reports the type from its table with the length; the TO_CHAR column below has
    // no declared type and reports an empty text.
    EXPECT_EQ(st->DeclaredType(1), "VARCHAR2(20)");
    EXPECT_EQ(st->DeclaredType(2), "");
}

TEST_P(DateTypes, QuotedTextComparedWithADateReadsAsADate)
{
    struct Case { const char* where; const char* expected; };
    // Compared as texts these would sort by day of the month first, so the quoted side must be
    // read as a date. It may be a date alone, which means midnight, or have minutes or seconds
    // too. LIKE is the exception: there the date becomes text. Row 2 has no D and matches none of
    // the conditions on it.
    const Case cases[] = {
        {"D > '14/02/2024'", "1"},
        {"'15/02/2024 10:30' = D", "1"},
        {"TRUNC(D) = '15/02/2024'", "1"},
        {"D BETWEEN '01/02/2024' AND '29/02/2024'", "1"},
        {"TRUNC(D) IN ('15/02/2024', '16/02/2024')", "1"},
        {"D2 <> '10/02/2024'", "2"},
        {"D2 >= '20/02/2024 00:00:00'", "2"},
        {"D LIKE '15/02%'", "1"},
        {"SYSDATE - D > 10", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string("SELECT ID FROM VORNU.EV WHERE ") + c.where), c.expected) << c.where;
    // Texts written to a date column read the same way.
    s->Execute("UPDATE VORNU.EV SET D = '01/03/2024' WHERE ID = 2");
    // The minutes in the text are kept when it is stored, not only when it is compared.
    s->Execute("INSERT INTO VORNU.EV (ID, D) VALUES (3, '02/03/2024 08:00')");
    EXPECT_EQ(Run("SELECT ID, D FROM VORNU.EV WHERE ID > 1 ORDER BY ID"),
              "2|D:01/03/2024 00:00:00;3|D:02/03/2024 08:00:00");
}

// The server reads a quoted text met by a date column with its own date input, which takes an ISO date
// beside the session's format: only the data folder refuses it as Oracle does.
TEST_P(DateTypesEmbedded, AnIsoDateIsNoDateInTheSessionsFormat)
{
    // The text must raise an error, not merely match no row, so a caller learns that the format
    // was wrong.
    EXPECT_NE(test::ErrorOf([&] { Run("SELECT ID FROM VORNU.EV WHERE D < '2024-02-01'"); }).find("ORA-01861"), std::string::npos);
}

TEST_P(DateTypesEmbedded, ABareDateColumnInAWhereStaysUsableByItsIndex)
{
    for (const char* where : {"D = :DIA", "D >= :DIA", "D = '15/02/2024 10:30'"}) {
        const std::string sql = std::string("SELECT ID FROM VORNU.EV WHERE ") + where;
        const std::string translated = s->TranslatedText(sql);
        // SQLite can use the index only while the column stands bare. The conversion therefore has
        // to go on the other side of the comparison and not wrap D in a function.
        EXPECT_NE(translated.find("WHERE D "), std::string::npos) << translated;
        sqlite3_stmt* plan = nullptr;
        // The translated text goes straight to SQLite, which only plans the query here, so :DIA
        // can stay unbound. If the prepare fails, SQLite leaves the handle null and there is
        // nothing to release.
        ASSERT_EQ(sqlite3_prepare_v2(s->Handle(), ("EXPLAIN QUERY PLAN " + translated).c_str(), -1, &plan, nullptr), SQLITE_OK);
        std::string detail;
        while (sqlite3_step(plan) == SQLITE_ROW) detail += reinterpret_cast<const char*>(sqlite3_column_text(plan, 3));
        sqlite3_finalize(plan);
        // The fourth column of the plan describes each step, and it names the index when one is
        // used.
        EXPECT_NE(detail.find("EV_D"), std::string::npos) << where << ": " << detail;
    }
    auto st = s->Prepare("SELECT ID FROM VORNU.EV WHERE D = :DIA");
    // As the column is not converted, the bound date must reach SQLite in the form the column
    // stores, time included, or this equality would find no row.
    st->Bind("DIA", Value(Variant(DateTime::Encode(2024, 2, 15, 10, 30, 0))));
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(Show(st->Column(0)), "1");
}

TEST_P(DateTypes, ATableMadeLaterIsTypedOnceItExists)
{
    const std::string sql = "SELECT TO_CHAR(QUANDO) FROM VORNU.TARDE";
    // The failure comes from Prepare itself, before any step.
    EXPECT_THROW(s->Prepare(sql), DatabaseError);
    s->Execute("CREATE TABLE VORNU.TARDE (QUANDO DATE)");
    s->Execute("INSERT INTO VORNU.TARDE VALUES (TO_DATE('01/01/2025', 'dd/mm/yyyy'))");
    // The same text is prepared again once the table exists. Neither the earlier failure nor a
    // list of columns from before the table was made may be used, or TO_CHAR would not know that
    // QUANDO is a date.
    EXPECT_EQ(Run(sql), "01/01/2025");
}

INSTANTIATE_TEST_SUITE_P(Engines, DateTypes, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);
INSTANTIATE_TEST_SUITE_P(Embedded, DateTypesEmbedded, ::testing::Values(test::Engine::Sqlite), test::EngineName);

} // namespace
