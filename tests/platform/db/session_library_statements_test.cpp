// The library's own statements (session hand-over, database helpers, error dialog, permission flags,
// lot stamping) run unchanged on either engine; the ones that call the server's routines run on the
// embedded database, with small stand-ins for those routines.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Sequences.h"
#include "platform/db/ServerRoutines.h"
#include "platform/db/StatementLog.h"
#include <gtest/gtest.h>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::Show;

namespace {

// Fixture with the tables the library's statements read and write, and a helper that turns a
// result into text. The tables have no keys or NOT NULL columns, so a test can insert just the
// columns it needs and leave the rest null.
class LibraryStatements : public test::OnBothEngines {
protected:
    void SetUp() override
    {
        // No schema is created here, so VORNU, VORNU_FIS and VORNU_VEN must already be usable in
        // the session.
        for (const char* ddl : {
                 "CREATE TABLE VORNU.VORNU_SESSION (NAME VARCHAR2(60), C_VALUE VARCHAR2(200), N_VALUE NUMBER)",
                 "CREATE TABLE VORNU.CONFIG_VORNU (DIAS_RECEPCAO NUMBER, MASCARA VARCHAR2(20))",
                 "CREATE TABLE VORNU.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER, DATA DATE, CARACTER VARCHAR2(100))",
                 "CREATE TABLE VORNU_FIS.EMPRESA (CODIGO_EMPRESA NUMBER, RAZAO_SOCIAL VARCHAR2(60), LOGOTIPO BLOB, SIF NUMBER)",
                 "CREATE TABLE VORNU_VEN.ENTIDADE (ID_ENTIDADE NUMBER, ATIVA NUMBER)",
                 "CREATE TABLE VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER, DESCRICAO_ERRO VARCHAR2(400))",
             })
            s->Execute(ddl);
    }
    // Prepares the statement, binds by name, then steps to the end and collects each cell as Show
    // prints it, with null as "NULL". Rows keep the order they arrive in, so a check on several
    // rows needs an ORDER BY. A query without rows gives an empty vector.
    std::vector<std::vector<std::string>> Rows(const std::string& sql, const std::vector<std::pair<std::string, Value>>& params = {})
    {
        auto st = s->Prepare(sql);
        // Binding has to come before the first Step, which runs the statement with the values it
        // has.
        for (const auto& [n, v] : params) st->Bind(n, v);
        std::vector<std::vector<std::string>> out;
        while (st->Step()) {
            std::vector<std::string> row;
            for (int i = 0; i < st->ColumnCount(); ++i) row.push_back(Show(st->Column(i)));
            out.push_back(row);
        }
        return out;
    }
};

// The stand-ins are routines registered in C++, which only the embedded engine runs.
class LibraryStatementsEmbedded : public LibraryStatements {
protected:
    // Creates the tables first, then registers the routines. Several lambdas capture this and work
    // on the fixture's fields, so they may be called only while the fixture lives.
    void SetUp() override
    {
        LibraryStatements::SetUp();
        auto& r = s->Routines();
        // The field is read at call time, so a test can assign empresa and the next statement sees
        // the new value.
        r.Register("VORNU.PKG_VORNU.GET_EMPRESA", [this](Session&, const std::vector<Value>&) { return Value(Variant(empresa)); });
        r.Register("VORNU.PKG_VORNU.SET_EMPRESA", [this](Session&, const std::vector<Value>& a) {
            // at() throws when the call passes no argument, instead of reading past the end of the
            // list.
            empresa = a.at(0).v.ToDouble();
            return Value();
        });
        r.Register("VORNU.SET_NLS_PARAMETERS", [this](Session&, const std::vector<Value>&) { ++nlsCalls; return Value(); });
        // Registered in lower case, while the neighbours are in capitals. The statements below
        // call routines in mixed case, so the lookup must ignore case.
        r.Register("vornu.pkg_erro.mensagem_erro", [](Session&, const std::vector<Value>& a) {
            return Value(Variant("Mensagem: " + a.at(0).v.ToString()));
        });
        // The three flags cover the three possible answers: 1, null and 0. The permission query
        // must turn the null into 0 through NVL.
        r.Register("VORNU.PKG_VORNU.GET_NO_INSERT", [](Session&, const std::vector<Value>&) { return Value(Variant(1)); });
        r.Register("VORNU.PKG_VORNU.GET_NO_UPDATE", [](Session&, const std::vector<Value>&) { return Value(); });
        r.Register("VORNU.PKG_VORNU.GET_NO_DELETE", [](Session&, const std::vector<Value>&) { return Value(Variant(0)); });
        // Runs its insert through the session passed to it, so a routine must be able to execute a
        // statement while the calling block is still running.
        r.Register("VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", [](Session& session, const std::vector<Value>&) {
            session.Execute("INSERT INTO VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DESCRICAO_ERRO) VALUES (1, 'conta')");
            return Value();
        });
        // Counts the call and deletes nothing. The DELETE that follows it in the block has to
        // empty the table.
        r.Register("VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", [this](Session&, const std::vector<Value>&) {
            ++zeraCalls;
            return Value();
        });
    }
    // Starts at firm 1, so the tests that use 12 or 4 show that the value really changed.
    double empresa = 1;
    // The counters show that a block reached its routine, since these calls return nothing a test
    // could compare.
    int nlsCalls = 0;
    int zeraCalls = 0;
};

// LIKE must be case-sensitive, as in Oracle: the '*bde*LOWER' row may neither be listed nor
// deleted. SQLite's own LIKE ignores case for ASCII letters and would take it too.
TEST_P(LibraryStatements, SessionHandOver)
{
    s->Execute("INSERT INTO VORNU.VORNU_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*SERVER NAME', 'X', 2)");
    s->Execute("INSERT INTO VORNU.VORNU_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '3', 1)");
    s->Execute("INSERT INTO VORNU.VORNU_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*bde*LOWER', 'y', 0)");
    // The rows were inserted with n_value 2 before 1, so the expected order comes from the ORDER
    // BY and not from insertion.
    EXPECT_EQ(Rows("select * from vornu.vornu_session where name like '*BDE*%' order by n_value"),
              (std::vector<std::vector<std::string>>{{"*BDE*LANGUAGE", "3", "1"}, {"*BDE*SERVER NAME", "X", "2"}}));
    // Oracle allows DELETE without FROM. Execute returns the number of rows affected, here the two
    // in capitals.
    EXPECT_EQ(s->Execute("delete vornu.vornu_session where name like '*BDE*%'"), 2);
    EXPECT_EQ(Rows("select name from vornu.vornu_session"), (std::vector<std::vector<std::string>>{{"*bde*LOWER"}}));

    // The password is set before the role is switched on with the same one. There is no EXPECT
    // because a refusal would throw and fail the test.
    s->SetRolePassword("VORNU_USER", "R0LEPW");
    s->Execute("SET ROLE VORNU_USER IDENTIFIED BY R0LEPW");
}

TEST_P(LibraryStatementsEmbedded, SessionHandOverCallsTheSessionRoutines)
{
    // A procedure without arguments is called without parentheses, and the block must still take
    // the bare name as a call.
    s->Execute("BEGIN VORNU.SET_NLS_PARAMETERS; END;");
    s->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;", {{"empresa", Value(Variant(4.0))}});
    EXPECT_EQ(nlsCalls, 1);
    EXPECT_EQ(empresa, 4.0);
}

TEST_P(LibraryStatementsEmbedded, TheCurrentFirmIsTheSessionRoutines)
{
    // EmpresaAtual, LogotipoEmpresa
    empresa = 12;
    // The function stands in the select list without parentheses and could be mistaken for a
    // column of a table. Its double 12 must print as "12", without decimals.
    EXPECT_EQ(Rows("select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual"), (std::vector<std::vector<std::string>>{{"12"}}));
    // The length 4 is given because the bytes contain a zero: a string built from the bare literal
    // would stop after "BM". The comparison below uses the same form.
    s->Execute("INSERT INTO VORNU_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (:c, :l)",
               {{"c", Value(Variant(12))}, {"l", Value::Blob(std::string("BM\0\x01", 4))}});
    // Here the routine is called from the WHERE clause, after a line break, and its number must
    // match the integer 12 stored above.
    auto logo = s->QueryValue("SELECT LOGOTIPO FROM VORNU_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = VORNU.PKG_VORNU.GET_EMPRESA");
    ASSERT_TRUE(logo.isBlob);
    EXPECT_EQ(logo.blob, std::string("BM\0\x01", 4));
}

TEST_P(LibraryStatements, DatabaseHelpers)
{
    // DataHoraServidor, UsuarioBanco
    auto st = s->Prepare("SELECT SYSDATE \"Data\" FROM DUAL");
    ASSERT_TRUE(st->Step());
    // The exact time can be expected because the session's clock is fixed at 05/03/2024 14:07:09.
    EXPECT_EQ(Show(st->Column(0)), "D:05/03/2024 14:07:09");
    // USER is a reserved word that returns the session's user, and the quoted alias of the same
    // name must not be confused with it.
    EXPECT_EQ(Rows("select user \"USER\" from dual"), (std::vector<std::vector<std::string>>{{"VORNU_TEST"}}));

    // ProximoSequencial, with the name trimmed by the caller
    Sequences::Create(*s, "VORNU_VEN.SQ_ID_RECEPCAO_PRODUTO");
    // The sequence was created in VORNU_VEN but is read without a schema, so the session has to
    // find it by its bare name. The first NEXTVAL is 1.
    EXPECT_EQ(Show(s->QueryValue("SELECT SQ_ID_RECEPCAO_PRODUTO.NEXTVAL SEQUENCIAL FROM DUAL")), "1");
    // A missing sequence must throw and not yield null, or a caller could take the null for a
    // number.
    EXPECT_THROW(s->QueryValue("SELECT SQ_NAO_HA.NEXTVAL SEQUENCIAL FROM DUAL"), DatabaseError);

    // ValorConfiguracao: null on an empty table, the column of the first row otherwise
    EXPECT_TRUE(s->QueryValue("SELECT DIAS_RECEPCAO FROM VORNU.CONFIG_VORNU").v.IsNull());
    s->Execute("INSERT INTO VORNU.CONFIG_VORNU (DIAS_RECEPCAO, MASCARA) VALUES (30, '99.999')");
    EXPECT_EQ(Show(s->QueryValue("SELECT DIAS_RECEPCAO FROM VORNU.CONFIG_VORNU")), "30");
    // An unknown column is an error even though a missing row is not, so a misspelt setting name
    // cannot pass for an unset one.
    EXPECT_THROW(s->QueryValue("SELECT NAO_HA FROM VORNU.CONFIG_VORNU"), DatabaseError);

    // NomeEmpresa, LogotipoEmpresa
    s->Execute("INSERT INTO VORNU_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO, SIF) VALUES (:c, :n, :l, 77)",
               {{"c", Value(Variant(12))}, {"n", Value(Variant("Frigorífico Açu"))}, {"l", Value::Blob(std::string("BM\0\x01", 4))}});
    // The code was stored from an integer and is looked up with a double, so 12 and 12.0 must
    // compare equal. The column is written in mixed case.
    EXPECT_EQ(Rows("select RAZAO_SOCIAL NOME from VORNU_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", {{"empresa", Value(Variant(12.0))}}),
              (std::vector<std::vector<std::string>>{{"Frigorífico Açu"}}));
    auto logo = s->QueryValue("SELECT LOGOTIPO FROM VORNU_FIS.EMPRESA WHERE CODIGO_EMPRESA = :c", {{"c", Value(Variant(12))}});
    ASSERT_TRUE(logo.isBlob);
    EXPECT_EQ(logo.blob, std::string("BM\0\x01", 4));

    // EntidadeAtiva
    s->Execute("INSERT INTO VORNU_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (5, 1)");
    // The leading blank and the blanks before the line breaks belong to the statement and must be
    // accepted as they are.
    EXPECT_EQ(Show(s->QueryValue(" select ativa \n   from vornu_ven.entidade \n  where id_entidade = :id_entidade ",
                                 {{"id_entidade", Value(Variant(5.0))}})),
              "1");

    // BuscaCampo: the key bound as text, with and without the condition line
    EXPECT_EQ(Show(s->QueryValue("SELECT RAZAO_SOCIAL FROM VORNU_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1", {{"1", Value(Variant("12"))}})),
              "Frigorífico Açu");
    // The firm has SIF 77, so the extra condition removes its row and the answer is null although
    // the key exists.
    EXPECT_EQ(Show(s->QueryValue("SELECT RAZAO_SOCIAL FROM VORNU_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1\nAND (SIF = 78)",
                                 {{"1", Value(Variant("12"))}})),
              "NULL");
    // An empty text binds as null, and = null is true for no row, so a blank key finds nothing
    // instead of raising a conversion error.
    EXPECT_EQ(Show(s->QueryValue("SELECT RAZAO_SOCIAL FROM VORNU_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1", {{"1", Value(Variant(""))}})), "NULL");
}

// The same :DADOS parameter is bound as text whatever the target column is, so the column's type
// decides the conversion. CHAVE separates the lists: 0 for numbers, 1 for dates, 2 for text.
TEST_P(LibraryStatements, InListScratchTable)
{
    const std::string head = "INSERT INTO VORNU.CLAUSULA_IN ( CHAVE , \n";
    const std::string tail = "VALUES ( :CHAVE , :DADOS )";
    // The text uses the decimal comma, so '2,5' must be stored as the number 2.5.
    s->Execute(head + "NUMERO ) \n" + tail, {{"CHAVE", Value(Variant(0))}, {"DADOS", Value(Variant("2,5"))}});
    s->Execute(head + "NUMERO ) \n" + tail, {{"CHAVE", Value(Variant(0))}, {"DADOS", Value(Variant("1234"))}});
    // A date text may come with or without a time; the one without is stored as midnight.
    s->Execute(head + "DATA )\n" + tail, {{"CHAVE", Value(Variant(1))}, {"DADOS", Value(Variant("05/03/2024 10:30:00"))}});
    s->Execute(head + "DATA )\n" + tail, {{"CHAVE", Value(Variant(1))}, {"DADOS", Value(Variant("06/03/2024"))}});
    // The character column must keep the leading zeros, so '0012' may not pass through a number.
    s->Execute(head + "CARACTER ) \n" + tail, {{"CHAVE", Value(Variant(2))}, {"DADOS", Value(Variant("0012"))}});
    // The order shows that real numbers were stored: as text, "1234" would sort before "2,5".
    EXPECT_EQ(Rows("SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO"),
              (std::vector<std::vector<std::string>>{{"2.5"}, {"1234"}}));
    EXPECT_EQ(Rows("SELECT DATA FROM VORNU.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY DATA"),
              (std::vector<std::vector<std::string>>{{"D:05/03/2024 10:30:00"}, {"D:06/03/2024 00:00:00"}}));
    EXPECT_EQ(Rows("SELECT CARACTER FROM VORNU.CLAUSULA_IN WHERE CHAVE = 2"), (std::vector<std::vector<std::string>>{{"0012"}}));
    // A feature's query reads a list as a subquery.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM DUAL WHERE 1234 IN (SELECT NUMERO FROM VORNU.CLAUSULA_IN WHERE CHAVE = 0)"),
              (std::vector<std::vector<std::string>>{{"1"}}));
    // BuscaRegistro: the key with its own type, here a date; every column of the row.
    auto st = s->Prepare("SELECT * FROM VORNU.CLAUSULA_IN WHERE DATA = :1");
    // Bound as a DateTime at midnight, it equals the 06/03 row and not the one at 10:30 the day
    // before, so the second Step below finds nothing.
    st->Bind("1", Value(Variant(DateTime::Encode(2024, 3, 6))));
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(st->ColumnCount(), 4);
    // SELECT * gives the columns in the order of CREATE TABLE, so DATA is at index 2, counted from
    // 0.
    EXPECT_EQ(st->ColumnName(2), "DATA");
    EXPECT_EQ(Show(st->Column(0)) + " " + Show(st->Column(1)) + " " + Show(st->Column(2)), "1 NULL D:06/03/2024 00:00:00");
    EXPECT_FALSE(st->Step());
    // The statement and the binding both write :Chave in mixed case. Two rows were stored under
    // key 0, and the rows of the other keys stay.
    EXPECT_EQ(s->Execute("DELETE VORNU.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", Value(Variant(0))}}), 2);
}

