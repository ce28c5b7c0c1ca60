// Transactions of the shared connection, anonymous blocks with COMMIT, and the atomic commit across
// schema files.
#include "session_support.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ServerRoutines.h"
#include "platform/db/StatementLog.h"
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <filesystem>
#include <unistd.h>

using namespace vornu;
using namespace vornu::db;
using vornu::db::test::Eval;

namespace {

std::filesystem::path TempFolder(const std::string& name)
{
    const char* base = std::getenv("VORNU_TEST_OUTPUT");
    auto dir = std::filesystem::path(base ? base : "/tmp") / ("session_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

class Transactions : public test::OnBothEngines {
protected:
    void SetUp() override
    {
        s->Execute("CREATE TABLE VORNU.A (N NUMBER)");
        s->Execute("CREATE TABLE VORNU_VEN.B (N NUMBER)");
    }
    std::string Count(const std::string& table) { return Eval(*s, "(SELECT COUNT(*) FROM " + table + ")"); }
};

// Routines registered in C++ exist on the embedded engine only.
class TransactionsEmbedded : public Transactions {};

TEST_P(Transactions, StateIsReadFromTheSharedConnection)
{
    auto library = Session::BorrowOpen(s->NativeHandle());
    EXPECT_TRUE(library->Borrowed());
    EXPECT_FALSE(library->InTransaction());
    s->StartTransaction();   // the host opens one ...
    EXPECT_TRUE(library->InTransaction());   // ... and the library sees it
    library->Execute("INSERT INTO VORNU.A (N) VALUES (1)");
    library->Commit();
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(Count("VORNU.A"), "1");
    // Host and library share clock and log: they are the connection's.
    EXPECT_EQ(Eval(*library, "TO_CHAR(SYSDATE, 'dd/mm/yyyy')"), "05/03/2024");
    EXPECT_EQ(&library->Log(), &s->Log());
    library->StartTransaction();
    EXPECT_THROW(s->StartTransaction(), DatabaseError) << "a transaction is already open";
    s->Rollback();
    EXPECT_FALSE(library->InTransaction());
}

TEST_P(TransactionsEmbedded, HostAndLibraryShareTheRegisteredRoutines)
{
    auto library = Session::BorrowOpen(s->NativeHandle());
    s->Routines().Register("VORNU.F", [](Session&, const std::vector<Value>&) { return Value(Variant(1)); });
    EXPECT_EQ(Eval(*library, "VORNU.F"), "1");
}

TEST_P(Transactions, ABorrowedHandleOutlivesItsSession)
{
    {
        auto library = Session::BorrowOpen(s->NativeHandle());
        library->Execute("INSERT INTO VORNU.A (N) VALUES (1)");
    }
    EXPECT_EQ(Count("VORNU.A"), "1");
    EXPECT_EQ(Eval(*s, "NVL(NULL, 'still here')"), "still here");
}

TEST_P(Transactions, RollbackUndoesAndAutocommitKeeps)
{
    s->Execute("INSERT INTO VORNU.A (N) VALUES (1)");   // outside a transaction: committed by itself
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.A (N) VALUES (2)");
    s->Execute("INSERT INTO VORNU_VEN.B (N) VALUES (2)");
    s->Rollback();
    EXPECT_EQ(Count("VORNU.A"), "1");
    EXPECT_EQ(Count("VORNU_VEN.B"), "0");
    s->Commit();   // nothing open: nothing to do
    s->Rollback();
}

TEST_P(Transactions, CommitInsideABlockCommitsTheSessionTransaction)
{
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.A (N) VALUES (1)");
    s->Execute("BEGIN INSERT INTO VORNU_VEN.B (N) VALUES (:n); commit; end;", {{"n", Value(Variant(5))}});
    // The caller still holds a transaction (the server starts the next one), and what came before the
    // block is committed with it.
    EXPECT_TRUE(s->InTransaction());
    s->Execute("INSERT INTO VORNU.A (N) VALUES (2)");
    s->Rollback();
    EXPECT_EQ(Count("VORNU.A"), "1");
    EXPECT_EQ(Count("VORNU_VEN.B"), "1");
    // Outside a transaction the block commits and leaves none open.
    s->Execute("BEGIN INSERT INTO VORNU_VEN.B (N) VALUES (6); COMMIT; END;");
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(Count("VORNU_VEN.B"), "2");
}

TEST_P(Transactions, ABlockWhoseStatementFailsUndoesOnlyItsOwnWork)
{
    const std::string block = "BEGIN INSERT INTO VORNU.A (N) VALUES (:n); INSERT INTO VORNU_VEN.B (N) VALUES (1 / 0); END;";
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.A (N) VALUES (1)");
    EXPECT_NE(test::ErrorOf([&] { s->Execute(block, {{"n", Value(Variant(2))}}); }).find("ORA-01476"), std::string::npos);
    EXPECT_TRUE(s->InTransaction());
    s->Commit();
    EXPECT_EQ(Eval(*s, "(SELECT SUM(N) FROM VORNU.A)"), "1");
    EXPECT_EQ(Count("VORNU_VEN.B"), "0");
    // Outside a transaction: nothing of the block stays, and no transaction is left open.
    EXPECT_NE(test::ErrorOf([&] { s->Execute(block, {{"n", Value(Variant(3))}}); }).find("ORA-01476"), std::string::npos);
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(Eval(*s, "(SELECT SUM(N) FROM VORNU.A)"), "1");
    EXPECT_EQ(Count("VORNU_VEN.B"), "0");
}

TEST_P(TransactionsEmbedded, AFailingBlockUndoesOnlyItsOwnWork)
{
    s->Routines().Register("VORNU.PKG.FALHA", [](Session&, const std::vector<Value>&) -> Value { throw ServerError(20002, "falhou"); });
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.A (N) VALUES (1)");
    EXPECT_THROW(s->Execute("BEGIN INSERT INTO VORNU.A (N) VALUES (2); VORNU.PKG.FALHA; END;"), DatabaseError);
    EXPECT_TRUE(s->InTransaction());
    s->Commit();
    EXPECT_EQ(Eval(*s, "(SELECT SUM(N) FROM VORNU.A)"), "1");
    // Outside a transaction: nothing of the block stays, and no transaction is left open.
    EXPECT_THROW(s->Execute("BEGIN INSERT INTO VORNU.A (N) VALUES (3); VORNU.PKG.FALHA; END;"), DatabaseError);
    EXPECT_FALSE(s->InTransaction());
    EXPECT_EQ(Eval(*s, "(SELECT SUM(N) FROM VORNU.A)"), "1");
}

TEST_P(TransactionsEmbedded, BlocksRunRegisteredProceduresInOrder)
{
    std::vector<std::string> calls;
    s->Routines().Register("VORNU.PKG_VORNU.SET_EMPRESA", [&](Session&, const std::vector<Value>& a) {
        calls.push_back("empresa " + test::Show(a.at(0)));
        return Value();
    });
    s->Routines().Register("VORNU.SET_NLS_PARAMETERS", [&](Session&, const std::vector<Value>& a) {
        calls.push_back("nls " + std::to_string(a.size()));
        return Value();
    });
    s->Execute("BEGIN VORNU.SET_NLS_PARAMETERS; END;");
    s->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;", {{"empresa", Value(Variant(3.0))}});
    EXPECT_EQ(calls, (std::vector<std::string>{"nls 0", "empresa 3"}));
}

TEST_P(Transactions, BlocksRunStatementsAndCursorLoopsInOrder)
{
    s->Execute("INSERT INTO VORNU.A (N) VALUES (1)");
    s->Execute("INSERT INTO VORNU.A (N) VALUES (2)");
    const int affected = s->Execute(
        "BEGIN\nFOR REG IN (SELECT N FROM VORNU.A WHERE N >= :minimo)\n LOOP\n   INSERT INTO VORNU_VEN.B (N) VALUES (REG.N * :fator);\n"
        " END LOOP;\nEND;",
        {{"minimo", Value(Variant(1))}, {"FATOR", Value(Variant(10))}});
    EXPECT_EQ(affected, 2);
    EXPECT_EQ(Eval(*s, "(SELECT SUM(N) FROM VORNU_VEN.B)"), "30");

    // Nested blocks, and a CASE whose END is not the block's.
    s->Execute("BEGIN BEGIN UPDATE VORNU_VEN.B SET N = CASE WHEN N > 10 THEN N + 1 ELSE N END; END; "
               "NULL; DELETE VORNU.A WHERE N = 1; END;");
    EXPECT_EQ(Eval(*s, "(SELECT SUM(N) FROM VORNU_VEN.B)"), "31");
    EXPECT_EQ(Eval(*s, "(SELECT COUNT(*) FROM VORNU.A)"), "1");
}

INSTANTIATE_TEST_SUITE_P(Engines, Transactions, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);
INSTANTIATE_TEST_SUITE_P(Embedded, TransactionsEmbedded, ::testing::Values(test::Engine::Sqlite), test::EngineName);

// The data folder keeps each schema in a file of its own, so its commit across them is SQLite's own.
TEST(AtomicCommit, ACommitAcrossTwoSchemaFilesIsAllOrNothing)
{
    const auto dir = TempFolder("atomic");
    auto s = Session::OpenFolder(dir);
    for (const auto& schema : SchemaNames()) EXPECT_TRUE(std::filesystem::exists(dir / (schema + ".db"))) << schema;
    EXPECT_EQ(test::Show(s->QueryValue("SELECT journal_mode FROM pragma_journal_mode")), "delete");
    s->Execute("CREATE TABLE VORNU.A (N NUMBER)");
    s->Execute("CREATE TABLE VORNU_VEN.B (N NUMBER)");

    // A second connection holds a read lock on one of the two files, so the commit cannot finish.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "VORNU_VEN.db").string().c_str(), &other), SQLITE_OK);
    sqlite3_stmt* reader = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT N FROM B", -1, &reader, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT COUNT(*) FROM B;", nullptr, nullptr, nullptr), SQLITE_OK);

    s->SetBusyTimeout(50);
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.A (N) VALUES (1)");
    s->Execute("INSERT INTO VORNU_VEN.B (N) VALUES (1)");
    EXPECT_THROW(s->Commit(), DatabaseError);
    EXPECT_TRUE(s->InTransaction());
    s->Rollback();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(reader);
    sqlite3_close(other);

    // Neither file holds its half; a fresh connection agrees.
    {
        auto fresh = Session::OpenFolder(dir);
        EXPECT_EQ(Eval(*fresh, "(SELECT COUNT(*) FROM VORNU.A)"), "0");
        EXPECT_EQ(Eval(*fresh, "(SELECT COUNT(*) FROM VORNU_VEN.B)"), "0");
    }
    // With the lock gone the same commit writes both.
    s->StartTransaction();
    s->Execute("INSERT INTO VORNU.A (N) VALUES (1)");
    s->Execute("INSERT INTO VORNU_VEN.B (N) VALUES (1)");
    s->Commit();
    s.reset();
    auto fresh = Session::OpenFolder(dir);
    EXPECT_EQ(Eval(*fresh, "(SELECT COUNT(*) FROM VORNU.A)"), "1");
    EXPECT_EQ(Eval(*fresh, "(SELECT COUNT(*) FROM VORNU_VEN.B)"), "1");
    fresh.reset();
    std::filesystem::remove_all(dir);
}

// The data folder's own write lock (the server's row lock has its own tests with the server's).
// SELECT ... FOR UPDATE in a transaction holds every file of the folder for that transaction, as the
// server holds the row: another connection can neither write nor take the same lock until it ends; the
// clause itself never reaches SQLite.
TEST(RowLock, ForUpdateTakesTheWriteLockForTheTransaction)
{
    const auto dir = TempFolder("rowlock");
    auto a = Session::OpenFolder(dir);
    auto b = Session::OpenFolder(dir);
    a->Execute("CREATE TABLE VORNU_VEN.R (ID NUMBER, N NUMBER)");
    a->Execute("CREATE TABLE VORNU.L (N NUMBER)");
    a->Execute("INSERT INTO VORNU_VEN.R (ID, N) VALUES (1, 0)");
    const std::string trava = "SELECT N FROM VORNU_VEN.R WHERE ID = :ID FOR UPDATE OF N NOWAIT";
    EXPECT_EQ(a->TranslatedText(trava).find("FOR"), std::string::npos) << a->TranslatedText(trava);
    b->SetBusyTimeout(0);

    struct Caso {
        const char* nome;
        bool escreveAntes;   // A wrote another file in its transaction before the lock
    };
    for (const Caso& caso : {Caso{"a transaction that wrote nothing yet", false}, Caso{"a transaction that already wrote", true}}) {
        SCOPED_TRACE(caso.nome);
        a->StartTransaction();
        a->QueryValue("SELECT COUNT(*) FROM VORNU_VEN.R");
        if (caso.escreveAntes) a->Execute("INSERT INTO VORNU.L (N) VALUES (5)");
        EXPECT_EQ(test::Show(a->QueryValue(trava, {{"ID", Value(Variant(1))}})), caso.escreveAntes ? "1" : "0");
        EXPECT_TRUE(a->InTransaction());
        EXPECT_THROW(b->Execute("UPDATE VORNU_VEN.R SET N = 9"), DatabaseError);
        EXPECT_THROW(b->Execute("INSERT INTO VORNU.L (N) VALUES (1)"), DatabaseError);
        b->StartTransaction();
        EXPECT_THROW(b->QueryValue(trava, {{"ID", Value(Variant(1))}}), DatabaseError);
        EXPECT_TRUE(b->InTransaction());   // a refused lock leaves B's transaction open, as it was
        b->Rollback();
        a->Execute("UPDATE VORNU_VEN.R SET N = N + 1 WHERE ID = 1");
        a->Commit();
        // Once A has committed, B takes the lock and reads what A wrote.
        b->StartTransaction();
        EXPECT_EQ(test::Show(b->QueryValue(trava, {{"ID", Value(Variant(1))}})), caso.escreveAntes ? "2" : "1");
        b->Rollback();
    }
    // Outside a transaction the clause locks nothing past its own statement.
    EXPECT_EQ(test::Show(a->QueryValue(trava, {{"ID", Value(Variant(1))}})), "2");
    b->Execute("INSERT INTO VORNU.L (N) VALUES (1)");
    a.reset();
    b.reset();
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// A statement that outlives its session is finalized when it goes, so the connection really closes.
class SessionLifetime : public ::testing::TestWithParam<test::Engine> {};

TEST_P(SessionLifetime, AStatementMayOutliveItsSession)
{
    std::shared_ptr<void> scratch;
    std::unique_ptr<Statement> st;
    {
        auto s = test::EngineSession(GetParam(), scratch);
        st = s->Prepare("SELECT 1 FROM DUAL");
        ASSERT_TRUE(st->Step());
        s->QueryValue("SELECT 2 FROM DUAL");   // leaves an idle statement behind
    }
    EXPECT_EQ(test::Show(st->Column(0)), "1");
    st.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, SessionLifetime, ::testing::Values(test::Engine::Sqlite, test::Engine::Server), test::EngineName);

} // namespace
