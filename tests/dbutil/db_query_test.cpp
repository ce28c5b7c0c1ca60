// The helpers that ask the database, through the server stand-in and the statement log.
#include "DbHelpersFixture.h"
#include "dbutil/DbHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "server/DemoData.h"

#include <QImage>

namespace vornu::test {
namespace {

using namespace vornu::dbutil;

TEST_P(DbHelpersTest, ServerClockAndUserComeFromTheSession) {
    const DateTime now = DateTime::Encode(2026, 3, 14, 15, 9, 26);
    // A fixed clock makes the result comparable to the second; the lambda holds its own copy of
    // the time.
    session->SetServerClock([now] { return now; });
    fx.User("MARIA");
    EXPECT_EQ(DataHoraServidor(), now);
    EXPECT_EQ(UsuarioBanco(), "MARIA");
    // Comparing the whole log proves that each helper sends exactly one statement.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT USER \"USER\" FROM DUAL"}));
}

// The sequence is set up with 41 as its next value, so the calls return 41 and then 42. The name
// with blanks around it reaches the same sequence because it is trimmed.
TEST_P(DbHelpersTest, NextValueOfASequenceAndItsOwnMessageForAnyFailure) {
    fx.Sequence("VORNU_VEN.SQ_RECEPCAO_PRODUTO", 41);
    EXPECT_EQ(ProximoSequencial("VORNU_VEN.SQ_RECEPCAO_PRODUTO"), 41.0);
    EXPECT_EQ(ProximoSequencial("  VORNU_VEN.SQ_RECEPCAO_PRODUTO "), 42.0);
    EXPECT_EQ(Sent().back(), "SELECT VORNU_VEN.SQ_RECEPCAO_PRODUTO.NEXTVAL SEQUENCIAL FROM DUAL");
    try {
        // This name is well formed, so the failure comes from the missing sequence. It surfaces as
        // a GeneralError whose message carries the trimmed name.
        ProximoSequencial("  VORNU_VEN.SQ_NAO_EXISTE  ");
        FAIL() << "no error";
    } catch (const GeneralError& e) {
        EXPECT_STREQ(e.what(), "Sequence VORNU_VEN.SQ_NAO_EXISTE não existe!");
    }
}

TEST_P(DbHelpersTest, LookupFieldsAreAnySelectListExpression) {
    fx.Entidade({.idEntidade = 7, .codigoEntidade = 1001, .nome = Variant::Null(), .ativa = 1});
    EXPECT_EQ(BuscaCampo("VORNU_VEN.ENTIDADE", "NVL(NOME, 'sem nome')", "CODIGO_ENTIDADE", "", 1001).ToString(), "sem nome");
    // Words and signs inside quotes or parentheses add no clause.
    EXPECT_EQ(BuscaCampo("VORNU_VEN.ENTIDADE", "NVL(NOME, 'from; -- /*')", "CODIGO_ENTIDADE", "", 1001).ToString(), "from; -- /*");
    // One entity is counted and its ID is 7, hence 8. The inner FROM is accepted because it stands
    // inside parentheses.
    EXPECT_EQ(BuscaCampo("VORNU_VEN.ENTIDADE", "(SELECT COUNT(*) FROM VORNU_VEN.ENTIDADE) + ID_ENTIDADE", "CODIGO_ENTIDADE", "",
                         1001).ToInt(), 8);
    // The alias becomes the name of the item, and the values arrive as text: 7 * 2 gives "14".
    auto row = BuscaRegistro("VORNU_VEN.ENTIDADE", "ID_ENTIDADE * 2 DOBRO, NVL(NOME, '-') NOME", "CODIGO_ENTIDADE", "", 1001);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)[0].Name(), "DOBRO");
    EXPECT_EQ((*row)[0].AsString(), "14");
    EXPECT_EQ((*row)[1].AsString(), "-");
}

// A name that fails the identifier check is reported like a sequence that does not exist, quoted
// as it was passed. The empty log shows that the refusal happens before the database is asked.
TEST_P(DbHelpersTest, ARefusedSequenceNameGetsTheSequenceMessage) {
    for (const char* name : {"VORNU.SQ X", "SQ_X.NEXTVAL FROM DUAL; DELETE VORNU.CLAUSULA_IN --"}) {
        try {
            ProximoSequencial(name);
            ADD_FAILURE() << name;
        } catch (const GeneralError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Sequence ") + name + " não existe!");
        }
    }
    EXPECT_TRUE(Sent().empty());
}

