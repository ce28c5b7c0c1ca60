// Helpers that work on a caller's query: unsaved changes of the current record, optional SQL blocks.
#include "DbHelpersFixture.h"
#include "dbutil/DbHelpers.h"
#include "platform/db/Query.h"

namespace vornu::test {
namespace {

using namespace vornu::dbutil;

class RegistroAlteradoTest : public DbHelpersTest {
protected:
    // Finds its connection through the name Data_Base, which the fixture's database component
    // carries.
    db::TQuery q{"Q_Entidade", "Data_Base"};

    // The base SetUp runs first because it attaches the database. The entity gets no EMPRESA row,
    // so the left join delivers it with a null LOGOTIPO.
    void SetUp() override {
        DbHelpersTest::SetUp();
        fx.Entidade({.idEntidade = 1, .nome = "FAZENDA", .ativa = 1});
        q.SQL.Add("SELECT E.ID_ENTIDADE, E.NOME, E.ATIVA, C.LOGOTIPO FROM VORNU_VEN.ENTIDADE E");
        q.SQL.Add("LEFT JOIN VORNU_FIS.EMPRESA C ON C.CODIGO_EMPRESA = E.ID_ENTIDADE");
        q.SetCachedUpdates(true);
    }
};

// Covers three ways of having no current record: a null pointer, a closed query and an open query
// without rows.
TEST_P(RegistroAlteradoTest, NothingToSaveWithoutAnOpenCurrentRecord) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q));   // closed
    q.SQL.Add("WHERE 1 = 0");
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));   // empty
}

TEST_P(RegistroAlteradoTest, ByState) {
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));   // browse

    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));   // edit, nothing changed
    // The field has been assigned, but old and new values are equal, so the assignment alone does
    // not count.
    q.FieldByName("NOME").SetAsString("FAZENDA");
    EXPECT_FALSE(RegistroAlterado(&q));   // same text written again
    q.FieldByName("ATIVA").SetAsInteger(0);
    EXPECT_TRUE(RegistroAlterado(&q));
    // Drops the edit so that the next step starts from the stored record again.
    q.Cancel();

    q.Edit();
    q.FieldByName("NOME").Clear();
    EXPECT_TRUE(RegistroAlterado(&q));    // a value that became null
    q.Cancel();

    q.Append();
    EXPECT_FALSE(RegistroAlterado(&q));   // insert with every field null
    // An appended record has no stored values to compare with; one field that is not null is
    // enough.
    q.FieldByName("ID_ENTIDADE").SetAsInteger(2);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
}

TEST_P(RegistroAlteradoTest, LargeObjectCountsByItsModifiedFlagInAnyState) {
    q.Open();
    db::TField& logo = q.FieldByName("LOGOTIPO");
    ASSERT_TRUE(logo.IsBlob());
    // No value is written here, so the flag alone produces the result.
    logo.SetModified(true);
    EXPECT_TRUE(RegistroAlterado(&q));    // browse
    logo.SetModified(false);
    q.Append();
    logo.SetAsBytes("BM");
    // The record now holds bytes in the large object but no flag. The ID is cleared as well, since
    // any other filled field would count as a change.
    logo.SetModified(false);
    q.FieldByName("ID_ENTIDADE").Clear();
    // A large object written without the flag is not compared by value.
    EXPECT_FALSE(RegistroAlterado(&q));
    q.Cancel();
}

class OptionalBlocksTest : public DbHelpersTest {};

TEST_P(OptionalBlocksTest, OptionalBlocksOfAQueryChangeItsParameters) {
    db::TQuery q{"Q_Filtro", "Data_Base"};
    fx.Entidade({.idEntidade = 1, .ativa = 1}).Entidade({.idEntidade = 2, .ativa = 0});
    q.SQL.Add("SELECT ID_ENTIDADE FROM VORNU_VEN.ENTIDADE");
    q.SQL.Add("WHERE 1 = 1");
    q.SQL.Add("/*ATIVA(I)*/ AND ATIVA = :ATIVA /*ATIVA(F)*/");
    EXPECT_EQ(q.ParamCount(), 1);

    AtivaBlocosSQL(q, {"ATIVA"}, false);
    // Switching off merges the two marker comments into one that encloses the condition. The colon
    // is doubled so that ATIVA no longer counts as a parameter.
    EXPECT_EQ(q.SQL[2], "/*ATIVA(R) AND ATIVA = ::ATIVA ATIVA(R)*/");
    EXPECT_EQ(q.ParamCount(), 0);
    q.Open();
    // With the condition commented out, the active and the inactive entity both come back.
    EXPECT_EQ(q.RecordCount(), 2);

    AtivaBlocosSQL(q, {"ATIVA"}, false);   // already off: same text
    EXPECT_EQ(q.SQL[2], "/*ATIVA(R) AND ATIVA = ::ATIVA ATIVA(R)*/");

    AtivaBlocosSQL(q, {"ATIVA"}, true);
    // Switching on restores the original text exactly, including the single colon that brings the
    // parameter back.
    EXPECT_EQ(q.SQL[2], "/*ATIVA(I)*/ AND ATIVA = :ATIVA /*ATIVA(F)*/");
    ASSERT_EQ(q.ParamCount(), 1);
    q.ParamByName("ATIVA").SetAsInteger(1);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

// Runs each test of the suite once per engine; without this line the TEST_P bodies would not run.
INSTANTIATE_TEST_SUITE_P(Engines, RegistroAlteradoTest, BothEngines(), EngineName);
INSTANTIATE_TEST_SUITE_P(Engines, OptionalBlocksTest, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
