/*
 * Lets the user pick a pallet model and a printer, tick products of a reception, and then stores
 * the requested number of pallets and prints a label for each. The current row of Q_Modelo is the
 * shared state: the product list is opened for it, and generation takes tares, quantities and
 * layouts from it, so the combo's choice has to be copied to that cursor first. Ticks and counts
 * live in the cached rows of Q_ProdutosPallet. On generation each ticked row is inserted and
 * labelled pallet by pallet, with the list locked meanwhile.
 */
#include "receiving/OrdemRecebimentoDetalhePallet.h"

#include "dbutil/DbHelpers.h"
#include "framework/BarraFerramentas.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/QueryParams.h"
#include "platform/textprint/PrinterService.h"
#include "platform/ui/MessageBox.h"
#include "receiving/EtiquetaPallet.h"
#include "receiving/SqlPallet.h"

#include <QHBoxLayout>
#include <QLabel>

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// Reads null as 0, so the callers cannot tell an absent value from a stored zero; a null flag
// counts as not set.
double Numero(const db::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

// A number parameter that is null when its value is 0.
void NumeroOuNulo(db::TParam& p, double valor) {
    // An exact comparison is enough here, because an absent value arrives from Numero as a literal
    // 0 and not as the result of a calculation.
    if (valor == 0) p.SetNull(db::FieldType::Float);
    else p.SetAsFloat(valor);
}

} // namespace

