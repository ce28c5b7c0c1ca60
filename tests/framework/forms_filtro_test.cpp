// The criteria dialog on a query with a parameter: criteria applied between the marker lines, repeated
// filters, bad dates, refused values, tests that do not open, hostile values, and the dialog's controls.
#include "FormsDbFixture.h"

#include "framework/FiltroGlobal2.h"
#include "framework/MarcadoresSql.h"
#include "platform/core/Exceptions.h"

#include <QTest>

namespace vornu::framework {
namespace {

using namespace vornu::ui;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

const std::string W(MarcadorWhere);
const std::string O(MarcadorOrderBy);
// The outer SELECT has no WHERE of its own, so criteria can follow it as a WHERE clause while the
// inner one keeps its condition on :PESO_MINIMO.
const std::string Base = "SELECT * FROM (SELECT ID, NOME, DATA, PESO FROM VORNU.FILTRO_TESTE WHERE PESO >= :PESO_MINIMO)";

// A criterion in the form the tests write it. The connector of the first row does not reach the
// SQL text, and valor2 is filled for ENTRE, which takes two values.
struct Row {
    std::string conector, campo, operador, valor1, valor2;
};

class FiltroTest : public test::FormsDbFixture {
protected:
    void SetUp() override
    {
        FormsDbFixture::SetUp();
        session->Execute("CREATE TABLE VORNU.FILTRO_TESTE (ID NUMBER(10), NOME VARCHAR2(40), DATA DATE, PESO NUMBER(15,3))");
        session->Execute("INSERT INTO VORNU.FILTRO_TESTE VALUES (1, 'ANA', TO_DATE('01/02/2024', 'DD/MM/YYYY'), 5)");
        session->Execute("INSERT INTO VORNU.FILTRO_TESTE VALUES (2, 'MARIANA', TO_DATE('15/02/2024', 'DD/MM/YYYY'), 20)");
        session->Execute("INSERT INTO VORNU.FILTRO_TESTE VALUES (3, 'O''BRIEN', TO_DATE('01/03/2024', 'DD/MM/YYYY'), 30)");
        // This row has no date and a negative weight. With PESO_MINIMO at 0 it stays out of the
        // results, so the tests on this query expect ids from 1 to 3.
        session->Execute("INSERT INTO VORNU.FILTRO_TESTE VALUES (4, 'BRUNO', NULL, -1)");
        // Filtro relies on the order of these lines: criteria go between W and O, and what follows
        // O is kept as the sort.
        MTable.SQL.Add(Base);
        MTable.SQL.Add(W);
        MTable.SQL.Add(O);
        MTable.SQL.Add("ORDER BY ID");
        MTable.ParamByName("PESO_MINIMO").SetAsFloat(0);
        MTable.Open();
        session->Log().Clear();
        dialog = NewForm<TF_FiltroGlobal2>(nullptr);
        dialog->Q_Criterio->Open();
    }
    void TearDown() override
    {
        dialog->Free();
        FormsDbFixture::TearDown();
    }

    void Criteria(const std::vector<Row>& rows)
    {
        db::TQuery& q = *dialog->Q_Criterio;
        // Closing and opening drops the rows of the last call, so Criteria({}) leaves none.
        q.Close();
        q.Open();
        for (const Row& r : rows) {
            q.Append();
            q.FieldByName("CONECTOR").SetAsString(r.conector);
            q.FieldByName("CAMPO").SetAsString(r.campo);
            q.FieldByName("OPERADOR").SetAsString(r.operador);
            q.FieldByName("VALOR1").SetAsString(r.valor1);
            q.FieldByName("VALOR2").SetAsString(r.valor2);
            q.Post();
        }
        // Cleared last, so Sent() shows what the filter sends and not the work of filling in the
        // rows.
        session->Log().Clear();
    }
    // Runs the filter with the user confirming.
    void Confirm()
    {
        // Registered first, since Filtro does not return until the dialog has closed. An exception
        // from Filtro passes through to the test.
        user.OnModal("F_FiltroGlobal2", [](TForm& f) { static_cast<TF_FiltroGlobal2&>(f).B_OK->Click(); });
        dialog->Filtro(MTable);
    }
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (MTable.First(); !MTable.Eof(); MTable.Next()) ids.push_back(MTable.FieldByName("ID").AsInteger());
        return ids;
    }

