/*
 * Lists the rows of MainTable and keeps the record actions in step with the user's rights and with
 * whether there are rows. FormShow opens the criteria query, reads the rights and opens the list;
 * opening, posting and deleting then lead back to Ativa_Desativa_Botoes. Menu items copy their
 * button's state and pass their clicks to it. B_FiltroClick lends the dialog a copy of the
 * criteria rows and takes them back only on OK. Derived forms attach the handlers that create,
 * change and delete records, and supply the grids that printing and sorting work on.
 */
#include "framework/EntryGrid5.h"

#include "framework/FiltroGlobal2.h"
#include "framework/Listagem.h"
#include "framework/NomeFormAtual.h"
#include "framework/OrdenaTitulo.h"
#include "framework/Permissoes.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyboardHabits.h"

#include <QVBoxLayout>

namespace vornu::framework {

using namespace vornu::ui;

TF_EntryGrid5::TF_EntryGrid5(QObject* AOwner) : TForm(AOwner)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    SetClassName(this, "TF_EntryGrid5");
    // Derived forms turn it on to give their controls the Enter habit.
    KeyPreview = false;

    MainTable = std::make_unique<db::TQuery>("MainTable", "Data_Base");
    UPD_MainTable = std::make_unique<db::TUpdateSQL>();
    MainTable->SetUpdateObject(UPD_MainTable.get());
    // Posts and deletions stay in the cache until someone applies them, which the record editor
    // does inside its transaction.
    MainTable->SetCachedUpdates(true);
    // These three events change whether the list has rows, so each refreshes the buttons. A
    // derived form that assigns one of them replaces the refresh and has to call
    // Ativa_Desativa_Botoes itself.
    MainTable->AfterOpen = [this](db::TDataSet& d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](db::TDataSet& d) { MainTableAfterPost(d); };
    MainTable->AfterDelete = [this](db::TDataSet& d) { MainTableAfterDelete(d); };
    DS_MainTable = MakeObject<TDataSource>(QStringLiteral("DS_MainTable"));
    DS_MainTable->SetDataSet(MainTable.get());

    Q_Criterio_Filtro2 = std::make_unique<db::TQuery>("Q_Criterio_Filtro2", "Data_base");
    Upd_Criterio = std::make_unique<db::TUpdateSQL>();
    PreparaQueryCriterios(*Q_Criterio_Filtro2, *Upd_Criterio);

