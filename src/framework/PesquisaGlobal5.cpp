/*
 * Runs a modal lookup: the caller's SELECT is wrapped by EmbrulhaPesquisa, opened in the grid, and
 * one column of the current row is returned after OK. A search or a title click reads the query's
 * lines back, changes its own part of them, stores them and opens the query again, so the query
 * text itself holds the state of the lookup. QueryAfterOpen follows these opens and hides the
 * ROWID columns. TF_PesquisaGlobal2 varies the path through Diferencas and by replacing event
 * handlers, while TF_PesquisaGlobalXE takes it unchanged.
 */
#include "framework/PesquisaGlobal5.h"

#include "framework/GradePesquisa.h"
#include "framework/TextoQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vornu::framework {

using namespace vornu::ui;

// A QPointer turns null by itself when its form is deleted, so a late user finds null here and not
// a dangling pointer.
QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
QPointer<TF_PesquisaGlobalXE> F_PesquisaGlobalXE;

namespace {

// Whole-name match in any letter case: "rowid" counts, "ROWID_1" does not.
bool EhRowid(const QString& nome)
{
    return nome.compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0;
}

// The order is part of Open's contract, since DefaultOperator counts into it from 1: 3 is
// "Contendo" here but "Finalizado" in the list of TF_PesquisaGlobal2. LinhaBusca compares these
// same texts, so a word changed only here would fall back to "=".
const QStringList& OperadoresPesquisa5()
{
    static const QStringList lista{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                   QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                                   QStringLiteral(">="), QStringLiteral("<>")};
    return lista;
}

} // namespace

// The empty braces keep the defaults of Diferencas, so all three rules are on.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject* AOwner)
    : TF_PesquisaGlobal5(AOwner, QStringLiteral("F_PesquisaGlobal5"), "TF_PesquisaGlobal5", OperadoresPesquisa5(), {})
{
}

