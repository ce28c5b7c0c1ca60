/*
 * Edits one record of a query that the caller owns, in a modal form. NovoRegistro and
 * AlteraRegistro store the query in MainTable, read the rights, put the query into insert or edit
 * state and show the form; ConsultaRegistro shows it without editing, and ExcluiRegistro deletes
 * without showing it. Saves and deletions both go through NaTransacao, which applies the cached
 * updates and commits them as one unit. Read-only mode passes through SaveObjectsNow and
 * SavedObjects: AlteraRegistro raises the flag, FormActivate acts on it and SaiSomenteLeitura puts
 * the controls back. FormClose is the last point where unsaved changes can be kept or dropped.
 */
#include "framework/DetailGrid5.h"

#include "dbutil/DbHelpers.h"
#include "framework/MarcadoresSql.h"
#include "framework/OrdenaTitulo.h"
#include "framework/Permissoes.h"
#include "framework/TextoQuery.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyboardHabits.h"
#include "platform/ui/MessageBox.h"

#include <QVBoxLayout>

namespace vornu::framework {

using namespace vornu::ui;

namespace {

bool Editando(const db::TQuery& q)
{
    return q.State() == db::dsInsert || q.State() == db::dsEdit;
}

// Resolves the query's database or throws. NaTransacao calls it ahead of its try block, so an
// unknown database name fails before the record is touched and without running Desfaz.
db::TDatabase& BancoDe(db::TQuery& q)
{
    db::TDatabase* banco = q.Database();
    if (!banco) throw GeneralError(q.Name() + ": database '" + q.DatabaseName() + "' not found");
    return *banco;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QObject* AOwner) : TForm(AOwner)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    SetClassName(this, "TF_DetailGrid5");
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetMaximizeBox(false);
    SetPosition(TPosition::poScreenCenter);
    // The form must see keys before its controls do, or FormKeyPress would not get the Enter typed
    // in a field.
    KeyPreview = true;

