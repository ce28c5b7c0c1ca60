#pragma once
// The database component: one per name in the process, found by its name without regard to letter case
// ("Data_Base", "data_base", "Data_base" are the same). Its connection is either the host's, borrowed with
// Attach (connected without connecting: no after-connect handler, no statement), or one of its own, opened
// from the installation's settings when a query needs it while it is closed; the after-connect handler
// then runs, and a failure there closes the connection again and reaches the query that needed it.
// A borrowed handle is never closed.
#include "platform/core/Api.h"
#include "platform/db/DataSetStrings.h"
#include "platform/db/Session.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace vornu::db {

class TDataSet;
class TQuery;

// Where the database component connects by itself. Installation settings: the data folder defaults to the
// environment variable VORNU_DATA_FOLDER; a connector, when set, replaces the folder (tests connect to
// memory with it).
struct VORNU_API DatabaseInstallation {
    std::filesystem::path dataFolder;
    std::function<std::unique_ptr<Session>()> connector;

    static DatabaseInstallation& Current();
    static void Reset();
};

class VORNU_API TDatabase {
public:
    // Raises DataSetError when a component of that name exists already.
    explicit TDatabase(const std::string& databaseName);
    ~TDatabase();   // closes its datasets and detaches; a borrowed handle stays open
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // The component of that name, or nullptr.
    static TDatabase* Find(const std::string& databaseName);

    const std::string& DatabaseName() const { return name_; }
    void SetDatabaseName(const std::string& name);   // only while closed

    // name=value lines, replaced whole by the host's hand-over.
    TStrings Params;
    std::string ParamValue(const std::string& name) const { return Params.Values(name); }

    bool Connected() const { return session_ != nullptr; }
    // Connects by itself (installation settings) and runs AfterConnect; nothing when connected.
    void Open();
    // Closes the datasets open on it, then its own connection or the borrowed one (never the handle).
    void Close();
    void SetConnected(bool connected) { connected ? Open() : Close(); }

    // Borrows an open connection: connected at once, without the after-connect handler and without any
    // statement. Raises when already connected.
    void Attach(sqlite3* handle);
    // The same with the shared server's connection (libpq's).
    void Attach(pg_conn* connection);
    // The connection of an open session, whichever engine it speaks to (the session keeps owning it).
    void Attach(Session& session);
    // Lets the borrowed connection go, closing every dataset open on it. The handle stays open.
    void Detach();
    bool Attached() const { return session_ && borrowed_; }

    // The session; connects first when closed.
    Session& GetSession();
    Session* SessionIfConnected() const { return session_.get(); }
    sqlite3* Handle() const { return session_ ? session_->Handle() : nullptr; }
    // Grows at every connect or attach, so a statement prepared on an earlier connection is known stale.
    std::uint64_t ConnectionNumber() const { return connection_; }

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Datasets that use this component and are open.
    int DataSetCount() const;
    TDataSet* DataSets(int index) const;
    void CloseDataSets();

    // Runs after a connection of its own was opened (never on Attach).
    std::function<void(TDatabase& Sender)> AfterConnect;

private:
    friend class TQuery;
    void Register(TQuery* query);
    void Unregister(TQuery* query);
    void Disconnect();

    std::string name_;
    std::unique_ptr<Session> session_;
    bool borrowed_ = false;
    bool connecting_ = false;
    std::uint64_t connection_ = 0;
    std::vector<TQuery*> users_;   // queries that opened or prepared on it
};

} // namespace vornu::db