// Names and select lists cannot be bound as parameters and end up in the statement text, so the
// helpers have to check them first. No rows are set up, since no call may get as far as the
// database.
TEST_P(DbHelpersTest, NamesThatAreNoIdentifiersAreRefusedBeforeAnyStatement) {
    struct Case {
        const char* what;
        // The wrapper lets one loop run helpers that take different arguments.
        std::function<void()> call;
    } cases[] = {
        {"sequence with a clause", [] { ProximoSequencial("SQ_X.NEXTVAL FROM DUAL; DELETE VORNU.CLAUSULA_IN --"); }},
        {"sequence with a blank inside", [] { ProximoSequencial("VORNU.SQ X"); }},
        {"configuration column with a subquery", [] { ValorConfiguracao("(SELECT USER FROM DUAL)"); }},
        {"configuration column with a comment", [] { ValorConfiguracao("X --"); }},
        {"lookup table with a join", [] { BuscaCampo("VORNU_VEN.ENTIDADE, VORNU_FIS.EMPRESA", "NOME", "ID_ENTIDADE", "", 1); }},
        {"lookup field that ends the statement", [] { BuscaCampo("VORNU_VEN.ENTIDADE", "NOME; DELETE VORNU.X", "ID_ENTIDADE", "", 1); }},
        {"lookup field with a line comment", [] { BuscaCampo("VORNU_VEN.ENTIDADE", "NOME --", "ID_ENTIDADE", "", 1); }},
        {"lookup field with a block comment", [] { BuscaCampo("VORNU_VEN.ENTIDADE", "NOME /* x */", "ID_ENTIDADE", "", 1); }},
        {"lookup field with a FROM of its own", [] { BuscaCampo("VORNU_VEN.ENTIDADE", "SENHA from VORNU.USUARIO, NOME", "ID_ENTIDADE", "", 1); }},
        {"record field with a UNION", [] { BuscaRegistro("VORNU_VEN.ENTIDADE", "NOME UNION SELECT USER", "ID_ENTIDADE", "", 1); }},
        {"record field with an unbalanced parenthesis", [] { BuscaRegistro("VORNU_VEN.ENTIDADE", "NVL(NOME", "ID_ENTIDADE", "", 1); }},
        {"lookup key with a condition", [] { BuscaCampo("VORNU_VEN.ENTIDADE", "NOME", "1=1 OR ID_ENTIDADE", "", 1); }},
        {"record with an unclosed quote", [] { BuscaRegistro("VORNU_VEN.ENTIDADE", "\"NOME", "ID_ENTIDADE", "", 1); }},
        {"empty field list", [] { BuscaRegistro("VORNU_VEN.ENTIDADE", "", "ID_ENTIDADE", "", 1); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.call(), GeneralError) << c.what;
    }
    // Checked after all calls, so a helper that sent something and threw afterwards would fail
    // here.
    EXPECT_TRUE(Sent().empty());
}

// A field list is the wider notion: each identifier in the table is also a field list, while
// commas and stars pass only as a list. COUNT(*) fails both checks although the lookups take
// expressions with function calls, so these two functions do not describe what a lookup field may
// be.
TEST_P(DbHelpersTest, IdentifierRules) {
    struct Case {
        const char* name;
        bool identifier;
        bool fieldList;
    } cases[] = {
        {"NOME", true, true},
        {" VORNU_VEN.ENTIDADE ", true, true},
        {"SQ_X$#1", true, true},
        {"\"Data\"", true, true},
        {"E.\"Razão Social\"", true, true},
        {"DESCRICAO, SEQUENCIAL_PRODUTO,CODIGO_UNIDADE_MEDIDA", false, true},
        {"*", false, true},
        {"E.*", false, true},
        {"", false, false},
        {"A..B", false, false},
        {"A.", false, false},
        {"\"\"", false, false},
        {"A B", false, false},
        {"A,", false, false},
        {"COUNT(*)", false, false},
        {"A;B", false, false},
        {"'A'", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSqlIdentifier(c.name), c.identifier) << c.name;
        EXPECT_EQ(IsSqlFieldList(c.name), c.fieldList) << c.name;
    }
}

TEST_P(DbHelpersTest, ConfigurationValueIsNullWithoutARowOrValue) {
    // The configuration table has no row yet, which gives null and not an error.
    EXPECT_TRUE(ValorConfiguracao("CALCULO_FATURAMENTO").IsNull());
    fx.Config({{"CALCULO_FATURAMENTO", "METODO_C"}, {"CODIGO_PAIS_EMPRESA", 1058}});
    // The column is found regardless of case, and the statement carries the name as the caller
    // spelled it.
    EXPECT_EQ(ValorConfiguracao("calculo_faturamento").ToString(), "METODO_C");
    EXPECT_EQ(ValorConfiguracao("CODIGO_PAIS_EMPRESA").ToInt(), 1058);
    // A column that exists without a value gives null; a column that does not exist, as in the
    // last check, lets the DatabaseError through.
    EXPECT_TRUE(ValorConfiguracao("TIPO_DOCUMENTO_RECEPCAO").IsNull());
    EXPECT_EQ(Sent()[1], "SELECT calculo_faturamento FROM VORNU.CONFIG_VORNU");
    EXPECT_THROW(ValorConfiguracao("COLUNA_QUE_NAO_EXISTE"), DatabaseError);
}

TEST_P(DbHelpersTest, FieldLookupSendsTheConditionAsASecondLineOnlyWhenGiven) {
    fx.Entidade({.idEntidade = 7, .codigoEntidade = 1001, .nome = "FAZENDA BOA ESPERANCA", .ativa = 1})
        .Entidade({.idEntidade = 8, .codigoEntidade = 1002, .nome = Variant::Null(), .ativa = 0});
    EXPECT_EQ(BuscaCampo("VORNU_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", 1001).ToString(), "FAZENDA BOA ESPERANCA");
    // Entity 1001 is active, so the extra condition excludes the row that the key alone would
    // find.
    EXPECT_TRUE(BuscaCampo("VORNU_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "ATIVA = 0", 1001).IsNull());
    EXPECT_TRUE(BuscaCampo("VORNU_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", 1002).IsNull());   // null value
    EXPECT_TRUE(BuscaCampo("VORNU_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", 9999).IsNull());   // no row
    // A null key equals nothing in SQL and finds no row, yet its statement is still sent and
    // counts among the six below.
    EXPECT_TRUE(BuscaCampo("VORNU_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", "", Variant::Null()).IsNull());
    // Only the first column counts.
    EXPECT_EQ(BuscaCampo("VORNU_VEN.ENTIDADE", "ID_ENTIDADE, NOME", "CODIGO_ENTIDADE", "", "1001").ToInt(), 7);

    // Keeps only the statement entries, so that index n belongs to the lookup made at that
    // position.
    std::vector<db::LogEntry> entries;
    for (const auto& e : session->Log().Entries()) {
        if (e.kind == db::LogEntry::Kind::Statement) entries.push_back(e);
    }
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].text, "SELECT NOME FROM VORNU_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :1");
    // The parentheses keep a condition that contains OR from bypassing the comparison with the
    // key.
    EXPECT_EQ(entries[1].text, "SELECT NOME FROM VORNU_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :1\nAND (ATIVA = 0)");
    // The key travels as text.
    ASSERT_EQ(entries[0].params.size(), 1u);
    // The caller passed the integer 1001, and the log shows it as the text "1001".
    EXPECT_EQ(entries[0].params[0].second, "1001");
}

TEST_P(DbHelpersTest, RecordLookupGivesEveryColumnAsTextOrNothing) {
    fx.Entidade({.idEntidade = 7, .codigoEntidade = 1001, .nome = "FAZENDA", .cpfCnpj = Variant::Null(), .ativa = 1});
    // A missing row gives a null pointer, not a record with empty items, so a caller has to test
    // the result before using it.
    EXPECT_EQ(BuscaRegistro("VORNU_VEN.ENTIDADE", "NOME, CPF_CNPJ, ID_ENTIDADE", "CODIGO_ENTIDADE", "", 999), nullptr);
    auto row = BuscaRegistro("VORNU_VEN.ENTIDADE", "NOME, CPF_CNPJ, ID_ENTIDADE", "CODIGO_ENTIDADE", "ATIVA = 1", 1001);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Count(), 3);
    EXPECT_EQ((*row)[0].Name(), "NOME");
    EXPECT_EQ((*row)[0].AsString(), "FAZENDA");
    EXPECT_EQ((*row)[1].Name(), "CPF_CNPJ");
    // A null column turns into empty text and can no longer be told apart from an empty value.
    EXPECT_EQ((*row)[1].AsString(), "");
    EXPECT_EQ((*row)[2].AsString(), "7");
    for (int i = 0; i < row->Count(); ++i) EXPECT_EQ((*row)[i].GetParamType(), db::ParamType::InputOutput);
    EXPECT_EQ(Sent().back(),
              "SELECT NOME, CPF_CNPJ, ID_ENTIDADE FROM VORNU_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :1\nAND (ATIVA = 1)");
}

