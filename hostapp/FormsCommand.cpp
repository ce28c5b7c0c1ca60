// vornu-host forms products [options]: the base forms on the demo data. The add-on hides its code, so this
// command runs the frame in its own process instead of loading the library: the same start-up objects,
// DBSync and LibExit, with the one copy of the framework this program holds. A person adds, edits, views,
// deletes, filters and sorts products, and sees the error dialog with the firm's messages.
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"
#include "hostapp/HostRun.h"
#include "hostapp/ProdutosDemo.h"

#include "host/DataModuleLibrary.h"
#include "host/LibraryLifecycle.h"
#include "host/SessionHandover.h"
#include "host/StartupObjects.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "server/ServerState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>

#include <memory>
#include <ostream>

namespace vornu::hostapp {

namespace {

struct FormsOptions {
    std::vector<std::string> rest;   // for ParseOptions
    server::Rights rights;
    std::string screenshot;
};

// "--deny insert,update,delete" and "--screenshot FILE" are this command's own.
FormsOptions SplitFormsOptions(const std::vector<std::string>& args)
{
    FormsOptions f;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--deny" && args[i] != "--screenshot") {
            f.rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) throw GeneralError("option " + args[i] + " needs a value");
        const std::string& value = args[++i];
        if (args[i - 1] == "--screenshot") {
            f.screenshot = value;
            continue;
        }
        std::size_t start = 0;
        while (start <= value.size()) {
            const std::size_t comma = std::min(value.find(',', start), value.size());
            const std::string right = value.substr(start, comma - start);
            if (right == "insert") f.rights.noInsert = 1;
            else if (right == "update") f.rights.noUpdate = 1;
            else if (right == "delete") f.rights.noDelete = 1;
            else throw GeneralError("--deny takes insert, update and delete, not '" + right + "'");
            start = comma + 1;
        }
    }
    return f;
}

// LibExit and the unload also when the window or the hand-over fails on the way.
class FrameRun {
public:
    FrameRun() : life_({}, host::StartupObjects()) { life_.Load(); }
    ~FrameRun()
    {
        try {
            life_.LibExit();
            life_.Unload();
        } catch (...) {
            // The error that brought us here is the one the user sees.
        }
    }
    void Finish(std::ostream& out)
    {
        life_.LibExit();
        out << "Host: LibExit done\n";
    }

private:
    host::LibraryLifecycle life_;
};

} // namespace

int FormsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const FormsOptions forms = SplitFormsOptions(args);
    const HostOptions options = ParseOptions(forms.rest, {"--data", "--language", "--company"});
    if (options.positional.size() != 1 || options.positional.front() != "products") {
        err << "vornu-host: forms takes the form to show: products\n";
        return 2;
    }

    ChooseQtPlatform();
    static int argc = 1;
    static char name[] = "vornu-host";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && forms.screenshot.empty()) {
        err << "vornu-host: no display to show the forms on (set DISPLAY, or write the window with --screenshot FILE)\n";
        return 1;
    }

    std::unique_ptr<db::Session> session = OpenHostSession(options, out);
    try {
        server::SetRights(*session, forms.rights);
        FrameRun frame;
        host::DBSync(*host::DataModule_Library, session->Handle(), host::ErrorDialogInstaller());
        session->Commit();
        out << "Host: DBSync done, the frame works on the host's session\n";

        auto* janela = ui::NewForm<TF_ProdutosDemo>(nullptr);
        if (forms.screenshot.empty()) {
            janela->ShowModal();
        } else {
            janela->Show();
            ui::Application().ProcessMessages();
            if (!janela->grab().save(QString::fromStdString(forms.screenshot), "PNG")) {
                janela->Free();
                throw GeneralError("cannot write the screenshot " + forms.screenshot);
            }
            out << "Host: window written to " << forms.screenshot << "\n";
            janela->Close();
        }
        janela->Free();
        frame.Finish(out);
    } catch (...) {
        if (session->InTransaction()) session->Rollback();
        throw;
    }
    return 0;
}

} // namespace vornu::hostapp