    Corpo = new QVBoxLayout(this);
    Corpo->setContentsMargins(0, 0, 0, 0);
    Corpo->setSpacing(0);
    const BarraFerramentas barra = CriaBarraFerramentas(*this, Corpo, QStringLiteral("Template_Panel1"));
    Template_Panel1 = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    ToolBar1 = barra.ToolBar1;
    Bevel_Panel = barra.Bevel_Panel;
    auto botao = [this](const char* nome, const char* legenda, const char* dica) {
        return CriaBotaoBarra(*this, ToolBar1, QString::fromUtf8(nome), QString::fromUtf8(legenda), QString::fromUtf8(dica));
    };
    B_Novo = botao("B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = botao("B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = botao("B_Exclui", "&Exclui", "Exclui o registro corrente");
    ToolBar1->AddSeparator();
    B_Localiza = botao("B_Localiza", "&Localiza", "Localiza um registro");
    B_Pesquisa_Principal = botao("B_Pesquisa_Principal", "&Pesquisa", "");
    // Hidden and without a handler here; a derived form that wants this button shows it and
    // attaches its own.
    B_Pesquisa_Principal->setVisible(false);
    B_Filtro = botao("B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = botao("B_Print", "&Imprime", "Imprime relatório de conferência");
    ToolBar1->AddSeparator();
    B_Sair = botao("B_Sair", "&Sair", "Fechar a janela");

    PopupMenu1 = MakeObject<TPopupMenu>(QStringLiteral("PopupMenu1"));
    Novo1 = PopupMenu1->Add(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("Ins"));
    Altera1 = PopupMenu1->Add(QStringLiteral("Altera1"), QStringLiteral("&Altera"), QStringLiteral("Alt+Enter"));
    Exclui1 = PopupMenu1->Add(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("Ctrl+Del"));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Filtro1 = PopupMenu1->Add(QStringLiteral("Filtro1"), QStringLiteral("&Filtro"), QStringLiteral("Ctrl+F"));
    Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), QStringLiteral("Ctrl+P"));
    PopupMenu1->Add(QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Alt+F4"));
    PopupMenu = PopupMenu1;

    siLang_F_EntryGrid5 = MakeObject<TsiLang>(QStringLiteral("siLang_F_EntryGrid5"));
    auto* t = siLang_F_EntryGrid5;
    for (const char* nome : {"B_Novo", "Novo1"}) t->Add(nome, "&Novo", "&Nuevo", "&New");
    for (const char* nome : {"B_Altera", "Altera1"}) t->Add(nome, "&Altera", "&Edita", "&Edit");
    for (const char* nome : {"B_Exclui", "Exclui1"}) t->Add(nome, "&Exclui", "&Borra", "&Delete");
    t->Add("B_Localiza", "&Localiza", "En&contra", "&Find");
    for (const char* nome : {"B_Filtro", "Filtro1"}) t->Add(nome, "&Filtro", "&Filtro", "&Filter");
    for (const char* nome : {"B_Print", "Imprime1"}) t->Add(nome, "&Imprime", "&Imprime", "&Print");
    for (const char* nome : {"B_Sair", "Sair1"}) t->Add(nome, "&Sair", "&Salir", "E&xit");
    t->Add("IDS_0", "Listagem ", "Listado", "Report");

    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    OnDestroy = [this](QObject* s) { FormDestroy(s); };
    OnKeyPress = [this](QObject* s, char16_t& k) { FormKeyPress(s, k); };
    // B_Novo gets no handler in this form, and those of B_Altera and B_Exclui do nothing. A
    // derived form assigns OnClick, because the methods called here are not virtual.
    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Novo1->OnClick = [this](QObject* s) { Novo1Click(s); };
    Altera1->OnClick = [this](QObject* s) { Altera1Click(s); };
    Exclui1->OnClick = [this](QObject* s) { Exclui1Click(s); };
    Filtro1->OnClick = [this](QObject* s) { Filtro1Click(s); };
    Imprime1->OnClick = [this](QObject* s) { Imprime1Click(s); };
    Sair1->OnClick = [this](QObject* s) { Sair1Click(s); };
}

// Members are destroyed before the TForm base, so the queries go first. Their event lambdas hold
// this form and would reach its buttons, which is why they are cleared while everything still
// exists.
TF_EntryGrid5::~TF_EntryGrid5()
{
    // The data source and controls go with the form, after the queries: nothing may reach them then.
    DS_MainTable->SetDataSet(nullptr);
    MainTable->AfterOpen = nullptr;
    MainTable->AfterPost = nullptr;
    MainTable->AfterDelete = nullptr;
}

void TF_EntryGrid5::FormCreate(QObject*) {}

void TF_EntryGrid5::FormShow(QObject*)
{
    NomeFormAtual = Name();
    // Closing and reopening drops the cached criteria rows, so criteria last from one filter use
    // to the next but not from one showing of the form to another.
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    // The form paints before the queries run.
    Application().ProcessMessages();
    // Rights are read before the list opens, because MainTable's AfterOpen already uses them to
    // set the buttons.
    const Permissoes p = LePermissoesSessao();
    NO_Insert_ = p.NO_Insert;
    NO_Update_ = p.NO_Update;
    NO_Delete_ = p.NO_Delete;
    MainTable->Open();
    // Also covers a list that was open before this show, for which Open raises no AfterOpen.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(QObject*, TCloseAction&)
{
    // Only the criteria query closes here. MainTable keeps its rows until the form is destroyed.
    Q_Criterio_Filtro2->Close();
}

void TF_EntryGrid5::FormDestroy(QObject*)
{
    MainTable->Close();
}

void TF_EntryGrid5::FormKeyPress(QObject*, char16_t& Key)
{
    // Reached only when a derived form has set KeyPreview. Enter in a memo moves on to the next
    // control here, unlike in the record editor, where it breaks the line.
    EnterMovesFocus(*this, Key, TEnterInMemo::NextControl);
}

// Applies rights and row count to the buttons, then copies the result to the menu. With an empty
// list and no right denied, B_Novo is enabled while B_Altera, B_Exclui and B_Print are disabled. A
// denied update does not disable B_Altera, since TF_DetailGrid5::AlteraRegistro shows the record
// read-only in that case.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->SetEnabled(!NO_Insert_);
    const bool temLinhas = MainTable->Active() && !MainTable->IsEmpty();
    // A button that a derived form hid keeps its state.
    auto poe = [](TSpeedButton* b, bool ativo) {
        // isVisibleTo asks whether the button would show if its parent did, so the test also holds
        // while the window itself is not on screen yet; isVisible would be false then.
        if (b->isVisibleTo(b->parentWidget())) b->SetEnabled(ativo);
    };
    poe(B_Altera, temLinhas);
    poe(B_Exclui, temLinhas && !NO_Delete_);
    poe(B_Print, temLinhas);
    // The menu follows the buttons' final state, not the conditions above, so a hidden button's
    // kept state reaches its menu item too.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::B_AlteraClick(QObject*) {}

void TF_EntryGrid5::B_ExcluiClick(QObject*) {}

void TF_EntryGrid5::B_LocalizaClick(QObject*)
{
    // Only takes the focus away from the active control; the search itself is left to a derived
    // form.
    SetActiveControl(nullptr);
}

// Reopening empties the destination before the rows are appended. An inactive source therefore
// leaves it empty, and an active one ends with its cursor after the last row. Both queries must
// list their columns in the same order, as names are not compared.
void CopiaCriterios(db::TDataSet& Destino, db::TDataSet& Origem)
{
    Destino.Close();
    Destino.Open();
    if (!Origem.Active()) return;
    Origem.First();
    while (!Origem.Eof()) {
        Destino.Append();
        // The shorter field list sets the limit: with five fields in the destination and four in
        // the source, fields 0 to 3 are copied and the fifth keeps what Append gave it.
        const int n = std::min(Destino.FieldCount(), Origem.FieldCount());
        for (int i = 0; i < n; ++i) Destino.Fields(i).SetValue(Origem.Fields(i).Value());
        Destino.Post();
        Origem.Next();
    }
}

// Runs the criteria dialog on a copy of the kept rows. Cancelling it, or an exception, leaves
// Q_Criterio_Filtro2 as it was before.
void TF_EntryGrid5::B_FiltroClick(QObject*)
{
    F_FiltroGlobal2_ = NewForm<TF_FiltroGlobal2>(this);
    // Released on every path, also when the dialog or the reopened list fails.
    struct Libera {
        // Refers to the form's member, so F_FiltroGlobal2() returns null once the dialog is
        // released. The QPointer also covers a dialog that was destroyed earlier.
        QPointer<TF_FiltroGlobal2>& dialogo;
        ~Libera()
        {
            if (dialogo) dialogo->Free();
            dialogo = nullptr;
        }
    } libera{F_FiltroGlobal2_};
    CopiaCriterios(*F_FiltroGlobal2_->Q_Criterio, *Q_Criterio_Filtro2);
    F_FiltroGlobal2_->Filtro(*MainTable);
    // The dialog's query is still alive here, because the guard frees the dialog only when this
    // function ends.
    if (F_FiltroGlobal2_->OK) CopiaCriterios(*Q_Criterio_Filtro2, *F_FiltroGlobal2_->Q_Criterio);
}

// Prints the grid the derived form named and does nothing when none is set. If several were set,
// Grid would win over cxGridTV, and that over cxGridBandTV.
void TF_EntryGrid5::B_PrintClick(QObject*)
{
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    // The report is a local object, so it exists only until Preview returns.
    TF_Listagem5 F_Listagem5;
    if (Grid) F_Listagem5.CriaRelatorio(Grid);
    else if (cxGridTV) F_Listagem5.CriaRelatorio(cxGridTV);
    else F_Listagem5.CriaRelatorio(cxGridBandTV);
    F_Listagem5.QRLabel1.caption = (siLang_F_EntryGrid5->GetText("IDS_0") + Caption()).toStdString();
    F_Listagem5.Preview();
}

void TF_EntryGrid5::B_SairClick(QObject*)
{
    Close();
}

// Each item clicks its button, so a handler that a derived form puts on the button serves the menu
// and its shortcut as well.
void TF_EntryGrid5::Novo1Click(QObject*) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(QObject*) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(QObject*) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(QObject*) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(QObject*) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(QObject*) { B_Sair->Click(); }

void TF_EntryGrid5::MainTableAfterOpen(db::TDataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::TDataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::TDataSet&) { Ativa_Desativa_Botoes(); }

// Finds the grid that owns the column and sorts that grid's own dataset, so one handler can serve
// several DB grids of the form.
void TF_EntryGrid5::CliqueTitulo(TColumn& Column)
{
    TDBGrid& grade = GradeDaColuna(*this, Column);
    OrdenaPorTitulo(grade.DataSet(), grade.objectName(), Column.FieldName.toStdString(), VarianteCliqueTitulo::Browse);
}

// Sorts by the view's focused column; the column passed in is not used. The direction comes from
// the order the view shows at the time of the click.
void TF_EntryGrid5::CliqueTituloCxGrid(TGridTableView* pGrid, TGridColumn*)
{
    // The view is the form's own of that name; without it, a focused column or its field there is nothing
    // to sort by.
    if (!pGrid) return;
    auto* view = FindAs<TGridTableView>(pGrid->objectName());
    if (!view) return;
    TGridColumn* coluna = view->FocusedColumn();
    if (!coluna || coluna->FieldName().isEmpty()) return;
    // Only a column shown as ascending turns to DESC. A descending or unsorted column gets ASC, so
    // the first click on an unsorted column sorts upwards.
    const char* direcao = coluna->SortOrder() == TSortOrder::soAscending ? "DESC" : "ASC";
    OrdenaPorTitulo(view->DataSet(), view->objectName(), coluna->FieldName().toStdString(),
                    VarianteCliqueTitulo::Browse, direcao);
}

} // namespace vornu::framework
