// The server routines as the library calls them: through the session, in the library's Oracle SQL.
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

class ServerRoutinesTest : public ::testing::Test {
protected:
    std::unique_ptr<db::Session> db = Fixture::NewDatabase();
    Fixture fx{*db};

    Variant Query(const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& params = {}) {
        return db->QueryValue(sql, params).v;
    }
};

TEST_F(ServerRoutinesTest, CurrentCompanyIsSessionStateThatARollbackDoesNotUndo) {
    EXPECT_TRUE(Query("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").IsNull());
    db->StartTransaction();
    db->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;", {{"empresa", db::Value(Variant(2.0))}});
    db->Rollback();
    EXPECT_EQ(Query("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").ToInt(), 2);
    EXPECT_EQ(Query("SELECT VORNU.PKG_VORNU.GET_EMPRESA() FROM DUAL").ToDouble(), 2.0);
    db->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;", {{"empresa", db::Value(Variant::Null())}});
    EXPECT_TRUE(Query("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").IsNull());
}

TEST_F(ServerRoutinesTest, CurrentCompanySelectsTheCompanyRowInAJoin) {
    fx.Empresa({.codigo = 1, .razaoSocial = "UM"}).Empresa({.codigo = 2, .razaoSocial = "DOIS"}).CurrentCompany(2);
    EXPECT_EQ(Query("SELECT RAZAO_SOCIAL FROM VORNU_FIS.EMPRESA WHERE CODIGO_EMPRESA = VORNU.PKG_VORNU.GET_EMPRESA")
                  .ToString(),
              "DOIS");
}

TEST_F(ServerRoutinesTest, RightsAreNullUntilTheHostSetsThem) {
    const std::string flags = "SELECT NVL(vornu.pkg_vornu.get_NO_INSERT,0) NO_INSERT, "
                              "NVL(vornu.pkg_vornu.get_NO_UPDATE,0) NO_UPDATE, "
                              "NVL(vornu.pkg_vornu.get_NO_DELETE,0) NO_DELETE from DUAL";
    auto read = [&] {
        auto st = db->Prepare(flags);
        EXPECT_TRUE(st->Step());
        std::vector<int> out;
        for (int i = 0; i < 3; ++i) out.push_back(st->Column(i).v.ToInt());
        return out;
    };
    EXPECT_EQ(read(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(Query("SELECT vornu.pkg_vornu.get_NO_UPDATE FROM DUAL").IsNull());
    fx.UserRights({.noInsert = 1, .noUpdate = std::nullopt, .noDelete = 1});
    EXPECT_EQ(read(), (std::vector<int>{1, 0, 1}));
    fx.UserRights({.noInsert = 0, .noUpdate = 1, .noDelete = std::nullopt});
    EXPECT_EQ(read(), (std::vector<int>{0, 1, 0}));
}

TEST_F(ServerRoutinesTest, ABorrowedWrapperOfTheSameConnectionSharesTheState) {
    auto borrowed = db::Session::Borrow(db->Handle());
    InstallServerRoutines(*borrowed);
    borrowed->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;", {{"empresa", db::Value(Variant(5.0))}});
    EXPECT_EQ(Query("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual").ToInt(), 5);
    SetRights(*db, {.noInsert = 1});
    EXPECT_EQ(borrowed->QueryValue("SELECT vornu.pkg_vornu.get_NO_INSERT FROM DUAL").v.ToInt(), 1);
}

TEST_F(ServerRoutinesTest, StateOfASessionWithoutTheRoutinesIsAnError) {
    auto bare = db::Session::OpenMemory();
    EXPECT_THROW(ServerState::Of(*bare), GeneralError);
}

TEST_F(ServerRoutinesTest, ErrorMessageMapsKnownTextsAndOtherwiseGivesTheTextBack) {
    fx.Row("VORNU.MENSAGEM_ERRO", {{"TRECHO", "FK_RECEPCAO_ITEM"}, {"MENSAGEM", "Recepção possui itens."}});
    struct Case {
        std::string technical;
        std::string shown;
    } cases[] = {
        {"ORA-00001: unique constraint (VORNU_VEN.PK_X) violated",
         "Registro já cadastrado. Verifique os dados informados!"},
        // The longer, more specific fragment wins over the error code.
        {"ORA-02292: integrity constraint (VORNU_VEN.FK_RECEPCAO_ITEM) violated - child record found",
         "Recepção possui itens."},
        // Fragments compare letter case exactly.
        {"ora-00001: lower case", "ora-00001: lower case"},
        // The server's own application errors carry their message for the user.
        {"ORA-20001: Lote já consumido pela ordem 15\nORA-06512: at line 3", "Lote já consumido pela ordem 15"},
        {"Access violation at address 0040", "Access violation at address 0040"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Query("select vornu.pkg_erro.mensagem_erro(:1) mensagem from dual",
                        {{"1", db::Value(Variant(c.technical))}})
                      .ToString(),
                  c.shown)
            << c.technical;
    }
    EXPECT_TRUE(Query("select vornu.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", db::Value(Variant::Null())}})
                    .IsNull());
}

