// "vornu-host receiving": the host's start, then the receiving-order export, as the ERP opens the window.
// With --screenshot the list is shown non-modal, written to the file and closed, so a machine without a
// person can look at it.
#include "host/HostInterface.h"
#include "hostapp/HostCommands.h"
#include "hostapp/HostRun.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QWidget>

#include <ostream>

namespace vornu::hostapp {

namespace {

QWidget* ShownList() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("F_OrdemRecebimento") && w->isVisible()) return w;
    return nullptr;
}

} // namespace

int ReceivingCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> rest;
    std::string screenshot;
    bool nonModal = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--non-modal") {
            nonModal = true;
        } else if (args[i] == "--screenshot") {
            if (i + 1 >= args.size()) throw GeneralError("--screenshot needs a file");
            screenshot = args[++i];
        } else {
            rest.push_back(args[i]);
        }
    }
    const HostOptions options = ParseOptions(rest, {"--data", "--language", "--company"});
    if (!options.positional.empty()) {
        err << "vornu-host: receiving takes no arguments besides its options\n";
        return 2;
    }
    HostRun run(options, err);
    run.HandOver();
    auto open = run.Addon().Export<host::OpenFormFunction>("Ex_F_OrdemRecebimento");
    if (screenshot.empty()) {
        open(nullptr, !nonModal);
        // A non-modal list lives until the person closes it.
        if (nonModal) QApplication::exec();
    } else {
        open(nullptr, false);
        ui::Application().ProcessMessages();
        QWidget* lista = ShownList();
        if (!lista) throw GeneralError("the receiving-order list was not shown");
        if (!lista->grab().save(QString::fromStdString(screenshot), "PNG"))
            throw GeneralError("cannot write the screenshot " + screenshot);
        out << "Host: window written to " << screenshot << "\n";
        lista->close();
    }
    run.Finish();
    return 0;
}

} // namespace vornu::hostapp
