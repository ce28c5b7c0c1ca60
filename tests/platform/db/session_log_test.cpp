// The statement log: what the library sent, with parameters and outcome, and never a secret.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ServerRoutines.h"
#include "platform/db/StatementLog.h"
#include <gtest/gtest.h>

using namespace vornu;
using namespace vornu::db;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(StatementLogTest, RecordsTextParametersAndOutcome)
{
    auto s = test::MemorySession();
    s->Execute("CREATE TABLE VORNU.T (N NUMBER, NOME VARCHAR2(10))");
    s->Log().Clear();
    s->Execute("INSERT INTO VORNU.T (N, NOME) VALUES (:n, :nome)", {{"n", Value(Variant(1))}, {"nome", Value()}});
    s->StartTransaction();
    s->Execute("UPDATE VORNU.T SET N = N + 1");
    auto st = s->Prepare("SELECT N FROM VORNU.T WHERE N > 0");
    while (st->Step()) {}
    s->Commit();
    EXPECT_THROW(s->Execute("SELECT NADA FROM VORNU.T"), DatabaseError);

    const auto& e = s->Log().Entries();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].text, "INSERT INTO VORNU.T (N, NOME) VALUES (:n, :nome)");   // as sent, before the bridge
    EXPECT_EQ(e[0].params, (std::vector<std::pair<std::string, std::string>>{{"N", "1"}, {"NOME", "NULL"}}));
    EXPECT_EQ(e[0].rowsAffected, 1);
    EXPECT_EQ(e[1].kind, LogEntry::Kind::Begin);
    EXPECT_EQ(e[2].rowsAffected, 1);
    EXPECT_EQ(e[3].rows, 1);
    EXPECT_EQ(e[4].kind, LogEntry::Kind::Commit);
    EXPECT_TRUE(Contains(e[5].error, "NADA")) << e[5].error;
    EXPECT_EQ(s->Log().Texts().size(), 4u);
}

TEST(StatementLogTest, BlocksAreLoggedOnceAndRoutineWorkNotAtAll)
{
    auto s = test::MemorySession();
    s->Execute("CREATE TABLE VORNU.T (N NUMBER)");
    s->Routines().Register("VORNU.PKG.CONTA", [](Session& session, const std::vector<Value>&) {
        return session.QueryValue("SELECT COUNT(*) FROM VORNU.T");
    });
    s->Log().Clear();
    s->Execute("BEGIN INSERT INTO VORNU.T (N) VALUES (1); VORNU.PKG.CONTA; END;");
    EXPECT_EQ(s->Log().Texts(), (std::vector<std::string>{"BEGIN INSERT INTO VORNU.T (N) VALUES (1); VORNU.PKG.CONTA; END;"}));
    EXPECT_EQ(s->Log().Entries().back().rowsAffected, 1);
}

TEST(StatementLogTest, SecretsNeverAppearInTheClear)
{
    auto s = test::MemorySession();
    s->SetRolePassword("VORNU_USER", "PW4ROLE");
    s->Log().Clear();
    s->Execute("SET ROLE VORNU_USER IDENTIFIED BY PW4ROLE");
    try {
        s->Execute("SET ROLE VORNU_USER IDENTIFIED BY WRONGPW9");
        FAIL() << "accepted a wrong password";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(Contains(e.what(), "WRONGPW9"));
    }
    // The password of the setting, wherever it shows up: a parameter, a literal, an error.
    s->Execute("CREATE TABLE VORNU.T (NOME VARCHAR2(20), SENHA VARCHAR2(20))");
    s->Execute("INSERT INTO VORNU.T (NOME, SENHA) VALUES (:nome, :senha)", {{"nome", Value(Variant("x"))}, {"senha", Value(Variant("abc123"))}});
    EXPECT_THROW(s->Execute("SELECT 'PW4ROLE' FROM VORNU.NADA"), DatabaseError);
    s->Routines().Register("VORNU.PKG.VAZA", [](Session&, const std::vector<Value>&) -> Value { throw ServerError(20003, "senha PW4ROLE"); });
    try {
        s->Execute("BEGIN VORNU.PKG.VAZA; END;");
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(Contains(e.what(), "PW4ROLE")) << e.what();
        EXPECT_TRUE(Contains(e.what(), "ORA-20003"));
    }
    bool sawMaskedRole = false;
    for (const auto& entry : s->Log().Entries()) {
        EXPECT_FALSE(Contains(entry.text, "PW4ROLE")) << entry.text;
        EXPECT_FALSE(Contains(entry.text, "WRONGPW9")) << entry.text;
        EXPECT_FALSE(Contains(entry.error, "PW4ROLE")) << entry.error;
        for (const auto& p : entry.params) EXPECT_NE(p.second, "abc123") << p.first;
        sawMaskedRole = sawMaskedRole || entry.text == "SET ROLE VORNU_USER IDENTIFIED BY ***";
    }
    EXPECT_TRUE(sawMaskedRole);
}

TEST(StatementLogTest, KeepsTheLastEntriesWithinItsLimit)
{
    auto s = test::MemorySession();
    s->Log().Clear();
    s->Log().SetLimit(3);
    for (int i = 0; i < 5; ++i) s->QueryValue("SELECT " + std::to_string(i) + " FROM DUAL");
    EXPECT_EQ(s->Log().Texts(), (std::vector<std::string>{"SELECT 2 FROM DUAL", "SELECT 3 FROM DUAL", "SELECT 4 FROM DUAL"}));
    // A statement still reading finds its entry although others were added meanwhile.
    auto st = s->Prepare("SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL");
    ASSERT_TRUE(st->Step());
    s->QueryValue("SELECT 9 FROM DUAL");
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(s->Log().Entries()[1].rows, 2);
}

} // namespace
