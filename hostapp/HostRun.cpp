#include "hostapp/HostRun.h"

#include "hostapp/DataFolder.h"
#include "host/HostInterface.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "server/ServerConninfo.h"

#include <cerrno>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace vornu::hostapp {

void ChooseQtPlatform()
{
    // Qt wants a private runtime folder; a terminal session without one would get a warning on every run.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const std::string folder = "/tmp/vornu-runtime-" + std::to_string(getuid());
        if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
            struct stat info {};
            if (stat(folder.c_str(), &info) == 0 && info.st_uid == getuid() && (info.st_mode & 0077) == 0)
                qputenv("XDG_RUNTIME_DIR", folder.c_str());
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                       ? "offscreen"
                                       : "xcb;offscreen");
    }
}

std::vector<HostRun::SessionRow> HostRun::SessionRows(const HostOptions& options, const std::string& serverName,
                                                      const std::string& userName)
{
    // The connection parameters the ERP hands over. The password is not among them: the library works on
    // the host's open connection and never logs in with them.
    return {
        {"*BDE*SERVER NAME", serverName, 1},
        {"*BDE*USER NAME", userName, 2},
        {"*BDE*LANGUAGE", options.language, 3},
        {"*BDE*DEFAULT COMPANY", options.company, 4},
    };
}

namespace {

void WriteSessionRows(db::Session& session, const HostOptions& options, std::ostream& out)
{
    const auto rows = HostRun::SessionRows(
        options, server::DatabaseName(session, std::filesystem::absolute(options.data).filename().string()),
        session.UserName());
    for (const HostRun::SessionRow& row : rows) {
        session.Execute("insert into vornu.vornu_session (name, c_value, n_value) values (:name, :c_value, :n_value)",
                        {{"name", db::Value(Variant(row.name))},
                         {"c_value", db::Value(Variant(row.value))},
                         {"n_value", db::Value(Variant(row.order))}});
    }
    out << "Host: " << rows.size() << " session parameters written (";
    for (std::size_t i = 0; i < rows.size(); ++i) out << (i ? ", " : "") << rows[i].name.substr(5);
    out << ")\n";
}

} // namespace

std::unique_ptr<db::Session> OpenHostSession(const HostOptions& options, std::ostream& out)
{
    std::unique_ptr<db::Session> session = OpenHostDatabase(options);
    if (!options.user.empty()) session->SetUserName(options.user);
    InstallHostConnector(options);
    out << "Host: database " << HostDatabaseText(options) << ", user " << session->UserName() << "\n";
    // Printers beside the data: a folder's own; a server's workstation has the printers of its system.
    const std::vector<std::string> printers =
        options.server.empty() ? InstallDataFolderPrinters(options.data) : std::vector<std::string>{};
    if (!printers.empty()) {
        out << "Host: printers of the data folder:";
        for (const std::string& name : printers) out << " " << name;
        out << "\n";
    }

    // The ERP's own company choice, made on its session before any add-on is involved.
    session->Execute("BEGIN VORNU.PKG_VORNU.SET_EMPRESA(:empresa); END;",
                     {{"empresa", db::Value(Variant(static_cast<double>(std::stoll(options.company))))}});
    // The session rows and the add-on's reading (and deleting) of them form one transaction of this
    // connection, committed after DBSync: another host on the same database never sees these rows, and
    // waits for the write lock rather than writing its own rows beside them. The lock is taken up front
    // (the locking read takes the folder's write lock; on the server it locks the rows another host left),
    // so that a host that has already read cannot be refused the upgrade.
    session->SetBusyTimeout(HostRun::kHandOverWaitMilliseconds);
    session->StartTransaction();
    session->Execute("select name from vornu.vornu_session where name like '*BDE*%' for update");
    WriteSessionRows(*session, options, out);
    return session;
}

HostRun::HostRun(const HostOptions& options, std::ostream& out) : out_(out)
{
    session_ = OpenHostSession(options, out_);

    ChooseQtPlatform();
    static int argc = 1;
    static char name[] = "vornu-host";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);

    addon_ = std::make_unique<AddonLibrary>(LocateAddon(options.library));
    out_ << "Host: add-on loaded from " << addon_->File().string() << "\n";
}

void HostRun::HandOver()
{
    addon_->Call<host::DBSyncFunction>("DBSync", nullptr, session_->NativeHandle(), nullptr);
    session_->Commit();
    out_ << "Host: DBSync done, the add-on works on the host's session\n";
}

void HostRun::Finish()
{
    if (!exited_) {
        exited_ = true;
        addon_->Call<host::LibExitFunction>("LibExit");
        out_ << "Host: LibExit done\n";
    }
    addon_->Unload();
    // The add-on borrowed the connection; it must still be open and usable after the library is gone.
    const Variant left = session_->QueryValue("select count(*) from vornu.vornu_session where name like '*BDE*%'").v;
    out_ << "Host: add-on unloaded; the host's connection is still open (" << left.ToString()
         << " session rows left)\n";
}

HostRun::~HostRun()
{
    try {
        if (addon_ && !exited_) {
            exited_ = true;
            addon_->Call<host::LibExitFunction>("LibExit");
        }
    } catch (...) {
        // The error that brought us here is the one the user sees.
    }
    addon_.reset();
    app_.reset();
    try {
        // A hand-over that did not finish leaves no session rows behind.
        if (session_) session_->Rollback();
    } catch (const std::exception&) {
        // Closing the connection below rolls back just the same.
    }
    session_.reset();
}

} // namespace vornu::hostapp
