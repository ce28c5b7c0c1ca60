// Queries on the database component: what Open and ExecSQL send, how parameters are bound, and the
// fields a result gives.
#include "dataset_fixture.h"
#include "platform/core/Exceptions.h"
#include <sqlite3.h>

namespace vornu::db::test {
namespace {

// Runs queries through the fixture's database component and checks what was sent, what was bound
// and which records and fields came back. Set-up statements go through the host session, and the
// log is cleared before the part whose statements are counted. Several cases close a query and
// open it again, because parameter values and field objects outlive a close while records do not.
// Handlers can take part in that cycle, setting parameters before an open and formats after it.
// The cases run on both engines, apart from one that needs a column holding a value of the wrong
// kind.
class QueryTest : public DataSetTest {};

TEST_P(QueryTest, OpenSendsTheTextOnceAndHoldsEveryRow)
{
    CreatePeople();
    // The component is called "Data_Base"; the lower-case name has to find it all the same, which
    // the Database check below confirms.
    TQuery q("Q_Pessoa", "data_base");
    q.SQL.Add("SELECT ID, NOME");
    q.SQL.Add("  FROM VORNU.PESSOA WHERE ID >= :ID ORDER BY ID");
    q.ParamByName("id").SetAsInteger(2);
    Log().Clear();
    q.Open();
    // The lines are joined by one newline with none at the end, and the leading blanks of the
    // second line survive.
    ASSERT_EQ(Sent(), std::vector<std::string>{"SELECT ID, NOME\n  FROM VORNU.PESSOA WHERE ID >= :ID ORDER BY ID"});
    EXPECT_EQ(Log().Entries().back().params, (std::vector<std::pair<std::string, std::string>>{{"ID", "2"}}));
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.State(), dsBrowse);
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Bruno");
    EXPECT_EQ(q.Database(), db.get());

    // Walking and reading send nothing more.
    q.Last();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Célia");
    // The log still holds one entry after Last, so the rows were all fetched by Open.
    EXPECT_EQ(Log().Size(), 1u);

    // Values persist: reopening binds the same value again.
    q.Close();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    ASSERT_EQ(Log().Size(), 2u);
    EXPECT_EQ(Log().Entries().back().params.at(0).second, "2");
}

TEST_P(QueryTest, OneParameterUsedTwiceIsBoundEverywhere)
{
    CreatePeople();
    TQuery q;
    q.SQL.SetText("SELECT COUNT(*) N FROM VORNU.PESSOA WHERE ID = :K OR ID = :k + 1");
    ASSERT_EQ(q.ParamCount(), 1);
    q.ParamByName("K").SetAsInteger(1);
    q.Open();
    // With K = 1 the condition is ID = 1 OR ID = 1 + 1, which matches two of the three rows. Had
    // the second use been left as null, the count would be 1.
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
}

TEST_P(QueryTest, LiteralColonAndDisabledBlockAreNotBound)
{
    CreatePeople();
    TQuery q;
    // The same doubled colon is treated in two ways here: inside quotes it stays, inside the
    // comment it is sent as a single colon. Neither gives a parameter.
    q.SQL.SetText("SELECT NOME, 'a::b' T FROM VORNU.PESSOA WHERE 1 = 1\n"
                  "/*X(R) AND ID = ::ID X(R)*/\n"
                  "ORDER BY ID");
    EXPECT_EQ(q.ParamCount(), 0);
    Log().Clear();
    q.Open();
    // The condition sits in a comment, so it filters nothing and all three people come back.
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("T").AsString(), "a::b") << "colons inside a text are sent as written";
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], "SELECT NOME, 'a::b' T FROM VORNU.PESSOA WHERE 1 = 1\n/*X(R) AND ID = :ID X(R)*/\nORDER BY ID");
    EXPECT_TRUE(Log().Entries().back().params.empty());

    // Enabled, the same parameter is live.
    q.SQL.SetText("SELECT NOME FROM VORNU.PESSOA WHERE 1 = 1\n/*X(I)*/ AND ID = :ID /*X(F)*/");
    q.ParamByName("ID").SetAsInteger(3);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Célia");
}