TEST_P(LibraryStatementsEmbedded, ErrorDialogAndPermissionFlags)
{
    // The parameter is named by a digit and stands inside a routine call, so its value must reach
    // the routine as the argument.
    EXPECT_EQ(Rows("select vornu.pkg_erro.mensagem_erro(:1) mensagem from dual", {{"1", Value(Variant("ORA-00001"))}}),
              (std::vector<std::vector<std::string>>{{"Mensagem: ORA-00001"}}));
    auto st = s->Prepare("SELECT NVL(vornu.pkg_vornu.get_NO_INSERT,0) NO_INSERT, NVL(vornu.pkg_vornu.get_NO_UPDATE,0) NO_UPDATE, "
                         "NVL(vornu.pkg_vornu.get_NO_DELETE,0) NO_DELETE from DUAL");
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(st->ColumnName(1), "NO_UPDATE");
    // The flags are 1, null and 0. NVL turns the null into 0, so the three cells joined read
    // "100".
    EXPECT_EQ(Show(st->Column(0)) + Show(st->Column(1)) + Show(st->Column(2)), "100");

    // The accounting-inconsistency blocks, written without separators between their lines.
    s->Execute("BEGIN  VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    // i.* expands to the table's two columns and the substr adds a third, which explains why
    // 'conta' appears twice in the row.
    EXPECT_EQ(Rows("select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n  from vornu_fis.inconsistencia_contabilizacao i"),
              (std::vector<std::vector<std::string>>{{"1", "conta", "conta"}}));
    // A routine call and a plain DELETE share one block. The counter proves the call, and the
    // empty table proves the DELETE.
    s->Execute("BEGIN  VORNU_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_EQ(zeraCalls, 1);
    EXPECT_TRUE(Rows("select * from vornu_fis.inconsistencia_contabilizacao").empty());
}

// Runs a cursor loop whose query picks the lots to stamp and whose UPDATE uses the loop record. Of
// three lots one qualifies, so a condition lost from the join would show as an extra stamped row.
TEST_P(LibraryStatements, EntryLotStampBlock)
{
    // The tables come before the rows that fill them. Lots 1000 and 1001 lead through item 10 to
    // order 100, and lot 2000 through item 20 to order 200. The list holds order 100 and the
    // firm's SIF is 77, which leaves lot 1000: 1001 carries '78', and 2000 belongs to an order
    // outside the list.
    for (const char* ddl : {
             "CREATE TABLE VORNU_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER, CODIGO_EMPRESA NUMBER)",
             "CREATE TABLE VORNU_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO NUMBER, SEQUENCIAL_PEDIDO NUMBER)",
             "CREATE TABLE VORNU_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE NUMBER, SEQUENCIAL_ITEM_PEDIDO NUMBER)",
             "CREATE TABLE VORNU_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA NUMBER, ID_ITEM_PEDIDO_LOTE NUMBER, CODIGO_SIF VARCHAR2(10), "
             "TIPO_DOCUMENTO VARCHAR2(1), NUMERO_DOCUMENTO NUMBER)",
             "INSERT INTO VORNU_FIS.EMPRESA (CODIGO_EMPRESA, SIF) VALUES (1, 77)",
             "INSERT INTO VORNU_VEN.PEDIDO VALUES (100, 1)",
             "INSERT INTO VORNU_VEN.PEDIDO VALUES (200, 1)",
             "INSERT INTO VORNU_VEN.ITEM_PEDIDO VALUES (10, 100)",
             "INSERT INTO VORNU_VEN.ITEM_PEDIDO VALUES (20, 200)",
             "INSERT INTO VORNU_VEN.ITEM_PEDIDO_LOTE VALUES (1, 10)",
             "INSERT INTO VORNU_VEN.ITEM_PEDIDO_LOTE VALUES (2, 20)",
             "INSERT INTO VORNU_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (1000, 1, '77')",
             "INSERT INTO VORNU_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (1001, 1, '78')",
             "INSERT INTO VORNU_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (2000, 2, '77')",
             "INSERT INTO VORNU.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 100)",
         })
        s->Execute(ddl);
    const char* lines[] = {
        "BEGIN",
        "FOR REG IN (SELECT LE.ID_LOTE_ENTRADA",
        "              FROM VORNU_FIS.EMPRESA E,",
        "                   VORNU_VEN.PEDIDO P,",
        "                   VORNU_VEN.ITEM_PEDIDO IP,",
        "                   VORNU_VEN.ITEM_PEDIDO_LOTE IPL,",
        "                   VORNU_PCP.LOTE_ENTRADA LE",
        "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
        "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
        "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
        "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
        "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
        "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from vornu.clausula_in where chave = 0))",
        " LOOP",
        "   UPDATE VORNU_PCP.LOTE_ENTRADA",
        "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
        "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
        "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
        " END LOOP;",
        "END;",
    };
    std::string block;
    // The line break keeps neighbouring lines apart; without it BEGIN and FOR would run together
    // into one word.
    for (const char* l : lines) block += std::string(l) + "\n";
    // The parameters occur inside the loop body, so their values must be available to the UPDATE
    // on each pass along with REG.ID_LOTE_ENTRADA.
    s->Execute(block, {{"TIPO_DOCUMENTO", Value(Variant("G"))}, {"NUMERO_DOCUMENTO", Value(Variant(4711))}});
    // NVL makes the untouched lots readable as "-" and 0, so the check covers the rows that must
    // not change as well as the stamped one.
    EXPECT_EQ(Rows("SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) FROM VORNU_PCP.LOTE_ENTRADA ORDER BY 1"),
              (std::vector<std::vector<std::string>>{{"1000", "G", "4711"}, {"1001", "-", "0"}, {"2000", "-", "0"}}));
}

// The block brings its own commit, so the insert must be stored and no transaction may remain open
// when Execute returns.
TEST_P(LibraryStatements, PalletBlockCommitsItsInsert)
{
    s->Execute("CREATE TABLE VORNU_PCP.PALLET (ID_PALLET NUMBER, SITUACAO VARCHAR2(1), DATA_CRIACAO DATE, USUARIO VARCHAR2(30), "
               "ID_LAYOUT NUMBER)");
    // The comment before INSERT must not hide the statement, and the lower-case commit must be
    // taken as part of the block. :layout is bound to an empty Value, which is stored as null and
    // read back through NVL as -1.
    s->Execute("BEGIN\n/*PRG# 7637*/ INSERT INTO VORNU_PCP.PALLET (ID_PALLET, SITUACAO, DATA_CRIACAO, USUARIO, ID_LAYOUT) "
               "VALUES (:id, 'I', sysdate, trim(user), :layout);\ncommit;\nend;",
               {{"id", Value(Variant(9))}, {"layout", Value()}});
    EXPECT_FALSE(s->InTransaction());
    // sysdate and user are evaluated inside the block, so they must give the same fixed clock and
    // session user as in a plain query.
    EXPECT_EQ(Rows("SELECT ID_PALLET, SITUACAO, DATA_CRIACAO, USUARIO, NVL(ID_LAYOUT, -1) FROM VORNU_PCP.PALLET"),
              (std::vector<std::vector<std::string>>{{"9", "I", "D:05/03/2024 14:07:09", "VORNU_TEST", "-1"}}));
}

// These statements need no registered routine, so they run on both engines.
INSTANTIATE_TEST_SUITE_P(Engines, LibraryStatements, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);
// Limited to the embedded engine because SetUp registers its routines in C++, where the server
// could not call them.
INSTANTIATE_TEST_SUITE_P(Embedded, LibraryStatementsEmbedded, ::testing::Values(test::Engine::Sqlite), test::EngineName);

} // namespace
