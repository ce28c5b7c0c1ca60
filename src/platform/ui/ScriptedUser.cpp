/*
 * Stands in for the person at every dialog: modal forms, questions, file and print dialogs each
 * take the next entry from their own first-in, first-out queue. Queued entries come first, then
 * the standing script or answer where one is set, and only then is a fault recorded and a
 * cancelling or empty result given. Faults are collected rather than thrown, so the code under
 * test runs on to its end.
 */
#include "platform/ui/ScriptedUser.h"

#include "platform/ui/Application.h"

#include <exception>

namespace vornu::ui {

// The user installed before is remembered before this one takes its place, so users can be nested.
// They must be destroyed in reverse order of creation, or a user that is already gone would be put
// back.
TScriptedUser::TScriptedUser() : previous_(Application().ScriptedUser()) { Application().SetScriptedUser(this); }

TScriptedUser::~TScriptedUser() { Application().SetScriptedUser(previous_); }

void TScriptedUser::OnModal(Script script) { scripts_.push_back({QString(), std::move(script)}); }

void TScriptedUser::OnModal(const QString& formName, Script script) {
    scripts_.push_back({formName, std::move(script)});
}

void TScriptedUser::Answer(int result) { answers_.push_back(result); }

void TScriptedUser::RunModal(TForm& form) {
    shownModal_.push_back(form.objectName());
    if (scripts_.empty() && !otherScript_) {
        Fault("modal form " + form.objectName().toStdString() + " shown without a script");
        form.SetModalResult(mrCancel);
        return;
    }
    Entry entry;
    if (scripts_.empty()) {
        entry.script = otherScript_;
    } else {
        // The entry leaves the queue before its script runs, so a script that opens another modal
        // form gets the next entry and not its own again.
        entry = std::move(scripts_.front());
        scripts_.pop_front();
    }
    // The names are compared without regard to case. A mismatch is only recorded: the entry is
    // used up and its script still runs on the form that was shown.
    if (!entry.formName.isEmpty() && entry.formName.compare(form.objectName(), Qt::CaseInsensitive) != 0) {
        Fault("modal form " + form.objectName().toStdString() + " shown where " + entry.formName.toStdString() +
              " was expected");
    }
    // The script may delete the form, so the checks after it go through a guarded pointer instead
    // of the reference.
    QPointer<TForm> alive(&form);
    try {
        entry.script(form);
    } catch (const std::exception& e) {
        Fault(std::string("script for ") + form.objectName().toStdString() + " raised: " + e.what());
    } catch (...) {
        Fault("script for " + form.objectName().toStdString() + " raised");
    }
    if (alive && alive->Modal() && alive->ModalResult() == mrNone) {
        Fault("script left modal form " + form.objectName().toStdString() + " open");
        alive->SetModalResult(mrCancel);
        // A close handler that refuses would keep the form open for ever; a test must not hang on it.
        if (alive->ModalResult() == mrNone) alive->ForceModalEnd(mrCancel);
    }
}

QString TScriptedUser::ChooseFile(const QString& title) {
    if (files_.empty()) {
        Fault("open-file dialog without a file: " + title.toStdString());
        return {};
    }
    QString f = files_.front();
    files_.pop_front();
    return f;
}

QString TScriptedUser::ChoosePrinter() {
    if (printers_.empty()) {
        Fault("print dialog without a printer");
        return {};
    }
    QString p = printers_.front();
    printers_.pop_front();
    return p;
}

int TScriptedUser::AnswerBox(const TMessageLogEntry& box) {
    // Returns before the queue is touched, so a plain notice never uses up an answer meant for a
    // later question.
    if (box.buttons == TMsgButtons::OK) return mrOk;
    if (!answers_.empty()) {
        const int r = answers_.front();
        answers_.pop_front();
        return r;
    }
    if (otherAnswer_) return *otherAnswer_;
    Fault("question without an answer: " + box.text.toStdString());
    return box.buttons == TMsgButtons::YesNo ? mrNo : mrCancel;
}

} // namespace vornu::ui
