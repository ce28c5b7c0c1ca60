// Binding by position: the same conversions as binding by name, for callers that run one statement many
// times; and texts bound from a caller's temporary value stay valid until the statement runs.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/StatementLog.h"
#include <gtest/gtest.h>

using namespace vornu;
using namespace vornu::db;

namespace {

// Returns the first matching row as its four columns joined by |, with NULL written out, or "none"
// when nothing matches. Comparing the whole row means a value bound to the wrong position shows up
// as well as one converted wrongly.
std::string Row(Session& s, const std::string& where)
{
    auto st = s.Prepare("SELECT ID, NOME, PESO, NASC FROM VORNU.T WHERE " + where);
    if (!st->Step()) return "none";
    std::string r;
    for (int i = 0; i < 4; ++i) r += (i ? "|" : "") + test::Show(st->Column(i));
    return r;
}

// The table has a whole number, a text, a number with decimals and a date, so the conversions from
// text to number and to date both have a column to land in.
class Binding : public test::OnBothEngines {
protected:
    Binding() { s->Execute("CREATE TABLE VORNU.T (ID NUMBER(10), NOME VARCHAR2(40), PESO NUMBER(15,3), NASC DATE)"); }
};

TEST_P(Binding, ByPositionBindsAsByName)
{
    auto st = s->Prepare("INSERT INTO VORNU.T (ID, NOME, PESO, NASC) VALUES (:id, :nome, :peso, :nasc)");
    // Names come back in upper case, without the colon, in the order they appear. BindAt counts
    // from 0 in this same order, so ID is position 0 and NASC is position 3.
    ASSERT_EQ(st->ParamNames(), (std::vector<std::string>{"ID", "NOME", "PESO", "NASC"}));
    struct Case {
        const char* what;
        std::vector<Value> values;   // by position
        const char* where;
        std::string stored;
    };
    // In the second case the decimal comma of "80,25" is stored as 80.25 and the date text is read
    // day first. In the third, an empty text and a default Value both end up as NULL.
    const std::vector<Case> cases = {
        {"typed values", {Value(Variant(1)), Value(Variant("Ana")), Value(Variant(61.5)), Value(Variant(DateTime::Encode(1990, 2, 1)))},
         "ID = 1", "1|Ana|61.5|D:01/02/1990 00:00:00"},
        {"texts converted for number and date columns", {Value(Variant("2")), Value(Variant("Bruno")), Value(Variant("80,25")), Value(Variant("15/07/1985 13:45"))},
         "ID = 2", "2|Bruno|80.25|D:15/07/1985 13:45:00"},
        {"empty text is null", {Value(Variant(3)), Value(Variant("")), Value(), Value()}, "ID = 3", "3|NULL|NULL|NULL"},
    };
    for (const auto& c : cases) {
        st->Reset();
        for (std::size_t k = 0; k < c.values.size(); ++k) st->BindAt(k, c.values[k]);
        // An INSERT gives no rows, but it runs only when stepped, so the loop steps until Step
        // says it is done.
        while (st->Step()) {}
        EXPECT_EQ(Row(*s, c.where), c.stored) << c.what;
    }
    // A position the statement does not have is ignored, as an unknown name is.
    st->Reset();
    // The four parameters sit at 0 to 3, so 4 is the first index past the end. The row read back
    // shows that 99 reached no column.
    st->BindAt(std::size_t{4}, Variant(99));
    st->BindAt(std::size_t{0}, Variant(4));
    while (st->Step()) {}
    EXPECT_EQ(Row(*s, "ID = 4"), "4|NULL|NULL|NULL");
}

TEST_P(Binding, ByPositionRaisesTheServersConversionErrors)
{
    auto st = s->Prepare("INSERT INTO VORNU.T (ID, NASC) VALUES (:id, :nasc)");
    // Binding stands outside the try block: a bad number text is accepted here, and the error is
    // expected only when the statement steps.
    st->BindAt(std::size_t{0}, Variant("um"));
    try {
        while (st->Step()) {}
        FAIL() << "a text that is no number was stored";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-01722"), std::string::npos) << e.what();
    }
    st->Reset();
    st->BindAt(std::size_t{0}, Variant(1));
    // The text has the right shape but names a day February does not have, so checking the format
    // alone would let it through.
    st->BindAt(std::size_t{1}, Variant("31/02/2024"));
    EXPECT_THROW(while (st->Step()) {}, DatabaseError);
    st->Reset();
    // ID is not bound again, yet the row is stored with ID 1: Reset readies the statement for
    // another run and keeps the values already bound. 2024 is a leap year, so this date exists.
    st->BindAt(std::size_t{1}, Variant("29/02/2024"));
    while (st->Step()) {}
    EXPECT_EQ(Row(*s, "ID = 1"), "1|NULL|NULL|D:29/02/2024 00:00:00");
}

TEST_P(Binding, ATextBoundFromATemporaryIsTheStatementsOwn)
{
    auto st = s->Prepare("INSERT INTO VORNU.T (ID, NOME) VALUES (:id, :nome)");
    for (int i = 1; i <= 3; ++i) {
        st->Reset();
        st->BindAt(std::size_t{0}, Variant(i));
        {
            // Run 1 makes ten times 'b' and run 3 thirty times 'd'. The string dies at the closing
            // brace, so a statement that kept a pointer to it would read freed memory in Step.
            std::string text(static_cast<std::size_t>(10 * i), static_cast<char>('a' + i));   // gone before the step
            st->BindAt(std::size_t{1}, Variant(text));
        }
        while (st->Step()) {}
    }
    EXPECT_EQ(Row(*s, "ID = 1"), "1|bbbbbbbbbb|NULL|NULL");
    EXPECT_EQ(Row(*s, "ID = 3"), "3|" + std::string(30, 'd') + "|NULL|NULL");
}

// Preparing the same text twice lets the second call receive the statement the first gave back.
// NOME is left unbound the second time, so NULL shows the 64 letters did not come along, unlike
// values kept across a Reset.
TEST_P(Binding, AStatementTakenAgainFromThePoolKeepsNoOldText)
{
    const std::string sql = "INSERT INTO VORNU.T (ID, NOME) VALUES (:id, :nome)";
    {
        auto st = s->Prepare(sql);
        st->Bind("nome", Value(Variant(std::string(64, 'x'))));
    }   // given back unrun; its text goes with it
    auto again = s->Prepare(sql);
    again->Bind("id", Value(Variant(7)));
    while (again->Step()) {}
    EXPECT_EQ(Row(*s, "ID = 7"), "7|NULL|NULL|NULL");
}

TEST_P(Binding, BlocksBindByPositionToo)
{
    auto st = s->Prepare("BEGIN INSERT INTO VORNU.T (ID, NOME) VALUES (:id, :nome); END;");
    st->BindAt(std::size_t{0}, Variant(5));
    st->BindAt(std::size_t{1}, Value(Variant("Davi")));
    while (st->Step()) {}
    // The log keeps parameters as name and text pairs in position order, the number 5 as "5". It
    // is read before Row, whose own SELECT could become the last entry.
    EXPECT_EQ(s->Log().Entries().back().params, (std::vector<std::pair<std::string, std::string>>{{"ID", "5"}, {"NOME", "Davi"}}));
    EXPECT_EQ(Row(*s, "ID = 5"), "5|Davi|NULL|NULL");
}

INSTANTIATE_TEST_SUITE_P(Engines, Binding, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);

} // namespace
