/*
 * Keeps the process-wide list of named database components and manages the connection each one
 * holds. Open builds a session from the installation settings, while Attach borrows a handle from
 * the caller; both raise the connection number. Disconnect is the one place where a session is
 * dropped, and it tells the registered queries before it does so. GetSession connects on demand,
 * so a transaction can start from a closed component.
 */
#include "platform/db/Database.h"
#include "platform/db/DataSetTypes.h"
#include "platform/db/Query.h"
#include <algorithm>
#include <cstdlib>

namespace vornu::db {

namespace {

std::vector<TDatabase*>& Registry()
{
    // Created on first use, so a global component can register during static initialization in
    // whatever order the files are set up.
    static std::vector<TDatabase*> registry;
    return registry;
}

} // namespace

DatabaseInstallation& DatabaseInstallation::Current()
{
    // The environment is read at the first call; a later change of the variable is seen after
    // Reset.
    static DatabaseInstallation settings = [] {
        DatabaseInstallation s;
        if (const char* folder = std::getenv("VORNU_DATA_FOLDER")) s.dataFolder = folder;
        return s;
    }();
    return settings;
}

void DatabaseInstallation::Reset()
{
    // The same object is refilled, so references handed out by Current stay valid. Clearing first
    // leaves the folder empty when the variable is unset.
    DatabaseInstallation& s = Current();
    s.connector = nullptr;
    s.dataFolder.clear();
    if (const char* folder = std::getenv("VORNU_DATA_FOLDER")) s.dataFolder = folder;
}

TDatabase* TDatabase::Find(const std::string& databaseName)
{
    for (TDatabase* db : Registry())
        if (SameName(db->name_, databaseName)) return db;
    return nullptr;
}

TDatabase::TDatabase(const std::string& databaseName) : name_(databaseName)
{
    // Raised before the component enters the list, so a rejected one leaves no pointer behind: its
    // destructor does not run.
    if (Find(databaseName)) throw DataSetError("Duplicate database name '" + databaseName + "'");
    Registry().push_back(this);
}

TDatabase::~TDatabase()
{
    try {
        Disconnect();
    } catch (...) {
        // A destructor reports nothing; the connection is gone either way.
    }
    // Queries may outlive the component, so their pointers to it are cleared.
    for (TQuery* q : std::vector<TQuery*>(users_)) q->database_ = nullptr;
    users_.clear();
    auto& reg = Registry();
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

void TDatabase::SetDatabaseName(const std::string& name)
{
    // A change of letter case is allowed even while connected. Without this branch Find would meet
    // this very component and report a duplicate.
    if (SameName(name, name_)) {
        name_ = name;
        return;
    }
    if (Connected()) throw DataSetError("Cannot perform this operation on a connected database");
    if (Find(name)) throw DataSetError("Duplicate database name '" + name + "'");
    // Queries found this component by its old name; they look it up again.
    for (TQuery* q : std::vector<TQuery*>(users_)) {
        q->DatabaseDisconnecting();
        q->database_ = nullptr;
    }
    users_.clear();
    name_ = name;
}

void TDatabase::Open()
{
    // A handler that closes the connection and then needs it again does not start a second
    // connect: Open returns, and GetSession raises.
    if (session_ || connecting_) return;
    const DatabaseInstallation& settings = DatabaseInstallation::Current();
    std::unique_ptr<Session> session;
    if (settings.connector) {
        session = settings.connector();
    } else {
        if (settings.dataFolder.empty())
            throw DataSetError("Database '" + name_ + "': no data folder is configured for this installation");
        session = Session::OpenFolder(settings.dataFolder);
    }
    if (!session) throw DataSetError("Database '" + name_ + "': the connection could not be opened");
    // Stored and numbered before the handler runs, so the handler's own queries find the session
    // and the new number.
    session_ = std::move(session);
    borrowed_ = false;
    ++connection_;
    if (!AfterConnect) return;
    connecting_ = true;
    try {
        // The copy keeps the running function alive if the handler replaces or clears
        // AfterConnect.
        const auto handler = AfterConnect;
        handler(*this);
    } catch (...) {
        connecting_ = false;
        // A connection whose set-up failed (role, language, company) is not used: the next query that
        // needs one connects and sets it up again.
        try { Disconnect(); } catch (...) {}
        // Rethrows the handler's failure; one raised by Disconnect was swallowed above and does
        // not replace it.
        throw;
    }
    connecting_ = false;
}

void TDatabase::Disconnect()
{
    // The queries are told while the session still exists. The copy keeps the loop valid if one of
    // them unregisters meanwhile.
    for (TQuery* q : std::vector<TQuery*>(users_)) q->DatabaseDisconnecting();
    session_.reset();
    borrowed_ = false;
}

void TDatabase::Close() { Disconnect(); }

void TDatabase::Attach(sqlite3* handle)
{
    if (!handle) throw DataSetError("Database '" + name_ + "': no connection handle to attach");
    if (session_) throw DataSetError("Database '" + name_ + "' is already connected");
    session_ = Session::Borrow(handle);
    borrowed_ = true;
    ++connection_;
}

void TDatabase::Attach(pg_conn* connection)
{
    if (!connection) throw DataSetError("Database '" + name_ + "': no connection handle to attach");
    if (session_) throw DataSetError("Database '" + name_ + "' is already connected");
    session_ = Session::BorrowServer(connection);
    borrowed_ = true;
    ++connection_;
}

void TDatabase::Attach(Session& session)
{
    if (pg_conn* server = session.ServerConnection()) Attach(server);
    else Attach(session.Handle());
}

void TDatabase::Detach()
{
    // A connection the component opened itself is left alone.
    if (!session_ || !borrowed_) return;
    Disconnect();
}

Session& TDatabase::GetSession()
{
    if (!session_) Open();
    if (!session_) throw DataSetError("Database '" + name_ + "' is not connected");
    return *session_;
}

void TDatabase::StartTransaction() { GetSession().StartTransaction(); }
void TDatabase::Commit() { GetSession().Commit(); }
void TDatabase::Rollback() { GetSession().Rollback(); }
// Asking does not connect, unlike the three calls above.
bool TDatabase::InTransaction() const { return session_ && session_->InTransaction(); }

int TDatabase::DataSetCount() const
{
    return static_cast<int>(std::count_if(users_.begin(), users_.end(), [](TQuery* q) { return q->Active(); }));
}

TDataSet* TDatabase::DataSets(int index) const
{
    int i = 0;
    // The index counts open queries: with users closed, open, open, index 1 is the third. A
    // negative index matches none and raises.
    for (TQuery* q : users_)
        if (q->Active() && i++ == index) return q;
    throw DataSetError("List index out of bounds (" + std::to_string(index) + ")");
}

void TDatabase::CloseDataSets()
{
    // Closing one query may unregister others, so each pointer from the copy is looked up again
    // before it is used.
    for (TQuery* q : std::vector<TQuery*>(users_))
        if (std::find(users_.begin(), users_.end(), q) != users_.end()) q->Close();
}

void TDatabase::Register(TQuery* query)
{
    if (std::find(users_.begin(), users_.end(), query) == users_.end()) users_.push_back(query);
}

void TDatabase::Unregister(TQuery* query) { users_.erase(std::remove(users_.begin(), users_.end(), query), users_.end()); }

} // namespace vornu::db