// Creates queries and data sources first, then the controls that refer to them, and connects the
// events last. No query is opened here: FormShow does that, when Recepcao can already have been
// set.
TF_OrdemRecebimentoDetalhePallet::TF_OrdemRecebimentoDetalhePallet(QObject* AOwner) : TF_Single_Form5(AOwner) {
    setObjectName(QStringLiteral("F_OrdemRecebimentoDetalhePallet"));
    SetClassName(this, "TF_OrdemRecebimentoDetalhePallet");
    SetCaption(QStringLiteral("Detalhe Ordem Recebimento - Gerar Pallets"));
    resize(900, 480);

    btnGerar = framework::CriaBotaoBarra(*this, ToolBar1, QStringLiteral("btnGerar"), QStringLiteral("&Gerar"),
                                         QStringLiteral("Gerar Pallets"));

    Q_Modelo = std::make_unique<db::TQuery>("Q_Modelo", "Data_Base");
    Q_Modelo->SQL.SetText(SqlModelosPallet());
    DS_Modelo = MakeObject<TDataSource>(QStringLiteral("DS_Modelo"));
    DS_Modelo->SetDataSet(Q_Modelo.get());

    // Marks and counts stay in memory: the update object has no statements, so nothing is ever sent.
    Q_ProdutosPallet = std::make_unique<db::TQuery>("Q_ProdutosPallet", "Data_Base");
    Q_ProdutosPallet->SQL.SetText(SqlProdutosPallet());
    Upd_ProdutosPallet = std::make_unique<db::TUpdateSQL>("Upd_ProdutosPallet");
    Q_ProdutosPallet->SetCachedUpdates(true);
    Q_ProdutosPallet->SetUpdateObject(Upd_ProdutosPallet.get());
    // Connected before the first opening, so the display formats are applied on every load of the
    // list.
    Q_ProdutosPallet->AfterOpen = [this](db::TDataSet& d) { Q_ProdutosPalletAfterOpen(d); };
    DS_ProdutosPallet = MakeObject<TDataSource>(QStringLiteral("DS_ProdutosPallet"));
    DS_ProdutosPallet->SetDataSet(Q_ProdutosPallet.get());

    Q_LayoutExp = std::make_unique<db::TQuery>("Q_LayoutExp", "Data_Base");
    Q_LayoutExp->SQL.SetText(SqlLayoutEtiqueta());
    // The layout id is declared as text, in line with ImprimeEtiquetaPallet, which receives both
    // ids as strings.
    Q_LayoutExp->ParamByName("id_layout_exp").SetDataType(db::FieldType::String);
    // Has no SQL of its own yet: the statement comes from the label layout each time a label is
    // printed.
    Q_EtiquetaZPL = std::make_unique<db::TQuery>("Q_EtiquetaZPL", "Data_Base");

    auto* topo = Make<TPanel>(this, QStringLiteral("pnlTopo"));
    auto* linha = topo->Row();
    linha->addWidget(new QLabel(QStringLiteral("Impressora"), topo));
    cmbImpressora = Make<TComboBox>(topo, QStringLiteral("cmbImpressora"));
    cmbImpressora->SetStyle(TComboBoxStyle::csDropDownList);
    cmbImpressora->setMinimumWidth(220);
    linha->addWidget(cmbImpressora);
    linha->addWidget(new QLabel(QStringLiteral("Modelo Pallet"), topo));
    cmbModeloPallet = Make<TDBLookupComboBox>(topo, QStringLiteral("cmbModeloPallet"));
    cmbModeloPallet->KeyField = QStringLiteral("ID_MODELO_PALLET");
    cmbModeloPallet->ListField = QStringLiteral("DESCRICAO");
    cmbModeloPallet->SetListSource(DS_Modelo);
    cmbModeloPallet->setMinimumWidth(260);
    linha->addWidget(cmbModeloPallet);
    linha->addStretch(1);
    b_SelecionarTodos = Make<TButton>(topo, QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    b_SelecionarTodos->setToolTip(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = Make<TButton>(topo, QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    b_DesmarcarTodos->setToolTip(QStringLiteral("Desmarcar Todos"));
    linha->addWidget(b_SelecionarTodos);
    linha->addWidget(b_DesmarcarTodos);
    Corpo->addWidget(topo);

    grdProdutosPallet = Make<TGrid>(this, QStringLiteral("grdProdutosPallet"));
    grdProdutosPalletView = Make<TGridTableView>(grdProdutosPallet, QStringLiteral("grdProdutosPalletView"));
    grdProdutosPallet->SetView(grdProdutosPalletView);
    TGridTableView* v = grdProdutosPalletView;
    TGridColumn* gerar = v->CreateColumn("gerar", "Gerar", 45);
    // Ticked is 1 and unticked is 0. MarcaProdutosPallet writes the same two values and
    // GeraPalletsSelecionados tests for 1, so the three places must stay in step.
    gerar->SetCheckBox("1", "0");
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } leitura[] = {{"CODIGO_PRODUTO", "Produto", 80},
                   {"DESCRICAO_PRODUTO", "Nome", 260},
                   {"QUANTIDADE", "Quantidade Nota", 100},
                   {"CODIGO_UNIDADE_MEDIDA", "Und", 40},
                   {"VOLUMES_CALCULADOS", "Volumes Calculados", 110},
                   {"PALLETS_SUGERIDOS", "Pallets Sugeridos", 100}};
    // These columns are information for the user and are closed to editing, which leaves the tick
    // and the pallet count as the two inputs of the grid.
    for (const auto& c : leitura)
        v->CreateColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura)->SetEditing(false);
    // The number typed here decides how many pallets the row produces; PALLETS_SUGERIDOS is shown
    // beside it but is not read when generating.
    TGridColumn* imprimir = v->CreateColumn("QUANTIDADE_IMPRESSAO", "Gerar Pallets", 90);
    // Gives the input column a pale yellow background. Selected cells are left alone so that the
    // selection colour stays visible.
    v->OnCustomDrawCell = [imprimir](TGridTableView&, int, TGridColumn& coluna, TCellStyle& estilo) {
        if (&coluna == imprimir && !estilo.Selected) estilo.Background = QColor(0xFF, 0xFF, 0xC0);
    };
    v->SetDataSource(DS_ProdutosPallet);
    Corpo->addWidget(grdProdutosPallet, 1);

    OnShow = [this](QObject* s) { FormShow(s); };
    btnGerar->OnClick = [this](QObject* s) { btnGerarClick(s); };
    cmbModeloPallet->OnCloseUp = [this](QObject* s) { cmbModeloPalletCloseUp(s); };
    cmbModeloPallet->OnExit = [this](QObject* s) { cmbModeloPalletExit(s); };
    b_SelecionarTodos->OnClick = [this](QObject* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject* s) { b_DesmarcarTodosClick(s); };
}

TF_OrdemRecebimentoDetalhePallet::~TF_OrdemRecebimentoDetalhePallet() = default;

// Runs the base class first, then fills the printers, the models and finally the products, since
// the product query needs the current model.
void TF_OrdemRecebimentoDetalhePallet::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    QStringList nomes;
    for (const std::string& nome : textprint::Printers().PrinterNames()) nomes << QString::fromStdString(nome);
    cmbImpressora->SetItems(nomes);
    // indexOf yields -1 when the current printer is not among the names, for instance when there
    // are no printers at all.
    cmbImpressora->SetItemIndex(static_cast<int>(nomes.indexOf(QString::fromStdString(textprint::Printers().CurrentPrinter()))));

    Q_Modelo->Close();
    Q_Modelo->Open();
    cmbModeloPallet->RefreshList();
    // The order's own model is looked up just for an order marked for palletising. Otherwise the
    // cursor stays where opening the query left it, and that model becomes the proposal.
    if (Recepcao != nullptr && Numero(Recepcao->FieldByName("PALETIZAR")) == 1)
        Q_Modelo->Locate("ID_MODELO_PALLET", Recepcao->FieldByName("ID_MODELO_PALLET").Value());
    // The combo takes its key from the cursor, not the other way round, so both agree when the
    // form appears. Without any model the key is empty.
    cmbModeloPallet->SetKeyValue(Q_Modelo->IsEmpty() ? Variant() : Q_Modelo->FieldByName("ID_MODELO_PALLET").Value());
    AbreProdutosPallet();
}

