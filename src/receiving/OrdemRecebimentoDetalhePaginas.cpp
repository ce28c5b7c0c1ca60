// The reception editor's controls: the top line, the header, the reception panel with its five pages and
// the returns panel with its three. Controls bound to the reception use the list's DS_MainTable.
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/OrdemRecebimentoDetalheControles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vornu::receiving {

using namespace vornu::ui;
using namespace detalhe;


// Builds the fixed frame: top line, header, and the page controls with empty tabs. It must run
// before the methods that fill the pages, since they use the tabs created here, and it needs the
// list's data source, the type source and Corpo to exist already.
void TF_OrdemRecebimentoDetalhe::CriaCabecalho() {
    TDataSource* ds = Lista->DS_MainTable;
    // Creates a field bound to the order but does not place it; the caller picks the grid cell.
    // The names go through fromUtf8 because they arrive as plain char pointers.
    auto edit = [&](QWidget* pai, const char* nome, const char* campo, int largura) {
        auto* e = Make<TDBEdit>(pai, QString::fromUtf8(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromUtf8(campo));
        e->setFixedWidth(largura);
        return e;
    };
    auto texto = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* t = Make<TDBText>(pai, QString::fromUtf8(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromUtf8(campo));
        return t;
    };
    // Lookup button that refuses the focus: clicking it leaves the cursor in the field beside it,
    // so the click by itself does not make that field lose focus.
    auto botao = [&](QWidget* pai, const char* nome) {
        auto* b = Make<TSpeedButton>(pai, QString::fromUtf8(nome), QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    // Top line: number, type and the situation on the right.
    Pn_Topo = Make<TPanel>(this, QStringLiteral("Pn_Topo"));
    auto* topo = Pn_Topo->Row();
    topo->addWidget(Rotulo("Ordem Recebimento", Pn_Topo));
    DBText_OrdemRecebimento = texto(Pn_Topo, "DBText_OrdemRecebimento", "ID_RECEPCAO_PRODUTO");
    DBText_OrdemRecebimento->setMinimumWidth(80);
    topo->addWidget(DBText_OrdemRecebimento);
    topo->addWidget(Rotulo("Tipo", Pn_Topo));
    // Shows DESCRICAO from the type list and stores the matching CODIGO in the order's
    // TIPO_RECEPCAO. That field is what the programmed items' check reads to choose its
    // destination query.
    DBLookupComboBox1 = Make<TDBLookupComboBox>(Pn_Topo, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->KeyField = QStringLiteral("CODIGO");
    DBLookupComboBox1->ListField = QStringLiteral("DESCRICAO");
    DBLookupComboBox1->SetListSource(DS_Tipo_Ordem_Recebimento);
    DBLookupComboBox1->SetDataSource(ds);
    DBLookupComboBox1->SetDataField(QStringLiteral("TIPO_RECEPCAO"));
    DBLookupComboBox1->setMinimumWidth(260);
    topo->addWidget(DBLookupComboBox1);
    // The stretch takes the free width, which pushes the situation to the right edge.
    topo->addStretch(1);
    DBText_SituacaoRecebimento = texto(Pn_Topo, "DBText_SituacaoRecebimento", "SITUACAO");
    DBText_SituacaoRecebimento->setAlignment(Qt::AlignCenter);
    // Makes Qt paint the label's background from its palette; without it a background colour set
    // in the palette would not be filled in.
    DBText_SituacaoRecebimento->setAutoFillBackground(true);
    DBText_SituacaoRecebimento->setMinimumWidth(160);
    // The font is a copy, so the bold setting has no effect until it is handed back with setFont.
    QFont negrito = DBText_SituacaoRecebimento->font();
    negrito.setBold(true);
    DBText_SituacaoRecebimento->setFont(negrito);
    topo->addWidget(DBText_SituacaoRecebimento);
    Corpo->addWidget(Pn_Topo);

    // Header: entity, purchase order, access key, document, series, date.
    Pn_Cabecalho = Make<TPanel>(this, QStringLiteral("Pn_Cabecalho"));
    // Given the panel as parent, the grid installs itself as the panel's layout. A Qt widget holds
    // one layout, so this panel cannot also use Row or Column.
    auto* g = new QGridLayout(Pn_Cabecalho);
    g->setContentsMargins(4, 4, 4, 4);
    g->addWidget(Rotulo("Entidade", Pn_Cabecalho), 0, 0);
    DBEdt_Entidade = edit(Pn_Cabecalho, "DBEdt_Entidade", "CODIGO_ENTIDADE", 80);
    g->addWidget(DBEdt_Entidade, 0, 1);
    Btn_Entidade = botao(Pn_Cabecalho, "Btn_Entidade");
    g->addWidget(Btn_Entidade, 0, 2);
    DBText_NomeEntidade = texto(Pn_Cabecalho, "DBText_NomeEntidade", "NOME_ENTIDADE");
    // Spans columns 3 to 5, and the purchase order therefore starts at column 6. Moving a control
    // in either row means checking that the cells of the spans stay free.
    g->addWidget(DBText_NomeEntidade, 0, 3, 1, 3);
    g->addWidget(Rotulo("Ordem de Compra", Pn_Cabecalho), 0, 6);
    DBEdt_OrdemCompraAno = edit(Pn_Cabecalho, "DBEdt_OrdemCompraAno", "ANO_ORDEM_COMPRA", 50);
    g->addWidget(DBEdt_OrdemCompraAno, 0, 7);
    DBEdt_OrdemCompra = edit(Pn_Cabecalho, "DBEdt_OrdemCompra", "NUMERO_ORDEM_COMPRA", 80);
    g->addWidget(DBEdt_OrdemCompra, 0, 8);
    Btn_OrdemCompra = botao(Pn_Cabecalho, "Btn_OrdemCompra");
    g->addWidget(Btn_OrdemCompra, 0, 9);
    g->addWidget(Rotulo("Chave de Acesso NFe", Pn_Cabecalho), 1, 0);
    DBEdt_ChaveAcessoNFe = edit(Pn_Cabecalho, "DBEdt_ChaveAcessoNFe", "CHAVE_ACESSO_NFE", 380);
    // Covers columns 1 to 4, below the entity's code, button and the start of its name, which is
    // why the document's label sits in column 5.
    g->addWidget(DBEdt_ChaveAcessoNFe, 1, 1, 1, 4);
    g->addWidget(Rotulo("Documento", Pn_Cabecalho), 1, 5);
    DBEdt_Documento = edit(Pn_Cabecalho, "DBEdt_Documento", "NUMERO_NOTA_ENTRADA", 90);
    g->addWidget(DBEdt_Documento, 1, 6);
    g->addWidget(Rotulo("Série", Pn_Cabecalho), 1, 7);
    DBEdt_Serie = edit(Pn_Cabecalho, "DBEdt_Serie", "SERIE", 50);
    g->addWidget(DBEdt_Serie, 1, 8);
    g->addWidget(Rotulo("Data Recepção", Pn_Cabecalho), 1, 9);
    DBEdt_DataRecepcao = Make<TDBDateEdit>(Pn_Cabecalho, QStringLiteral("DBEdt_DataRecepcao"));
    DBEdt_DataRecepcao->SetDataSource(ds);
    DBEdt_DataRecepcao->SetDataField(QStringLiteral("DATA_RECEPCAO"));
    DBEdt_DataRecepcao->setFixedWidth(90);
    g->addWidget(DBEdt_DataRecepcao, 1, 10);
    // Column 5 receives the spare width. It holds the end of the entity's name in the first row,
    // so a long name gains room when the window grows.
    g->setColumnStretch(5, 1);
    // The document comes from the access key or the entry note, never typed.
    DBEdt_Documento->setEnabled(false);
    DBEdt_Serie->setEnabled(false);
    Corpo->addWidget(Pn_Cabecalho);

    // The reception and returns panels: one of them is moved over the page control at run time.
    Pn_Principal = Make<TPanel>(this, QStringLiteral("Pn_Principal"));
    auto* principal = Coluna(Pn_Principal);
    principal->setContentsMargins(0, 0, 0, 0);
    // Outer page control with one tab per panel. The panels are children of the tabs here, and
    // each carries its own contents with it when it is moved.
    pgFormaRecepcao = Make<TPageControl>(Pn_Principal, QStringLiteral("pgFormaRecepcao"));
    tbRecepcao = Make<TTabSheet>(pgFormaRecepcao, QStringLiteral("tbRecepcao"), QString::fromUtf8("Componentes Recepção"));
    tbDevolucao = Make<TTabSheet>(pgFormaRecepcao, QStringLiteral("tbDevolucao"), QString::fromUtf8("Componentes Devolução"));
    // Coluna gives each tab its layout, and the addWidget calls through layout() below depend on
    // it: without these two lines layout() would return null. Zero margins keep the nested panels
    // flush with the frame.
    Coluna(tbRecepcao)->setContentsMargins(0, 0, 0, 0);
    Coluna(tbDevolucao)->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(pgFormaRecepcao);
    pnlRecepcao = Make<TPanel>(tbRecepcao, QStringLiteral("pnlRecepcao"));
    tbRecepcao->layout()->addWidget(pnlRecepcao);
    pnlDevolucao = Make<TPanel>(tbDevolucao, QStringLiteral("pnlDevolucao"));
    tbDevolucao->layout()->addWidget(pnlDevolucao);
    // Stretch 1 gives this panel the height left over; the top line and the header are added
    // without stretch and keep their own height.
    Corpo->addWidget(Pn_Principal, 1);

    // Created inside pnlRecepcao, so the five pages move together with that panel. The order of
    // creation below is the order of the tabs.
    PageControl1 = Make<TPageControl>(pnlRecepcao, QStringLiteral("PageControl1"));
    Coluna(pnlRecepcao)->addWidget(PageControl1);
    TbS_ItensReceber = Make<TTabSheet>(PageControl1, QStringLiteral("TbS_ItensReceber"), QStringLiteral("Itens a Receber"));
    TbSOutrasInformacoes = Make<TTabSheet>(PageControl1, QStringLiteral("TbSOutrasInformacoes"), QString::fromUtf8("Outras Informações"));
    TbSConsistenciaLeitura = Make<TTabSheet>(PageControl1, QStringLiteral("TbSConsistenciaLeitura"), QString::fromUtf8("Consistência Leitura"));
    TbSRastreabilidade = Make<TTabSheet>(PageControl1, QStringLiteral("TbSRastreabilidade"), QStringLiteral("Rastreabilidade"));
    TbSConsultaFechamento = Make<TTabSheet>(PageControl1, QStringLiteral("TbSConsultaFechamento"), QStringLiteral("Fechamento"));
}


// Fills the first reception page from top to bottom: default warehouse, programmed items,
// unprogrammed items and a footer with entry form and pallets. It must run before
// CriaItensProgramados and CriaItensNaoProgramados, which connect events to the buttons and views
// made here.
void TF_OrdemRecebimentoDetalhe::CriaPaginaItensReceber() {
    TDataSource* ds = Lista->DS_MainTable;
    auto* pagina = Coluna(TbS_ItensReceber);

    Pn_ItensReceberAlmoxarifado = Make<TPanel>(TbS_ItensReceber, QStringLiteral("Pn_ItensReceberAlmoxarifado"));
    auto* linha = Pn_ItensReceberAlmoxarifado->Row();
    linha->addWidget(Rotulo("Almoxarifado Padrão", Pn_ItensReceberAlmoxarifado));
    // This field is also the condition for adding programmed items: while its text is blank, the
    // add button refuses and tries to bring the focus here.
    DBEdt_AlmoxarifadoPadrao = Make<TDBEdit>(Pn_ItensReceberAlmoxarifado, QStringLiteral("DBEdt_AlmoxarifadoPadrao"));
    DBEdt_AlmoxarifadoPadrao->SetDataSource(ds);
    DBEdt_AlmoxarifadoPadrao->SetDataField(QStringLiteral("CODIGO_ALMOXARIFADO"));
    DBEdt_AlmoxarifadoPadrao->setFixedWidth(70);
    linha->addWidget(DBEdt_AlmoxarifadoPadrao);
    Btn_AlmoxarifadoPadrao = BotaoPagina(*this, Pn_ItensReceberAlmoxarifado, "Btn_AlmoxarifadoPadrao", "...");
    linha->addWidget(Btn_AlmoxarifadoPadrao);
    DBText_NomeAlmoxarifado = Make<TDBText>(Pn_ItensReceberAlmoxarifado, QStringLiteral("DBText_NomeAlmoxarifado"));
    DBText_NomeAlmoxarifado->SetDataSource(ds);
    DBText_NomeAlmoxarifado->SetDataField(QStringLiteral("NOME_ALMOXARIFADO"));
    linha->addWidget(DBText_NomeAlmoxarifado, 1);
    pagina->addWidget(Pn_ItensReceberAlmoxarifado);

    // The helper creates the group's controls and sets the members passed to it, so the buttons,
    // grid and view are usable from here on.
    GB_ItensProgramados = GrupoProgramados(*this, TbS_ItensReceber, {}, Btn_AdicionaItensProgramados, Btn_ModificaItensProgramados,
                                           Btn_ExcluirItensProgramados, Grd_ItensProgramados, View_ItensProgramados);
    btnImportarItens = BotaoPagina(*this, GB_ItensProgramados, "btnImportarItens", "&Importar Itens",
                                   "Gerar os itens programados conforme Nota Fiscal");
    // Left alignment keeps the button at its own width instead of stretching it across the group.
    GB_ItensProgramados->Column()->addWidget(btnImportarItens, 0, Qt::AlignLeft);
    pagina->addWidget(GB_ItensProgramados, 1);

    GB_ItensNaoProgramados = GrupoNaoProgramados(*this, TbS_ItensReceber, {}, ds, ChkRecepcaoFormaEntrada, Btn_AdicionaItensNaoProgramados,
                                                 Btn_ModificaItensNaoProgramados, Btn_ExcluirItensNaoProgramados,
                                                 Grd_ItensNaoProgramados, View_ItensNaoProgramados);
    // Both groups are added with stretch 1, so they share the free height equally.
    pagina->addWidget(GB_ItensNaoProgramados, 1);

    auto* rodape = new QHBoxLayout;
    rgFormaEntrada = Make<TDBRadioGroup>(TbS_ItensReceber, QStringLiteral("rgFormaEntrada"));
    rgFormaEntrada->SetCaption(QStringLiteral("Forma Entrada"));
    rgFormaEntrada->SetItems({QStringLiteral("Leitor"), QString::fromUtf8("Balança"), QStringLiteral("Manual")});
    // Values pairs with the captions by position: choosing "Balança", the second one, stores "B".
    // Reordering or adding an option means changing both lists alike, and the letter stored here
    // is the default entry form copied to new items.
    rgFormaEntrada->Values = {QStringLiteral("L"), QStringLiteral("B"), QStringLiteral("M")};
    rgFormaEntrada->SetColumns(3);
    rgFormaEntrada->SetDataSource(ds);
    rgFormaEntrada->SetDataField(QStringLiteral("FORMA_ENTRADA"));
    rodape->addWidget(rgFormaEntrada);

    // The order's pallet fields: the type and model show while "Paletizar" is ticked.
    DBCkBPaletizar = Make<TDBCheckBox>(TbS_ItensReceber, QStringLiteral("DBCkBPaletizar"), QStringLiteral("Paletizar"));
    // The order's flag is also the default for new items and is compared with the item's own flag
    // when an item is posted.
    DBCkBPaletizar->SetDataSource(ds);
    DBCkBPaletizar->SetDataField(QStringLiteral("PALETIZAR"));
    rodape->addWidget(DBCkBPaletizar);
    // Holds the two pallet lists in one panel, so that a single call can show or hide both.
    pnlPalletizar = Make<TPanel>(TbS_ItensReceber, QStringLiteral("pnlPalletizar"));
    auto* pallet = pnlPalletizar->Row();
    cmbTipoPallet = Make<TDBLookupComboBox>(pnlPalletizar, QStringLiteral("cmbTipoPallet"));
    cmbTipoPallet->KeyField = QStringLiteral("CODIGO");
    cmbTipoPallet->ListField = QStringLiteral("DESCRICAO");
    cmbTipoPallet->SetListSource(DS_TipoPallet);
    cmbTipoPallet->SetDataSource(ds);
    cmbTipoPallet->SetDataField(QStringLiteral("TIPO_PALLET"));
    cmbTipoPallet->setMinimumWidth(220);
    pallet->addWidget(cmbTipoPallet);
    // Stores the model's ID and shows its description. Like the type beside it, the value is
    // copied to new programmed items.
    cmbModeloPallet = Make<TDBLookupComboBox>(pnlPalletizar, QStringLiteral("cmbModeloPallet"));
    cmbModeloPallet->KeyField = QStringLiteral("ID_MODELO_PALLET");
    cmbModeloPallet->ListField = QStringLiteral("DESCRICAO");
    cmbModeloPallet->SetListSource(DS_ModeloPallet);
    cmbModeloPallet->SetDataSource(ds);
    cmbModeloPallet->SetDataField(QStringLiteral("ID_MODELO_PALLET"));
    cmbModeloPallet->setMinimumWidth(180);
    pallet->addWidget(cmbModeloPallet);
    rodape->addWidget(pnlPalletizar);
    // Stays enabled only while there are programmed items; the button refresh handles it together
    // with modify and delete. The shortcut letter is E, as the ampersand comes after the G.
    btnGerarPallets = BotaoPagina(*this, TbS_ItensReceber, "btnGerarPallets", "G&erar Pallets", "Gerar Pallets");
    rodape->addWidget(btnGerarPallets);
    rodape->addStretch(1);
    pagina->addLayout(rodape);
}

// Lays out carrier, plate and notes in a grid of four columns. Every field is bound straight to
// the order, so the page needs no query of its own.
void TF_OrdemRecebimentoDetalhe::CriaPaginaOutrasInformacoes() {
    TDataSource* ds = Lista->DS_MainTable;
    auto* g = new QGridLayout(TbSOutrasInformacoes);
    g->addWidget(Rotulo("Transportadora", TbSOutrasInformacoes), 0, 0);
    DBEdt_Transportadora = Make<TDBEdit>(TbSOutrasInformacoes, QStringLiteral("DBEdt_Transportadora"));
    DBEdt_Transportadora->SetDataSource(ds);
    DBEdt_Transportadora->SetDataField(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    DBEdt_Transportadora->setFixedWidth(80);
    g->addWidget(DBEdt_Transportadora, 0, 1);
    Btn_Transportadora = BotaoPagina(*this, TbSOutrasInformacoes, "Btn_Transportadora", "...");
    g->addWidget(Btn_Transportadora, 0, 2);
    DBText_Transportadora = Make<TDBText>(TbSOutrasInformacoes, QStringLiteral("DBText_Transportadora"));
    DBText_Transportadora->SetDataSource(ds);
    // Shows the carrier's name from the order's own row; this text follows the field
    // RAZAO_SOCIAL_TRANSPORTADORA, not the code typed beside it.
    DBText_Transportadora->SetDataField(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"));
    g->addWidget(DBText_Transportadora, 0, 3);
    g->addWidget(Rotulo("Placa Veículo", TbSOutrasInformacoes), 1, 0);
    DBEdt_PlacaVeiculo = Make<TDBEdit>(TbSOutrasInformacoes, QStringLiteral("DBEdt_PlacaVeiculo"));
    DBEdt_PlacaVeiculo->SetDataSource(ds);
    DBEdt_PlacaVeiculo->SetDataField(QStringLiteral("PLACA_VEICULO"));
    // Letters are turned to capitals on entry, so "abc1d23" is kept as "ABC1D23".
    DBEdt_PlacaVeiculo->SetCharCase(TEditCharCase::ecUpperCase);
    DBEdt_PlacaVeiculo->setFixedWidth(100);
    g->addWidget(DBEdt_PlacaVeiculo, 1, 1, 1, 2);
    // Top alignment keeps the label level with the first line of the notes, whose row grows with
    // the window.
    g->addWidget(Rotulo("Observações", TbSOutrasInformacoes), 2, 0, Qt::AlignTop);
    DBEdt_Observacoes = Make<TDBMemo>(TbSOutrasInformacoes, QStringLiteral("DBEdt_Observacoes"));
    DBEdt_Observacoes->SetDataSource(ds);
    DBEdt_Observacoes->SetDataField(QStringLiteral("OBSERVACAO"));
    g->addWidget(DBEdt_Observacoes, 2, 1, 1, 3);
    // The last column and the notes' row take the spare space; the other rows and columns keep
    // their natural size.
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
}

// Builds the comparison of expected labels with readings: a row of buttons over a read-only banded
// grid. Only the controls and columns are made here; no data source is given to the view.
void TF_OrdemRecebimentoDetalhe::CriaPaginaConsistenciaLeitura() {
    auto* pagina = Coluna(TbSConsistenciaLeitura);
    auto* botoes = new QHBoxLayout;
    b_modifica = BotaoPagina(*this, TbSConsistenciaLeitura, "b_modifica", "Atualizar", "Atualizar Consistência Leitura ");
    btnDetalhesConsistenciaLeitura = BotaoPagina(*this, TbSConsistenciaLeitura, "btnDetalhesConsistenciaLeitura", "Detalhes",
                                                 "Exibe detalhes da Consistência x Recepção");
    btn_importar = BotaoPagina(*this, TbSConsistenciaLeitura, "btn_importar", "Importar", "Importar dados do arquivo");
    btn_layoutExp = BotaoPagina(*this, TbSConsistenciaLeitura, "btn_layoutExp", "Layout",
                                "Imprime Modelo Padrão de Layout Arquivo Utilizado no Fornecedor");
    // A braced list in a range-for needs one element type, so each button is cast to QWidget*,
    // which is all that addWidget asks for.
    for (QWidget* b : {static_cast<QWidget*>(b_modifica), static_cast<QWidget*>(btnDetalhesConsistenciaLeitura),
                       static_cast<QWidget*>(btn_importar), static_cast<QWidget*>(btn_layoutExp)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    pagina->addLayout(botoes);
    GrdConsistenciaLeitura = Make<TGrid>(TbSConsistenciaLeitura, QStringLiteral("GrdConsistenciaLeitura"));
    View_ConsistenciaLeitura = Make<TGridBandedTableView>(GrdConsistenciaLeitura, QStringLiteral("View_ConsistenciaLeitura"));
    GrdConsistenciaLeitura->SetView(View_ConsistenciaLeitura);
    // Bands are numbered in the order they are added, and CreateColumn refers to them by that
    // number: 0 is the untitled product band, 1 the expected labels, 2 the readings. A band
    // inserted in the middle would shift the columns after it.
    View_ConsistenciaLeitura->AddBand(QString());
    View_ConsistenciaLeitura->AddBand(QStringLiteral("Etiquetas Esperadas"));
    View_ConsistenciaLeitura->AddBand(QStringLiteral("Leituras"));
    View_ConsistenciaLeitura->CreateColumn(0, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 80);
    View_ConsistenciaLeitura->CreateColumn(0, QStringLiteral("DESCRICAO_FATURAMENTO"), QString::fromUtf8("Descriçao"), 240);
    // Weight and volumes appear in both bands under the same captions; the field's ending tells
    // them apart, _CONS for the expected labels and _REC for the readings.
    View_ConsistenciaLeitura->CreateColumn(1, QStringLiteral("PESO_CONS"), QStringLiteral("Peso"), 90);
    View_ConsistenciaLeitura->CreateColumn(1, QStringLiteral("QUANTIDADE_CONS"), QStringLiteral("Volumes"), 70);
    View_ConsistenciaLeitura->CreateColumn(2, QStringLiteral("PESO_REC"), QStringLiteral("Peso"), 90);
    View_ConsistenciaLeitura->CreateColumn(2, QStringLiteral("QUANTIDADE_REC"), QStringLiteral("Volumes"), 70);
    View_ConsistenciaLeitura->SetReadOnly(true);
    // Selecting whole rows suits a grid that is for reading and not for editing cells.
    View_ConsistenciaLeitura->SetRowSelect(true);
    pagina->addWidget(GrdConsistenciaLeitura, 1);
}

// Sets programmed and received amounts side by side in a read-only grid, in the same band layout
// as the reading consistency page.
void TF_OrdemRecebimentoDetalhe::CriaPaginaFechamento() {
    auto* pagina = Coluna(TbSConsultaFechamento);
    Btn_DetalheRecepcao = BotaoPagina(*this, TbSConsultaFechamento, "Btn_DetalheRecepcao", "Detalhes", "Exibe detalhes da Recepção");
    pagina->addWidget(Btn_DetalheRecepcao, 0, Qt::AlignLeft);
    GrdFechamento = Make<TGrid>(TbSConsultaFechamento, QStringLiteral("GrdFechamento"));
    ViewFechamento = Make<TGridBandedTableView>(GrdFechamento, QStringLiteral("ViewFechamento"));
    GrdFechamento->SetView(ViewFechamento);
    // Band 0 has no title and identifies the line; bands 1 and 2 carry the amounts being compared.
    ViewFechamento->AddBand(QString());
    ViewFechamento->AddBand(QStringLiteral("Programado"));
    ViewFechamento->AddBand(QStringLiteral("Recebido"));
    // The accented captions are plain char literals and pass through fromUtf8 when the columns are
    // created; the list's order is the order in which they are added.
    for (const Coluna_& c : {Coluna_{"CODIGO_PRODUTO", "Produto", 70}, Coluna_{"DESCRICAO_PRODUTO", "Descrição", 200},
                             Coluna_{"DESCRICAO_FORMA_ENTRADA", "Forma", 70}, Coluna_{"DESCRICAO_DESTINO", "Destino", 110},
                             Coluna_{"DESCRICAO_CAMARA_ENDERECO", "Endereço", 110}})
        ViewFechamento->CreateColumn(0, QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // Captions and field names cross here: "Quantidade" shows the weight field PESO_PROGRAMADO,
    // while "Volumes" shows QUANTIDADE_PROGRAMADA. The received band follows the same pattern with
    // PESO and QUANTIDADE.
    ViewFechamento->CreateColumn(1, QStringLiteral("PESO_PROGRAMADO"), QStringLiteral("Quantidade"), 80);
    ViewFechamento->CreateColumn(1, QStringLiteral("UNIDADE"), QStringLiteral("Und."), 40);
    ViewFechamento->CreateColumn(1, QStringLiteral("QUANTIDADE_PROGRAMADA"), QStringLiteral("Volumes"), 60);
    ViewFechamento->CreateColumn(2, QStringLiteral("PESO"), QStringLiteral("Quantidade"), 80);
    // The same UNIDADE field is shown a second time, so the received amount can be read with its
    // unit without looking back at the programmed band.
    ViewFechamento->CreateColumn(2, QStringLiteral("UNIDADE"), QStringLiteral("Und."), 40);
    ViewFechamento->CreateColumn(2, QStringLiteral("QUANTIDADE"), QStringLiteral("Volumes"), 60);
    ViewFechamento->SetReadOnly(true);
    ViewFechamento->SetRowSelect(true);
    // The grid takes the remaining height below the details button.
    pagina->addWidget(GrdFechamento, 1);
}

} // namespace vornu::receiving
