#pragma once
// The error dialog and the application's exception handler from the session hand-over to LibExit. It asks
// the server for the message the firm wants the user to read and keeps the technical text for the user to
// copy. An error of the on-line accounting check ("CTB_ONLINE") shows the recorded inconsistencies instead
// and has the server clear them.
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

#include <QPointer>

#include <exception>

namespace vornu::framework {

class TF_Erro : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Erro(QObject* AOwner);

    ui::TImage* Image1;
    ui::TImage* Image2;
    ui::TMemo* Memo1;
    ui::TSpeedButton* SpeedButton1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Copiarinformaestcnicas1;
    ui::TMenuItem* Fechar1;

    // The application's exception handler. Never throws: whatever fails on the way, the user still sees
    // the original error.
    void Translate(QObject* Sender, const std::exception& E) noexcept;
    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The technical text of the last error shown (tests).
    const QString& MensagemTecnica() const { return sMensagemTecnica; }

private:
    void MostraErro(const QString& tecnica);
    // The accounting check's flow; the failure of one of its steps, when there was one.
    QString ProcessaContabilizacao();

    QString sMensagemTecnica;
};

extern QPointer<TF_Erro> F_Erro;

} // namespace vornu::framework