// Moves the Q_Modelo cursor to the combo's key, because the product list and the generation read
// the model from the cursor and not from the combo. An empty choice leaves the cursor where it is.
void TF_OrdemRecebimentoDetalhePallet::SeguirModeloEscolhido() {
    const Variant escolhido = cmbModeloPallet->KeyValue();
    if (!escolhido.IsEmptyOrNull()) Q_Modelo->Locate("ID_MODELO_PALLET", escolhido);
}

void TF_OrdemRecebimentoDetalhePallet::cmbModeloPalletCloseUp(QObject*) {
    SeguirModeloEscolhido();
    AbreProdutosPallet();
}

// Leaving the combo does the same as closing its list, so a choice made without dropping the list
// down is followed too. The reload reads the rows afresh from the database, where ticks and counts
// are not stored.
void TF_OrdemRecebimentoDetalhePallet::cmbModeloPalletExit(QObject*) {
    SeguirModeloEscolhido();
    AbreProdutosPallet();
}

// Closes the query, sets its three parameters and opens it again. Without a model the model
// parameter is null, and without a Recepcao both the access key and the reception id are passed as
// empty variants, so the query still opens.
void TF_OrdemRecebimentoDetalhePallet::AbreProdutosPallet() {
    Q_ProdutosPallet->Close();
    if (Q_Modelo->Active() && !Q_Modelo->IsEmpty())
        Q_ProdutosPallet->ParamByName("id_modelo_pallet").SetValue(Q_Modelo->FieldByName("ID_MODELO_PALLET").Value());
    else
        Q_ProdutosPallet->ParamByName("id_modelo_pallet").SetNull(db::FieldType::Float);
    Q_ProdutosPallet->ParamByName("chave_acesso").SetValue(Recepcao ? Recepcao->FieldByName("CHAVE_ACESSO_NFE").Value() : Variant());
    Q_ProdutosPallet->ParamByName("id_recepcao_produto")
        .SetValue(Recepcao ? Recepcao->FieldByName("ID_RECEPCAO_PRODUTO").Value() : Variant());
    Q_ProdutosPallet->Open();
}

// The fields are looked up after opening, when they are sure to exist. Quantities show three
// decimals, so 12.5 has a final 500 after the separator, while volumes and pallet counts show
// whole numbers.
void TF_OrdemRecebimentoDetalhePallet::Q_ProdutosPalletAfterOpen(db::TDataSet& DataSet) {
    DataSet.FieldByName("QUANTIDADE").SetDisplayFormat("###,###,##0.000");
    for (const char* campo : {"VOLUMES_CALCULADOS", "PALLETS_SUGERIDOS", "QUANTIDADE_IMPRESSAO"})
        DataSet.FieldByName(campo).SetDisplayFormat("###,###,##0");
}

// Writes Marca, 1 or 0, to each row of the open list and then returns to the row the user was on.
// Display updates are suspended during the walk and are resumed on both the normal and the failing
// path; without that the grid would stay frozen after an exception.
void TF_OrdemRecebimentoDetalhePallet::MarcaProdutosPallet(int Marca) {
    // Every row of the list, so that two rows of one product are both (un)ticked.
    db::TDataSet& q = *Q_ProdutosPallet;
    if (!q.Active()) return;
    q.DisableControls();
    const int linha = q.RecNo();
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("gerar").SetAsInteger(Marca);
            q.Post();
        }
        if (linha > 0) q.SetRecNo(linha);
    } catch (...) {
        q.EnableControls();
        throw;
    }
    q.EnableControls();
}

void TF_OrdemRecebimentoDetalhePallet::b_SelecionarTodosClick(QObject*) { MarcaProdutosPallet(1); }

void TF_OrdemRecebimentoDetalhePallet::b_DesmarcarTodosClick(QObject*) { MarcaProdutosPallet(0); }

