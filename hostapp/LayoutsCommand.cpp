// vornu-host layouts [options]: the file layouts on the demo data. Like "forms", the frame runs in this
// process (the add-on hides its code): the start-up objects, DBSync, the import forms' registration, the
// layout list with its editor and copy dialog, then LibExit. With --screenshot the list is shown
// non-modal, written to the file and closed, so a machine without a person can look at it;
// --editor-screenshot also opens the editor on the list's first layout ("&Altera"), writes it to its own
// file and leaves it with "&Sair".
#include "hostapp/FrameRun.h"
#include "hostapp/HostCommands.h"
#include "hostapp/HostOptions.h"

#include "fileimport/forms/LayoutArquivoExpedicaoRecepcao.h"
#include "fileimport/forms/RegistraImportacao.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <memory>
#include <ostream>

namespace vornu::hostapp {

namespace {

using fileimport::forms::TF_LayoutArquivoExpedicaoRecepcao;

// "&Altera" on the list's current layout; once the editor shows, it is written to the file and left.
void EditorScreenshot(TF_LayoutArquivoExpedicaoRecepcao& lista, const std::string& file, std::ostream& out)
{
    std::string falha = "the layout editor was not shown";
    QTimer::singleShot(0, &lista, [&] {
        auto* editor = lista.F_LayoutArquivoExpedicaoRecepcaoDetalhe.data();
        if (!editor || !editor->isVisible()) return;
        try {
            WriteScreenshot(*editor, file, out);
            falha.clear();
        } catch (const std::exception& e) {
            falha = e.what();
        }
        editor->B_Sair->Click();
    });
    lista.B_Altera->Click();
    if (!falha.empty()) throw GeneralError(falha);
}

} // namespace

int LayoutsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> rest;
    std::string screenshot;
    std::string editorScreenshot;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--screenshot" || args[i] == "--editor-screenshot") {
            if (i + 1 >= args.size()) throw GeneralError("option " + args[i] + " needs a file");
            (args[i] == "--screenshot" ? screenshot : editorScreenshot) = args[i + 1];
            ++i;
        } else {
            rest.push_back(args[i]);
        }
    }
    const HostOptions options = ParseOptions(rest, {"--data", "--language", "--company"});
    if (!options.positional.empty()) {
        err << "vornu-host: layouts takes no arguments besides its options\n";
        return 2;
    }
    if (!editorScreenshot.empty() && screenshot.empty()) throw GeneralError("--editor-screenshot goes with --screenshot");

    const std::unique_ptr<QApplication> app = NewFrameApplication(false);
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && screenshot.empty()) {
        err << "vornu-host: no display to show the layouts on (set DISPLAY, or write the window with --screenshot FILE)\n";
        return 1;
    }
    RunFrameInProcess(options, out, {}, [&](db::Session&) {
        fileimport::forms::RegistraFormulariosImportacao();
        auto* lista = ui::NewForm<TF_LayoutArquivoExpedicaoRecepcao>(nullptr);
        std::unique_ptr<TF_LayoutArquivoExpedicaoRecepcao, void (*)(TF_LayoutArquivoExpedicaoRecepcao*)> libera(
            lista, [](TF_LayoutArquivoExpedicaoRecepcao* l) { l->Free(); });
        if (screenshot.empty()) {
            lista->ShowModal();
            return;
        }
        lista->Show();
        ui::Application().ProcessMessages();
        WriteScreenshot(*lista, screenshot, out);
        if (!editorScreenshot.empty()) EditorScreenshot(*lista, editorScreenshot, out);
        lista->Close();
    });
    return 0;
}

} // namespace vornu::hostapp
