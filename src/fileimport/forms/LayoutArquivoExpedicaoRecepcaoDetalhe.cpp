/*
 * Edits one layout and the fields it is made of. The header controls are bound to the row of the
 * list form's data source, while the two grids show the available and the selected fields from the
 * queries of the Campos model. Buttons and grid events point the model at the current MainTable,
 * let it do the work and then bring the controls in line with the result. Two states are worked
 * out again as things change: the format may be chosen only while the layout has no fields, and
 * the mask column opens only where the model allows it. When the model needs the layout row
 * stored, it calls back into this editor's save.
 */
#include "fileimport/forms/LayoutArquivoExpedicaoRecepcaoDetalhe.h"

#include "fileimport/layoutarquivo/TextosLayout.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QVBoxLayout>

namespace vornu::fileimport::forms {

using namespace vornu::ui;
using namespace vornu::fileimport::layoutarquivo;

namespace {

// The mask help keeps the screen this long (five minutes).
constexpr int kPausaDica = 300000;

// Stands outside the class, so it takes the form as a parameter to create the button through it.
// The object name given is the one used for the member.
TSpeedButton* Botao(TForm& f, QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = f.Make<TSpeedButton>(pai, QString::fromUtf8(nome), texto);
    b->SetHint(dica);
    return b;
}

} // namespace

// Wires the whole editor at once, although no layout is loaded yet: MainTable arrives later from
// the list. Handlers that can run before that must cope with it being null.
TF_LayoutArquivoExpedicaoRecepcaoDetalhe::TF_LayoutArquivoExpedicaoRecepcaoDetalhe(QObject* AOwner, TDataSource* DS_Layout)
    : TF_DetailGrid5(AOwner), DS_Layout_(DS_Layout)
{
    setObjectName(QStringLiteral("F_LayoutArquivoExpedicaoRecepcaoDetalhe"));
    SetClassName(this, "TF_LayoutArquivoExpedicaoRecepcaoDetalhe");
    SetCaption(QString::fromUtf8("Detalhes Layout Arquivo Expedição/Recepção"));
    resize(980, 560);

    DS_CamposDisponiveis = MakeObject<TDataSource>(QStringLiteral("DS_CamposDisponiveis"));
    // The queries stay the property of the model and the data sources only refer to them, which is
    // why the destructor detaches them.
    DS_CamposDisponiveis->SetDataSet(Campos.Q_CamposDisponiveis.get());
    DS_CamposSelecionados = MakeObject<TDataSource>(QStringLiteral("DS_CamposSelecionados"));
    DS_CamposSelecionados->SetDataSet(Campos.Q_CamposSelecionados.get());

    pnlCabecalho = Make<TPanel>(this, QStringLiteral("pnlCabecalho"));
    auto* linha = pnlCabecalho->Row();
    auto rotulo = [&](const char* texto) { linha->addWidget(new QLabel(QString::fromUtf8(texto), pnlCabecalho)); };
    rotulo("ID");
    DBEdt_ID = Make<TDBEdit>(pnlCabecalho, QStringLiteral("DBEdt_ID"));
    DBEdt_ID->SetDataSource(DS_Layout_);
    DBEdt_ID->SetDataField(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"));
    DBEdt_ID->SetReadOnly(true);
    DBEdt_ID->setFocusPolicy(Qt::NoFocus);
    DBEdt_ID->setMaximumWidth(70);
    linha->addWidget(DBEdt_ID);
    rotulo("Descrição");
    DBEdt_Descricao = Make<TDBEdit>(pnlCabecalho, QStringLiteral("DBEdt_Descricao"));
    DBEdt_Descricao->SetDataSource(DS_Layout_);
    DBEdt_Descricao->SetDataField(QStringLiteral("DESCRICAO"));
    linha->addWidget(DBEdt_Descricao, 1);
    // Makes a check box bound to a numeric flag column: 1 shows as ticked and 0 as clear, and the
    // same two values are written back. For example, a new layout has ATIVO 1 and EXPEDICAO 0, so
    // it opens with the first ticked and the second clear.
    auto caixa = [&](const char* nome, const char* texto, const char* campo) {
        auto* c = Make<TDBCheckBox>(pnlCabecalho, QString::fromUtf8(nome), QString::fromUtf8(texto));
        c->SetDataSource(DS_Layout_);
        c->SetDataField(QString::fromUtf8(campo));
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
        linha->addWidget(c);
        return c;
    };
    DBChk_Expedicao = caixa("DBChk_Expedicao", "Expedição", "EXPEDICAO");
    DBChk_Recepcao = caixa("DBChk_Recepcao", "Recepção", "RECEPCAO");
    rotulo("Formato");
    DBCBX_TIPO = Make<TDBComboBox>(pnlCabecalho, QStringLiteral("DBCBX_TIPO"));
    QStringList formatos;
    for (const FormatoLayout& f : FormatosLayout()) formatos << QString::fromUtf8(f.texto);
    DBCBX_TIPO->SetItems(formatos);
    DBCBX_TIPO->SetStyle(TComboBoxStyle::csDropDownList);
    DBCBX_TIPO->SetDataSource(DS_Layout_);
    // The box is bound to the text of the format. Its position in the list is what
    // DBCBX_TIPOChange hands to the model, so the items must stay in the order of FormatosLayout.
    DBCBX_TIPO->SetDataField(QStringLiteral("DESC_FORMATO"));
    linha->addWidget(DBCBX_TIPO);
    DBChk_Ativo = caixa("DBChk_Ativo", "Ativo", "ATIVO");
    DBChk_UsoInterno = caixa("DBChk_UsoInterno", "Uso Interno", "USO_INTERNO");
    // The internal-use mark is shown but cannot be changed here; HabilitaEdicaoLayout reads it to
    // decide whether the layout may be edited.
    DBChk_UsoInterno->setEnabled(false);
    Corpo->addWidget(pnlCabecalho);

    auto* pnlCampos = Make<TPanel>(this, QStringLiteral("pnlCampos"));
    auto* campos = pnlCampos->Row();

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QString::fromUtf8("Campos Disponíveis"), pnlCampos));
    cxGrid_Campo = Make<TGrid>(pnlCampos, QStringLiteral("cxGrid_Campo"));
    cxGrid_CampoDBTableView = Make<TGridTableView>(cxGrid_Campo, QStringLiteral("cxGrid_CampoDBTableView"));
    cxGrid_Campo->SetView(cxGrid_CampoDBTableView);
    cxGrid_CampoDBTableView->CreateColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Campo"), 260);
    // This column and the next are created but kept out of sight; the user sees only the
    // description.
    cxGrid_CampoDBTableView->CreateColumn(QStringLiteral("CAMPO"), QStringLiteral("CAMPO"))->SetVisible(false);
    cxGrid_CampoDBTableView->CreateColumn(QStringLiteral("FORMATO_PADRAO"), QStringLiteral("FORMATO_PADRAO"))->SetVisible(false);
    cxGrid_CampoDBTableView->SetReadOnly(true);
    cxGrid_CampoDBTableView->SetRowSelect(true);
    // Several rows may be marked at once, and LinhasSelecionadas passes all of them to the model
    // in one move.
    cxGrid_CampoDBTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid_CampoDBTableView->SetDataSource(DS_CamposDisponiveis);
    esquerda->addWidget(cxGrid_Campo, 1);
    campos->addLayout(esquerda, 1);

