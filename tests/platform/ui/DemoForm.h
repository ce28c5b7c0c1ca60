/*
 * The constructor creates the controls, lays them out, binds the events to named methods and puts
 * the focus in the first edit. Leaving goes one way: the menu item clicks B_Sair, whose handler
 * calls Close, while B_OK sets the modal result mrOk. Typed keys pass through the form's key-press
 * handler, where Enter becomes a focus move.
 */
#pragma once
// A small dialog written the way the system's forms are: controls named as the system names them, handlers
// bound to event properties, the Esc item of the form's menu pressing the exit button.
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyboardHabits.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Translation.h"

#include <QVBoxLayout>

namespace vornu::test {

using namespace vornu::ui;

class TF_Demo : public TForm {
public:
    explicit TF_Demo(QObject* AOwner) : TForm(AOwner) {
        setObjectName("F_Demo");
        SetCaption("Demonstração");
        // Lets the form's OnKeyPress see a key before the focused control does; FormKeyPress
        // relies on this to act on Enter in the edits.
        KeyPreview = true;
        resize(420, 260);
        auto* layout = new QVBoxLayout(this);
        ToolBar1 = Make<TToolBar>(this, "ToolBar1");
        layout->addWidget(ToolBar1);
        B_OK = Make<TSpeedButton>(ToolBar1, "B_OK", "&OK");
        ToolBar1->AddControl(B_OK);
        B_Sair = Make<TSpeedButton>(ToolBar1, "B_Sair", "&Sair");
        B_Sair->SetHint("Fechar a tela");
        ToolBar1->AddControl(B_Sair);
        Edt_Nome = Make<TEdit>(this, "Edt_Nome");
        layout->addWidget(Edt_Nome);
        Edt_Cidade = Make<TEdit>(this, "Edt_Cidade");
        layout->addWidget(Edt_Cidade);
        Memo_Obs = Make<TMemo>(this, "Memo_Obs");
        layout->addWidget(Memo_Obs);
        PopupMenu3 = Make<TPopupMenu>(this, "PopupMenu3");
        Sair1 = PopupMenu3->Add("Sair1", "&Sair", "Esc");
        PopupMenu = PopupMenu3;

        B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
        B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
        Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
        OnKeyPress = [this](QObject* s, char16_t& k) { FormKeyPress(s, k); };
        SetActiveControl(Edt_Nome);
    }

    void B_OKClick(QObject*) { SetModalResult(mrOk); }
    void B_SairClick(QObject*) { Close(); }
    // Clicks the button instead of calling Close, so whatever is bound to B_Sair's click also runs
    // for Esc.
    void Sair1Click(QObject*) { B_Sair->Click(); }
    // The key comes by reference, so the helper can change what the control goes on to receive.
    void FormKeyPress(QObject*, char16_t& Key) { EnterMovesFocus(*this, Key, TEnterInMemo::LineBreak); }

    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Sair;
    TEdit* Edt_Nome;
    TEdit* Edt_Cidade;
    TMemo* Memo_Obs;
    TPopupMenu* PopupMenu3;
    TMenuItem* Sair1;
};

} // namespace vornu::test
