/*
 * Shows the standard message boxes and returns the answer as an mr code. The short functions at
 * the end go through MessageDlg, which fills a log entry with the standard caption, while
 * MessageBox takes its caption from the caller; both hand the entry to Show. Show gets the result
 * from the scripted user or from a modal QMessageBox, then stores the entry, so the log receives a
 * box only once it has been answered.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/Application.h"
#include "platform/ui/ScriptedUser.h"
#include "platform/ui/Translation.h"

#include <QMessageBox>
#include <QPushButton>

namespace vornu::ui {

namespace {
constexpr std::size_t kLogLimit = 1000;

// Captions of the standard boxes per language (1 Portuguese, 2 Spanish, 3 English); an empty text falls
// back to Portuguese.
struct Texts {
    const char* pt;
    const char* es;
    const char* en;
};

// Any language other than 2 or 3 reads the Portuguese text. An empty translation does too: the
// warning caption has no Spanish text, so language 2 shows "Advertência".
QString Pick(const Texts& t) {
    const int lang = ActiveLanguage();
    const char* s = lang == 2 ? t.es : lang == 3 ? t.en : t.pt;
    return QString::fromUtf8(s && *s ? s : t.pt);
}
} // namespace

TMessageService& TMessageService::Instance() {
    static TMessageService service;
    return service;
}

QString TMessageService::StandardCaption(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtWarning: return Pick({"Advertência", "", "Warning"});
    case TMsgDlgType::mtError: return Pick({"Erro", "Error", "Error"});
    case TMsgDlgType::mtInformation: return Pick({"Informação", "Informacíon", "Information"});
    case TMsgDlgType::mtConfirmation: return Pick({"Confirmação", "", "Confirm"});
    // A custom box has no caption of its own kind and carries the application's title, as
    // ShowMessage does.
    case TMsgDlgType::mtCustom: return Application().Title;
    }
    return {};
}

QString TMessageService::ButtonText(int result) {
    switch (result) {
    case mrYes: return Pick({"&Sim", "&Si", "&Yes"});
    case mrNo: return Pick({"&Não", "&No", "&No"});
    case mrCancel: return Pick({"Cancela", "", "Cancel"});
    case mrOk: return QStringLiteral("OK");
    default: return {};
    }
}

int TMessageService::MessageDlg(const QString& text, TMsgDlgType type, TMsgButtons buttons) {
    TMessageLogEntry e;
    e.type = type;
    e.caption = StandardCaption(type);
    e.text = text;
    e.buttons = buttons;
    return Show(std::move(e));
}

int TMessageService::MessageBox(const QString& text, const QString& caption, TMsgButtons buttons, TMsgDlgType icon) {
    TMessageLogEntry e;
    e.type = icon;
    e.caption = caption;
    e.text = text;
    e.buttons = buttons;
    return Show(std::move(e));
}

int TMessageService::Show(TMessageLogEntry entry) {
    if (TScriptedUser* user = Application().ScriptedUser()) {
        entry.result = user->AnswerBox(entry);
    } else {
        QMessageBox box(Application().ActiveForm());
        box.setWindowTitle(entry.caption);
        box.setText(entry.text);
        switch (entry.type) {
        case TMsgDlgType::mtWarning: box.setIcon(QMessageBox::Warning); break;
        case TMsgDlgType::mtError: box.setIcon(QMessageBox::Critical); break;
        case TMsgDlgType::mtInformation: box.setIcon(QMessageBox::Information); break;
        case TMsgDlgType::mtConfirmation: box.setIcon(QMessageBox::Question); break;
        case TMsgDlgType::mtCustom: box.setIcon(QMessageBox::NoIcon); break;
        }
        // Buttons added with a text and a role have no standard button code for exec to return, so
        // each is paired with its mr code and looked up through clickedButton afterwards.
        std::vector<std::pair<QAbstractButton*, int>> map;
        auto add = [&](int result, QMessageBox::ButtonRole role) {
            QPushButton* b = box.addButton(ButtonText(result), role);
            map.emplace_back(b, result);
            return b;
        };
        switch (entry.buttons) {
        // A lone button also serves as the escape button in Qt, so none is set here.
        case TMsgButtons::OK: box.setDefaultButton(add(mrOk, QMessageBox::AcceptRole)); break;
        case TMsgButtons::OKCancel:
            box.setDefaultButton(add(mrOk, QMessageBox::AcceptRole));
            box.setEscapeButton(add(mrCancel, QMessageBox::RejectRole));
            break;
        case TMsgButtons::YesNo:
            box.setDefaultButton(add(mrYes, QMessageBox::YesRole));
            // Escape or closing the window counts as No here, while with three buttons it counts
            // as Cancel and stays distinct from No.
            box.setEscapeButton(add(mrNo, QMessageBox::NoRole));
            break;
        case TMsgButtons::YesNoCancel:
            box.setDefaultButton(add(mrYes, QMessageBox::YesRole));
            add(mrNo, QMessageBox::NoRole);
            box.setEscapeButton(add(mrCancel, QMessageBox::RejectRole));
            break;
        }
        box.exec();
        // Fallback for when no listed button was clicked: mrOk for a plain OK box, mrCancel for
        // the others, even a Yes/No box that has no such button.
        entry.result = entry.buttons == TMsgButtons::OK ? mrOk : mrCancel;
        for (auto& [b, r] : map)
            if (box.clickedButton() == b) entry.result = r;
    }
    const int result = entry.result;
    // At 1000 entries the oldest is dropped before the new one goes in, so the log never grows
    // past the limit. Both steps can invalidate references a caller took from Log().
    if (log_.size() >= kLogLimit) log_.erase(log_.begin());
    log_.push_back(std::move(entry));
    return result;
}

void ShowMessage(const QString& text) { Messages().MessageDlg(text, TMsgDlgType::mtCustom, TMsgButtons::OK); }
int MessageDlg(const QString& text, TMsgDlgType type, TMsgButtons buttons) {
    return Messages().MessageDlg(text, type, buttons);
}
void ShowError(const QString& text) { Messages().MessageDlg(text, TMsgDlgType::mtError, TMsgButtons::OK); }
void ShowWarning(const QString& text) { Messages().MessageDlg(text, TMsgDlgType::mtWarning, TMsgButtons::OK); }
void ShowInformation(const QString& text) {
    Messages().MessageDlg(text, TMsgDlgType::mtInformation, TMsgButtons::OK);
}
bool Confirm(const QString& text) {
    // Anything but mrYes reads as a refusal, including the mrCancel fallback of Show.
    return Messages().MessageDlg(text, TMsgDlgType::mtConfirmation, TMsgButtons::YesNo) == mrYes;
}

} // namespace vornu::ui
