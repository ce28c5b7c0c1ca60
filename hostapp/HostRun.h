#pragma once
// One run of the host with the add-on, as the ERP does it: open the database, write the session rows,
// create the Qt application, load the library, hand the session over with DBSync, let the command do its
// work, call LibExit and unload. The commands that drive the add-on differ only in their work between
// HandOver and Finish.
#include "hostapp/AddonLibrary.h"
#include "hostapp/HostOptions.h"

#include <QApplication>

#include <iosfwd>
#include <memory>
#include <optional>

namespace vornu::db {
class Session;
}

namespace vornu::hostapp {

class HostRun {
public:
    // How long a host waits for another host on the same data folder to finish its hand-over.
    static constexpr int kHandOverWaitMilliseconds = 60000;

    // Opens the data folder, makes the host's company current, writes the "*BDE*" session rows in a
    // transaction that HandOver commits, creates the Qt application, and loads the add-on.
    HostRun(const HostOptions& options, std::ostream& out);
    // Calls LibExit when Finish did not (an error on the way), then unloads.
    ~HostRun();
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    // DBSync with the host's open connection, then the commit of the transaction that holds the session
    // rows (the add-on deleted them on the same connection).
    void HandOver();
    // LibExit, unload, and a look at the host's own connection afterwards.
    void Finish();

    db::Session& Session() { return *session_; }
    AddonLibrary& Addon() { return *addon_; }
    std::ostream& Out() { return out_; }

    // The session rows the host writes: name (with the "*BDE*" prefix), value, order.
    struct SessionRow {
        std::string name;
        std::string value;
        int order;
    };
    static std::vector<SessionRow> SessionRows(const HostOptions& options, const std::string& serverName,
                                               const std::string& userName);

private:
    std::ostream& out_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<AddonLibrary> addon_;
    bool exited_ = false;
};

// The host's side of a run before any add-on is involved: opens the data folder (as --user when given),
// makes the host's company current and writes the "*BDE*" session rows in a transaction that the caller commits after DBSync.
std::unique_ptr<db::Session> OpenHostSession(const HostOptions& options, std::ostream& out);

// Makes sure a Qt application can start: without a platform chosen, the window system when there is one,
// else offscreen (a terminal or CI has no display).
void ChooseQtPlatform();

} // namespace vornu::hostapp
