#pragma once
// The one message-box service: error, warning, information and confirmation boxes, and the application's
// titled box with an icon. Every box shown is logged (tests read the log), and while a scripted user is
// installed the boxes take its answers instead of waiting for a person.
#include "platform/core/Api.h"
#include "platform/ui/Events.h"
#include <QString>
#include <vector>

namespace vornu::ui {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum class TMsgButtons { OK, OKCancel, YesNo, YesNoCancel };

struct VORNU_API TMessageLogEntry {
    TMsgDlgType type = TMsgDlgType::mtCustom;
    QString caption;
    QString text;
    TMsgButtons buttons = TMsgButtons::OK;
    int result = mrNone;
};

class VORNU_API TMessageService {
public:
    static TMessageService& Instance();

    // A box of the given kind with the standard caption of that kind; returns the answer (mrOk, mrYes, ...).
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgButtons buttons);
    // The application's box with its own caption (".:: Advertência ::.") and an icon of the given kind.
    int MessageBox(const QString& text, const QString& caption, TMsgButtons buttons, TMsgDlgType icon);

    // The standard caption of a kind of box and the button texts, in the active language.
    static QString StandardCaption(TMsgDlgType type);
    static QString ButtonText(int result);

    const std::vector<TMessageLogEntry>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

private:
    int Show(TMessageLogEntry entry);
    std::vector<TMessageLogEntry> log_;
};

inline TMessageService& Messages() { return TMessageService::Instance(); }

// The short forms the system's code uses.
VORNU_API void ShowMessage(const QString& text);
VORNU_API int MessageDlg(const QString& text, TMsgDlgType type, TMsgButtons buttons);
VORNU_API void ShowError(const QString& text);
VORNU_API void ShowWarning(const QString& text);
VORNU_API void ShowInformation(const QString& text);
VORNU_API bool Confirm(const QString& text);   // Yes/No; true for Yes

} // namespace vornu::ui