TEST_P(QueryTest, AParameterWithoutValueStopsTheStatementBeforeItIsSent)
{
    CreatePeople();
    TQuery q("Q");
    q.SQL.SetText("SELECT * FROM VORNU.PESSOA WHERE ID = :ID");
    Log().Clear();
    try {
        q.Open();
        FAIL() << "opened without a value";
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "Q: No value for parameter 'ID'");
    }
    EXPECT_FALSE(q.Active());
    // The empty log shows that the missing value was found before anything went to the database.
    EXPECT_TRUE(Sent().empty());

    q.ParamByName("ID").Clear();   // a typed null is a value
    q.Open();
    // In SQL, ID = NULL is not true for any row, so the open succeeds with no records although the
    // table has three.
    EXPECT_EQ(q.RecordCount(), 0);
}

TEST_P(QueryTest, OpenRefusesAStatementWithoutRowsAndSendsNothing)
{
    CreatePeople();
    TQuery q;
    q.SQL.SetText("DELETE FROM VORNU.PESSOA");
    Log().Clear();
    EXPECT_THROW(q.Open(), DataSetError);
    EXPECT_TRUE(Sent().empty());
    // Names reads through the host session, so this confirms in the table itself that the DELETE
    // did not run.
    EXPECT_EQ(Names().size(), 3u);
}

TEST_P(QueryTest, ExecSqlRunsOnceAndCountsRows)
{
    CreatePeople();
    TQuery q;
    // Leaving out FROM is Oracle's form, which neither SQLite nor PostgreSQL accepts. The log
    // still shows the text as the query gave it.
    q.SQL.SetText("DELETE VORNU.PESSOA WHERE ID > :ID");
    q.ParamByName("ID").SetAsFloat(1);
    Log().Clear();
    q.ExecSQL();
    // IDs 2 and 3 are above 1, so two rows go and Ana remains.
    EXPECT_EQ(q.RowsAffected(), 2);
    EXPECT_EQ(Sent(), std::vector<std::string>{"DELETE VORNU.PESSOA WHERE ID > :ID"});
    EXPECT_EQ(Names(), std::vector<std::string>{"Ana"});

    TQuery open;
    open.SQL.SetText("SELECT 1 X FROM DUAL");
    open.Open();
    EXPECT_THROW(open.ExecSQL(), DataSetError) << "an open query runs nothing else";
}

TEST_P(QueryTest, ServerErrorsReachTheCallerAndTheQueryStaysClosed)
{
    TQuery q;
    q.SQL.SetText("SELECT NOPE FROM VORNU.NO_SUCH_TABLE");
    EXPECT_THROW(q.Open(), DatabaseError);
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.State(), dsInactive);
    // The same object is used again, to show that a failed open leaves both the query and its
    // connection usable.
    q.SQL.SetText("SELECT 1 X FROM DUAL");
    q.Open();
    EXPECT_EQ(q.FieldByName("X").AsInteger(), 1);
}

TEST_P(QueryTest, ChangingTheSqlClosesTheQuery)
{
    TQuery q;
    int closes = 0;
    q.BeforeClose = [&](TDataSet&) { ++closes; };
    q.SQL.SetText("SELECT 1 X FROM DUAL");
    q.Open();
    // SetText ran on a closed query and raised no BeforeClose. Adding a line to the open one
    // closes it first, hence the count of 1.
    q.SQL.Add("UNION ALL SELECT 2 FROM DUAL");
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(closes, 1);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_P(QueryTest, FieldsFollowSelectOrderAndKeepTheServersNames)
{
    CreatePeople();
    TQuery q("Q_X");
    q.SQL.SetText("SELECT NOME \"Razão Social\", ID, PESO \"Peso\", NASC, 'k' || NOME CHAVE, FOTO, OBS "
                  "FROM VORNU.PESSOA WHERE ID = 1");
    q.Open();
    EXPECT_EQ(q.FieldNames(),
              (std::vector<std::string>{"Razão Social", "ID", "Peso", "NASC", "CHAVE", "FOTO", "OBS"}));
    // Comparing addresses shows that the lookup returns the very field at position 0, not an equal
    // copy.
    EXPECT_EQ(&q.FieldByName("razão social"), &q.Fields(0));
    EXPECT_EQ(&q.FieldByName("RAZÃO SOCIAL"), &q.Fields(0)) << "accented letters compare without case too";
    // FindField answers a missing name with null, while FieldByName throws and names both the
    // query and the field.
    EXPECT_EQ(q.FindField("nothing"), nullptr);
    try {
        q.FieldByName("SITUACAO");
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "Q_X: Field 'SITUACAO' not found");
    }
    // A table column takes its declared size, 40 for NOME. The expression CHAVE has no declared
    // size and takes that of its value: 'k' || 'Ana' is "kAna", 4 characters. Kinds without a
    // length report 0.
    struct Expect { const char* name; FieldType type; int size; };
    for (const Expect& e : {Expect{"Razão Social", FieldType::String, 40}, Expect{"ID", FieldType::Float, 0},
                            Expect{"Peso", FieldType::Float, 0}, Expect{"NASC", FieldType::DateTime, 0},
                            Expect{"CHAVE", FieldType::String, 4}, Expect{"FOTO", FieldType::Blob, 0},
                            Expect{"OBS", FieldType::Memo, 0}}) {
        EXPECT_EQ(q.FieldByName(e.name).DataType(), e.type) << e.name;
        EXPECT_EQ(q.FieldByName(e.name).Size(), e.size) << e.name;
    }
    EXPECT_EQ(q.FieldByName("ID").Value().Type(), VarType::Double) << "Oracle numbers arrive as floats";
    EXPECT_EQ(q.FieldByName("NASC").Value().Type(), VarType::Date);
}

