/*
 * Checks on both engines that a new database answers for the schemas and the package routines, and
 * that two connections to one shared database see committed rows and draw distinct sequence
 * numbers.
 */
#include "support/EngineDatabase.h"

#include "platform/core/Variant.h"

#include <gtest/gtest.h>

#include <set>

namespace vornu::test {
namespace {

class EngineDatabaseTest : public ::testing::TestWithParam<Engine> {};

TEST_P(EngineDatabaseTest, ANewDatabaseHoldsTheSchemasAndTheServerRoutines)
{
    auto s = NewDatabase(GetParam());
    EXPECT_EQ(s->QueryValue("SELECT COUNT(*) FROM VORNU_FIS.EMPRESA").v.ToInt(), 0);
    s->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:e); END;", {{"e", db::Value(Variant(3))}});
    EXPECT_EQ(s->QueryValue("SELECT VORNU.PKG_VORNU.GET_EMPRESA FROM DUAL").v.ToInt(), 3);
}

TEST_P(EngineDatabaseTest, TwoWorkstationsSeeEachOthersCommittedRowsAndDrawDifferentNumbers)
{
    // Declared before the sessions so that it is destroyed after them: the folder or scratch
    // database goes once both connections are released.
    SharedDatabase shared(GetParam());
    auto first = shared.Open();
    auto second = shared.Open();
    first->StartTransaction();
    first->Execute("INSERT INTO VORNU_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'SETE')");
    first->Commit();
    EXPECT_EQ(second->QueryValue("SELECT RAZAO_SOCIAL FROM VORNU_FIS.EMPRESA WHERE CODIGO_EMPRESA = 7").v.ToString(), "SETE");

    std::set<long long> drawn;
    for (int i = 0; i < 5; ++i) {
        drawn.insert(first->QueryValue("SELECT VORNU_PCP.SQ_LOTE_ENTRADA.NEXTVAL FROM DUAL").v.ToInt64());
        drawn.insert(second->QueryValue("SELECT VORNU_PCP.SQ_LOTE_ENTRADA.NEXTVAL FROM DUAL").v.ToInt64());
    }
    // Five rounds of two draws; the set drops repeats, so one number handed to both connections
    // would leave 9.
    EXPECT_EQ(drawn.size(), 10u);
    EXPECT_EQ(shared.HostOption().size(), 2u);
    EXPECT_EQ(shared.HostOption()[0], GetParam() == Engine::Folder ? "--data" : "--server");
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineDatabaseTest, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