// Disabling calls are counted, so one EnableControls may not be enough. The enabling branch
// repeats until none is left, which also makes it harmless to call when the list was not locked.
void TF_OrdemRecebimentoDetalhePallet::HabilitaLista(bool habilita) {
    if (habilita) {
        while (Q_ProdutosPallet->ControlsDisabled()) Q_ProdutosPallet->EnableControls();
    } else {
        Q_ProdutosPallet->DisableControls();
    }
    grdProdutosPallet->setEnabled(habilita);
}

// The handler restores the list after a failure, wherever in the generation it happened, since an
// error can come before or after the list was locked.
void TF_OrdemRecebimentoDetalhePallet::btnGerarClick(QObject*) {
    if (!Confirm(QStringLiteral("Deseja gerar os pallets para os produtos selecionados?"))) return;
    try {
        GeraPalletsSelecionados();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("Erro ") + QString::fromUtf8(e.what()));
        HabilitaLista(true);
    }
}

// Checks the layout and the printer first, then walks the list from its first row. Two ticked rows
// with counts 3 and 2 give five inserts, five label calls and feitos equal to 5; an unticked row
// is skipped whatever its count.
void TF_OrdemRecebimentoDetalhePallet::GeraPalletsSelecionados() {
    const std::string terminal = dbutil::NomeEstacao();
    db::TDataSet& produtos = *Q_ProdutosPallet;
    // Settles a row that is still being edited, so that a count or tick just entered is part of
    // the data before the cursor moves.
    produtos.CheckBrowseMode();
    produtos.First();
    const double layoutPallet =
        Q_Modelo->IsEmpty() ? 0 : Numero(Q_Modelo->FieldByName("ID_LAYOUT_PALLET"));
    // Zero stands for three cases here: no model at all, a model whose layout is null, and a
    // layout stored as 0.
    if (layoutPallet == 0) {
        ShowError(QString::fromUtf8("Atenção! Layout Etiqueta não informado para o Modelo de Pallet selecionado, "
                                    "verifique o cadastro!"));
        Abort();
    }
    // Checked before the first pallet is stored, so a missing printer never leaves a pallet without label.
    const std::string impressora = cmbImpressora->Text().toStdString();
    if (impressora.empty()) throw GeneralError("Nenhuma impressora selecionada.");

    const db::TDataSet& m = *Q_Modelo;
    HabilitaLista(false);
    int feitos = 0;
    for (; !produtos.Eof(); produtos.Next()) {
        if (Numero(produtos.FieldByName("gerar")) != 1) continue;
        // A null count becomes 0, so a ticked row without a number produces nothing and raises no
        // error by itself.
        const int vezes = produtos.FieldByName("QUANTIDADE_IMPRESSAO").IsNull()
                              ? 0
                              : produtos.FieldByName("QUANTIDADE_IMPRESSAO").AsInteger();
        for (int i = 0; i < vezes; ++i) {
            const double id = GeraPallet(
                static_cast<int>(Numero(m.FieldByName("DESMONTAR_PALLET"))), terminal,
                Numero(produtos.FieldByName("SEQUENCIAL_PRODUTO")), Numero(m.FieldByName("CODIGO_CLIENTE")), 0,
                Numero(m.FieldByName("TARA_PALLET")), Numero(m.FieldByName("TARA_RACK")),
                Numero(m.FieldByName("TARA_STRETCH")), Numero(m.FieldByName("TARA_CANTONEIRA")),
                Numero(m.FieldByName("QUANTIDADE_MINIMA")), Numero(m.FieldByName("QUANTIDADE_MAXIMA")),
                Numero(m.FieldByName("QUANTIDADE_PADRAO")), layoutPallet, Numero(m.FieldByName("ID_LAYOUT_CAIXA")),
                Numero(produtos.FieldByName("CODIGO_ALMOXARIFADO")));
            // The label follows its own insert at once, before the next pallet is created. The ids
            // are held as doubles and converted to text for the label queries.
            ImprimeEtiquetaPallet(FloatToStr(id), FloatToStr(layoutPallet), impressora);
            ++feitos;
        }
    }
    // Reached with 0 when no row was ticked or when the ticked rows had no positive count; one
    // message covers both.
    if (feitos == 0) {
        ShowError(QString::fromUtf8("Atenção! Selecione um produto e informe a quantidade de Pallet para impressão!"));
        Abort();
    }
    ShowInformation(QStringLiteral("Pallets gerado com Sucesso!"));
    HabilitaLista(true);
}

