#pragma once
// The test seam for every window that would wait for a person. A test creates a scripted user (it installs
// itself on the application and removes itself when destroyed), queues what the user does at each modal
// show and how the user answers each question, and then runs the code under test. A modal show runs the
// next script synchronously inside the show; the script fills controls, presses buttons, answers boxes and
// ends the show. What the user was not told to expect (a modal form without a script, a question without an
// answer, a script that leaves its form open) is recorded as a fault for the test to check.
#include "platform/core/Api.h"
#include "platform/ui/MessageBox.h"
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vornu::ui {

class TForm;

class VORNU_API TScriptedUser {
public:
    using Script = std::function<void(TForm&)>;

    TScriptedUser();
    ~TScriptedUser();
    TScriptedUser(const TScriptedUser&) = delete;
    TScriptedUser& operator=(const TScriptedUser&) = delete;

    // The next modal show runs this script (any form, or only the form of that name).
    void OnModal(Script script);
    void OnModal(const QString& formName, Script script);
    // The next box that asks a question (more than one button) gets this answer. Boxes with only OK are
    // answered OK without a queued answer.
    void Answer(int result);
    // What the user does when nothing was queued (a command that drives forms without a person): this
    // answer to every further question, this script at every further modal show. Without them, each is a
    // fault.
    void AnswerOtherQuestions(int result) { otherAnswer_ = result; }
    void OnOtherModal(Script script) { otherScript_ = std::move(script); }

    // The next open-file dialog chooses this file (empty: the user cancels); likewise the print dialog.
    void ChooseFileNext(const QString& path) { files_.push_back(path); }
    void ChoosePrinterNext(const QString& printer) { printers_.push_back(printer); }

    const std::vector<std::string>& Faults() const { return faults_; }
    std::size_t PendingScripts() const { return scripts_.size(); }
    std::size_t PendingAnswers() const { return answers_.size(); }
    std::vector<QString> ModalForms() const { return shownModal_; }

    // Called by the platform.
    void RunModal(TForm& form);
    int AnswerBox(const TMessageLogEntry& box);
    QString ChooseFile(const QString& title);
    QString ChoosePrinter();
    void Fault(std::string text) { faults_.push_back(std::move(text)); }

private:
    struct Entry {
        QString formName;
        Script script;
    };
    std::deque<Entry> scripts_;
    std::deque<int> answers_;
    std::deque<QString> files_;
    std::deque<QString> printers_;
    std::vector<std::string> faults_;
    std::vector<QString> shownModal_;
    std::optional<int> otherAnswer_;
    Script otherScript_;
    TScriptedUser* previous_ = nullptr;
};

} // namespace vornu::ui
