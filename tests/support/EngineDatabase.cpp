#include "support/EngineDatabase.h"

#include "server/Database.h"
#include "support/ScratchDatabase.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace vornu::test {

namespace {

// Scratch databases made through NewDatabase live as long as the test's process: the session that uses
// one is the test's to drop, and ctest runs every case in a process of its own.
std::vector<std::unique_ptr<ScratchDatabase>>& ProcessScratch()
{
    static std::vector<std::unique_ptr<ScratchDatabase>> scratch;
    return scratch;
}

std::string NewTemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vornu-db.XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    return pattern;
}

} // namespace

std::unique_ptr<db::Session> NewDatabase(Engine engine)
{
    if (engine == Engine::Folder) return server::OpenMemoryDatabase();
    ProcessScratch().push_back(std::make_unique<ScratchDatabase>());
    return server::OpenServerDatabase(ProcessScratch().back()->Conninfo());
}

void AttachDatabase(db::TDatabase& database, db::Session& session)
{
    if (pg_conn* server = session.ServerConnection()) database.Attach(server);
    else database.Attach(session.Handle());
}

SharedDatabase::SharedDatabase(Engine engine) : engine_(engine)
{
    if (engine == Engine::Folder) {
        const std::string folder = NewTemporaryFolder();
        where_ = folder + "/data";
        keep_ = std::shared_ptr<void>(nullptr, [folder](void*) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        server::OpenDataFolder(where_);   // made once, so that later openings find it whole
    } else {
        auto scratch = std::make_shared<ScratchDatabase>();
        where_ = scratch->Conninfo();
        keep_ = scratch;
        server::OpenServerDatabase(where_);
    }
}

SharedDatabase::~SharedDatabase() = default;

std::unique_ptr<db::Session> SharedDatabase::Open() const
{
    return engine_ == Engine::Folder ? server::OpenDataFolder(where_) : server::OpenServerDatabase(where_);
}

std::vector<std::string> SharedDatabase::HostOption() const
{
    return {engine_ == Engine::Folder ? "--data" : "--server", where_};
}

} // namespace vornu::test