// A date sent as text would depend on a date format on both sides; bound as a date, it matches the
// stored value directly.
TEST_P(DbHelpersTest, RecordLookupBindsADateKeyAsADate) {
    fx.Row("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO",
           {{"CODIGO_EMPRESA", 3}, {"DATA", DateTime::EncodeDate(2026, 11, 30)}, {"DOCUMENTO", "77"}});
    auto row = BuscaRegistro("VORNU_FIS.INCONSISTENCIA_CONTABILIZACAO", "DOCUMENTO", "DATA", "",
                             Variant(DateTime::EncodeDate(2026, 11, 30)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)[0].AsString(), "77");
}

TEST_P(DbHelpersTest, CurrentCompanyIsZeroUntilSet) {
    // Zero, not null, stands for no current company.
    EXPECT_EQ(EmpresaAtual().ToInt(), 0);
    fx.CurrentCompany(2);
    Variant empresa = EmpresaAtual();
    // The kind is checked besides the value, because ToInt alone would also accept other numeric
    // kinds.
    EXPECT_EQ(empresa.Type(), VarType::Integer);
    EXPECT_EQ(empresa.ToInt(), 2);
    EXPECT_EQ(Sent().back(), "select VORNU.PKG_VORNU.Get_Empresa EMPRESA from dual");
}