// Builds the whole dialog for each of the classes. The handlers set here call this class's
// methods, which are not virtual; a derived class with a method of the same name must set the
// event again.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QObject* AOwner, const QString& nome, const char* classe,
                                       const QStringList& operadores, Diferencas diferencas)
    : TForm(AOwner), diferencas_(diferencas)
{
    setObjectName(nome);
    SetClassName(this, classe);
    SetCaption(QStringLiteral("Pesquisa "));
    SetPosition(TPosition::poScreenCenter);
    resize(640, 420);

    Query = std::make_unique<db::TQuery>("Query", "Data_Base");
    Query->AfterOpen = [this](db::TDataSet& d) { QueryAfterOpen(d); };
    DataSource1 = MakeObject<TDataSource>(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Query.get());

    Corpo = new QVBoxLayout(this);
    Corpo->setContentsMargins(0, 0, 0, 0);
    Corpo->setSpacing(2);
    // Fills the GradePesquisa base with the tool bar, grid, buttons and menu items. It needs Corpo
    // and DataSource1 ready, and the lines below use what it creates, so it can move neither up
    // nor down.
    static_cast<GradePesquisa&>(*this) = CriaGradePesquisa(*this, Corpo, DataSource1);
    // The search text starts empty; Word_SearchChange enables the button once there is something
    // to look for.
    B_Localiza->SetEnabled(false);
    B_Tabela = CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->setVisible(false);

    Panel1 = Make<TPanel>(this, QStringLiteral("Panel1"));
    QBoxLayout* linha = Panel1->Row();
    Word_Search = Make<TEdit>(Panel1, QStringLiteral("Word_Search"));
    ComboBox1 = Make<TComboBox>(Panel1, QStringLiteral("ComboBox1"));
    ComboBox1->SetStyle(TComboBoxStyle::csDropDownList);
    ComboBox2 = Make<TComboBox>(Panel1, QStringLiteral("ComboBox2"));
    ComboBox2->SetStyle(TComboBoxStyle::csDropDownList);
    ComboBox2->SetItems(operadores);
    RadioMaiuscula = Make<TRadioButton>(Panel1, QStringLiteral("RadioMaiuscula"), QString::fromUtf8("&Maiúsculas"));
    RadioMinuscula = Make<TRadioButton>(Panel1, QStringLiteral("RadioMinuscula"), QString::fromUtf8("Mi&núsculas"));
    RadioIdentico = Make<TRadioButton>(Panel1, QStringLiteral("RadioIdentico"), QString::fromUtf8("&Idêntico"));
    RadioMaiuscula->SetChecked(true);
    // Only the search text has a stretch factor, so it takes the spare width and the other
    // controls keep their size.
    for (QWidget* w : std::initializer_list<QWidget*>{Word_Search, ComboBox1, ComboBox2, RadioMaiuscula, RadioMinuscula,
                                                      RadioIdentico})
        linha->addWidget(w, w == Word_Search ? 1 : 0);
    // The grid is already in the layout, so its index puts the panel directly above it.
    Corpo->insertWidget(Corpo->indexOf(DBGrid1), Panel1);

    PopupMenu2 = MakeObject<TPopupMenu>(QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->Add(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QStringLiteral("Enter"));
    Word_Search->SetPopupMenu(PopupMenu2);

    OnShow = [this](QObject* s) { FormShow(s); };
    Word_Search->OnChange = [this](QObject* s) { Word_SearchChange(s); };
    Word_Search->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { Word_SearchKeyDown(s, k, m); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    Pesquisar1->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn& c) { DBGrid1TitleClick(c); };
    // Button, menu item and double click share one handler, so a row is accepted the same way from
    // each of them.
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    OK1->OnClick = [this](QObject* s) { B_OKClick(s); };
    DBGrid1->OnDblClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    Cancela1->OnClick = [this](QObject* s) { B_CancelaClick(s); };
}

// Query is destroyed with the members right after this body. The data source and the AfterOpen
// lambda, which holds this form's pointer, are cut off first so that neither is used during the
// teardown.
TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    DataSource1->SetDataSet(nullptr);
    Query->AfterOpen = nullptr;
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField)
{
    // The rows are read only while the dialog shows, whatever way the call ends.
    struct Fecha {
        db::TQuery& q;
        ~Fecha() { q.Close(); }
    } fecha{*Query};
    Query->Close();
    PoeLinhas(*Query, EmbrulhaPesquisa(SQL, OrderField));
    Query->Open();

    // Set before ShowModal because FormShow reads it to choose the first control.
    painelBusca_ = Style == pgWordSearch;
    B_Localiza->setVisible(painelBusca_ && diferencas_.buscaNaBarra);
    Panel1->setVisible(painelBusca_);
    // Without the panel there is nothing to search by, so the menu item is disabled too.
    Pesquisar1->SetEnabled(painelBusca_);
    if (painelBusca_) {
        QStringList campos;
        for (const std::string& nome : Query->FieldNames()) campos << QString::fromStdString(nome);
        ComboBox1->SetItems(campos);
        // Chosen while ROWID is still listed, because DefaultField counts the full field list.
        // With CODIGO, ROWID, NOME and DefaultField 3, index 2 selects NOME, and taking ROWID out
        // afterwards leaves NOME selected.
        ComboBox1->SetItemIndex(DefaultField - 1);
        if (diferencas_.hideRowid) {
            for (int i = ComboBox1->count() - 1; i >= 0; --i) {
                if (EhRowid(ComboBox1->itemText(i))) {
                    ComboBox1->removeItem(i);
                    break;
                }
            }
        }
        ComboBox2->SetItemIndex(DefaultOperator - 1);
    }

    if (ShowModal() != mrOk) return Variant::Null();
    // OK can also be pressed when a search found nothing; there is no row to read then, so the
    // answer is null as for a cancel.
    if (!Query->Active() || Query->IsEmpty()) return Variant::Null();
    // The result is built before fecha closes the query, so the row is still there to be read.
    return Query->Fields(ResultField - 1).Value();
}

// Upper case is the fallback as well as the choice checked at construction.
CasoPesquisa TF_PesquisaGlobal5::Caso() const
{
    if (RadioMinuscula->Checked()) return CasoPesquisa::Minuscula;
    if (RadioIdentico->Checked()) return CasoPesquisa::Identico;
    return CasoPesquisa::Maiuscula;
}

void TF_PesquisaGlobal5::FormShow(QObject*)
{
    if (painelBusca_) {
        SetActiveControl(Word_Search);
        // The text left from the previous call is selected, so typing replaces it.
        Word_Search->SelectAll();
    } else {
        SetActiveControl(DBGrid1);
    }
}

// Runs after searches and sorts too, not just the first open. Both the fields and the grid's own
// columns are hidden, and the grid is refreshed only if one of its columns changed.
void TF_PesquisaGlobal5::QueryAfterOpen(db::TDataSet& DataSet)
{
    if (!diferencas_.hideRowid) return;
    for (int i = 0; i < DataSet.FieldCount(); ++i)
        if (EhRowid(QString::fromStdString(DataSet.Fields(i).FieldName()))) DataSet.Fields(i).SetVisible(false);
    bool mudou = false;
    for (TColumn& c : DBGrid1->Columns()) {
        if (c.Visible && EhRowid(c.FieldName)) {
            c.Visible = false;
            mudou = true;
        }
    }
    if (mudou) DBGrid1->RefreshColumns();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject*)
{
    B_Localiza->SetEnabled(!Word_Search->Text().isEmpty());
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == VK_RETURN || Key == Qt::Key_Enter) B_Localiza->Click();
}