TEST_P(QueryTest, FieldDefinitionsTypeExpressionsAndEmptyResults)
{
    TQuery q;
    // The parameter switches the single DUAL row off and on: 0 gives an empty result, 1 gives one
    // record.
    q.SQL.SetText("SELECT SYSDATE \"Data\", 5 N, 'x' T FROM DUAL WHERE 1 = :F");
    q.AddFieldDef({"Data", FieldType::DateTime, 0, "dd/mm/yyyy", "", "Data", true});
    q.AddFieldDef({"N", FieldType::Integer, 0, "00", "", "Número", false});
    q.AddFieldDef({"T", FieldType::String, 10, "", "", "", true});
    q.ParamByName("F").SetAsInteger(0);
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    // There is no value to judge the type by, so these kinds can come only from the definitions.
    EXPECT_EQ(q.FieldByName("Data").DataType(), FieldType::DateTime);
    EXPECT_EQ(q.FieldByName("N").DataType(), FieldType::Integer);
    EXPECT_EQ(q.FieldByName("N").DisplayLabel(), "Número");
    EXPECT_FALSE(q.FieldByName("N").Visible());
    EXPECT_EQ(q.FieldByName("T").Size(), 10);
    EXPECT_TRUE(q.FieldByName("T").IsNull()) << "no record: every field reads null";

    q.Close();
    q.ParamByName("F").SetAsInteger(1);
    q.Open();
    // The definition turns the 5 into an Integer; the same expression without a definition is a
    // Float, as checked further down. The "00" format then shows it as 05.
    EXPECT_EQ(q.FieldByName("N").Value().Type(), VarType::Integer);
    EXPECT_EQ(q.FieldByName("N").DisplayText(), "05");
    EXPECT_EQ(q.FieldByName("Data").Value().Type(), VarType::Date);

    // Without definitions an expression takes the kind of its values.
    TQuery e;
    e.SQL.SetText("SELECT 5 N, 'abc' T, 1.5 F FROM DUAL");
    e.Open();
    EXPECT_EQ(e.FieldByName("N").DataType(), FieldType::Float);
    EXPECT_EQ(e.FieldByName("T").DataType(), FieldType::String);
    EXPECT_EQ(e.FieldByName("T").Size(), 3);
}

// SQLite stores a value of any kind in any column; the server refuses one that is not its column's kind,
// so only the embedded database can hold what this reads.
class QueryTestEmbedded : public QueryTest {};

TEST_P(QueryTestEmbedded, AStoredValueOfTheWrongKindDoesNotStopTheOpen)
{
    Host("CREATE TABLE VORNU.SUJO (N NUMBER(10), D DATE)");
    Host("INSERT INTO VORNU.SUJO (N, D) VALUES (1, NULL)");
    // This insert goes straight to SQLite through the raw handle and does not pass the session.
    sqlite3_exec(host->Handle(), "INSERT INTO VORNU.SUJO (N, D) VALUES ('abc', 'ontem')", nullptr, nullptr, nullptr);
    TQuery q;
    q.SQL.SetText("SELECT N, D FROM VORNU.SUJO ORDER BY ROWID");
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    // ROWID follows the order of insertion here, so the last record is the one with the unfit
    // texts.
    q.Last();
    EXPECT_EQ(q.FieldByName("N").AsString(), "abc");
    q.FieldByName("N").SetDisplayFormat(",0.00");
    EXPECT_EQ(q.FieldByName("N").DisplayText(), "abc") << "a grid shows it rather than failing";
    // Conversion is tried when a value is read, so the open succeeds and the error comes from the
    // typed getter.
    EXPECT_THROW(q.FieldByName("N").AsFloat(), ConversionError);
    EXPECT_THROW(q.FieldByName("D").AsDateTime(), ConversionError);
}