    db::TQuery MTable{"MainTable"};
    TF_FiltroGlobal2* dialog = nullptr;
};

TEST_P(FiltroTest, TwoCriteriaGoBetweenTheMarkersInFrontOfTheKeptSortAndTheParameterKeepsItsValue)
{
    MTable.ParamByName("PESO_MINIMO").SetAsFloat(1);
    // CONTENDO AN finds ids 1 and 2, and PESO above 25 adds id 3. The first row's E is replaced by
    // blanks, and OU becomes OR.
    Criteria({{"E", "NOME", "CONTENDO", "AN", ""}, {"OU", "PESO", "MAIOR", "25", ""}});
    Confirm();
    EXPECT_TRUE(dialog->OK);
    EXPECT_EQ(MTable.SQL.Lines(), (std::vector<std::string>{Base, W, "WHERE ", "  \"NOME\" LIKE '%AN%'",
                                                            "OR  \"PESO\" > 25", O, "ORDER BY ID"}));
    EXPECT_TRUE(MTable.Active());
    EXPECT_THAT(Ids(), ElementsAre(1, 2, 3));
    EXPECT_EQ(MTable.ParamByName("PESO_MINIMO").AsFloat(), 1);
    EXPECT_TRUE(dialog->ParametersValues.empty());
    // The new text is also sent with AND 1 = 0 added, which lets the server check it without
    // returning a row.
    EXPECT_THAT(Sent(), Contains(AllOf(HasSubstr("OR  \"PESO\" > 25"), HasSubstr("AND 1 = 0"))));
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_P(FiltroTest, ARepeatedFilterReplacesThePreviousOneAndNoCriteriaRemoveIt)
{
    Criteria({{"E", "NOME", "IGUAL", "ANA", ""}});
    Confirm();
    EXPECT_THAT(Ids(), ElementsAre(1));
    Criteria({{"E", "DATA", "ENTRE", "01/02/2024", "29/02/2024"}});
    Confirm();
    EXPECT_EQ(MTable.SQL.Lines(),
              (std::vector<std::string>{Base, W, "WHERE ",
                                        "  \"DATA\" BETWEEN TO_DATE('01/02/2024', 'DD-MM-YYYY') AND "
                                        "TO_DATE('29/02/2024', 'DD-MM-YYYY')",
                                        O, "ORDER BY ID"}));
    EXPECT_THAT(Ids(), ElementsAre(1, 2));
    // With no criteria the WHERE marker goes together with the old condition, while the sort
    // marker stays. The trial statement then needs a WHERE of its own, hence WHERE 1 = 0 in place
    // of AND.
    Criteria({});
    Confirm();
    EXPECT_TRUE(dialog->OK);
    EXPECT_EQ(MTable.SQL.Lines(), (std::vector<std::string>{Base, O, "ORDER BY ID"}));
    EXPECT_THAT(Ids(), ElementsAre(1, 2, 3));   // the parameter still keeps the negative weight out
    EXPECT_THAT(Sent(), Contains(HasSubstr("WHERE 1 = 0")));
}

TEST_P(FiltroTest, ABadDateShowsItsBoxAndLeavesTheQueryAsItWas)
{
    const std::vector<std::string> before = MTable.SQL.Lines();
    // February has no 31st. The dates are checked before the text is changed or sent, so the good
    // first criterion leaves no trace either.
    Criteria({{"E", "NOME", "IGUAL", "ANA", ""}, {"E", "DATA", "IGUAL", "31/02/2024", ""}});
    // The box has already told the user, so Filtro leaves by a silent exception. The refused
    // values in the next test differ: there Filtro returns normally with OK false.
    EXPECT_THROW(Confirm(), SilentAbort);
    EXPECT_FALSE(dialog->OK);
    EXPECT_EQ(MTable.SQL.Lines(), before);
    EXPECT_TRUE(MTable.Active());
    EXPECT_THAT(Boxes(), ElementsAre(QString::fromUtf8("Data Inválida!\n\rFormato válido : DD/MM/AAAA")));
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_TRUE(dialog->ParametersValues.empty());
}

TEST_P(FiltroTest, ARefusedValueOrATextThatDoesNotOpenIsACriteriaErrorAndChangesNothing)
{
    const std::vector<std::string> before = MTable.SQL.Lines();
    // Moves off the first row, so that RecNo 2 afterwards shows that a refused filter did not lose
    // the user's place.
    MTable.Next();
    struct Case {
        const char* name;
        std::vector<Row> rows;
    };
    const std::vector<Case> cases{
        {"letters on a number", {{"E", "PESO", "IGUAL", "1 OR 1=1", ""}}},
        {"a bad list", {{"E", "ID", "DENTRO", "1,2) OR (1=1", ""}}},
        {"a bad date in a list", {{"E", "DATA", "DENTRO", "'01/02/2024','30/02/2024'", ""}}},
        {"a connector that is none", {{"E", "ID", "IGUAL", "1", ""}, {"NAO", "ID", "IGUAL", "2", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Messages().ClearLog();
        Criteria(c.rows);
        Confirm();
        EXPECT_FALSE(dialog->OK);
        EXPECT_EQ(MTable.SQL.Lines(), before);
        EXPECT_TRUE(MTable.Active());
        EXPECT_EQ(MTable.RecNo(), 2);
        EXPECT_THAT(Boxes(), ElementsAre(QString::fromUtf8("Erro no Critério de Seleção!")));
    }
    EXPECT_THAT(Sent(), Not(Contains(HasSubstr("1=1"))));
}

TEST_P(FiltroTest, WithoutCriteriaAStatementEndingInItsOwnWhereFailsTheTest)
{
    MTable.SQL.Clear();
    // The trial adds WHERE 1 = 0 to a text that already ends in WHERE ID > 1, and two WHERE
    // clauses in one SELECT do not parse. Base avoids this by wrapping its condition in an inner
    // SELECT.
    MTable.SQL.Add("SELECT ID, NOME FROM VORNU.FILTRO_TESTE WHERE ID > 1");
    MTable.Open();
    Criteria({});
    Confirm();
    EXPECT_FALSE(dialog->OK);
    EXPECT_THAT(Boxes(), ElementsAre(QString::fromUtf8("Erro no Critério de Seleção!")));
    EXPECT_THAT(MTable.SQL.Lines(), ElementsAre("SELECT ID, NOME FROM VORNU.FILTRO_TESTE WHERE ID > 1"));
}

TEST_P(FiltroTest, HostileValuesReachTheServerOnlyInsideOneLiteralAndLaterFiltersCutInThePlaceOfTheMarker)
{
    // The value holds a quote, a comment start and a marker. Doubling the quote (x' becomes x'')
    // keeps the rest inside the literal, so the DELETE is plain text and the four rows remain.
    const std::string hostil = "x'); DELETE FROM VORNU.FILTRO_TESTE; -- " + O + " /*";
    Criteria({{"E", "NOME", "IGUAL", hostil, ""}, {"OU", "NOME", "IGUAL", W, ""}});
    Confirm();
    EXPECT_TRUE(dialog->OK);
    EXPECT_THAT(Ids(), IsEmpty());
    EXPECT_EQ(fx.Count("VORNU.FILTRO_TESTE"), 4);
    EXPECT_EQ(MTable.SQL[3], "  \"NOME\" = 'x''); DELETE FROM VORNU.FILTRO_TESTE; -- " + O + " /*'");
    EXPECT_EQ(MTable.SQL[4], "OR  \"NOME\" = '" + W + "'");

    // The old criteria hold both markers as text inside their literals. A cut at either of those
    // places would leave remains behind, so the exact list of lines is compared below.
    Criteria({{"E", "ID", "MENOR", "3", ""}});
    Confirm();
    EXPECT_EQ(MTable.SQL.Lines(), (std::vector<std::string>{Base, W, "WHERE ", "  \"ID\" < 3", O, "ORDER BY ID"}));
    EXPECT_THAT(Ids(), ElementsAre(1, 2));
    EXPECT_EQ(fx.Count("VORNU.FILTRO_TESTE"), 4);
}

TEST_P(FiltroTest, AFieldTheQueryDoesNotHaveIsAnErrorAndCancelChangesNothing)
{
    const std::vector<std::string> before = MTable.SQL.Lines();
    Criteria({{"E", "SENHA", "IGUAL", "1", ""}});
    // An unknown field is raised to the caller, unlike a refused value, which ends in the criteria
    // box.
    EXPECT_THROW(Confirm(), db::DataSetError);
    EXPECT_EQ(MTable.SQL.Lines(), before);

    Criteria({{"E", "ID", "IGUAL", "1", ""}});
    user.OnModal("F_FiltroGlobal2", [](TForm& f) { static_cast<TF_FiltroGlobal2&>(f).B_Cancela->Click(); });
    dialog->Filtro(MTable);
    EXPECT_FALSE(dialog->OK);
    EXPECT_EQ(MTable.SQL.Lines(), before);
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_P(FiltroTest, TheDialogsControlsFillANewRowAndFollowTheOperator)
{
    Criteria({});
    user.OnModal("F_FiltroGlobal2", [](TForm& form) {
        auto& d = static_cast<TF_FiltroGlobal2&>(form);
        EXPECT_EQ(d.DBComboBox1->Items(), (QStringList{"ID", "NOME", "DATA", "PESO"}));
        // A new row starts with E, IGUAL and the query's first field, ID.
        d.DBNavigator1->ClickInsert();
        db::TQuery& q = *d.Q_Criterio;
        EXPECT_EQ(q.FieldByName("CONECTOR").AsString(), "E");
        EXPECT_EQ(q.FieldByName("OPERADOR").AsString(), "IGUAL");
        EXPECT_EQ(q.FieldByName("CAMPO").AsString(), "ID");
        d.DBComboBox1->Choose("PESO");
        d.DBComboBox2->Choose("ENTRE");
        q.FieldByName("VALOR1").SetAsString("10");
        q.FieldByName("VALOR2").SetAsString("25");
        // The click handler sets ReadOnly from the operator: ENTRE takes both values, MAIOR just
        // the first, NULO none. Choosing an operator also empties the values it does not take.
        d.DBEdit2Click(d.DBEdit2);
        EXPECT_FALSE(d.DBEdit2->ReadOnly());
        d.DBComboBox2->Choose("MAIOR");   // the second value goes
        EXPECT_TRUE(q.FieldByName("VALOR2").IsNull());
        EXPECT_EQ(q.FieldByName("VALOR1").AsString(), "10");
        d.DBEdit2Click(d.DBEdit2);
        EXPECT_TRUE(d.DBEdit2->ReadOnly());
        d.DBComboBox2->Choose("NULO");   // both go
        EXPECT_TRUE(q.FieldByName("VALOR1").IsNull());
        d.DBEdit1Click(d.DBEdit1);
        EXPECT_TRUE(d.DBEdit1->ReadOnly());
        d.DBComboBox2->Choose("MAIOR");
        d.DBEdit1Click(d.DBEdit1);
        EXPECT_FALSE(d.DBEdit1->ReadOnly());
        // The test does not post the row before clicking OK, so OK must take it over as it stands,
        // typed value included. PESO MAIOR 25 then leaves id 3, which weighs 30.
        d.SetActiveControl(d.DBEdit1);
        QTest::keyClicks(d.DBEdit1, "25");
        d.B_OK->Click();
    });
    dialog->Filtro(MTable);
    EXPECT_TRUE(dialog->OK);
    EXPECT_THAT(Ids(), ElementsAre(3));
    EXPECT_EQ(dialog->DBComboBox2->Items().front(), "CONTENDO");   // the operator list is sorted
}

// Each test runs once per engine that BothEngines gives, since the SQL text has to work on both.
INSTANTIATE_TEST_SUITE_P(Engines, FiltroTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::framework