    auto* meio = new QVBoxLayout;
    meio->addStretch(1);
    BTN_MoverDireita = Botao(*this, pnlCampos, "BTN_MoverDireita", QStringLiteral(">"),
                             QStringLiteral("Transfere para o Grid da direita somente as linhas selecionadas"));
    BTN_TodosDireita = Botao(*this, pnlCampos, "BTN_TodosDireita", QStringLiteral(">>"),
                             QStringLiteral("Transfere todas as linhas da esquerda para direita"));
    BTN_MoverEsquerda = Botao(*this, pnlCampos, "BTN_MoverEsquerda", QStringLiteral("<"),
                              QStringLiteral("Transfere para o Grid da esquerda somente as linhas selecionadas"));
    BTN_TodosEsquerda = Botao(*this, pnlCampos, "BTN_TodosEsquerda", QStringLiteral("<<"),
                              QStringLiteral("Transfere todas as linhas da direita para esquerda"));
    for (TSpeedButton* b : {BTN_MoverDireita, BTN_TodosDireita, BTN_MoverEsquerda, BTN_TodosEsquerda}) meio->addWidget(b);
    meio->addStretch(1);
    campos->addLayout(meio);

    auto* direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("Campos Selecionados"), pnlCampos));
    cxGridSelecionado = Make<TGrid>(pnlCampos, QStringLiteral("cxGridSelecionado"));
    cxGridDBTableViewSelecionado = Make<TGridTableView>(cxGridSelecionado, QStringLiteral("cxGridDBTableViewSelecionado"));
    cxGridSelecionado->SetView(cxGridDBTableViewSelecionado);
    cxGridDBTableViewSelecionadoColumn1 =
        cxGridDBTableViewSelecionado->CreateColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Campo"), 240);
    // The field's description is never typed here. Only the mask column can open for editing, and
    // cxGridDBTableViewSelecionadoCellClick decides that for the current row.
    cxGridDBTableViewSelecionadoColumn1->SetEditing(false);
    cxGridDBTableViewSelecionadoColumn2 =
        cxGridDBTableViewSelecionado->CreateColumn(QStringLiteral("FORMATO"), QStringLiteral("Formato"), 200);
    cxGridDBTableViewSelecionado->SetRowSelect(true);
    cxGridDBTableViewSelecionado->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The help text is kept as the grid's tool tip, and the "?" button reads it from there, so
    // both show the same words.
    cxGridDBTableViewSelecionado->setToolTip(QString::fromStdString(TextoAjudaFormato()));
    cxGridDBTableViewSelecionado->SetDataSource(DS_CamposSelecionados);
    direita->addWidget(cxGridSelecionado, 1);
    auto* botoes = new QHBoxLayout;
    BTN_Acima = Botao(*this, pnlCampos, "BTN_Acima", QStringLiteral("Mover Acima"), QStringLiteral("Mover Acima"));
    BTN_Abaixo = Botao(*this, pnlCampos, "BTN_Abaixo", QStringLiteral("Mover Abaixo"), QStringLiteral("Mover Abaixo"));
    BTN_Informacao = Botao(*this, pnlCampos, "BTN_Informacao", QStringLiteral("?"),
                           QString::fromUtf8("Informações Preenchimento coluna \"Formato\""));
    botoes->addWidget(BTN_Acima);
    botoes->addWidget(BTN_Abaixo);
    botoes->addStretch(1);
    botoes->addWidget(BTN_Informacao);
    direita->addLayout(botoes);
    campos->addLayout(direita, 1);
    Corpo->addWidget(pnlCampos, 1);

    // The model posts the layout row through this editor's save, with the list's checks.
    Campos.GravaLayout = [this] { Grava(); };

    OnShow = [this](QObject* s) { FormShow(s); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    BTN_MoverDireita->OnClick = [this](QObject* s) { BTN_MoverDireitaClick(s); };
    BTN_TodosDireita->OnClick = [this](QObject* s) { BTN_TodosDireitaClick(s); };
    BTN_MoverEsquerda->OnClick = [this](QObject* s) { BTN_MoverEsquerdaClick(s); };
    BTN_TodosEsquerda->OnClick = [this](QObject* s) { BTN_TodosEsquerdaClick(s); };
    cxGrid_CampoDBTableView->OnDblClick = [this](QObject* s) { cxGrid_CampoDBTableViewCellDblClick(s); };
    BTN_Acima->OnClick = [this](QObject* s) { BTN_AcimaClick(s); };
    BTN_Abaixo->OnClick = [this](QObject* s) { BTN_AbaixoClick(s); };
    BTN_Informacao->OnClick = [this](QObject* s) { BTN_InformacaoClick(s); };
    DBCBX_TIPO->OnChange = [this](QObject* s) { DBCBX_TIPOChange(s); };
    DBCBX_TIPO->OnKeyPress = [this](QObject* s, char16_t& k) { DBCBX_TIPOKeyPress(s, k); };
    cxGridDBTableViewSelecionado->OnClick = [this](QObject* s) { cxGridDBTableViewSelecionadoCellClick(s); };
    // Every click in the list, and every move of its current row, decides whether the mask may be edited.
    connect(cxGridDBTableViewSelecionado, &QAbstractItemView::pressed, this,
            [this] { Fire(cxGridDBTableViewSelecionado->OnClick, cxGridDBTableViewSelecionado); });
    // The current row can also change without a mouse press, by keyboard for instance. Without
    // this second signal the mask column would keep the permission of the row just left.
    connect(&cxGridDBTableViewSelecionado->Model(), &TDataSetModel::currentRowChanged, this,
            [this] { Fire(cxGridDBTableViewSelecionado->OnClick, cxGridDBTableViewSelecionado); });
    // The grid's editor hands a typed mask over when it closes: the filler rule, then the post that writes it.
    connect(cxGridDBTableViewSelecionado->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        // This handler hangs on a Qt signal and can raise Abort when a mask is refused. Qt does
        // not support exceptions thrown through its signal delivery, so the call is made under
        // Guard.
        Guard(cxGridDBTableViewSelecionado, [this] { cxGridDBTableViewSelecionadoColumn2PropertiesEditValueChanged(cxGridDBTableViewSelecionado); });
    });
    SetActiveControl(DBEdt_Descricao);
}