TEST_P(QueryTest, FieldObjectsSurviveReopening)
{
    TQuery q;
    q.SQL.SetText("SELECT 1 A, 2 B FROM DUAL");
    q.Open();
    // The pointer is kept across the close on purpose. FieldCount drops to 0, but the object lives
    // on, and the next open uses it again for the column of the same name.
    TField* a = &q.FieldByName("A");
    q.Close();
    EXPECT_EQ(q.FieldCount(), 0);
    EXPECT_TRUE(a->IsNull()) << "a field of a closed query reads null, it does not dangle";
    q.Open();
    EXPECT_EQ(&q.FieldByName("A"), a);
    EXPECT_EQ(a->AsInteger(), 1);
}

TEST_P(QueryTest, BeforeOpenSetsParametersAndAfterOpenSetsFormatsAtEveryOpen)
{
    CreatePeople();
    TQuery q("MainTable");
    q.SQL.SetText("SELECT ID, PESO FROM VORNU.PESSOA WHERE ID <= :ATE ORDER BY ID");
    int limit = 1;
    // ATE gets no value outside this handler, so Open has to run it before it checks and binds
    // parameters. The capture is by reference: setting limit to 2 later changes what the second
    // open binds.
    q.BeforeOpen = [&](TDataSet& ds) { static_cast<TQuery&>(ds).ParamByName("ATE").SetAsInteger(limit); };
    // A reopen resets display properties to the field definitions, so a format set just once would
    // be lost. Setting it in AfterOpen brings it back, as the 80,000 after the second open shows.
    q.AfterOpen = [](TDataSet& ds) { ds.FieldByName("PESO").SetDisplayFormat(",0.000"); };
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("PESO").DisplayText(), "61,500");
    q.Close();
    limit = 2;
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    q.Last();
    EXPECT_EQ(q.FieldByName("PESO").DisplayText(), "80,000");
    EXPECT_THROW(q.SetDatabaseName("Other"), DataSetError) << "an open query keeps its database";
}

TEST_P(QueryTest, BindsEveryKindOfValue)
{
    Host("CREATE TABLE VORNU.TIPOS (T VARCHAR2(10), I NUMBER(10), F NUMBER(15,3), D DATE, B BLOB)");
    TQuery ins;
    ins.SQL.SetText("INSERT INTO VORNU.TIPOS (T, I, F, D, B) VALUES (:T, :I, :F, :D, :B)");
    ins.ParamByName("T").SetAsString("");
    ins.ParamByName("I").SetAsInteger(42);
    ins.ParamByName("F").SetAsFloat(1.25);
    ins.ParamByName("D").SetAsDateTime(DateTime::Encode(2024, 2, 29, 10, 30));
    // The explicit length keeps the leading zero byte, at which a C string would end.
    ins.ParamByName("B").SetAsBlob(std::string("\x00\xff", 2));
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);

    TQuery q;
    q.SQL.SetText("SELECT T, I, F, D, B FROM VORNU.TIPOS");
    q.Open();
    // Oracle treats an empty text as null, and both engines have to give the same result here.
    EXPECT_TRUE(q.FieldByName("T").IsNull()) << "an empty text is stored as null";
    EXPECT_EQ(q.FieldByName("I").AsInteger(), 42);
    EXPECT_DOUBLE_EQ(q.FieldByName("F").AsFloat(), 1.25);
    EXPECT_EQ(q.FieldByName("D").AsDateTime(), DateTime::Encode(2024, 2, 29, 10, 30));
    EXPECT_EQ(q.FieldByName("B").AsBytes(), std::string("\x00\xff", 2));
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryTest, ::testing::Values(Engine::Sqlite, Engine::Server), EngineName);
// Deriving from QueryTest shares its fixture but not its cases: this suite runs just the one
// registered under its own name.
INSTANTIATE_TEST_SUITE_P(Embedded, QueryTestEmbedded, ::testing::Values(Engine::Sqlite), EngineName);

} // namespace
} // namespace vornu::db::test
