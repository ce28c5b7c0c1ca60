// vornu-host forms products|lookup [options]: the base forms on the demo data. The add-on hides its code,
// so this command runs the frame in its own process instead of loading the library: the same start-up
// objects, DBSync and LibExit, with the one copy of the framework this program holds. "products" is a
// browse form on the product master: a person adds, edits, views, deletes, finds, filters, sorts and
// prints products, and sees the error dialog with the firm's messages. "lookup" opens the shared lookup
// dialog over the demo entities (or a given statement) and prints the value chosen, or "(null)".
#include "hostapp/FrameRun.h"
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"
#include "hostapp/ProdutosDemo.h"

#include "framework/PesquisaGlobal5.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "server/ServerState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <memory>
#include <ostream>

namespace vornu::hostapp {

namespace {

struct FormsOptions {
    std::vector<std::string> rest;   // for ParseOptions
    server::Rights rights;
    std::string screenshot;
    // The lookup's.
    std::string sql = "SELECT NOME \"Nome\", CODIGO_ENTIDADE \"Código\" FROM VORNU_VEN.ENTIDADE";
    int result = 2;
    bool single = false;
};

// "--deny insert,update,delete", "--screenshot FILE", "--sql STATEMENT", "--result N" and "--single" are
// this command's own.
FormsOptions SplitFormsOptions(const std::vector<std::string>& args)
{
    FormsOptions f;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--single") {
            f.single = true;
            continue;
        }
        if (args[i] != "--deny" && args[i] != "--screenshot" && args[i] != "--sql" && args[i] != "--result") {
            f.rest.push_back(args[i]);
            continue;
        }
        if (i + 1 >= args.size()) throw GeneralError("option " + args[i] + " needs a value");
        const std::string& value = args[++i];
        if (args[i - 1] == "--screenshot") {
            f.screenshot = value;
            continue;
        }
        if (args[i - 1] == "--sql") {
            f.sql = value;
            continue;
        }
        if (args[i - 1] == "--result") {
            std::size_t used = 0;
            int n = 0;
            try {
                n = std::stoi(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != value.size() || n < 1) throw GeneralError("--result takes a column number from 1, not '" + value + "'");
            f.result = n;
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

void RunProducts(const FormsOptions& forms, std::ostream& out)
{
    auto* janela = ui::NewForm<TF_ProdutosDemo>(nullptr);
    std::unique_ptr<TF_ProdutosDemo, void (*)(TF_ProdutosDemo*)> libera(janela, [](TF_ProdutosDemo* j) { j->Free(); });
    if (forms.screenshot.empty()) {
        janela->ShowModal();
        return;
    }
    janela->Show();
    ui::Application().ProcessMessages();
    WriteScreenshot(*janela, forms.screenshot, out);
    janela->Close();
}

// The shared lookup, as a feature calls it. Without a screen the dialog is written out once it shows and
// then cancelled.
void RunLookup(const FormsOptions& forms, std::ostream& out)
{
    framework::TF_PesquisaGlobal5* dialogo = framework::F_PesquisaGlobal5;
    if (!dialogo) throw GeneralError("the lookup dialog was not made at start-up");
    std::string falha;
    // Ends with the call, and so does the timer: a statement that does not open leaves nothing behind.
    QObject contexto;
    if (!forms.screenshot.empty()) {
        QTimer::singleShot(0, &contexto, [&] {
            try {
                ui::Application().ProcessMessages();
                WriteScreenshot(*dialogo, forms.screenshot, out);
            } catch (const std::exception& e) {
                falha = e.what();
            }
            dialogo->B_Cancela->Click();
        });
    }
    const Variant valor = dialogo->Open(forms.sql, forms.result, 1, 3,
                                        forms.single ? framework::pgSingle : framework::pgWordSearch);
    if (!falha.empty()) throw GeneralError(falha);
    out << (valor.IsNull() ? std::string("(null)") : valor.ToString()) << "\n";
}

} // namespace

int FormsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const FormsOptions forms = SplitFormsOptions(args);
    const HostOptions options = ParseOptions(forms.rest, {"--data", "--language", "--company"});
    const bool lookup = options.positional.size() == 1 && options.positional.front() == "lookup";
    if (options.positional.size() != 1 || (!lookup && options.positional.front() != "products")) {
        err << "vornu-host: forms takes the form to show: products or lookup\n";
        return 2;
    }

    const std::unique_ptr<QApplication> app = NewFrameApplication(false);
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && forms.screenshot.empty()) {
        err << "vornu-host: no display to show the forms on (set DISPLAY, or write the window with --screenshot FILE)\n";
        return 1;
    }
    RunFrameInProcess(
        options, out, [&](db::Session& session) { server::SetRights(session, forms.rights); },
        [&](db::Session&) {
            if (lookup) RunLookup(forms, out);
            else RunProducts(forms, out);
        });
    return 0;
}

} // namespace vornu::hostapp