// Cuts the ties while all members still exist. A row change or a closing cell editor during
// teardown would otherwise run handlers that use the model and the grid columns, and the data
// sources would still refer to queries about to go.
TF_LayoutArquivoExpedicaoRecepcaoDetalhe::~TF_LayoutArquivoExpedicaoRecepcaoDetalhe()
{
    disconnect(cxGridDBTableViewSelecionado->itemDelegate(), nullptr, this, nullptr);
    disconnect(&cxGridDBTableViewSelecionado->Model(), nullptr, this, nullptr);
    DS_CamposDisponiveis->SetDataSet(nullptr);
    DS_CamposSelecionados->SetDataSet(nullptr);
}

// Loads both field lists for the current layout. The model must be given the table first; the
// format box and the mask column are set afterwards because both depend on what was loaded.
void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::CarregaCampos()
{
    Campos.Layout = MainTable;
    Campos.CarregaCampos();
    DBCBX_TIPO->setEnabled(Campos.LayoutSemCampos());
    cxGridDBTableViewSelecionadoCellClick(cxGridDBTableViewSelecionado);
}

// Hands the table over before asking, so the answer belongs to the layout now in the editor even
// when no other action has set it yet.
bool TF_LayoutArquivoExpedicaoRecepcaoDetalhe::LayoutSemCampos()
{
    Campos.Layout = MainTable;
    return Campos.LayoutSemCampos();
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::HabilitaEdicaoLayout()
{
    // A layout marked for internal use cannot be saved from here: the save button and its menu
    // item are both switched off. With USO_INTERNO 1 the box is ticked and editavel is false; a
    // new layout starts with 0 and is editable.
    const bool editavel = !DBChk_UsoInterno->Checked();
    B_Grava->SetEnabled(editavel);
    Grava1->SetEnabled(editavel);
    // The element type is written out because the list mixes several control classes, from which
    // no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdt_Descricao, DBChk_Expedicao, DBChk_Recepcao, DBCBX_TIPO, DBChk_Ativo,
                                                      BTN_MoverDireita, BTN_TodosDireita, BTN_MoverEsquerda, BTN_TodosEsquerda,
                                                      BTN_Acima, BTN_Abaixo, BTN_Informacao})
        w->setEnabled(editavel);
    cxGridDBTableViewSelecionado->setToolTipDuration(kPausaDica);
    DBCBX_TIPO->setEnabled(LayoutSemCampos());
}

