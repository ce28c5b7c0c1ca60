#pragma once
// The base record editor. It edits the caller's own query (so the caller's dataset events run for every
// change), saves only through Grava (cached updates applied inside a transaction, which is committed even
// when the caller opened it), applies the session's rights, asks before discarding changes, and makes the
// exit check of the field being typed in run exactly once before a save.
//
// Protocol: the caller creates the editor with itself as owner, cancels its own pending edit, calls one
// entry operation with its query (open, cached updates, an update object, on "Data_Base"), then frees the
// editor and refreshes its list.
#include "framework/BarraFerramentas.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translation.h"

#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace vornu::framework {

class TF_DetailGrid5 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QObject* AOwner);

    // The caller's query being edited; set by each entry operation.
    db::TQuery* MainTable = nullptr;
    // The control focused when the form is shown: the designed active control.
    QWidget* FirstTabField = nullptr;
    // Called inside the transaction after the updates were applied and before the commit: true for a
    // delete, false for a save.
    std::function<void(bool Exclusao)> OnCommit;
    // The connected user's rights; true when denied.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    ui::TPanel* Panel_ToolBar;
    ui::TPanel* Panel_TopToolBar;
    ui::TToolBar* ToolBar1;
    ui::TBevel* Bevel_Panel;
    ui::TSpeedButton* B_Novo;
    ui::TSpeedButton* B_Grava;
    ui::TSpeedButton* B_Sair;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Novo1;
    ui::TMenuItem* Grava1;
    ui::TMenuItem* Sair1;
    ui::TPopupMenu* PopupMenu2;
    ui::TMenuItem* Adiciona1;
    ui::TMenuItem* Modifica1;
    ui::TMenuItem* Exclui1;
    ui::TsiLang* siLang_F_DetailGrid5;

    // Entry operations.
    void NovoRegistro(db::TQuery& MTable);
    void AlteraRegistro(db::TQuery& MTable);
    void ConsultaRegistro(db::TQuery& MTable);
    void ExcluiRegistro(db::TQuery& MTable, bool Pergunta, int Retorno);

    // Steps for derived forms.
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();
    // Title-click sort of a DB grid of this form (always ascending).
    void CliqueTitulo(ui::TColumn& Column);
    void CliqueTitulo(ui::TDBGrid& Grid, const ui::TColumn& Column);

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormClose(QObject* Sender, ui::TCloseAction& Action);
    void FormKeyPress(QObject* Sender, char16_t& Key);
    void B_NovoClick(QObject* Sender);
    void B_GravaClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Novo1Click(QObject* Sender);
    void Grava1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

    // How many controls the last read-only showing recorded (tests).
    int SavedControlCount() const { return SavedObjects.empty() ? 0 : static_cast<int>(SavedObjects.size()) - 1; }

protected:
    // The form's column: the tool bar on top, derived forms add their controls below it.
    QVBoxLayout* Corpo;

private:
    // One control recorded by read-only mode; the first entry keeps only the form's show handler.
    struct TSavedObject {
        QPointer<QObject> SavedObject;
        std::string SavedClass;
        bool Enabled = true;
        bool ReadOnly = false;
        ui::TNotifyEvent OnShow;
    };

    static void CommitPadrao(bool Exclusao);
    void LePermissoes();
    void EntraSomenteLeitura();
    void SaiSomenteLeitura();
    void CancelaPendente();
    // The change, the cached updates applied and the commit hook in one transaction; on failure a rollback
    // and Desfaz, then the same error again.
    void NaTransacao(const std::function<void()>& Mudanca, bool Exclusao, const std::function<void()>& Desfaz);

    // Grows with the form: a form may own any number of matching controls.
    std::vector<TSavedObject> SavedObjects;
    bool SaveObjectsNow = false;
};

} // namespace vornu::framework
