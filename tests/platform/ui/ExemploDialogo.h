#pragma once
// The example form of docs/ui-forms.md, kept here word for word so that the page stays true.
// U_ExemploDialogo: a small dialog with a tool bar, a data-aware edit and the firm's keyboard habits.
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KeyboardHabits.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MessageBox.h"

#include <QVBoxLayout>

namespace vornu::test {
using namespace vornu::ui;

class TF_ExemploDialogo : public TForm {
public:
    TF_ExemploDialogo(QObject* AOwner, TDataSource* DS_Pessoa) : TForm(AOwner) {
        setObjectName("F_ExemploDialogo");
        SetCaption("Exemplo");
        KeyPreview = true;
        auto* layout = new QVBoxLayout(this);

        ToolBar1 = Make<TToolBar>(this, "ToolBar1");
        layout->addWidget(ToolBar1);
        B_OK = Make<TSpeedButton>(ToolBar1, "B_OK", "&OK");
        ToolBar1->AddControl(B_OK);
        B_Sair = Make<TSpeedButton>(ToolBar1, "B_Sair", "&Sair");
        B_Sair->SetHint("Fechar a tela");
        ToolBar1->AddControl(B_Sair);

        DBEdt_Nome = Make<TDBEdit>(this, "DBEdt_Nome");
        DBEdt_Nome->SetDataSource(DS_Pessoa);
        DBEdt_Nome->SetDataField("NOME");
        layout->addWidget(DBEdt_Nome);

        PopupMenu1 = MakeObject<TPopupMenu>("PopupMenu1");
        Sair1 = PopupMenu1->Add("Sair1", "&Sair", "Esc");
        PopupMenu = PopupMenu1;

        B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
        B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
        Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
        DBEdt_Nome->OnExit = [this](QObject* s) { DBEdt_NomeExit(s); };
        OnKeyPress = [this](QObject* s, char16_t& k) { FormKeyPress(s, k); };
        SetActiveControl(DBEdt_Nome);
    }

    void B_OKClick(QObject*) {
        SetActiveControl(nullptr);   // the edit writes its field and runs its exit check first
        if (ActiveControl()) return; // the check refused: the focus stayed in the edit
        SetModalResult(mrOk);
    }
    void B_SairClick(QObject*) { Close(); }
    void Sair1Click(QObject*) { B_Sair->Click(); }
    void FormKeyPress(QObject*, char16_t& Key) { EnterMovesFocus(*this, Key, TEnterInMemo::LineBreak); }
    void DBEdt_NomeExit(QObject*) {
        if (DBEdt_Nome->Text().trimmed().isEmpty()) {
            ShowError("O campo Nome é obrigatório. Por favor, verifique!");
            vornu::Abort();   // silent: the focus stays in the edit
        }
    }

    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Sair;
    TDBEdit* DBEdt_Nome;
    TPopupMenu* PopupMenu1;
    TMenuItem* Sair1;
};

} // namespace vornu::test