// The fields are loaded before the controls are enabled or disabled, because that step asks the
// model whether the layout has fields.
void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::FormShow(QObject* Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    CarregaCampos();
    HabilitaEdicaoLayout();
}

// Returns the row numbers of the fully selected rows. A grid without a selection model gives an
// empty list, as does one with nothing marked. The order is that of the selection, which need not
// run from top to bottom.
std::vector<int> TF_LayoutArquivoExpedicaoRecepcaoDetalhe::LinhasSelecionadas(const TGridTableView& Grade)
{
    std::vector<int> linhas;
    if (!Grade.selectionModel()) return linhas;
    for (const QModelIndex& i : Grade.selectionModel()->selectedRows()) linhas.push_back(i.row());
    return linhas;
}

// Besides serving this editor, it is called by the list just before a layout row is deleted, so it
// must work without the window having been shown.
void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::acaoExcluirCamposSelecionados()
{
    Campos.Layout = MainTable;
    Campos.acaoExcluirCamposSelecionados();
    DBCBX_TIPO->setEnabled(Campos.LayoutSemCampos());
}

// The four move buttons differ only in their arguments: the source grid, "U" with the marked rows
// or "T" with an empty list for all of them, and "A" towards the selected side or "D" back from
// it. With rows 0 and 2 marked, this one passes "U", "A" and those two numbers.
void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_MoverDireitaClick(QObject*)
{
    Campos.Layout = MainTable;
    Campos.MoveCampos(CamposLayout::Grade::Disponiveis, "U", "A", LinhasSelecionadas(*cxGrid_CampoDBTableView));
    // A move can give the layout its first field or take away its last one, so the format box is
    // set again after each move.
    DBCBX_TIPO->setEnabled(Campos.LayoutSemCampos());
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_TodosDireitaClick(QObject*)
{
    Campos.Layout = MainTable;
    // No rows are passed because "T" stands for the whole grid, whatever is marked.
    Campos.MoveCampos(CamposLayout::Grade::Disponiveis, "T", "A", {});
    DBCBX_TIPO->setEnabled(Campos.LayoutSemCampos());
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_MoverEsquerdaClick(QObject*)
{
    Campos.Layout = MainTable;
    // Here the rows come from the right-hand grid. The numbers are positions within a grid, so the
    // grid named in the first argument must be the one they were read from.
    Campos.MoveCampos(CamposLayout::Grade::Selecionados, "U", "D", LinhasSelecionadas(*cxGridDBTableViewSelecionado));
    DBCBX_TIPO->setEnabled(Campos.LayoutSemCampos());
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_TodosEsquerdaClick(QObject*)
{
    Campos.Layout = MainTable;
    Campos.MoveCampos(CamposLayout::Grade::Selecionados, "T", "D", {});
    DBCBX_TIPO->setEnabled(Campos.LayoutSemCampos());
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::cxGrid_CampoDBTableViewCellDblClick(QObject* Sender)
{
    BTN_MoverDireitaClick(Sender);
}

// Changing the order neither adds nor removes a field, so the format box needs no new check here
// or in BTN_AbaixoClick.
void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_AcimaClick(QObject*)
{
    Campos.Layout = MainTable;
    Campos.MoveAcima();
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_AbaixoClick(QObject*)
{
    Campos.Layout = MainTable;
    Campos.MoveAbaixo();
}

// Opens or closes the mask column for the current row. It runs on clicks, on row changes, and
// after loading or a change of format.
void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::cxGridDBTableViewSelecionadoCellClick(QObject*)
{
    Campos.Layout = MainTable;
    // The table is tested first, so the model is not asked while no layout has been handed over;
    // the column then stays closed.
    cxGridDBTableViewSelecionadoColumn2->SetEditing(MainTable && Campos.PermiteEditarFormato());
}

// Runs when the cell editor closes. The model stores the mask or returns a text saying why not;
// that text is shown and Abort ends the action. No text means the mask was accepted.
void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::cxGridDBTableViewSelecionadoColumn2PropertiesEditValueChanged(QObject*)
{
    if (const std::optional<std::string> recusa = Campos.GravaFormato()) {
        ShowInformation(QString::fromStdString(*recusa));
        Abort();
    }
}

// Passes the chosen position, not the text, to the model. Whether a mask may be edited is then
// asked again, as is whether the format box stays open.
void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::DBCBX_TIPOChange(QObject*)
{
    Campos.Layout = MainTable;
    Campos.MudaFormato(DBCBX_TIPO->ItemIndex());
    DBCBX_TIPO->setEnabled(Campos.LayoutSemCampos());
    cxGridDBTableViewSelecionadoCellClick(cxGridDBTableViewSelecionado);
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::DBCBX_TIPOKeyPress(QObject*, char16_t& Key)
{
    // A kind is only picked from the list.
    Key = 0;
}

// A row merely being viewed is put into edit state before the base save runs. A row already being
// inserted or edited keeps its state, so a new layout remains an insert. The list's check before
// posting applies either way, since it is attached to the table.
void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::B_GravaClick(QObject* Sender)
{
    if (MainTable && MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    TF_DetailGrid5::B_GravaClick(Sender);
}

void TF_LayoutArquivoExpedicaoRecepcaoDetalhe::BTN_InformacaoClick(QObject*)
{
    if (!cxGridDBTableViewSelecionadoColumn2->Visible()) return;
    ShowInformation(cxGridDBTableViewSelecionado->toolTip());
}

} // namespace vornu::fileimport::forms