    Corpo = new QVBoxLayout(this);
    Corpo->setContentsMargins(0, 0, 0, 0);
    Corpo->setSpacing(0);
    const BarraFerramentas barra = CriaBarraFerramentas(*this, Corpo);
    Panel_ToolBar = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    ToolBar1 = barra.ToolBar1;
    Bevel_Panel = barra.Bevel_Panel;
    B_Novo = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                            QStringLiteral("Gravar e inserir um registro"));
    B_Grava = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                             QStringLiteral("Gravar e fechar a tela"));
    ToolBar1->AddSeparator();
    B_Sair = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                            QStringLiteral("Fechar a janela"));

    // These items repeat the tool bar's actions and add the shortcuts; their handlers click the
    // matching button.
    PopupMenu1 = MakeObject<TPopupMenu>(QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"));
    Grava1 = PopupMenu1->Add(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QStringLiteral("Ctrl+S"));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Esc"));
    PopupMenu = PopupMenu1;

    // For the grids of derived forms, which bind or hide the items.
    PopupMenu2 = MakeObject<TPopupMenu>(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->Add(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("Ins"));
    Modifica1 = PopupMenu2->Add(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"), QStringLiteral("Enter"));
    Exclui1 = PopupMenu2->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));

    siLang_F_DetailGrid5 = MakeObject<TsiLang>(QStringLiteral("siLang_F_DetailGrid5"));
    // Texts are given in the order Portuguese, Spanish, English. Entries keyed by a component name
    // are captions, while the IDS_ entries are messages fetched with GetText.
    auto* t = siLang_F_DetailGrid5;
    t->Add("IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?");
    t->Add("IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?", "Do you save record?");
    for (const char* nome : {"B_Novo", "Novo1"}) t->Add(nome, "&Novo", "&Nuevo", "&New");
    for (const char* nome : {"B_Sair", "Sair1"}) t->Add(nome, "&Sair", "&Salir", "E&xit");
    t->Add("Adiciona1", "&Adiciona", QString::fromUtf8("&Añade"), "&Adds");
    t->Add("Exclui1", "&Exclui", "&Borra", "&Delete");
    t->Add("B_Grava", "&Grava");
    t->Add("Grava1", "&Grava");
    t->Add("Modifica1", "&Modifica");

    // The lambdas call this class's methods, which are not virtual. A derived form changes a
    // reaction by assigning the event again, not by redeclaring the method.
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnActivate = [this](QObject* s) { FormActivate(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](QObject* s, char16_t& k) { FormKeyPress(s, k); };
    B_Novo->OnClick = [this](QObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Novo1->OnClick = [this](QObject* s) { Novo1Click(s); };
    Grava1->OnClick = [this](QObject* s) { Grava1Click(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
}

void TF_DetailGrid5::CommitPadrao(bool) {}

void TF_DetailGrid5::FormCreate(QObject*)
{
    // This runs with the form's OnCreate, so a commit hook assigned earlier is overwritten here. A
    // derived form must set its own OnCommit afterwards.
    OnCommit = &TF_DetailGrid5::CommitPadrao;
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(QObject*)
{
    // A first control that is hidden or disabled at this moment cannot take the focus, so the
    // focus then stays where it is.
    if (FirstTabField && CanFocus(FirstTabField)) SetActiveControl(FirstTabField);
}

void TF_DetailGrid5::FormActivate(QObject*)
{
    // EntraSomenteLeitura clears the flag, so later activations during the same showing do not
    // record the controls again.
    if (SaveObjectsNow) EntraSomenteLeitura();
}

void TF_DetailGrid5::FormKeyPress(QObject*, char16_t& Key)
{
    EnterMovesFocus(*this, Key, TEnterInMemo::LineBreak);
}

// Read anew by the entry operations that change data, so rights that differ between two uses of a
// kept editor take effect. ConsultaRegistro does not call it.
void TF_DetailGrid5::LePermissoes()
{
    const Permissoes p = LePermissoesSessao();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

// Records the state of each speed button, menu item and DB grid the form owns, then disables it or
// makes it read-only. Classes are matched by exact name, which is also what makes the static_cast
// valid. B_Sair and Sair1 are left alone so the user can still leave.
void TF_DetailGrid5::EntraSomenteLeitura()
{
    // Undoing an earlier round first matters: otherwise the disabled states would be recorded as
    // the original ones and could not be restored later.
    SaiSomenteLeitura();
    TSavedObject forma;
    // The show handler moves into entry 0, ahead of the controls. SaiSomenteLeitura and
    // SavedControlCount both rely on that position: with three recorded controls the vector holds
    // four entries and the count is 3.
    forma.OnShow = std::move(OnShow);
    OnShow = nullptr;
    SavedObjects.push_back(std::move(forma));
    for (QObject* c : Components()) {
        const std::string classe = ClassName(c);
        TSavedObject s;
        s.SavedObject = c;
        s.SavedClass = classe;
        if (classe == "TSpeedButton" && c != B_Sair) {
            auto* botao = static_cast<TSpeedButton*>(c);
            s.Enabled = botao->Enabled();
            botao->SetEnabled(false);
        } else if (classe == "TMenuItem" && c != Sair1) {
            auto* item = static_cast<TMenuItem*>(c);
            s.Enabled = item->Enabled();
            item->SetEnabled(false);
        } else if (classe == "TDBGrid") {
            auto* grade = static_cast<TDBGrid*>(c);
            s.ReadOnly = grade->ReadOnly();
            grade->SetReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(std::move(s));
    }
    SaveObjectsNow = false;
}

// Puts back the show handler from entry 0 and then each control's recorded state. With nothing
// recorded it only lowers SaveObjectsNow, so it can be called at the start of an entry operation
// whatever happened before.
void TF_DetailGrid5::SaiSomenteLeitura()
{
    for (std::size_t i = 0; i < SavedObjects.size(); ++i) {
        TSavedObject& s = SavedObjects[i];
        if (i == 0) {
            OnShow = std::move(s.OnShow);
            continue;
        }
        // The QPointer is null when the control was destroyed since it was recorded; there is
        // nothing left to restore.
        if (!s.SavedObject) continue;
        if (s.SavedClass == "TSpeedButton") static_cast<TSpeedButton*>(s.SavedObject.data())->SetEnabled(s.Enabled);
        else if (s.SavedClass == "TMenuItem") static_cast<TMenuItem*>(s.SavedObject.data())->SetEnabled(s.Enabled);
        else if (s.SavedClass == "TDBGrid") static_cast<TDBGrid*>(s.SavedObject.data())->SetReadOnly(s.ReadOnly);
    }
    SavedObjects.clear();
    SaveObjectsNow = false;
}

// Runs after the modal loop, so the caller's query does not come back in insert or edit state when
// the form closed without posting.
void TF_DetailGrid5::CancelaPendente()
{
    if (MainTable && Editando(*MainTable)) MainTable->Cancel();
}

void TF_DetailGrid5::NovoRegistro(db::TQuery& MTable)
{
    MainTable = &MTable;
    LePermissoes();
    // Denied insertion returns before the query is touched and before the form is shown.
    if (NO_Insert) return;
    SaiSomenteLeitura();
    Novo();
    ShowModal();
    CancelaPendente();
}

void TF_DetailGrid5::AlteraRegistro(db::TQuery& MTable)
{
    MainTable = &MTable;
    LePermissoes();
    // A kept editor that an earlier call left read-only is editable again before this call decides.
    SaiSomenteLeitura();
    if (NO_Insert) {
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
    }
    // This must come after SaiSomenteLeitura, which lowers the flag. The controls are not locked
    // yet: that happens when the form is activated inside ShowModal.
    SaveObjectsNow = NO_Update;
    // The record enters edit state even when updates are denied. In that case FormClose asks
    // nothing and CancelaPendente drops the edit.
    Altera();
    ShowModal();
    CancelaPendente();
}

// Shows the current record without starting an edit, with saving and inserting disabled for this
// showing only. Earlier read-only mode is undone first so that the snapshot below holds the
// buttons' real states.
void TF_DetailGrid5::ConsultaRegistro(db::TQuery& MTable)
{
    MainTable = &MTable;
    SaiSomenteLeitura();
    struct Estado {
        // A weak pointer, because a control may be destroyed while the modal loop runs; the casts
        // in restaura then give null and skip it.
        QPointer<QObject> controle;
        bool enabled;
    };
    const std::vector<Estado> estados{{B_Grava, B_Grava->Enabled()}, {B_Novo, B_Novo->Enabled()},
                                      {Grava1, Grava1->Enabled()}, {Novo1, Novo1->Enabled()}};
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->SetEnabled(false);
    Novo1->SetEnabled(false);
    auto restaura = [&] {
        for (const Estado& e : estados) {
            if (auto* b = qobject_cast<TSpeedButton*>(e.controle.data())) b->SetEnabled(e.enabled);
            else if (auto* m = qobject_cast<TMenuItem*>(e.controle.data())) m->SetEnabled(e.enabled);
        }
    };
    // The states go back on both ways out, since an exception leaving ShowModal would otherwise
    // keep the buttons disabled in a reused editor.
    try {
        ShowModal();
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

void TF_DetailGrid5::ExcluiRegistro(db::TQuery& MTable, bool Pergunta, int Retorno)
{
    LePermissoes();
    if (NO_Delete) return;
    // The answer replaces Retorno, so the caller's value counts only when Pergunta is false.
    // Passing false with mrYes deletes without a question; false with another value does nothing.
    if (Pergunta) Retorno = MessageDlg(siLang_F_DetailGrid5->GetText("IDS_0"), TMsgDlgType::mtConfirmation, TMsgButtons::YesNo);
    if (Retorno != mrYes) return;
    MainTable = &MTable;
    // A failed deletion cancels the cached updates, so the row does not stay marked as deleted in
    // the caller's query.
    NaTransacao([this] { MainTable->Delete(); }, true, [this] { Cancela(); });
}

void TF_DetailGrid5::Novo()
{
    MainTable->Append();
}

void TF_DetailGrid5::Altera()
{
    MainTable->Edit();
}

void TF_DetailGrid5::Grava()
{
    // When the save fails, Altera returns the record to edit state so the user can correct it and
    // try again.
    NaTransacao([this] { MainTable->Post(); }, false, [this] { Altera(); });
}

// Runs the change, the cached updates, the commit hook and the commit in that order. A failure in
// one of them, the hook included, rolls back, calls Desfaz and passes the error on, so callers do
// not reach their next step.
void TF_DetailGrid5::NaTransacao(const std::function<void()>& Mudanca, bool Exclusao, const std::function<void()>& Desfaz)
{
    db::TDatabase& banco = BancoDe(*MainTable);
    try {
        if (!banco.InTransaction()) banco.StartTransaction();
        Mudanca();
        MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(Exclusao);
        // Also a transaction the caller opened: the editor's save is the caller's save.
        if (banco.InTransaction()) banco.Commit();
    } catch (...) {
        if (banco.InTransaction()) banco.Rollback();
        Desfaz();
        throw;
    }
    // The cache is cleared only after the database has committed. Done earlier, a failing commit
    // would leave no pending changes to retry or cancel.
    MainTable->CommitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    MainTable->CancelUpdates();
}

// Takes the focus from the active control and runs a TDBEdit's exit handler directly. The handler
// is detached meanwhile so that the loss of focus does not run it a second time. An error from it
// reaches the caller after handler and focus are restored, which stops the save that would have
// followed.
void TF_DetailGrid5::ExecutaOnExit()
{
    QPointer<QWidget> ativo = ActiveControl();
    QPointer<TDBEdit> edit = qobject_cast<TDBEdit*>(ativo.data());
    TNotifyEvent saida;
    if (edit) saida = std::exchange(edit->OnExit, nullptr);
    // Used on success and on failure. The handler is attached again before the focus returns, and
    // both pointers are tested because the exit handler may have destroyed the control.
    auto reata = [&] {
        if (edit) edit->OnExit = saida;
        if (ativo && CanFocus(ativo)) SetActiveControl(ativo);
    };
    try {
        SetActiveControl(nullptr);
        if (saida) saida(edit.data());
    } catch (...) {
        reata();
        throw;
    }
    reata();
}

void TF_DetailGrid5::CliqueTitulo(TColumn& Column)
{
    CliqueTitulo(GradeDaColuna(*this, Column), Column);
}

void TF_DetailGrid5::CliqueTitulo(TDBGrid& Grid, const TColumn& Column)
{
    OrdenaPorTitulo(Grid.DataSet(), Grid.objectName(), Column.FieldName.toStdString(), VarianteCliqueTitulo::Editor);
}

void TF_DetailGrid5::FormClose(QObject*, TCloseAction& Action)
{
    if (!MainTable || NO_Update) return;
    // The exit handler may still change the record, so it runs before the test for changes. After
    // B_GravaClick the record has been posted and is no longer being edited, so the handler is not
    // repeated here.
    if (Editando(*MainTable)) ExecutaOnExit();
    if (!MainTable->CachedUpdates()) return;
    // Two cases count as unsaved: changes already posted to the cache, and edits in the current
    // record not posted yet.
    if (!MainTable->UpdatesPending() && !dbutil::RegistroAlterado(MainTable)) return;
    switch (MessageDlg(siLang_F_DetailGrid5->GetText("IDS_1"), TMsgDlgType::mtConfirmation, TMsgButtons::YesNoCancel)) {
    case mrYes:
        Grava();
        break;
    case mrNo:
        Cancela();
        break;
    default:
        // Cancel keeps the form open with the changes untouched.
        Action = TCloseAction::caNone;
        break;
    }
}

// The order matters: an error in the exit handler or in the save leaves before Novo, so the user
// stays on the record that failed.
void TF_DetailGrid5::B_NovoClick(QObject* Sender)
{
    ExecutaOnExit();
    Grava();
    Novo();
    // A derived form prepares the new row as on its first show.
    if (OnShow) {
        // A copy is called because the handler may assign OnShow while it runs, which would
        // destroy the function being executed.
        TNotifyEvent mostra = OnShow;
        mostra(Sender);
    }
}

// Close is reached only after a successful save; otherwise the exception leaves the form open on
// the same record.
void TF_DetailGrid5::B_GravaClick(QObject*)
{
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(QObject*)
{
    Close();
}

void TF_DetailGrid5::Novo1Click(QObject*)
{
    B_Novo->Click();
}

void TF_DetailGrid5::Grava1Click(QObject*)
{
    B_Grava->Click();
}

void TF_DetailGrid5::Sair1Click(QObject*)
{
    B_Sair->Click();
}

} // namespace vornu::framework
