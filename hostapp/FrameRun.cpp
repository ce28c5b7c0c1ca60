/*
 * Runs the library's frame inside the host process around a piece of work supplied by the caller.
 * RunFrameInProcess opens the session first and lets a local FrameLifecycle load the frame, so the
 * frame is taken down before the session closes, whether the work succeeds or throws. A
 * QApplication from NewFrameApplication has to exist before any window is made.
 */
#include "hostapp/FrameRun.h"

#include "hostapp/HostRun.h"

#include "host/DataModuleLibrary.h"
#include "host/LibraryLifecycle.h"
#include "host/SessionHandover.h"
#include "host/StartupObjects.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <ostream>

namespace vornu::hostapp {

namespace {

// LibExit and the unload also when the work or the hand-over fails on the way.
class FrameLifecycle {
public:
    FrameLifecycle() : life_({}, host::StartupObjects()) { life_.Load(); }
    ~FrameLifecycle()
    {
        // An exception leaving a destructor while another one unwinds the stack would terminate
        // the program.
        try {
            life_.LibExit();
            life_.Unload();
        } catch (...) {
            // The error that brought us here is the one the user sees.
        }
    }
    FrameLifecycle(const FrameLifecycle&) = delete;
    FrameLifecycle& operator=(const FrameLifecycle&) = delete;

    // Calls LibExit where its error can still reach the caller, since the destructor swallows
    // errors. The unload is left to the destructor.
    void Finish(std::ostream& out)
    {
        life_.LibExit();
        out << "Host: LibExit done\n";
    }

private:
    host::LibraryLifecycle life_;
};

} // namespace

std::unique_ptr<QApplication> NewFrameApplication(bool headless)
{
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ChooseQtPlatform();
    // QApplication keeps referring to argc and argv for its whole life, so they are static and
    // outlast this call.
    static int argc = 1;
    static char name[] = "vornu-host";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

void RunFrameInProcess(const HostOptions& options, std::ostream& out,
                       const std::function<void(db::Session&)>& prepare,
                       const std::function<void(db::Session&)>& work)
{
    std::unique_ptr<db::Session> session = OpenHostSession(options, out);
    try {
        if (prepare) prepare(*session);
        FrameLifecycle frame;
        host::DBSync(*host::DataModule_Library, session->NativeHandle(), host::ErrorDialogInstaller());
        // Ends the hand-over's transaction, so a failure in the work does not roll the hand-over
        // back.
        session->Commit();
        out << "Host: DBSync done, the frame works on the host's session\n";
        work(*session);
        frame.Finish(out);
    } catch (...) {
        // The frame has already been destroyed when this handler runs. The failure may have come
        // right after a commit, hence the test for an open transaction.
        if (session->InTransaction()) session->Rollback();
        throw;
    }
}

void WriteScreenshot(QWidget& window, const std::string& file, std::ostream& out)
{
    if (!window.grab().save(QString::fromStdString(file), "PNG")) throw GeneralError("cannot write the screenshot " + file);
    out << "Host: window written to " << file << "\n";
}

} // namespace vornu::hostapp
