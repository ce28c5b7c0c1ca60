// Parameters whose type only their column tells: several rows sent as one INSERT of a union of SELECTs from
// DUAL, a CASE whose every result is a parameter, and statements the server refuses to prepare inside a
// transaction. Oracle converts each value to its column's type and undoes only the refused statement; both
// engines must do the same.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include <gtest/gtest.h>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::ErrorOf;

namespace {

class ParameterTypes : public test::OnBothEngines {
protected:
    ParameterTypes()
    {
        s->Execute("CREATE TABLE VORNU.PT (ID NUMBER(10) PRIMARY KEY, N NUMBER(12,3), D DATE, X VARCHAR2(10))");
    }
    // Every row as "ID|N|D|X", nulls empty, in ID order.
    std::vector<std::string> RowsOfTable()
    {
        std::vector<std::string> out;
        auto st = s->Prepare("SELECT ID, N, TO_CHAR(D, 'DD/MM/YYYY'), X FROM VORNU.PT ORDER BY ID");
        while (st->Step()) {
            std::string row;
            for (int i = 0; i < 4; ++i) {
                const Variant v = st->Column(i).v;
                row += (i ? "|" : "") + (v.IsEmptyOrNull() ? std::string() : v.ToString());
            }
            out.push_back(row);
        }
        return out;
    }
    static Value V(const Variant& v) { return Value(v); }
};

// The import stores its items 64 to such a statement; a column every row of a block leaves empty is the
// case that tells whether each value takes its column's type or the union's.
TEST_P(ParameterTypes, RowsSentAsAUnionOfSelectsFromDualTakeTheirColumnsTypes)
{
    const std::string sql = "INSERT INTO VORNU.PT (ID, N, D, X) SELECT :ID_1, :N_1, :D_1, :X_1 FROM DUAL "
                            "UNION ALL SELECT :ID_2, :N_2, :D_2, :X_2 FROM DUAL UNION ALL SELECT :ID_3, :N_3, :D_3, :X_3 FROM DUAL";
    struct Case {
        const char* name;
        bool inTransaction;
        std::vector<std::pair<std::string, Value>> params;
        std::vector<std::string> rows;
    };
    const DateTime day = DateTime::EncodeDate(2026, 12, 18);
    const std::vector<Case> cases = {
        {"every value given", false,
         {{"ID_1", V(1)}, {"N_1", V(12.5)}, {"D_1", V(day)}, {"X_1", V("A")},
          {"ID_2", V(2)}, {"N_2", V(3)}, {"D_2", V(day)}, {"X_2", V("B")},
          {"ID_3", V(3)}, {"N_3", V(0.125)}, {"D_3", V(day)}, {"X_3", V("C")}},
         {"1|12,5|18/12/2026|A", "2|3|18/12/2026|B", "3|0,125|18/12/2026|C"}},
        {"a number and a date no row gives, inside a transaction", true,
         {{"ID_1", V(1)}, {"X_1", V("A")}, {"ID_2", V(2)}, {"X_2", V("B")}, {"ID_3", V(3)}},
         {"1|||A", "2|||B", "3|||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->Execute("DELETE FROM VORNU.PT");
        if (c.inTransaction) s->StartTransaction();
        EXPECT_EQ(s->Execute(sql, c.params), 3);
        if (c.inTransaction) s->Commit();
        EXPECT_EQ(RowsOfTable(), c.rows);
    }
}

TEST_P(ParameterTypes, ACaseWhoseOnlyResultIsAParameterWritesIntoANumberColumn)
{
    s->StartTransaction();
    for (int id : {1, 2}) {
        s->Execute("INSERT INTO VORNU.PT (ID, N) SELECT :ID, CASE WHEN :COM_VALOR = 1 THEN :N END FROM DUAL",
                   {{"ID", V(id)}, {"COM_VALOR", V(id - 1)}, {"N", V(9.5)}});
    }
    s->Commit();
    EXPECT_EQ(RowsOfTable(), (std::vector<std::string>{"1|||", "2|9,5||"}));
}

// A statement refused before it runs (a column that does not exist) undoes only itself: the transaction
// goes on and keeps what was written before it.
TEST_P(ParameterTypes, AStatementRefusedBeforeItRunsInsideATransactionUndoesOnlyItself)
{
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.PT (ID, X) VALUES (1, 'antes')");
    EXPECT_NE(ErrorOf([&] { s->Execute("UPDATE VORNU.PT SET NAO_EXISTE = :V WHERE ID = 1", {{"V", V(1)}}); }), "(no error)");
    EXPECT_TRUE(s->InTransaction());
    s->Execute("INSERT INTO VORNU.PT (ID, X) VALUES (2, 'depois')");
    s->Commit();
    EXPECT_EQ(RowsOfTable(), (std::vector<std::string>{"1|||antes", "2|||depois"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ParameterTypes, ::testing::Values(test::Engine::Sqlite, test::Engine::Server),
                         test::EngineName);

} // namespace
