#pragma once
// The base of every plain dialog: the "&Sair" button and Esc close it (a derived close handler may refuse),
// Enter moves to the next control (the next column in a grid; a memo keeps it as a line break), and the
// form's name is the current form's name while it is shown. Derived forms bind their own handler of the
// same name and call the base one first.
#include "framework/Global_Form5.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Menus.h"

namespace vornu::framework {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QObject* AOwner);

    ui::TSpeedButton* B_Sair;
    ui::TPopupMenu* PopupMenu3;
    ui::TMenuItem* Sair1;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void FormKeyPress(QObject* Sender, char16_t& Key);
    void B_SairClick(QObject* Sender);
    void Sair1Click(QObject* Sender);
};

} // namespace vornu::framework