TEST_P(DbHelpersTest, CompanyNameInCapitalsAndAllCompaniesWithoutAQuery) {
    fx.Empresa({.codigo = 1, .razaoSocial = "Frigorífico Vale do Cedro ltda"}).Empresa({.codigo = 2, .razaoSocial = Variant::Null()});
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    // Zero and negative codes are answered without the database; this has to be checked before the
    // first real lookup adds to the log.
    EXPECT_TRUE(Sent().empty());
    // The accented letter stays in lower case while the plain letters around it are raised.
    EXPECT_EQ(NomeEmpresa(1), "FRIGORíFICO VALE DO CEDRO LTDA");
    // A company without a name and a code without a row both give empty text, and each still costs
    // one statement, which makes three with the first.
    EXPECT_EQ(NomeEmpresa(2), "");
    EXPECT_EQ(NomeEmpresa(99), "");
    EXPECT_EQ(Sent().size(), 3u);
    EXPECT_EQ(Sent()[0], "select RAZAO_SOCIAL NOME from VORNU_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
}

TEST_P(DbHelpersTest, LogoOfTheCurrentCompanyOrNothing) {
    // The width and height differ, so swapped dimensions would be noticed below.
    const std::string bitmap = server::DemoLogoBitmap(0x336699, 120, 48);
    fx.Empresa({.codigo = 1, .logotipo = bitmap})
        .Empresa({.codigo = 2})
        .Empresa({.codigo = 3, .logotipo = "not a picture at all"});
    EXPECT_EQ(LogotipoEmpresa(), nullptr);   // no current company
    fx.CurrentCompany(1);
    auto logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->width(), 120);
    EXPECT_EQ(logo->height(), 48);
    // The company is not passed in: the statement asks the database package for the current one.
    EXPECT_EQ(Sent().back(), "SELECT LOGOTIPO FROM VORNU_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = VORNU.PKG_VORNU.GET_EMPRESA");
    fx.CurrentCompany(2);
    EXPECT_EQ(LogotipoEmpresa(), nullptr);   // null logo
    fx.CurrentCompany(3);
    EXPECT_EQ(LogotipoEmpresa(), nullptr);   // not a bitmap
    // The attached session has to go first; otherwise the helper would keep using it and never
    // reach the failing connector.
    database.Detach();
    db::DatabaseInstallation::Current().connector = []() -> std::unique_ptr<db::Session> {
        throw DatabaseError("ORA-12541: TNS:no listener");
    };
    EXPECT_EQ(LogotipoEmpresa(), nullptr);   // the connection fails: swallowed
    // The connector belongs to a shared installation and would make later tests fail if it stayed.
    db::DatabaseInstallation::Reset();
}

TEST_P(DbHelpersTest, ActiveEntityFlagIsZeroForMissingRowsAndNulls) {
    fx.Entidade({.idEntidade = 1, .ativa = 1}).Entidade({.idEntidade = 2, .ativa = 0}).Entidade({.idEntidade = 3, .ativa = Variant::Null()});
    // The cases cover active, inactive, a null flag and an ID without a row; the last three all
    // give 0.
    struct Case {
        double id;
        int expected;
    } cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, 0}};
    for (const auto& c : cases) EXPECT_EQ(EntidadeAtiva(c.id), c.expected) << c.id;
    EXPECT_EQ(Sent()[0], " select ativa \n   from vornu_ven.entidade \n  where id_entidade = :id_entidade ");
}

