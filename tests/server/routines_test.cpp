// The server routines as the library calls them: through the session, in the library's Oracle SQL. The
// tables of cases that hold on both engines are in routines_engines_test.cpp.
#include "platform/core/Exceptions.h"
#include "platform/db/ServerRoutines.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "server/Fixture.h"
#include "server/ServerRoutinesInstall.h"
#include "server/ServerState.h"

#include <gtest/gtest.h>

namespace vornu::server {
namespace {

// Sends the server routines' calls through a db::Session in the spelling the library uses and
// checks what comes back. Every test starts from a new database, so session state such as the
// current company, rights or language settings never carries over from one test to the next. The
// fixture is built on the same session, which is why the session member stands first: members are
// initialised in the order they are declared.
class ServerRoutinesTest : public ::testing::Test {
protected:
    std::unique_ptr<db::Session> db = Fixture::NewDatabase();
    Fixture fx{*db};

    Variant Query(const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& params = {}) {
        return db->QueryValue(sql, params).v;
    }
};

TEST_F(ServerRoutinesTest, CurrentCompanyIsSessionStateThatARollbackDoesNotUndo) {
    // Before the first SET_EMPRESA the company is null, so a caller can tell "none chosen" from a
    // number.
    EXPECT_TRUE(Query("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").IsNull());
    db->StartTransaction();
    // Set inside the transaction on purpose: if the value were kept in a table row, the rollback
    // below would take it back to null instead of leaving 2.
    db->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;", {{"empresa", db::Value(Variant(2.0))}});
    db->Rollback();
    EXPECT_EQ(Query("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").ToInt(), 2);
    EXPECT_EQ(Query("SELECT VORNU.PKG_VORNU.GET_EMPRESA() FROM DUAL").ToDouble(), 2.0);
    // Binding null clears the company again, so the state returns to what a new session has.
    db->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;", {{"empresa", db::Value(Variant::Null())}});
    EXPECT_TRUE(Query("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").IsNull());
}

TEST_F(ServerRoutinesTest, CurrentCompanySelectsTheCompanyRowInAJoin) {
    fx.Empresa({.codigo = 1, .razaoSocial = "UM"}).Empresa({.codigo = 2, .razaoSocial = "DOIS"}).CurrentCompany(2);
    EXPECT_EQ(Query("SELECT RAZAO_SOCIAL FROM VORNU_FIS.EMPRESA WHERE CODIGO_EMPRESA = VORNU.PKG_VORNU.GET_EMPRESA")
                  .ToString(),
              "DOIS");
}

TEST_F(ServerRoutinesTest, ABorrowedWrapperOfTheSameConnectionSharesTheState) {
    auto borrowed = db::Session::Borrow(db->Handle());
    // Installing a second time on one connection has to find the existing state. A fresh state
    // here would split the two wrappers, and the 5 set through one would not be read through the
    // other.
    InstallServerRoutines(*borrowed);
    borrowed->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;", {{"empresa", db::Value(Variant(5.0))}});
    EXPECT_EQ(Query("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").ToInt(), 5);
    SetRights(*db, {.noInsert = 1});
    EXPECT_EQ(borrowed->QueryValue("SELECT vornu.pkg_vornu.get_NO_INSERT FROM DUAL").v.ToInt(), 1);
}

TEST_F(ServerRoutinesTest, StateOfASessionWithoutTheRoutinesIsAnError) {
    auto bare = db::Session::OpenMemory();
    // Asking for the state does not create it: without installed routines the call throws.
    EXPECT_THROW(ServerState::Of(*bare), GeneralError);
}

TEST_F(ServerRoutinesTest, AccountingCheckErrorCarriesTheMarker) {
    db::ServerError e = AccountingCheckError();
    EXPECT_NE(std::string(e.what()).find("CTB_ONLINE"), std::string::npos);
    // With a start position of 0, rfind can only match at the very beginning, so this tests that
    // the message starts with the prefix.
    EXPECT_EQ(std::string(e.what()).rfind("ORA-20", 0), 0u);
}

TEST_F(ServerRoutinesTest, CompanyPermissionFollowsTheUsersList) {
    fx.Empresa({.codigo = 1}).Empresa({.codigo = 2}).Empresa({.codigo = 3});
    const std::string sql = "SELECT COUNT(*) FROM VORNU_FIS.EMPRESA E WHERE vornu.permissao_empresa(E.CODIGO_EMPRESA) = 1";
    fx.User("ANA");
    EXPECT_EQ(Query(sql).ToInt(), 3);   // not listed: every company
    // ANA now has companies 2 and 3, so the count falls from 3 to 2. The row written as "ana"
    // counts for her, and BRUNO's row for company 1 does not.
    fx.CompanyPermission("ana", 2).CompanyPermission("ANA", 3).CompanyPermission("BRUNO", 1);
    EXPECT_EQ(Query(sql).ToInt(), 2);
    EXPECT_EQ(Query("SELECT vornu.permissao_empresa(1) FROM DUAL").ToInt(), 0);
    EXPECT_EQ(Query("SELECT VORNU.PERMISSAO_EMPRESA(3) FROM DUAL").ToInt(), 1);
    EXPECT_EQ(Query("SELECT VORNU.PERMISSAO_EMPRESA(NULL) FROM DUAL").ToInt(), 0);
}

TEST_F(ServerRoutinesTest, LanguageSettingsAreSetForTheSession) {
    EXPECT_FALSE(ServerState::Of(*db).nls.has_value());
    db->Execute("BEGIN VORNU.SET_NLS_PARAMETERS; END;");
    // Has to stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(ServerState::Of(*db).nls.has_value());
    EXPECT_EQ(ServerState::Of(*db).nls->numericCharacters, ",.");
}

TEST_F(ServerRoutinesTest, RoleNeedsThePasswordOfTheSettingsAndNeverLogsIt) {
    db->SetRolePassword("VORNU_USER", "S3CRETO42");
    // Drops the earlier entries, so the loop below looks only at what the two SET ROLE statements
    // logged, the refused one included.
    db->Log().Clear();
    EXPECT_THROW(db->Execute("SET ROLE VORNU_USER IDENTIFIED BY ERRADA1"), DatabaseError);
    EXPECT_NO_THROW(db->Execute("SET ROLE VORNU_USER IDENTIFIED BY S3CRETO42"));
    for (const auto& entry : db->Log().Entries()) {
        EXPECT_EQ(entry.text.find("S3CRETO42"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("ERRADA1"), std::string::npos) << entry.text;
    }
}

} // namespace
} // namespace vornu::server

namespace vornu::server {
namespace {

TEST(SchemaObjects, QualifiedDualHoldsOneRow) {
    auto db = Fixture::NewDatabase();
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM Vornu.Dual").v.ToInt(), 1);
    // DUMMY holds X, as in Oracle, and the qualified table also takes an alias.
    EXPECT_EQ(db->QueryValue("SELECT 'A' || DUMMY FROM VORNU.DUAL D").v.ToString(), "AX");
}

} // namespace
} // namespace vornu::server
