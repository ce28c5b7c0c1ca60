// A session of the shared server prepared by server/: the routines run as the library calls them, through
// the session and its dialect bridge, and the demo firm is written with the folder's rows.
#include "support/ScratchDatabase.h"
#include "platform/db/Session.h"
#include "server/Database.h"
#include "server/DemoData.h"
#include "server/Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vornu::server {
namespace {


// Repeats the library's calls on a shared server database and holds the demo data there against
// the same data on the in-memory engine. Each test makes its own scratch database first and opens
// the session on its connection string. PrepareSession has to run before any routine is called or
// demo row written, and it may be run again on a session already prepared.
TEST(ServerSession, APreparedServerSessionRunsTheRoutinesAsTheLibraryCallsThem) {
    test::ScratchDatabase scratch;
    auto s = db::Session::OpenServer(scratch.Conninfo());
    PrepareSession(*s);
    s->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;", {{"empresa", db::Value(Variant(2.0))}});
    EXPECT_EQ(s->QueryValue("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").v.ToInt(), 2);
    // Only the digits stay: the point and the hyphen of "12.345-6" are dropped, and the result is
    // text.
    EXPECT_EQ(s->QueryValue("SELECT VORNU.SO_NUMERO(:t) FROM DUAL", {{"t", db::Value(Variant("12.345-6"))}}).v.ToString(),
              "123456");
    Fixture fx(*s);
    // The fixture writes to the same session, so its 5 replaces the 2 set by the routine above.
    fx.CurrentCompany(5).UserRights({.noDelete = 1});
    EXPECT_EQ(s->QueryValue("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").v.ToInt(), 5);
    EXPECT_EQ(s->QueryValue("SELECT NVL(vornu.pkg_vornu.get_NO_DELETE,0) FROM DUAL").v.ToInt(), 1);
    // Preparing again finds everything in place.
    EXPECT_NO_THROW(PrepareSession(*s));
}

TEST(ServerSession, TheDemoFirmOnTheServerHasTheFoldersRows) {
    test::ScratchDatabase scratch;
    auto s = db::Session::OpenServer(scratch.Conninfo());
    PrepareSession(*s);
    FillDemoData(*s);
    // The fill has to end its own transaction; one left open would keep the rows from other
    // sessions.
    EXPECT_FALSE(s->InTransaction());
    // Serves as the yardstick, so the demo data can grow without numbers to correct here.
    auto folder = OpenMemoryDatabase();
    FillDemoData(*folder);
    Fixture onServer(*s), onFolder(*folder);
    for (const char* table : {"VORNU_FIS.EMPRESA", "VORNU_VEN.ENTIDADE", "VORNU_VEN.PRODUTO", "VORNU_MAT.NOTA_SAIDA",
                              "VORNU_VEN.RECEPCAO_PRODUTO", "VORNU_VEN.ITEM_RECEPCAO_PRODUTO",
                              "VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "VORNU_PCP.LOTE_ENTRADA",
                              "VORNU_VEN.IMPORTACAO_PRODUTO_ITEM", "VORNU_VEN.LAYOUT_EXP_REC_CAMPOS",
                              "VORNU_PCP.RECEPCAO_ITEM_RASTREADO"}) {
        EXPECT_EQ(onServer.Count(table), onFolder.Count(table)) << table;
    }
    // Equal totals would not show an item link lost on one engine, so the linked rows are counted
    // separately.
    EXPECT_EQ(onServer.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL"),
              onFolder.Count("VORNU_VEN.CONSISTENCIA_ITEM_RECEPCAO", "ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL"));
}

} // namespace
} // namespace vornu::server