TEST_F(ServerRoutinesTest, InconsistenciesAreRecordedOnceAndResetByTheLibrarysBlocks) {
    fx.PendingInconsistency({.codigoEmpresa = 1, .data = DateTime::EncodeDate(2026, 12, 1), .chave = "NF 10",
                             .especie = "NFE", .documento = "10", .descricaoErro = "Conta contábil não informada"})
        .PendingInconsistency({.codigoEmpresa = 1, .especie = "NFE", .documento = "11", .descricaoErro = "Sem CFOP"});
    const std::string grava = "BEGIN  VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;";
    db->Execute(grava);
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 2);
    EXPECT_EQ(fx.Scalar("SELECT DATA FROM VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE DOCUMENTO = '10'").v.ToDouble(),
              DateTime::EncodeDate(2026, 12, 1).value);
    db->Execute(grava);
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 2);

    fx.PendingInconsistency({.documento = "12"});
    db->Execute("BEGIN  VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
                "VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_TRUE(ServerState::Of(*db).pendingInconsistencies.empty());
    db->Execute(grava);
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

TEST_F(ServerRoutinesTest, AccountingCheckErrorCarriesTheMarker) {
    db::ServerError e = AccountingCheckError();
    EXPECT_NE(std::string(e.what()).find("CTB_ONLINE"), std::string::npos);
    EXPECT_EQ(std::string(e.what()).rfind("ORA-20", 0), 0u);
}

TEST_F(ServerRoutinesTest, CompanyPermissionFollowsTheUsersList) {
    fx.Empresa({.codigo = 1}).Empresa({.codigo = 2}).Empresa({.codigo = 3});
    const std::string sql = "SELECT COUNT(*) FROM VORNU_FIS.EMPRESA E WHERE vornu.permissao_empresa(E.CODIGO_EMPRESA) = 1";
    fx.User("ANA");
    EXPECT_EQ(Query(sql).ToInt(), 3);   // not listed: every company
    fx.CompanyPermission("ana", 2).CompanyPermission("ANA", 3).CompanyPermission("BRUNO", 1);
    EXPECT_EQ(Query(sql).ToInt(), 2);
    EXPECT_EQ(Query("SELECT vornu.permissao_empresa(1) FROM DUAL").ToInt(), 0);
    EXPECT_EQ(Query("SELECT VORNU.PERMISSAO_EMPRESA(3) FROM DUAL").ToInt(), 1);
    EXPECT_EQ(Query("SELECT VORNU.PERMISSAO_EMPRESA(NULL) FROM DUAL").ToInt(), 0);
}

TEST_F(ServerRoutinesTest, DigitAndLetterFilters) {
    struct Case {
        const char* in;
        const char* digits;   // nullptr: null
        const char* letters;
    } cases[] = {
        {"12.345.678/0001-90", "12345678000190", "../-"},
        {"ABC", nullptr, "ABC"},
        {"2024", "2024", nullptr},
    };
    for (const auto& c : cases) {
        Variant d = Query("SELECT VORNU.SO_NUMERO(:t) FROM DUAL", {{"t", db::Value(Variant(c.in))}});
        Variant l = Query("SELECT VORNU.SO_CARACTER(:t) FROM DUAL", {{"t", db::Value(Variant(c.in))}});
        if (c.digits) EXPECT_EQ(d.ToString(), c.digits);
        else EXPECT_TRUE(d.IsNull()) << c.in;
        if (c.letters) EXPECT_EQ(l.ToString(), c.letters);
        else EXPECT_TRUE(l.IsNull()) << c.in;
    }
}

TEST_F(ServerRoutinesTest, LanguageSettingsAreSetForTheSession) {
    EXPECT_FALSE(ServerState::Of(*db).nls.has_value());
    db->Execute("BEGIN VORNU.SET_NLS_PARAMETERS; END;");
    ASSERT_TRUE(ServerState::Of(*db).nls.has_value());
    EXPECT_EQ(ServerState::Of(*db).nls->numericCharacters, ",.");
}

TEST_F(ServerRoutinesTest, WrongArgumentCountFailsTheStatement) {
    EXPECT_THROW(db->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA; END;"), DatabaseError);
    EXPECT_THROW(Query("SELECT VORNU.SO_NUMERO('1', '2') FROM DUAL"), DatabaseError);
}

TEST_F(ServerRoutinesTest, RoleNeedsThePasswordOfTheSettingsAndNeverLogsIt) {
    db->SetRolePassword("VORNU_USER", "S3CRETO42");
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
    EXPECT_EQ(db->QueryValue("SELECT 'A' || DUMMY FROM VORNU.DUAL D").v.ToString(), "AX");
}

} // namespace
} // namespace vornu::server
