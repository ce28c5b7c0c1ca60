/*
 * Gives a dialog its exit button, a popup menu item that does the same, and shared event handlers.
 * The constructor binds each event to a method of this class, and a derived form changes the
 * behaviour by binding the event again in its own constructor, which runs later.
 */
#include "framework/Single_Form5.h"

#include "framework/NomeFormAtual.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardHabits.h"

namespace vornu::framework {

using namespace vornu::ui;

TF_Single_Form5::TF_Single_Form5(QObject* AOwner) : TF_Global_Form5(AOwner)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    SetClassName(this, "TF_Single_Form5");
    SetBorderStyle(TFormBorderStyle::bsSizeable);
    SetMaximizeBox(false);
    // FormKeyPress needs this to catch Enter before the focused control does.
    KeyPreview = true;

    B_Sair = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                            QStringLiteral("Fechar a tela"));
    PopupMenu3 = MakeObject<TPopupMenu>(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Esc"));
    PopupMenu = PopupMenu3;

    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnDestroy = [this](QObject* s) { FormDestroy(s); };
    OnKeyPress = [this](QObject* s, char16_t& k) { FormKeyPress(s, k); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
}

void TF_Single_Form5::FormCreate(QObject*)
{
    Application().ProcessMessages();
}

void TF_Single_Form5::FormShow(QObject*)
{
    NomeFormAtual = Name();
}

void TF_Single_Form5::FormDestroy(QObject*)
{
    // Cleared when the form is destroyed, not when it is merely hidden.
    NomeFormAtual.clear();
}

void TF_Single_Form5::FormKeyPress(QObject*, char16_t& Key)
{
    EnterMovesFocus(*this, Key, TEnterInMemo::LineBreak);
}

void TF_Single_Form5::B_SairClick(QObject*)
{
    Close();
}

void TF_Single_Form5::Sair1Click(QObject*)
{
    // Goes through the button, so a handler that a derived form binds to B_Sair serves the menu
    // item too.
    B_Sair->Click();
}

} // namespace vornu::framework
