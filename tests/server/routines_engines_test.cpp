// The server routines' tables of cases, run on both engines as the library calls them (through the session
// and its dialect bridge); what only the shared server has is read on its bare connection.
#include "EngineFixture.h"
#include "platform/core/Exceptions.h"
#include "server/ServerSchema.h"

#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

namespace vornu::server {
namespace {

// Every case gets its own database, so the company, rights and pending rows one test sets on a
// connection cannot reach another.
class RoutinesOnBothEngines : public ::testing::TestWithParam<Engine> {
protected:
    EngineDatabase db{GetParam()};
    Fixture& fx = db.fx();

    // For routines that return a value; those called only for their effect go through db.Run.
    db::Value Call(const std::string& routine, const std::vector<db::Value>& args = {}) { return db.Call(routine, args); }
};

// Taking a Variant lets numbers, texts, dates and Variant::Null() be written directly in an
// argument list.
db::Value V(const Variant& v) { return db::Value(v); }

TEST_P(RoutinesOnBothEngines, CurrentCompanyIsKeptForTheConnectionUntilChanged) {
    EXPECT_TRUE(Call("VORNU.PKG_VORNU.GET_EMPRESA").v.IsNull());
    db.Run("VORNU.PKG_VORNU.SET_EMPRESA", {V(2.0)});
    EXPECT_EQ(Call("VORNU.PKG_VORNU.GET_EMPRESA").v.ToInt(), 2);
    // The fixture's shortcut must set the same state as SET_EMPRESA, since GET_EMPRESA reads it
    // back.
    fx.CurrentCompany(7);
    EXPECT_EQ(Call("VORNU.PKG_VORNU.GET_EMPRESA").v.ToDouble(), 7.0);
    // Null is a valid argument and returns the connection to having no company.
    db.Run("VORNU.PKG_VORNU.SET_EMPRESA", {V(Variant::Null())});
    EXPECT_TRUE(Call("VORNU.PKG_VORNU.GET_EMPRESA").v.IsNull());
    try {
        db.Run("VORNU.PKG_VORNU.SET_EMPRESA", {V("x")});
        // Reached only when the call did not throw. It records the failure, which EXPECT_THROW
        // could not combine with a check of the message.
        ADD_FAILURE() << "a company that is no number was taken";
    } catch (const DatabaseError& e) {
        // rfind with position 0 tests whether the message starts with this text. What follows it
        // is left open, and the full message is printed on a mismatch.
        EXPECT_EQ(std::string(e.what()).rfind("ORA-06502: PL/SQL: numeric or value error", 0), 0u) << e.what();
    }
}

TEST_P(RoutinesOnBothEngines, RightsAreNullUntilTheHostSetsThem) {
    // Reads the three rights in a fixed order and keeps null apart from 0, because a right never
    // set differs from one set to 0.
    auto read = [&] {
        std::vector<std::string> out;
        for (const char* r : {"VORNU.PKG_VORNU.GET_NO_INSERT", "VORNU.PKG_VORNU.GET_NO_UPDATE", "VORNU.PKG_VORNU.GET_NO_DELETE"}) {
            db::Value v = Call(r);
            out.push_back(v.v.IsEmptyOrNull() ? "null" : std::to_string(v.v.ToInt()));
        }
        return out;
    };
    EXPECT_EQ(read(), (std::vector<std::string>{"null", "null", "null"}));
    fx.UserRights({.noInsert = 1, .noUpdate = std::nullopt, .noDelete = 1});
    EXPECT_EQ(read(), (std::vector<std::string>{"1", "null", "1"}));
    // Each call sets all three rights anew: the delete right was 1 and goes back to null because
    // it is not given here.
    fx.UserRights({.noInsert = 0, .noUpdate = 1, .noDelete = std::nullopt});
    EXPECT_EQ(read(), (std::vector<std::string>{"0", "1", "null"}));
}

TEST_P(RoutinesOnBothEngines, ErrorMessageMapsKnownTextsAndOtherwiseGivesTheTextBack) {
    // Adds one mapping from a fragment to a message. The foreign key case below contains this
    // fragment as well as an error code.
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
        EXPECT_EQ(Call("VORNU.PKG_ERRO.MENSAGEM_ERRO", {V(c.technical)}).v.ToString(), c.shown) << c.technical;
    }
    // Null stays null and does not turn into a text of its own.
    EXPECT_TRUE(Call("VORNU.PKG_ERRO.MENSAGEM_ERRO", {V(Variant::Null())}).v.IsNull());
}

TEST_P(RoutinesOnBothEngines, InconsistenciesAreRecordedOnceAndResetByTheLibrarysBlocks) {
    // These rows are only pending: they reach the table when GRAVA_INCONSISTENCIA runs. The second
    // leaves out date and key, which must not keep it from being recorded.
    fx.PendingInconsistency({.codigoEmpresa = 1, .data = DateTime::EncodeDate(2026, 12, 1), .chave = "NF 10",
                             .especie = "NFE", .documento = "10", .descricaoErro = "Conta contábil não informada"})
        .PendingInconsistency({.codigoEmpresa = 1, .especie = "NFE", .documento = "11", .descricaoErro = "Sem CFOP"});
    const std::string grava = "VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA";
    db.Run(grava);
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 2);
    EXPECT_EQ(fx.Scalar("SELECT DATA FROM VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE DOCUMENTO = '10'").v.ToDouble(),
              DateTime::EncodeDate(2026, 12, 1).value);
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO", "DOCUMENTO = '11' AND DESCRICAO_ERRO = 'Sem CFOP'"), 1);
    // A second run adds nothing, so the rows already written are not recorded again.
    db.Run(grava);
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 2);

    // Left pending on purpose, to tell clearing the pending rows apart from emptying the table.
    fx.PendingInconsistency({.documento = "12"});
    // One block does both: the routine drops what is pending and the DELETE removes what was
    // recorded.
    db.Execute("BEGIN  VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
               "VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    // The empty table above does not show that the pending row is gone. If document 12 had
    // survived the reset, this run would write it.
    db.Run(grava);
    EXPECT_EQ(fx.Count("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

TEST_P(RoutinesOnBothEngines, DigitAndLetterFilters) {
    // One input with the expected result of each filter, which between them split the text:
    // "12.345.678/0001-90" gives "12345678000190" and "../-".
    struct Case {
        Variant in;
        const char* digits;   // nullptr: null
        const char* letters;
    } cases[] = {
        {"12.345.678/0001-90", "12345678000190", "../-"},
        {"ABC", nullptr, "ABC"},
        {"2024", "2024", nullptr},
        {Variant::Null(), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        Variant d = Call("VORNU.SO_NUMERO", {V(c.in)}).v;
        Variant l = Call("VORNU.SO_CARACTER", {V(c.in)}).v;
        // When nothing is left after filtering the result must be null, not an empty text, hence
        // the separate branch.
        if (c.digits) EXPECT_EQ(d.ToString(), c.digits);
        else EXPECT_TRUE(d.IsNull()) << c.in.ToString();
        if (c.letters) EXPECT_EQ(l.ToString(), c.letters);
        else EXPECT_TRUE(l.IsNull()) << c.in.ToString();
    }
}

TEST_P(RoutinesOnBothEngines, WrongArgumentCountFailsTheStatement) {
    // One call has too few arguments and the other too many; both must surface as a database
    // error.
    EXPECT_THROW(db.Run("VORNU.PKG_VORNU.SET_EMPRESA"), DatabaseError);
    EXPECT_THROW(Call("VORNU.SO_NUMERO", {V("1"), V("2")}), DatabaseError);
}

TEST_P(RoutinesOnBothEngines, VehicleDescriptionAndBillingDateAreTheRowsOrNull) {
    fx.Equipamento({.codigo = 3, .descricao = "CAMINHAO BAU"})
        .ParametrosFaturamento({.codigoEmpresa = 1, .dataFaturamento = DateTime::EncodeDate(2026, 11, 30)})
        .ParametrosFaturamento({.codigoEmpresa = 2});
    EXPECT_EQ(Call("VORNU_FRO.DESCRICAO_EQUIPAMENTO", {V(3)}).v.ToString(), "CAMINHAO BAU");
    // A text that holds a number finds the same row as the number itself.
    EXPECT_EQ(Call("VORNU_FRO.DESCRICAO_EQUIPAMENTO", {V("3")}).v.ToString(), "CAMINHAO BAU");
    // A missing row and a null key both give null, whereas a text that cannot be converted, such
    // as "A1" below, is an error.
    EXPECT_TRUE(Call("VORNU_FRO.DESCRICAO_EQUIPAMENTO", {V(4)}).v.IsNull());
    EXPECT_TRUE(Call("VORNU_FRO.DESCRICAO_EQUIPAMENTO", {V(Variant::Null())}).v.IsNull());
    EXPECT_THROW(Call("VORNU_FRO.DESCRICAO_EQUIPAMENTO", {V("A1")}), DatabaseError);

    const std::string data = "VORNU_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO";
    EXPECT_EQ(Call(data, {V(1)}).v.ToDateTime().value, DateTime::EncodeDate(2026, 11, 30).value);
    // Three ways to get null: company 2 has a row without a date, company 9 has no row, and the
    // last call has no company.
    EXPECT_TRUE(Call(data, {V(2)}).v.IsNull());
    EXPECT_TRUE(Call(data, {V(9)}).v.IsNull());
    EXPECT_TRUE(Call(data, {V(Variant::Null())}).v.IsNull());
}

// Every routine the folder registers is a function of the server, but the demo's accounting stand-in: it
// leaves its inconsistencies behind the error it raises, which the server's rollback of the failed
// statement would take back with them.
TEST(ServerRoutines, EveryRoutineOfTheFolderIsAFunctionOfTheServer) {
    // The names come from the folder engine's registry and are looked up in the server's
    // catalogue, so a routine added to the folder is covered without changing this test.
    EngineDatabase folder(Engine::Folder);
    EngineDatabase server(Engine::Server);
    const std::set<std::string> folderOnly = {"VORNU_FIS.PKG_DEMONSTRACAO.CONTABILIZA"};
    const auto names = folder.fx().Session().Routines().Names();
    // Stops the test if the registry is nearly empty, since the loop would then prove little or
    // nothing.
    ASSERT_GE(names.size(), 15u);
    for (const std::string& name : names) {
        const std::string serverName = ServerRoutineName(name);
        // PostgreSQL keeps schema and function name in separate catalogue tables, so the name is
        // cut at its first dot and each half is bound on its own.
        const std::size_t dot = serverName.find('.');
        const bool found = RawScalar(server.Raw(), "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                                   "WHERE n.nspname = ? AND p.proname = ?",
                                     {db::Value(Variant(serverName.substr(0, dot))), db::Value(Variant(serverName.substr(dot + 1)))})
                               .v.ToInt() > 0;
        // The comparison works both ways: it fails for a routine the server lacks and also if the
        // folder-only one turns up on the server.
        EXPECT_EQ(found, folderOnly.count(name) == 0) << name << " as " << serverName;
    }
}

// On the server the language settings are the connection's own settings.
TEST(ServerRoutines, LanguageSettingsAreSetForTheConnection) {
    EngineDatabase db(Engine::Server);
    // The second argument of current_setting makes an unknown setting null instead of an error,
    // and coalesce turns that into an empty text. A connection with neither setting therefore
    // reads "|".
    const std::string read = "SELECT coalesce(current_setting('vornu.nls_numeric_characters', true), '') || '|' || "
                             "coalesce(current_setting('vornu.nls_date_format', true), '')";
    EXPECT_EQ(RawScalar(db.Raw(), read).v.ToString(), "|");
    db.Run("VORNU.SET_NLS_PARAMETERS");
    EXPECT_EQ(RawScalar(db.Raw(), read).v.ToString(), ",.|DD/MM/YYYY");
    // A second connection to the same database still reads both as unset, which shows the values
    // belong to the session and not to the database.
    ServerConnection other(db.Conninfo());
    EXPECT_EQ(RawScalar(other.get(), read).v.ToString(), "|");
}

// On the server the user is the login (or the role set): the permission reads current_user.
TEST(ServerRoutines, CompanyPermissionFollowsTheLoginsList) {
    EngineDatabase db(Engine::Server);
    Fixture& fx = db.fx();
    // Roles belong to the whole cluster: names of this process alone.
    const std::string suffix = std::to_string(getpid());
    const std::string ana = "ana_" + suffix, bruno = "bruno_" + suffix;
    for (const std::string& role : {ana, bruno}) {
        // After SET ROLE the permission check runs with the role's own rights, so the role must be
        // able to use the schema and read the list of companies.
        RawExec(db.Raw(), "CREATE ROLE " + role + "; GRANT USAGE ON SCHEMA vornu TO " + role +
                              "; GRANT SELECT ON vornu.usuario_empresa TO " + role);
    }
    fx.Empresa({.codigo = 1}).Empresa({.codigo = 2}).Empresa({.codigo = 3});
    // Answers with one digit for each of the companies 1, 2, 3 and null, so "0110" means that 2
    // and 3 are allowed. The role is switched on the same connection that db.Call uses.
    auto allowed = [&](const std::string& role) {
        RawExec(db.Raw(), "SET ROLE " + role);
        std::string out;
        for (const Variant& empresa : {Variant(1), Variant(2), Variant(3), Variant::Null()})
            out += std::to_string(db.Call("VORNU.PERMISSAO_EMPRESA", {db::Value(empresa)}).v.ToInt());
        // Without this the later fixture writes and the clean-up would run with the role's narrow
        // rights.
        RawExec(db.Raw(), "RESET ROLE");
        return out;
    };
    EXPECT_EQ(allowed(ana), "1110");   // not listed: every company
    // The second entry spells the login in upper case and still counts for it, which is why the
    // first role gets both 2 and 3. Once a login has a list, companies outside it are refused.
    fx.CompanyPermission(ana, 2).CompanyPermission("ANA_" + suffix, 3).CompanyPermission(bruno, 1);
    EXPECT_EQ(allowed(ana), "0110");
    EXPECT_EQ(allowed(bruno), "1000");
    for (const std::string& role : {ana, bruno}) {
        // The server refuses to drop a role that still holds privileges, so both grants are
        // revoked first. The roles would otherwise outlive this test's database.
        RawExec(db.Raw(), "REVOKE ALL ON vornu.usuario_empresa FROM " + role + "; REVOKE USAGE ON SCHEMA vornu FROM " +
                              role + "; DROP ROLE " + role);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RoutinesOnBothEngines, ::testing::Values(Engine::Folder, Engine::Server), EngineName);

} // namespace
} // namespace vornu::server
