// The statement log: what the library sent, with parameters and outcome, and never a secret.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/ServerRoutines.h"
#include "platform/db/StatementLog.h"
#include <gtest/gtest.h>

using namespace vornu;
using namespace vornu::db;

namespace {

// Plain search that minds upper and lower case. An empty part is found in any text, so pass one
// that is not empty.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The tests create their tables first and then clear the log, so that entry 0 is the first
// statement under test. Entries also holds transaction starts and commits, while Texts gives just
// the statement texts.
class StatementLogTest : public test::OnBothEngines {};
// Routines registered in C++ are the SQLite engine's (the server has its own functions), and SQLite
// stores a value of any kind in any column.
class StatementLogEmbedded : public StatementLogTest {};

TEST_P(StatementLogTest, RecordsTextParametersAndOutcome)
{
    s->Execute("CREATE TABLE VORNU.T (N NUMBER, NOME VARCHAR2(10))");
    s->Log().Clear();
    // Parameters are bound in lower case and read back from the log in upper case, as N and NOME;
    // a null value reads as NULL.
    s->Execute("INSERT INTO VORNU.T (N, NOME) VALUES (:n, :nome)", {{"n", Value(Variant(1))}, {"nome", Value()}});
    s->StartTransaction();
    s->Execute("UPDATE VORNU.T SET N = N + 1");
    auto st = s->Prepare("SELECT N FROM VORNU.T WHERE N > 0");
    // The entry counts the rows as they are read, so the statement has to be stepped to its end.
    while (st->Step()) {}
    s->Commit();
    // A statement that fails is logged too, with its error; it becomes the last entry.
    EXPECT_THROW(s->Execute("SELECT NADA FROM VORNU.T"), DatabaseError);

    const auto& e = s->Log().Entries();
    // INSERT, begin, UPDATE, SELECT, commit and the failed SELECT make six.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].text, "INSERT INTO VORNU.T (N, NOME) VALUES (:n, :nome)");   // as sent, before the bridge
    EXPECT_EQ(e[0].params, (std::vector<std::pair<std::string, std::string>>{{"N", "1"}, {"NOME", "NULL"}}));
    EXPECT_EQ(e[0].rowsAffected, 1);
    EXPECT_EQ(e[1].kind, LogEntry::Kind::Begin);
    EXPECT_EQ(e[2].rowsAffected, 1);
    // rows counts rows read by a query; rowsAffected counts rows changed.
    EXPECT_EQ(e[3].rows, 1);
    EXPECT_EQ(e[4].kind, LogEntry::Kind::Commit);
    EXPECT_TRUE(Contains(e[5].error, "NADA")) << e[5].error;
    // Six entries less the begin and the commit, which have no statement text.
    EXPECT_EQ(s->Log().Texts().size(), 4u);
}

TEST_P(StatementLogTest, ABlockIsLoggedOnceWithTheRowsItsStatementsChanged)
{
    s->Execute("CREATE TABLE VORNU.T (N NUMBER)");
    s->Log().Clear();
    // Two INSERTs of one row each: the block must show as one entry, with the sum 2 as its rows.
    const std::string block = "BEGIN INSERT INTO VORNU.T (N) VALUES (1); INSERT INTO VORNU.T (N) VALUES (:n); END;";
    s->Execute(block, {{"n", Value(Variant(2))}});
    EXPECT_EQ(s->Log().Texts(), (std::vector<std::string>{block}));
    EXPECT_EQ(s->Log().Entries().back().rowsAffected, 2);
}

// Routines registered in C++ run on the embedded engine only.
TEST_P(StatementLogEmbedded, BlocksAreLoggedOnceAndRoutineWorkNotAtAll)
{
    s->Execute("CREATE TABLE VORNU.T (N NUMBER)");
    // The routine queries through the same session, so its SELECT would show up in the log if work
    // inside a routine were not kept out.
    s->Routines().Register("VORNU.PKG.CONTA", [](Session& session, const std::vector<Value>&) {
        return session.QueryValue("SELECT COUNT(*) FROM VORNU.T");
    });
    s->Log().Clear();
    s->Execute("BEGIN INSERT INTO VORNU.T (N) VALUES (1); VORNU.PKG.CONTA; END;");
    EXPECT_EQ(s->Log().Texts(), (std::vector<std::string>{"BEGIN INSERT INTO VORNU.T (N) VALUES (1); VORNU.PKG.CONTA; END;"}));
    // One row from the INSERT; the routine's query adds nothing.
    EXPECT_EQ(s->Log().Entries().back().rowsAffected, 1);
}

TEST_P(StatementLogTest, SecretsNeverAppearInTheClear)
{
    // Gives the engine a password to check and the log a value to hide.
    s->SetRolePassword("VORNU_USER", "PW4ROLE");
    s->Log().Clear();
    s->Execute("SET ROLE VORNU_USER IDENTIFIED BY PW4ROLE");
    try {
        s->Execute("SET ROLE VORNU_USER IDENTIFIED BY WRONGPW9");
        // Without this the test would pass when the wrong password is accepted and nothing is
        // thrown.
        FAIL() << "accepted a wrong password";
    } catch (const DatabaseError& e) {
        // The caller's message is a second way out for the password, besides the log.
        EXPECT_FALSE(Contains(e.what(), "WRONGPW9"));
    }
    // The password of the setting, wherever it shows up: a parameter, a literal, an error.
    s->Execute("CREATE TABLE VORNU.T (NOME VARCHAR2(20), SENHA VARCHAR2(20))");
    // Nobody registered "abc123" as a secret; it has to be hidden because of the parameter's name.
    s->Execute("INSERT INTO VORNU.T (NOME, SENHA) VALUES (:nome, :senha)", {{"nome", Value(Variant("x"))}, {"senha", Value(Variant("abc123"))}});
    // Here the known password is a literal in a failing statement, so it could show in both the
    // text and the error.
    EXPECT_THROW(s->Execute("SELECT 'PW4ROLE' FROM VORNU.NADA"), DatabaseError);
    // The loop below checks mostly for absence, which an empty log would satisfy; this makes sure
    // that the SET ROLE was logged, with its password masked.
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

// Routines registered in C++ run on the embedded engine only.
TEST_P(StatementLogEmbedded, ARoutinesErrorNeverShowsTheSecret)
{
    s->SetRolePassword("VORNU_USER", "PW4ROLE");
    s->Log().Clear();
    // The return type is written out because a lambda that only throws would be deduced as
    // returning void.
    s->Routines().Register("VORNU.PKG.VAZA", [](Session&, const std::vector<Value>&) -> Value { throw ServerError(20003, "senha PW4ROLE"); });
    try {
        s->Execute("BEGIN VORNU.PKG.VAZA; END;");
        FAIL() << "the routine's error was lost";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(Contains(e.what(), "PW4ROLE")) << e.what();
        // Only the secret is taken out of the message; the error number must still reach the
        // caller.
        EXPECT_TRUE(Contains(e.what(), "ORA-20003"));
    }
    // Stops here if nothing was logged, since the loop would then check nothing.
    ASSERT_FALSE(s->Log().Entries().empty());
    for (const auto& entry : s->Log().Entries()) {
        EXPECT_FALSE(Contains(entry.text, "PW4ROLE")) << entry.text;
        EXPECT_FALSE(Contains(entry.error, "PW4ROLE")) << entry.error;
    }
}

TEST(StatementLogSecretNames, OneRuleSaysWhichNamesHoldSecrets)
{
    // Upper and lower case do not matter, and the telling word may stand anywhere in the name, as
    // in db_pwd or ClientSecret.
    for (const char* name : {"PASSWORD", "Password", "senha", "SENHA_USUARIO", "db_pwd", "ClientSecret", "PASS"})
        EXPECT_TRUE(IsSecretName(name)) << name;
    // PAS and SENH are one letter short of names accepted above, and an empty name holds no
    // secret.
    for (const char* name : {"USER_NAME", "SERVER NAME", "LANGUAGE", "PAS", "SENH", "", "ROLE"})
        EXPECT_FALSE(IsSecretName(name)) << name;
}

TEST_P(StatementLogTest, KeepsTheLastEntriesWithinItsLimit)
{
    s->Log().Clear();
    s->Log().SetLimit(3);
    // Five queries with room for three: those of 0 and 1 drop out and the newest stay, oldest
    // first.
    for (int i = 0; i < 5; ++i) s->QueryValue("SELECT " + std::to_string(i) + " FROM DUAL");
    EXPECT_EQ(s->Log().Texts(), (std::vector<std::string>{"SELECT 2 FROM DUAL", "SELECT 3 FROM DUAL", "SELECT 4 FROM DUAL"}));
    // A statement still reading finds its entry although others were added meanwhile.
    auto st = s->Prepare("SELECT 1 FROM DUAL UNION ALL SELECT 2 FROM DUAL");
    ASSERT_TRUE(st->Step());
    s->QueryValue("SELECT 9 FROM DUAL");
    ASSERT_TRUE(st->Step());
    // The log held 3, 4 and the open query; adding SELECT 9 pushed out 3 and moved the open query
    // from index 2 to index 1. Its second row still had to reach it, so a remembered index would
    // not do.
    EXPECT_EQ(s->Log().Entries()[1].rows, 2);
}


// Parameters are kept as bound and made text when the log is read; what a reader sees is the same. Values
// of every kind go to one BLOB column, which only SQLite takes.
TEST_P(StatementLogEmbedded, ParametersReadAsTheyWereBound)
{
    // Dates and currency are written with the global format settings, which the expected texts
    // below take at their defaults.
    FormatSettings::ResetToDefaults();
    s->Execute("CREATE TABLE VORNU.T (V BLOB)");
    struct Case {
        const char* what;
        Value value;
        std::string shown;
    };
    // A float is shown with a point and a currency with a comma. Empty text stays empty and is not
    // shown as NULL, and a blob shows only its size. Its length is given explicitly because its
    // first byte is NUL.
    const std::vector<Case> cases = {
        {"integer", Value(Variant(42)), "42"},
        {"large integer", Value(Variant(static_cast<std::int64_t>(-9000000000LL))), "-9000000000"},
        {"float", Value(Variant(2.5)), "2.5"},
        {"date", Value(Variant(DateTime::Encode(2024, 3, 9, 12))), "09/03/2024 12:00:00"},
        {"text", Value(Variant("Ana Paula")), "Ana Paula"},
        {"empty text", Value(Variant("")), ""},
        {"null", Value(), "NULL"},
        {"blob", Value::Blob(std::string("\0ab\0", 4)), "<4 bytes>"},
        {"currency", Value(Variant(Currency::FromDouble(1.25))), "1,25"},
        {"boolean", Value(Variant(true)), "True"},
    };
    for (const auto& c : cases) {
        // Clearing before each value makes its entry the only one, at index 0.
        s->Log().Clear();
        s->Execute("INSERT INTO VORNU.T (V) VALUES (:v)", {{"v", c.value}});
        ASSERT_EQ(s->Log().Entries().size(), 1u) << c.what;
        EXPECT_EQ(s->Log().Entries()[0].params, (std::vector<std::pair<std::string, std::string>>{{"V", c.shown}})) << c.what;
    }
}

TEST_P(StatementLogTest, EachEntryKeepsTheValuesOfItsOwnRun)
{
    s->Execute("CREATE TABLE VORNU.T (N NUMBER, NOME VARCHAR2(20))");
    s->Log().Clear();
    auto st = s->Prepare("INSERT INTO VORNU.T (N, NOME) VALUES (:n, :nome)");
    std::vector<std::string> expected;
    for (int i = 1; i <= 3; ++i) {
        // Ends the run before but keeps its bindings, which is why the second run still has a
        // value for nome.
        st->Reset();
        st->Bind("n", Value(Variant(i)));
        if (i != 2) st->Bind("nome", Value(Variant("nome " + std::to_string(i))));   // the second run keeps the first's
        while (st->Step()) {}
    }
    // Removes the values of both parameters, so the run that follows inserts a row of NULLs and
    // logs it as such.
    st->ClearBindings();
    while (st->Step()) {}
    const auto& e = s->Log().Entries();
    // One prepared statement run four times makes four entries, and a later Bind must not change
    // the values shown for an earlier run.
    ASSERT_EQ(e.size(), 4u);
    using Params = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(e[0].params, (Params{{"N", "1"}, {"NOME", "nome 1"}}));
    EXPECT_EQ(e[1].params, (Params{{"N", "2"}, {"NOME", "nome 1"}}));
    EXPECT_EQ(e[2].params, (Params{{"N", "3"}, {"NOME", "nome 3"}}));
    EXPECT_EQ(e[3].params, (Params{{"N", "NULL"}, {"NOME", "NULL"}}));
    // The table agrees with the log: the first and second runs both stored 'nome 1'.
    EXPECT_EQ(test::Show(s->QueryValue("SELECT COUNT(*) FROM VORNU.T WHERE NOME = 'nome 1'")), "2");
}

TEST_P(StatementLogTest, SecretsAreMaskedWhenTheLogIsRead)
{
    s->Execute("CREATE TABLE VORNU.T (NOME VARCHAR2(20), USER_PWD VARCHAR2(20))");
    s->Log().Clear();
    s->Execute("INSERT INTO VORNU.T (NOME, USER_PWD) VALUES (:nome, :user_pwd)",
               {{"nome", Value(Variant("chave XK-77 azul"))}, {"user_pwd", Value(Variant("qualquer"))}});
    // A secret made known after the statement ran is still never shown, in the entry read now.
    s->Log().AddSecret("XK-77");
    const auto& e = s->Log().Entries();
    ASSERT_EQ(e.size(), 1u);
    // Two rules at work: USER_PWD is hidden whole because of its name, while in NOME only the
    // known secret is replaced and the words around it stay.
    EXPECT_EQ(e[0].params, (std::vector<std::pair<std::string, std::string>>{{"NOME", "chave *** azul"}, {"USER_PWD", "***"}}));
    // A statement still reading adds rows to its entry after it was read; the values stay masked.
    auto st = s->Prepare("SELECT NOME FROM VORNU.T WHERE NOME LIKE :p");
    // The mask is for the reader of the log only. The query gets the real value and finds its row,
    // so rows is 1 below.
    st->Bind("p", Value(Variant("%XK-77%")));
    ASSERT_TRUE(st->Step());
    ASSERT_NE(s->Log().Last(), nullptr);
    EXPECT_EQ(s->Log().Last()->params, (std::vector<std::pair<std::string, std::string>>{{"P", "%***%"}}));
    EXPECT_EQ(s->Log().Last()->rows, 1);
}

TEST_P(StatementLogTest, ALimitedLogShowsItsLastEntriesWithTheirValues)
{
    s->Log().Clear();
    // 200 runs go through a log of five, so entries are dropped again and again while one
    // statement is reused.
    s->Log().SetLimit(5);
    auto st = s->Prepare("SELECT :x FROM DUAL");
    for (int i = 0; i < 200; ++i) {
        st->Reset();
        st->Bind("x", Value(Variant(i)));
        while (st->Step()) {}
        if (i == 50) {
            // Reading turns the kept values into text, and doing so in the middle must not disturb
            // the entries that follow.
            ASSERT_EQ(s->Log().Entries().back().params.at(0).second, "50");   // read halfway
        }
    }
    const auto& e = s->Log().Entries();
    ASSERT_EQ(e.size(), 5u);
    // The runs are numbered from 0 to 199, so the five left are 195 to 199.
    for (std::size_t k = 0; k < e.size(); ++k) EXPECT_EQ(e[k].params.at(0).second, std::to_string(195 + k));
}


TEST_P(StatementLogTest, ADateReadsWithTheSeparatorsOfWhenItRan)
{
    s->Log().Clear();
    s->QueryValue("SELECT :d FROM DUAL", {{"d", Value(Variant(DateTime::Encode(2024, 3, 9, 8, 5, 7)))}});
    // Changed between the two queries, so each entry has separators of its own to keep.
    FormatSettings::Current().DateSeparator = '-';
    FormatSettings::Current().TimeSeparator = '.';
    s->QueryValue("SELECT :d FROM DUAL", {{"d", Value(Variant(DateTime::Encode(2024, 3, 10, 8, 5, 7)))}});
    // Changed once more before the log is read: if the text took the separators of the moment of
    // reading, the second date would show dots.
    FormatSettings::Current().DateSeparator = '.';
    const auto& e = s->Log().Entries();
    // The settings are global and ASSERT_EQ leaves the test when it fails, so they are put back
    // before the first check; otherwise later tests would inherit them.
    FormatSettings::ResetToDefaults();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].params.at(0).second, "09/03/2024 08:05:07");
    EXPECT_EQ(e[1].params.at(0).second, "10-03-2024 08.05.07");
}

// The masking, limit and parameter rules are the library's own, so they must hold whichever engine
// runs the statement.
INSTANTIATE_TEST_SUITE_P(Engines, StatementLogTest, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);
INSTANTIATE_TEST_SUITE_P(Embedded, StatementLogEmbedded, ::testing::Values(test::Engine::Sqlite), test::EngineName);

} // namespace