void TF_PesquisaGlobal5::Localizar1Click(QObject*)
{
    B_Localiza->Click();
    // Several rows found: the user goes on from the search text.
    if (Modal() && Query->Active() && Query->RecordCount() < 2) SetActiveControl(DBGrid1);
}

// Starts from the query's present lines, so a sort made by a title click survives the search,
// while AplicaBusca replaces the previous condition. A second search therefore looks through the
// caller's full statement, not through the rows found before.
void TF_PesquisaGlobal5::Pesquisa()
{
    const QString campo = ComboBox1->Text();
    // Only the query's own fields, as the list offers them, can be searched.
    if (campo.isEmpty() || !ComboBox1->Items().contains(campo)) return;
    TCursorGuard ocupado(TCursor::crSQLWait);
    LinhasSql linhas = LinhasDe(*Query);
    AplicaBusca(linhas, LinhaBusca(campo.toStdString(), Word_Search->Text().toStdString(), Caso(),
                                   ComboBox2->Text().toStdString()));
    PoeLinhas(*Query, linhas);
    Query->Open();
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject*)
{
    Pesquisa();
    // Without resultRules the search ends here. Otherwise one row is accepted at once, several go
    // to the first, and none leaves the dialog open for another try.
    if (!diferencas_.resultRules || !Query->Active()) return;
    const int linhas = Query->RecordCount();
    if (linhas == 1) SetModalResult(mrOk);
    else if (linhas > 1) Query->First();
}

// The search condition stays, because OrdenaPesquisa cuts only from the last ORDER BY marker on.
// The order is ascending at each click; a second click on the same column does not reverse it.
void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn& Column)
{
    TCursorGuard ocupado(TCursor::crSQLWait);
    LinhasSql linhas = LinhasDe(*Query);
    OrdenaPesquisa(linhas, Column.FieldName.toStdString());
    PoeLinhas(*Query, linhas);
    Query->Open();
}

// Only ends the dialog; Open reads the current row after ShowModal returns.
void TF_PesquisaGlobal5::B_OKClick(QObject*)
{
    SetModalResult(mrOk);
}

void TF_PesquisaGlobal5::B_CancelaClick(QObject*)
{
    SetModalResult(mrCancel);
}

// ---------------------------------------------------------------- the older and the other form

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QObject* AOwner)
    : TF_PesquisaGlobal5(AOwner, QStringLiteral("F_PesquisaGlobal2"), "TF_PesquisaGlobal2",
                         {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                          QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                          QStringLiteral(">="), QStringLiteral("<>")},
                         {.hideRowid = false, .resultRules = false, .buscaNaBarra = false})
{
    // The search button lives in the panel here and is always enabled; the tool bar's stays hidden.
    B_Localiza->setVisible(false);
    B_Pesquisa = Make<TButton>(Panel1, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"));
    Panel1->Row()->addWidget(B_Pesquisa);
    B_Pesquisa->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    // The base handler would enable the tool bar's button, which this form does not use.
    Word_Search->OnChange = nullptr;
    Word_Search->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == VK_RETURN || Key == Qt::Key_Enter) B_Pesquisa->Click();
    };
    Localizar1->OnClick = [this](QObject*) {
        B_Pesquisa->Click();
        SetActiveControl(DBGrid1);
    };
    // The base constructor bound OnShow to its own FormShow; set again here, the name resolves to
    // this class's version.
    OnShow = [this](QObject* s) { FormShow(s); };
    DBGrid1->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBGrid1KeyDown(s, k, m); };
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style)
{
    // The empty order field makes EmbrulhaPesquisa leave out the ORDER BY line.
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

// Unlike the base version, it leaves the focus alone when the panel is hidden and does not select
// the old text.
void TF_PesquisaGlobal2::FormShow(QObject*)
{
    if (painelBusca_ && CanFocus(Word_Search)) SetActiveControl(Word_Search);
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (Key == VK_RETURN || Key == Qt::Key_Enter) B_OK->Click();
}

// Same operators and same rules as TF_PesquisaGlobal5; only the object name and the class name
// differ.
TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(QObject* AOwner)
    : TF_PesquisaGlobal5(AOwner, QStringLiteral("F_PesquisaGlobalXE"), "TF_PesquisaGlobalXE", OperadoresPesquisa5(), {})
{
}

} // namespace vornu::framework