// Takes the next number of the sequence, inserts the pallet under it and returns it, so that the
// caller can print the label without searching for the new row.
double TF_OrdemRecebimentoDetalhePallet::GeraPallet(int DesmontarAutomatico, const std::string& NomeTerminal,
                                                    double Produto, double Cliente, double IdDestinoAbate,
                                                    double TaraPallet, double TaraRack, double TaraStretch,
                                                    double TaraCantoneira, double QuantidadeMinima,
                                                    double QuantidadeMaxima, double QuantidadePadrao,
                                                    double IdLayoutPallet, double IdLayoutCaixa,
                                                    double CodigoAlmoxarifado) {
    const double id = dbutil::ProximoSequencial("VORNU_PCP.SQ_PALLET");
    db::TQuery q("Q_GeraPallet", "Data_Base");
    q.SQL.SetText(SqlInserePallet());
    q.ParamByName("id_pallet").SetAsFloat(id);
    q.ParamByName("sequencial_produto").SetAsFloat(Produto);
    // Customer, slaughter destination and the two layouts are stored as null when they are 0,
    // since 0 means "none" for these references. Tares and quantities keep their 0 as a real
    // value.
    NumeroOuNulo(q.ParamByName("cliente"), Cliente);
    q.ParamByName("desmontar_automatico").SetAsInteger(DesmontarAutomatico);
    NumeroOuNulo(q.ParamByName("id_destino_abate"), IdDestinoAbate);
    q.ParamByName("tara_pallet").SetAsFloat(TaraPallet);
    q.ParamByName("tara_rack").SetAsFloat(TaraRack);
    q.ParamByName("tara_strech").SetAsFloat(TaraStretch);
    q.ParamByName("tara_cantoneira").SetAsFloat(TaraCantoneira);
    q.ParamByName("nome_terminal").SetAsString(NomeTerminal);
    q.ParamByName("quantidade_minima").SetAsFloat(QuantidadeMinima);
    q.ParamByName("quantidade_maxima").SetAsFloat(QuantidadeMaxima);
    q.ParamByName("quantidade_padrao").SetAsFloat(QuantidadePadrao);
    NumeroOuNulo(q.ParamByName("id_layout_exp_pallet"), IdLayoutPallet);
    NumeroOuNulo(q.ParamByName("id_layout_exp_caixa"), IdLayoutCaixa);
    q.ParamByName("codigo_almoxarifado").SetAsFloat(CodigoAlmoxarifado);
    q.ExecSQL();
    return id;
}

// Works in two steps: the layout row supplies a label template and an SQL text, then that SQL, run
// for the pallet, supplies the values. One label goes to the printer for each row it returns, so a
// query without rows prints nothing.
void TF_OrdemRecebimentoDetalhePallet::ImprimeEtiquetaPallet(const std::string& IdPallet, const std::string& IdLayout,
                                                             const std::string& Impressora) {
    Q_LayoutExp->Close();
    Q_LayoutExp->ParamByName("id_layout_exp").SetAsString(IdLayout);
    Q_LayoutExp->Open();
    // An unknown layout ends the method quietly, with no message and no label.
    if (Q_LayoutExp->IsEmpty()) return;
    const std::string modelo = Q_LayoutExp->FieldByName("layout_etiqueta").AsString();

    Q_EtiquetaZPL->Close();
    Q_EtiquetaZPL->SQL.SetText(Q_LayoutExp->FieldByName("sql").AsString());
    // The pallet id goes into the first parameter by position, so a layout's SQL may give it any
    // name. A statement without parameters is run as it is.
    if (Q_EtiquetaZPL->ParamCount() > 0) Q_EtiquetaZPL->Params()[0].SetAsString(IdPallet);
    Q_EtiquetaZPL->Open();
    for (Q_EtiquetaZPL->First(); !Q_EtiquetaZPL->Eof(); Q_EtiquetaZPL->Next()) {
        std::vector<ColunaEtiqueta> colunas;
        for (int i = 0; i < Q_EtiquetaZPL->FieldCount(); ++i) {
            const db::TField& f = Q_EtiquetaZPL->Fields(i);
            // Pairs the column's display label with its value. A null is passed as nullopt, which
            // keeps it distinct from an empty text when the template is filled.
            colunas.emplace_back(f.DisplayLabel(), f.IsNull() ? std::nullopt : std::optional<std::string>(f.AsString()));
        }
        EnviaImpressora(Impressora, PreencheEtiqueta(modelo, colunas));
    }
}

} // namespace vornu::receiving
