// "vornu-host receiving": the host's start, then the receiving-order export, as the ERP opens the window.
// With --screenshot the list is shown non-modal, written to the file and closed, so a machine without a
// person can look at it; --editor-screenshot also opens the reception editor on the list's first row
// ("&Altera"), writes it to its own file and leaves it with "&Sair".
#include "host/HostInterface.h"
#include "hostapp/HostCommands.h"
#include "hostapp/HostRun.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <ostream>

namespace vornu::hostapp {

namespace {

QWidget* ShownWindow(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

QWidget* ShownList() { return ShownWindow(QStringLiteral("F_OrdemRecebimento")); }

void Click(QWidget* form, const char* button) {
    auto* b = form->findChild<QAbstractButton*>(QString::fromUtf8(button));
    if (!b) throw GeneralError(std::string("no button ") + button + " on " + form->objectName().toStdString());
    b->click();
}

// Answers "No" to the box asking whether to save what the show prepared (a finished-product reception,
// for one, clears its authorisation as it opens).
void AnswerNoToTheSaveQuestion() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible()) continue;
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::NoRole) b->click();
    }
}

// "&Altera" on the list's current row; once the editor shows, it is written to the file and left.
void EditorScreenshot(QWidget* lista, const std::string& file, std::ostream& out) {
    bool written = false;
    QTimer::singleShot(0, [&] {
        QWidget* editor = ShownWindow(QStringLiteral("F_OrdemRecebimentoDetalhe"));
        if (!editor) return;
        written = editor->grab().save(QString::fromStdString(file), "PNG");
        QTimer::singleShot(0, [] { AnswerNoToTheSaveQuestion(); });
        Click(editor, "B_Sair");
    });
    Click(lista, "B_Altera");
    if (!written) throw GeneralError("the reception editor was not shown or its screenshot not written to " + file);
    out << "Host: editor written to " << file << "\n";
}

} // namespace

int ReceivingCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> rest;
    std::string screenshot;
    std::string editorScreenshot;
    bool nonModal = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--non-modal") {
            nonModal = true;
        } else if (args[i] == "--screenshot") {
            if (i + 1 >= args.size()) throw GeneralError("--screenshot needs a file");
            screenshot = args[++i];
        } else if (args[i] == "--editor-screenshot") {
            if (i + 1 >= args.size()) throw GeneralError("--editor-screenshot needs a file");
            editorScreenshot = args[++i];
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
    const auto open = [&run](bool modal) {
        run.Addon().Call<host::OpenFormFunction>("Ex_F_OrdemRecebimento", nullptr, modal);
    };
    if (screenshot.empty()) {
        open(!nonModal);
        // A non-modal list lives until the person closes it.
        if (nonModal) QApplication::exec();
    } else {
        open(false);
        ui::Application().ProcessMessages();
        QWidget* lista = ShownList();
        if (!lista) throw GeneralError("the receiving-order list was not shown");
        if (!lista->grab().save(QString::fromStdString(screenshot), "PNG"))
            throw GeneralError("cannot write the screenshot " + screenshot);
        out << "Host: window written to " << screenshot << "\n";
        if (!editorScreenshot.empty()) EditorScreenshot(lista, editorScreenshot, out);
        lista->close();
    }
    run.Finish();
    return 0;
}

} // namespace vornu::hostapp
