// What only the shared server has: a connection string with its refusals, other workstations on the same
// database (their locks, their sequences, a connection that goes away) and the server's foreign keys.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/StatementLog.h"
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::ErrorOf;
using vornu::db::test::Eval;

namespace {

// Exercises sessions against a real server, where two connections share one scratch database. Most
// tests act through s and look through other, so what they count is what was committed and not
// what one connection sees of its own work. Failures are caught as text and matched by their ORA-
// prefix. Where a test has to go round the session, it uses the raw libpq connection underneath
// and then calls SchemaChanged.
class Server : public ::testing::Test {
protected:
    Server()
    {
        // Has to come first: conninfo is empty until this call fills it, and both sessions open
        // with it.
        scratch = test::ScratchServerDatabase(conninfo);
        s = Session::OpenServer(conninfo);
        other = Session::OpenServer(conninfo);   // a second workstation on the same database
        s->Execute("CREATE TABLE VORNU.P (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20))");
        s->Execute("CREATE TABLE VORNU.F (ID NUMBER(10) PRIMARY KEY, ID_P NUMBER(10) REFERENCES VORNU.P (ID))");
        // The one committed parent row; later counts of "1" mean that nothing was added to it.
        s->Execute("INSERT INTO VORNU.P (ID) VALUES (1)");
    }
    // Wrapped in parentheses as a scalar subquery, because Eval takes an expression and not a
    // statement.
    std::string Count(Session& on, const std::string& table) { return Eval(on, "(SELECT COUNT(*) FROM " + table + ")"); }
    std::string conninfo;
    // Declared before the sessions, so it is destroyed after them: both connections are closed by
    // the time the scratch database is released.
    std::shared_ptr<void> scratch;
    std::unique_ptr<Session> s;
    std::unique_ptr<Session> other;
};

TEST_F(Server, ARefusedConnectionSaysWhyAndNeverShowsThePassword)
{
    // A later keyword overrides an earlier one in a libpq connection string, so appending is
    // enough to aim at a database that does not exist.
    const std::string error = ErrorOf([&] { Session::OpenServer(conninfo + " dbname=vornu_nao_existe password=S3GREDO-91"); });
    EXPECT_EQ(error.rfind("Cannot connect to the database server: ", 0), 0u) << error;
    EXPECT_NE(error.find("vornu_nao_existe"), std::string::npos) << "the server's reason is kept: " << error;
    EXPECT_EQ(error.find("S3GREDO-91"), std::string::npos) << error;
    // This string cannot be parsed, so it fails before any server answers and covers the other
    // source of error text.
    const std::string malformed = ErrorOf([&] { Session::OpenServer("host= password=S3GREDO-91 = x"); });
    EXPECT_EQ(malformed.rfind("Cannot connect to the database server: ", 0), 0u) << malformed;
    EXPECT_EQ(malformed.find("S3GREDO-91"), std::string::npos) << malformed;
}

TEST_F(Server, AParentKeyThatDoesNotExistIsOraclesError)
{
    EXPECT_EQ(ErrorOf([&] { s->Execute("INSERT INTO VORNU.F (ID, ID_P) VALUES (1, 99)"); }).rfind("ORA-02291", 0), 0u);
    // Gives parent 1 a child; without it the DELETE below would succeed.
    s->Execute("INSERT INTO VORNU.F (ID, ID_P) VALUES (1, 1)");
    EXPECT_EQ(ErrorOf([&] { s->Execute("DELETE VORNU.P WHERE ID = 1"); }).rfind("ORA-02292", 0), 0u);
}

TEST_F(Server, WorkstationsShareSequencesAndSeeOnlyWhatWasCommitted)
{
    s->Execute("CREATE SEQUENCE VORNU.SQ_P START WITH 5");
    EXPECT_EQ(Eval(*s, "VORNU.SQ_P.NEXTVAL"), "5");
    EXPECT_EQ(Eval(*other, "VORNU.SQ_P.NEXTVAL"), "6");
    // The other session has drawn 6 in the meantime, yet this one still reads its own last value.
    EXPECT_EQ(Eval(*s, "VORNU.SQ_P.CURRVAL"), "5") << "CURRVAL is the session's own";
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.P (ID) VALUES (2)");
    EXPECT_EQ(Count(*other, "VORNU.P"), "1");
    s->Commit();
    EXPECT_EQ(Count(*other, "VORNU.P"), "2");
    EXPECT_EQ(s->UserName(), other->UserName()) << "the login of the connection, unless a test names another";
}

TEST_F(Server, ALockHeldElsewhereFailsAfterTheBusyTimeoutAndLeavesNothingHalfWritten)
{
    // The open transaction keeps row 1 locked until its Commit further down.
    other->StartTransaction();
    other->Execute("UPDATE VORNU.P SET NOME = 'outro' WHERE ID = 1");
    s->SetBusyTimeout(50);
    s->StartTransaction();
    // Written before the blocked update, so that the rollback has something to undo: the count of
    // 1 at the end shows that row 3 is gone.
    s->Execute("INSERT INTO VORNU.P (ID) VALUES (3)");
    const std::string error = ErrorOf([&] { s->Execute("UPDATE VORNU.P SET NOME = 'este' WHERE ID = 1"); });
    EXPECT_EQ(error.rfind("ORA-00054", 0), 0u) << error;
    s->Rollback();
    other->Commit();
    EXPECT_EQ(Count(*other, "VORNU.P"), "1");
    EXPECT_EQ(test::Show(other->QueryValue("SELECT NOME FROM VORNU.P WHERE ID = 1")), "outro");
}

TEST_F(Server, AStatementPastTheServersTimeLimitIsCancelledWithAClearMessage)
{
    // The server reads this in milliseconds, while pg_sleep takes seconds, so the limit strikes
    // long before the sleep ends.
    s->Execute("SET statement_timeout = 50");
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.P (ID) VALUES (5)");
    const std::string error = ErrorOf([&] { s->QueryValue("SELECT pg_sleep(5) FROM DUAL"); });
    EXPECT_EQ(error.rfind("ORA-01013", 0), 0u) << error;
    EXPECT_NE(error.find("time allowed"), std::string::npos) << error;
    s->Rollback();
    EXPECT_EQ(Count(*other, "VORNU.P"), "1") << "nothing of the transaction was written";
}

TEST_F(Server, ALostConnectionSaysSoAndItsTransactionIsGone)
{
    // Read while the connection still works; the other session needs it to end this one's backend.
    const std::string pid = Eval(*s, "pg_backend_pid()");
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.P (ID) VALUES (7)");
    other->QueryValue("SELECT pg_terminate_backend(" + pid + ") FROM DUAL");
    const std::string error = ErrorOf([&] { s->Execute("INSERT INTO VORNU.P (ID) VALUES (8)"); });
    EXPECT_EQ(error.rfind("ORA-03113", 0), 0u) << error;
    EXPECT_NE(error.find("connection to the database server was lost"), std::string::npos) << error;
    // Counted through the other session, since s has lost its connection. Row 7 was never
    // committed and went with it.
    EXPECT_EQ(Count(*other, "VORNU.P"), "1");
}

// The server's routines as server/ installs them: SCHEMA.PKG.FN is the function schema.pkg__fn, a failure
// raises its ORA- message; installed behind the session's back, they are found once it is told.
TEST_F(Server, ServerFunctionsAreTheLibrarysRoutines)
{
    // Sent as one PQexec, so the four functions are created together or not at all, and the status
    // checked is that of the last command.
    const char* install =
        "CREATE FUNCTION vornu.pkg_vornu__get_empresa() RETURNS numeric LANGUAGE sql AS $$ SELECT 7::numeric $$;"
        "CREATE FUNCTION vornu_fro.descricao_equipamento(codigo numeric) RETURNS text LANGUAGE sql AS "
        "$$ SELECT 'equipamento ' || codigo $$;"
        "CREATE FUNCTION vornu.pkg_vornu__set_empresa(empresa numeric) RETURNS void LANGUAGE plpgsql AS "
        "$$ BEGIN PERFORM set_config('vornu.empresa', empresa::text, false); END $$;"
        "CREATE FUNCTION vornu.pkg_contabil__lanca() RETURNS void LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = 'ORA-20001: CTB_ONLINE: lançamento inconsistente'; END $$;";
    PGresult* r = PQexec(s->ServerConnection(), install);
    ASSERT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(s->ServerConnection());
    PQclear(r);
    s->SchemaChanged();
    EXPECT_EQ(Eval(*s, "VORNU.PKG_VORNU.GET_EMPRESA"), "7");
    EXPECT_EQ(Eval(*s, "vornu.pkg_vornu.get_empresa()"), "7");
    EXPECT_EQ(Eval(*s, "SUBSTR(VORNU_FRO.DESCRICAO_EQUIPAMENTO(2),1,100)||' PLACA: '||'ABC1234'"), "equipamento 2 PLACA: ABC1234");
    // The false passed to set_config keeps the value for the whole connection, so the next
    // statement can still read it.
    s->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:e); END;", {{"e", Value(Variant(3))}});
    EXPECT_EQ(Eval(*s, "current_setting('vornu.empresa')"), "3") << "the block called the server's procedure";
    // The true makes a missing setting null instead of an error, and coalesce turns that into
    // 'none'.
    EXPECT_EQ(Eval(*other, "coalesce(current_setting('vornu.empresa', true), 'none')"), "none") << "package state is per connection";
    const std::string error = ErrorOf([&] { s->Execute("BEGIN VORNU.PKG_CONTABIL.LANCA; END;"); });
    // Compared whole: nothing from the server may be added around the routine's message.
    EXPECT_EQ(error, "ORA-20001: CTB_ONLINE: lançamento inconsistente");
    EXPECT_NE(ErrorOf([&] { s->Execute("BEGIN VORNU.NAO_EXISTE(1); END;"); }).find("PLS-00201"), std::string::npos);
}

TEST_F(Server, ABorrowedConnectionIsSharedAndNeverClosed)
{
    {
        auto library = Session::BorrowServer(s->ServerConnection());
        EXPECT_TRUE(library->OnServer());
        EXPECT_EQ(library->Handle(), nullptr);
        s->StartTransaction();
        // The transaction was begun through s, so the borrowing session cannot rely on a flag of
        // its own.
        EXPECT_TRUE(library->InTransaction()) << "read from the connection";
        library->Execute("INSERT INTO VORNU.P (ID) VALUES (2)");
        // Ends the transaction that s began, as both work on one connection.
        library->Commit();
        EXPECT_FALSE(s->InTransaction());
        // Compares addresses: both sessions must write to the same log object.
        EXPECT_EQ(&library->Log(), &s->Log());
    }
    EXPECT_EQ(Count(*s, "VORNU.P"), "2") << "the borrowing session went, the connection stayed";
    EXPECT_FALSE(Session::OpenMemory()->OnServer());
}

} // namespace
