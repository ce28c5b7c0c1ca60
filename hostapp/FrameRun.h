#pragma once
// The frame run in this process, for the commands that drive the library's forms directly instead of
// loading the add-on (its code is hidden behind the host interface): the same start-up objects, DBSync
// and LibExit as the add-on, on the host's session, with the one copy of the framework this program holds.
#include "hostapp/HostOptions.h"

#include <QApplication>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class QWidget;

namespace vornu::db {
class Session;
}

namespace vornu::hostapp {

// The Qt application of such a command. `headless`: offscreen unless QT_QPA_PLATFORM names another
// platform; else the window system when there is one (ChooseQtPlatform).
std::unique_ptr<QApplication> NewFrameApplication(bool headless);

// Opens the host's session on the data folder, lets `prepare` set it up (rights, user), loads the frame,
// hands the session over with DBSync and commits the hand-over, runs `work`, and calls LibExit. On any
// failure the open transaction is rolled back and LibExit still runs; the error propagates.
void RunFrameInProcess(const HostOptions& options, std::ostream& out,
                       const std::function<void(db::Session&)>& prepare,
                       const std::function<void(db::Session&)>& work);

// The window as a PNG file ("Host: window written to FILE"); an error when it cannot be written.
void WriteScreenshot(QWidget& window, const std::string& file, std::ostream& out);

} // namespace vornu::hostapp