// The kind of the Variant picks the column: integers, floating-point values and currency go to
// NUMERO, dates to DATA and both string kinds to CARACTER. The other two columns stay null, which
// the IS NOT NULL conditions below rely on.
TEST_P(DbHelpersTest, ScratchListIsFilledByKindAndClearedByKey) {
    InsereClausulaIn(0, Variant(15));
    InsereClausulaIn(0, Variant(std::int16_t(3)));
    InsereClausulaIn(0, Variant(12.5));
    InsereClausulaIn(0, Variant(2.25f));
    InsereClausulaIn(0, Variant(Currency::FromDouble(1234.5678)));
    InsereClausulaIn(0, Variant(DateTime::Encode(2026, 7, 1, 13, 30)));
    InsereClausulaIn(0, Variant("ABC"));
    InsereClausulaIn(0, Variant::AnsiString("DEF"));
    // A second key, so that the clearing below can be shown to leave other lists alone.
    InsereClausulaIn(99, Variant(1));
    // Taken before the later calls add to the log, so the indexes match the insertions above.
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent[0], "INSERT INTO VORNU.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )");
    EXPECT_EQ(sent[5], "INSERT INTO VORNU.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )");
    EXPECT_EQ(sent[6], "INSERT INTO VORNU.CLAUSULA_IN ( CHAVE , \nCARACTER ) \nVALUES ( :CHAVE , :DADOS )");

    // The five are 15, 3, 12.5, 2.25 and 1234.5678.
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0 AND NUMERO IS NOT NULL"), 5);
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0 AND NUMERO = 12.5"), 1);
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0 AND NUMERO = 2.25"), 1);
    // Currency holds four decimals, so this value must arrive without rounding.
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0 AND NUMERO = 1234.5678"), 1);
    // The time of day, 13:30, has to survive along with the date.
    EXPECT_DOUBLE_EQ(fx.Scalar("SELECT DATA FROM VORNU.CLAUSULA_IN WHERE DATA IS NOT NULL").v.ToDouble(),
                     DateTime::Encode(2026, 7, 1, 13, 30).value);
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0 AND CARACTER IN ('ABC', 'DEF')"), 2);

    LimpaClausulaIn(0);
    EXPECT_EQ(Sent().back(), "DELETE VORNU.CLAUSULA_IN WHERE CHAVE = :Chave");
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 0"), 0);
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 99"), 1);
}

// The separators are swapped between the two insertions. If a number travelled as formatted text,
// at least one of the settings could change or reject it; the fixture resets them afterwards.
TEST_P(DbHelpersTest, ScratchNumbersDoNotDependOnTheDecimalSeparator) {
    FormatSettings::Current().DecimalSeparator = '.';
    FormatSettings::Current().ThousandSeparator = ',';
    InsereClausulaIn(5, Variant(1234.75));
    FormatSettings::Current().DecimalSeparator = ',';
    FormatSettings::Current().ThousandSeparator = '.';
    InsereClausulaIn(5, Variant(0.5));
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN", "CHAVE = 5 AND NUMERO IN (1234.75, 0.5)"), 2);
}

TEST_P(DbHelpersTest, ScratchRefusesOtherKindsWithoutSendingAnything) {
    // Null, an unassigned Variant, a boolean and a 64-bit integer. The last is refused although
    // smaller integers are accepted, so a caller has to convert it first.
    const Variant refused[] = {Variant::Null(), Variant(), Variant(true), Variant(std::int64_t(5))};
    for (const Variant& v : refused) {
        try {
            InsereClausulaIn(0, v);
            ADD_FAILURE() << "accepted kind " << static_cast<int>(v.Type());
        } catch (const GeneralError& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    // The refusal comes before any statement, and the count then confirms that the table is still
    // empty.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN"), 0);
}

// The helper neither commits nor opens a transaction of its own: the caller's is still open after
// the insertion, and its rollback removes the row.
TEST_P(DbHelpersTest, ScratchRowsBelongToTheSessionsTransaction) {
    database.StartTransaction();
    InsereClausulaIn(0, Variant(1));
    EXPECT_TRUE(database.InTransaction());
    database.Rollback();
    EXPECT_EQ(fx.Count("VORNU.CLAUSULA_IN"), 0);
}

// Runs every test of this fixture once on each engine, so an expected statement text has to hold
// for both.
INSTANTIATE_TEST_SUITE_P(Engines, DbHelpersTest, BothEngines(), EngineName);

} // namespace
} // namespace vornu::test
