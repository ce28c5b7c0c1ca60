// The database's errors reach the caller in Oracle's form on both engines, a failing statement inside a
// transaction undoes only itself, and a secret never shows in an error or in the log.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/StatementLog.h"
#include <gtest/gtest.h>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::ErrorOf;
using vornu::db::test::Eval;

namespace {

// Fixture for error tests run against each engine. The constructor makes one table whose
// constraints the tests break on purpose, plus a row and a sequence. CREATE TABLE has no guard
// against an existing VORNU.E, so a test must start from a database without it.
class Errors : public test::OnBothEngines {
protected:
    // The setup is in the constructor, so the base class must already have a usable session in s
    // when its own constructor ends.
    Errors()
    {
        // The cases lean on these constraints: the key on ID and the UNIQUE on APELIDO for
        // duplicates, NOT NULL on NOME for missing values, and the DATE column for text that is no
        // date.
        s->Execute("CREATE TABLE VORNU.E (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, D DATE, DESCRICAO VARCHAR2(20), "
                   "APELIDO VARCHAR2(20) UNIQUE)");
        s->Execute("INSERT INTO VORNU.E (ID, NOME) VALUES (1, 'um')");
        // The sequence exists but is not advanced here. That makes a CURRVAL read fail with
        // ORA-08002, distinct from the ORA-02289 of a name that does not exist.
        s->Execute("CREATE SEQUENCE VORNU.SQ_E START WITH 10");
    }
    std::string Count() { return Eval(*s, "(SELECT COUNT(*) FROM VORNU.E)"); }
};

// The cases share one session and one table, so a failing statement must leave row 1 as it was for
// the next. The division case needs that row: with ID = 1 the divisor ID - 1 is 0.
TEST_P(Errors, TheServersErrorsKeepOracleCodes)
{
    struct Case {
        const char* what;
        std::function<void(Session&)> run;
        const char* code;
    };
    const std::vector<Case> cases = {
        {"a second row with the same key", [](Session& s) { s.Execute("INSERT INTO VORNU.E (ID, NOME) VALUES (1, 'outro')"); }, "ORA-00001"},
        {"no value for a NOT NULL column", [](Session& s) { s.Execute("INSERT INTO VORNU.E (ID) VALUES (2)"); }, "ORA-01400"},
        {"NULL bound to a NOT NULL column",
         [](Session& s) { s.Execute("INSERT INTO VORNU.E (ID, NOME) VALUES (2, :nome)", {{"nome", Value(Variant(""))}}); }, "ORA-01400"},
        {"division by zero", [](Session& s) { s.QueryValue("SELECT 10 / (ID - 1) FROM VORNU.E"); }, "ORA-01476"},
        {"a text that is no date bound to a date column",
         [](Session& s) { s.Execute("UPDATE VORNU.E SET D = :d WHERE ID = 1", {{"d", Value(Variant("amanhã"))}}); }, "ORA-01861"},
        {"a text that is no number bound to a number column",
         [](Session& s) { s.Execute("UPDATE VORNU.E SET NOME = 'x' WHERE ID = :id", {{"id", Value(Variant("um"))}}); }, "ORA-01722"},
        {"a sequence that does not exist", [](Session& s) { s.QueryValue("SELECT VORNU.SQ_NADA.NEXTVAL FROM DUAL"); }, "ORA-02289"},
        {"CURRVAL before NEXTVAL", [](Session& s) { s.QueryValue("SELECT VORNU.SQ_E.CURRVAL FROM DUAL"); }, "ORA-08002"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf([&] { c.run(*s); });
        // With start position 0, rfind can match at index 0 and nowhere else, so the code has to
        // open the message, not merely occur in it.
        EXPECT_EQ(error.rfind(c.code, 0), 0u) << c.what << ": " << error;
    }
    EXPECT_EQ(Count(), "1") << "nothing of the failing statements was stored";
}

// The search is case-sensitive: the lower-case statement must get vornu.nao_existe back, and a
// message with the name folded to capitals would fail.
TEST_P(Errors, AMissingTableIsNamedAsTheStatementWroteIt)
{
    struct Case {
        const char* sql;
        const char* named;
    };
    const Case cases[] = {
        {"SELECT * FROM VORNU.NAO_EXISTE", "VORNU.NAO_EXISTE"},
        {"DELETE FROM VORNU.NAO_EXISTE WHERE ID = 1", "VORNU.NAO_EXISTE"},
        {"select * from vornu.nao_existe", "vornu.nao_existe"},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf([&] { s->Execute(c.sql); });
        EXPECT_NE(error.find(c.named), std::string::npos) << c.sql << ": " << error;
    }
}

// Rows 1, 2 and 3 remain after the commit: the duplicate 2 fails, yet the first 2 and the later 3
// survive. Row 4 is rolled back, so the count stays 3.
TEST_P(Errors, AFailingStatementInsideATransactionUndoesOnlyItself)
{
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.E (ID, NOME) VALUES (2, 'dois')");
    // ErrorOf is compared with its "(no error)" text, so this step demands a failure of some kind
    // without fixing its code.
    EXPECT_NE(ErrorOf([&] { s->Execute("INSERT INTO VORNU.E (ID, NOME) VALUES (2, 'de novo')"); }), "(no error)");
    EXPECT_TRUE(s->InTransaction());
    s->Execute("INSERT INTO VORNU.E (ID, NOME) VALUES (3, 'três')");
    s->Commit();
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(Count(), "3");
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.E (ID, NOME) VALUES (4, 'quatro')");
    s->Rollback();
    EXPECT_EQ(Count(), "3");
}

TEST_P(Errors, QuotedNamesInCapitalsFindTheColumnTheLibraryMade)
{
    s->Execute("UPDATE VORNU.E SET DESCRICAO = 'Primeiro' WHERE ID = 1");
    // SQLite can read a double-quoted name that matches no column as a text literal. The literal
    // 'DESCRICAO' does not match 'P%', so the query would then return no row and the Step below
    // would fail. The alias "Codigo" must keep its mixed case.
    auto st = s->Prepare("SELECT ID \"Codigo\", DESCRICAO \"DESCRICAO\" FROM VORNU.E WHERE \"DESCRICAO\" LIKE 'P%' ORDER BY \"DESCRICAO\"");
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(st->ColumnName(0), "Codigo");
    EXPECT_EQ(st->ColumnName(1), "DESCRICAO");
    EXPECT_EQ(test::Show(st->Column(1)), "Primeiro");
    auto plain = s->Prepare("SELECT id, nome FROM vornu.e");
    ASSERT_TRUE(plain->Step());
    EXPECT_EQ(plain->ColumnName(0), "ID") << "an unquoted name reads back in capitals, as Oracle gives it";
    EXPECT_EQ(plain->ColumnName(1), "NOME");
}

TEST_P(Errors, ASecretNeverShowsInAnErrorOrInTheLog)
{
    // This makes S3GREDO-77 a password known to the session, which is why it must also be masked
    // later when it turns up as ordinary column data.
    s->SetRolePassword("VORNU_USER", "S3GREDO-77");
    const std::string wrongRole = ErrorOf([&] { s->Execute("SET ROLE VORNU_USER IDENTIFIED BY OUTRA-SENHA"); });
    EXPECT_EQ(wrongRole.find("OUTRA-SENHA"), std::string::npos) << wrongRole;
    // The server repeats a duplicate key's value in its message: a secret there is masked.
    s->Execute("INSERT INTO VORNU.E (ID, NOME) VALUES (2, :nome)", {{"nome", Value(Variant("x"))}});
    // The first insert is meant to succeed and the second to break the UNIQUE on APELIDO. The IDs
    // differ, so the repeated value in the message is the secret and not the key number.
    const std::string duplicate = ErrorOf([&] {
        s->Execute("INSERT INTO VORNU.E (ID, NOME, APELIDO) VALUES (3, 'a', 'S3GREDO-77')");
        s->Execute("INSERT INTO VORNU.E (ID, NOME, APELIDO) VALUES (4, 'b', 'S3GREDO-77')");
    });
    EXPECT_EQ(duplicate.rfind("ORA-00001", 0), 0u) << duplicate;
    EXPECT_EQ(duplicate.find("S3GREDO-77"), std::string::npos) << duplicate;
    // This value was never given to SetRolePassword, so masking the known role password would not
    // hide it. It reaches the log as the parameter named senha.
    s->Execute("UPDATE VORNU.E SET NOME = :senha WHERE ID = 2", {{"senha", Value(Variant("OUTRO-S3GREDO"))}});
    for (const LogEntry& e : s->Log().Entries()) {
        // Text, error and bound parameters are joined so that one search per secret covers the
        // whole entry.
        std::string all = e.text + " " + e.error;
        for (const auto& [name, value] : e.params) all += " " + name + "=" + value;
        EXPECT_EQ(all.find("S3GREDO-77"), std::string::npos) << all;
        EXPECT_EQ(all.find("OUTRO-S3GREDO"), std::string::npos) << all;
        EXPECT_EQ(all.find("OUTRA-SENHA"), std::string::npos) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Errors, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);

} // namespace
