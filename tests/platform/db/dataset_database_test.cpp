// The database component: the registry by name, borrowing the host's connection, and connecting by itself,
// on either engine; the data folder of the installation is the embedded engine's alone.
#include "dataset_fixture.h"
#include "platform/core/Exceptions.h"

namespace vornu::db::test {
namespace {

// The installation settings are shared by the whole process. Resetting them before and after a
// test keeps a data folder or connector set by one test from reaching the next.
class DatabaseTest : public ::testing::Test {
protected:
    DatabaseTest() { DatabaseInstallation::Reset(); }
    ~DatabaseTest() override { DatabaseInstallation::Reset(); }
};

// The cases that hold a connection, on either engine: `Open` gives a new session on the engine.
class DatabaseOnEngines : public ::testing::TestWithParam<Engine> {
protected:
    DatabaseOnEngines() { DatabaseInstallation::Reset(); }
    // A connector set by a test captures that test's locals or this fixture, so it must not stay
    // behind once they are gone.
    ~DatabaseOnEngines() override { DatabaseInstallation::Reset(); }
    std::unique_ptr<Session> Open()
    {
        // Every call adds a holder of its own, so sessions opened in one test do not share one.
        // Growing the vector moves the pointers, not what they own.
        scratches.emplace_back();
        return EngineSession(GetParam(), scratches.back());
    }
    // A test's local sessions are destroyed before the members of the fixture, which gives this
    // order.
    std::vector<std::shared_ptr<void>> scratches;   // the server's databases outlive every session
};

TEST_F(DatabaseTest, OneComponentPerNameWithoutRegardToCase)
{
    TDatabase db("Data_Base");
    EXPECT_EQ(TDatabase::Find("data_base"), &db);
    EXPECT_EQ(TDatabase::Find("Data_base"), &db);
    EXPECT_EQ(TDatabase::Find("DATA_BASE"), &db);
    EXPECT_EQ(TDatabase::Find("Other"), nullptr);
    // Names that differ only in case count as the same name, so the second constructor raises
    // while the first component exists.
    EXPECT_THROW(TDatabase("DATA_base"), DataSetError);

    // A query holds the name of its component and finds it through the registry, again without
    // regard to case.
    TQuery a("A", "data_base"), b("B", "Data_base");
    EXPECT_EQ(a.Database(), &db);
    EXPECT_EQ(b.Database(), &db);
    {
        TDatabase other("Other");
        EXPECT_EQ(TDatabase::Find("other"), &other);
    }
    EXPECT_EQ(TDatabase::Find("other"), nullptr) << "a freed component leaves the registry";

    // One NAME=value pair per line; a name may contain blanks. Lookup ignores case, and a name
    // that is not listed gives an empty text.
    db.Params.SetText("SERVER NAME=X\nLANGUAGE=3");
    EXPECT_EQ(db.ParamValue("language"), "3");
    db.Params.SetText("DEFAULT COMPANY=2");
    EXPECT_EQ(db.ParamValue("LANGUAGE"), "") << "the list is replaced whole";
}

TEST_F(DatabaseTest, AQueryWithoutItsComponentFails)
{
    TQuery q("Q", "Nowhere");
    q.SQL.SetText("SELECT 1 X FROM DUAL");
    // Creating a query for an unknown name is allowed, so a query may exist before its component;
    // the error comes when it is opened.
    EXPECT_EQ(q.Database(), nullptr);
    try {
        q.Open();
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_STREQ(e.what(), "Q: Database 'Nowhere' not found");
    }
}

TEST_P(DatabaseOnEngines, AttachConnectsWithoutConnectingAndDetachNeverClosesTheHandle)
{
    auto host = Open();
    // Created before the log is cleared, so the size of zero further down speaks for the attach
    // alone.
    host->Execute("CREATE TABLE VORNU.T (A NUMBER)");
    host->Log().Clear();
    TDatabase db("Data_Base");
    int connects = 0;
    db.AfterConnect = [&](TDatabase&) { ++connects; };
    db.Attach(*host);
    EXPECT_TRUE(db.Connected());
    EXPECT_TRUE(db.Attached());
    EXPECT_EQ(connects, 0) << "no after-connect handler on attach";
    EXPECT_EQ(host->Log().Size(), 0u) << "no statement on attach";
    // A component that is already attached refuses a second attach, even to the same session.
    EXPECT_THROW(db.Attach(*host), DataSetError);

    TQuery q("Q", "data_base");
    q.SQL.SetText("SELECT A FROM VORNU.T");
    q.Open();
    // Never opened, so it is not in the component's list, which holds only the active datasets.
    TQuery idle("Idle", "Data_Base");
    EXPECT_EQ(db.DataSetCount(), 1);
    EXPECT_EQ(db.DataSets(0), &q);

    db.Detach();
    EXPECT_FALSE(db.Connected());
    EXPECT_FALSE(q.Active()) << "detaching closes the datasets open on it";
    // Execute returns the number of rows affected. The insert also adds the row that the reopened
    // query must find after the second attach.
    EXPECT_EQ(host->Execute("INSERT INTO VORNU.T (A) VALUES (1)"), 1) << "the host's connection is still open";

    db.Attach(*host);
    q.Open();
    // The table was empty at the first open, so a count of 1 shows that the query ran afresh.
    EXPECT_EQ(q.RecordCount(), 1) << "a prepared statement of the earlier attach is not reused";
}

TEST_P(DatabaseOnEngines, FreeingTheComponentDetachesAndLeavesQueriesSafe)
{
    auto host = Open();
    TQuery q("Q");
    q.SQL.SetText("SELECT 1 X FROM DUAL");
    {
        // The component dies at the end of this block while the query is open and prepared. It has
        // to close and unprepare the query, which would otherwise keep pointing into a connection
        // it no longer has.
        TDatabase db("Data_Base");
        db.Attach(*host);
        q.Open();
        q.Prepare();
    }
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(q.Prepared());
    EXPECT_EQ(host->QueryValue("SELECT 2 FROM DUAL").v.ToInt(), 2);
    // The name is looked up again at open, and now nothing answers to it.
    EXPECT_THROW(q.Open(), DataSetError);
    // A new component under the old name is enough: the query finds it without being told.
    TDatabase again("Data_Base");
    again.Attach(*host);
    q.Open();
    EXPECT_EQ(q.FieldByName("X").AsInteger(), 1);
}

TEST_P(DatabaseOnEngines, AQueryOpenedWhileClosedConnectsAndRunsTheAfterConnectHandler)
{
    int opened = 0;
    // The connector stands in for the installation's own way of connecting and counts how often it
    // is used.
    DatabaseInstallation::Current().connector = [&] {
        ++opened;
        return Open();
    };
    TDatabase db("Data_Base");
    std::vector<std::string> handlerSaw;
    db.AfterConnect = [&](TDatabase& sender) {
        EXPECT_EQ(&sender, &db);
        // This query opens while the first one is still waiting for its connection. It must find
        // the new connection in place, since a second connect would raise the count and run the
        // handler again.
        TQuery own("own", "data_base");   // the handler's own queries run on the new connection
        own.SQL.SetText("SELECT 'ok' R FROM DUAL");
        own.Open();
        handlerSaw.push_back(own.FieldByName("R").AsString());
    };
    TQuery q("Q", "Data_Base");
    q.SQL.SetText("SELECT 1 X FROM DUAL");
    q.Open();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(handlerSaw, std::vector<std::string>{"ok"});
    EXPECT_TRUE(db.Connected());
    // A connection the component opened itself is not an attached one.
    EXPECT_FALSE(db.Attached());
    q.Close();
    q.Open();
    EXPECT_EQ(opened, 1) << "connected once";
    // Closing the component's own connection also closes the queries open on it.
    db.Close();
    EXPECT_FALSE(q.Active());
}

TEST_P(DatabaseOnEngines, AFailureInTheAfterConnectHandlerReachesTheQueryAndLeavesNoConnection)
{
    DatabaseInstallation::Current().connector = [this] { return Open(); };
    TDatabase db("Data_Base");
    int calls = 0;
    db.AfterConnect = [&](TDatabase&) {
        ++calls;
        TQuery role("role");
        // The package does not exist, so the handler fails on either engine and the exception
        // passes through the connect into q.Open.
        role.SQL.SetText("BEGIN VORNU.NO_SUCH_PACKAGE.SET_UP; END;");
        role.ExecSQL();
    };
    TQuery q("Q");
    q.SQL.SetText("SELECT 1 X FROM DUAL");
    EXPECT_THROW(q.Open(), DatabaseError);
    EXPECT_FALSE(q.Active());
    // A connection whose setup failed is dropped, not kept half ready. That is why the second open
    // runs the handler again and the count reaches 2.
    EXPECT_FALSE(db.Connected());
    EXPECT_THROW(q.Open(), DatabaseError) << "the next use connects and sets up again";
    EXPECT_EQ(calls, 2);
}

// The data folder is the embedded engine's.
TEST_F(DatabaseTest, WithoutADataFolderTheOwnConnectFailsClearly)
{
    // With neither a folder nor a connector there is nothing to connect to, so opening the query
    // raises and the component stays closed.
    DatabaseInstallation::Current().dataFolder.clear();
    TDatabase db("Data_Base");
    TQuery q;
    q.SQL.SetText("SELECT 1 X FROM DUAL");
    EXPECT_THROW(q.Open(), DataSetError);
    EXPECT_FALSE(db.Connected());
}

TEST_F(DatabaseTest, ConnectsToTheDataFolderOfTheInstallation)
{
    // The process id keeps test runs that overlap apart; a leftover folder from an earlier process
    // with the same id is removed first.
    const auto folder = std::filesystem::temp_directory_path() / ("dataset_folder_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    DatabaseInstallation::Current().dataFolder = folder;
    {
        // The block ends the connection before the folder is deleted below, so the database file
        // is no longer in use by then.
        TDatabase db("Data_Base");
        TQuery q;
        q.SQL.SetText("SELECT 1 X FROM DUAL");
        q.Open();
        EXPECT_TRUE(db.Connected());
        // Opening the query was enough to make the component connect and put its database file
        // into the folder.
        EXPECT_TRUE(std::filesystem::exists(folder / "main.db"));
    }
    std::filesystem::remove_all(folder);
}

TEST_P(DatabaseOnEngines, AQueryFreedWithItsOwnerLeavesTheComponentsList)
{
    auto host = Open();
    TDatabase db("Data_Base");
    db.Attach(*host);
    auto owned = std::make_unique<TQuery>("Q_Owned");
    owned->SQL.SetText("SELECT 1 X FROM DUAL");
    int closes = 0;
    // Counts the close events, to tell an explicit close from destruction.
    owned->BeforeClose = [&](TDataSet&) { ++closes; };
    owned->Open();
    TQuery other("Q_Other");
    other.SQL.SetText("SELECT 2 X FROM DUAL");
    other.Open();
    EXPECT_EQ(db.DataSetCount(), 2);
    // Destroys the query while it is open; it must leave the component's list, which would
    // otherwise hold a dangling pointer.
    owned.reset();   // its form went away while it was open
    EXPECT_EQ(closes, 0) << "a query freed with its form calls no handler of the dying form";
    ASSERT_EQ(db.DataSetCount(), 1);
    EXPECT_EQ(db.DataSets(0), &other);
    // Closing a dataset takes it off the list, so the list shrinks to zero during this call.
    db.CloseDataSets();
    EXPECT_FALSE(other.Active());
    EXPECT_EQ(db.DataSetCount(), 0);
    EXPECT_TRUE(db.Connected()) << "closing the datasets keeps the connection";
}

TEST_P(DatabaseOnEngines, TransactionsAreTheConnections)
{
    auto host = Open();
    host->Execute("CREATE TABLE VORNU.T (A NUMBER)");
    TDatabase db("Data_Base");
    db.Attach(*host);
    EXPECT_FALSE(db.InTransaction());
    host->StartTransaction();
    // The component asks the connection for its state and keeps none of its own, so it also sees
    // transactions started elsewhere.
    EXPECT_TRUE(db.InTransaction()) << "a transaction the host opened is seen";
    TQuery ins;
    ins.SQL.SetText("INSERT INTO VORNU.T (A) VALUES (1)");
    ins.ExecSQL();
    // Ends the transaction that the host began, and the row inserted through the query goes with
    // it.
    db.Rollback();
    EXPECT_FALSE(host->InTransaction());
    EXPECT_EQ(host->QueryValue("SELECT COUNT(*) FROM VORNU.T").v.ToInt(), 0);
}

// Covers only the cases that hold a session; those on DatabaseTest run once, without an engine
// parameter.
INSTANTIATE_TEST_SUITE_P(Engines, DatabaseOnEngines, ::testing::Values(Engine::Sqlite, Engine::Server), EngineName);

} // namespace
} // namespace vornu::db::test
