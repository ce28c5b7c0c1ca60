// The reception editor's page "Rastreabilidade" (sanitary data, authorisation and the traced-row controls)
// and the returns panel "Componentes Devolução" with its pages.
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/OrdemRecebimentoDetalheControles.h"

#include <QGridLayout>

namespace vornu::receiving {

using namespace vornu::ui;
using namespace detalhe;

// The page is stacked from top to bottom in pagina: the sanitary row, the settings row, then a
// body with buttons and two grids. Lista, TbSRastreabilidade and DS_TipoRastreabilidade are used
// as they stand, so all three must be set before this runs. The method creates, binds and places
// the controls; it attaches no event handlers and does not choose which of the two grids is
// visible.
void TF_OrdemRecebimentoDetalhe::CriaPaginaRastreabilidade() {
    TDataSource* ds = Lista->DS_MainTable;
    QWidget* pg = TbSRastreabilidade;
    auto* pagina = Coluna(pg);
    // Returns an edit already bound to the main table, but not yet placed: the caller must add it
    // to a layout. The parent is a parameter because DBEdt_Habilitacao lives inside
    // Pnl_UtilizaRastreabilidade and not directly on the page.
    auto edit = [&](QWidget* pai, const char* nome, const char* campo, int largura) {
        auto* e = Make<TDBEdit>(pai, QString::fromUtf8(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromUtf8(campo));
        e->setFixedWidth(largura);
        return e;
    };

    // Sanitary part: the body and number come from the supplier, never typed.
    auto* sanitario = new QGridLayout;
    sanitario->addWidget(Rotulo("Órgão Sanitário", pg), 0, 0);
    DBEdt_TipoOrgaoSanitario = edit(pg, "DBEdt_TipoOrgaoSanitario", "ORGAO_SANITARIO", 60);
    // Disabling blocks input, but the edit stays bound, so it still follows the current record of
    // the main table.
    DBEdt_TipoOrgaoSanitario->setEnabled(false);
    sanitario->addWidget(DBEdt_TipoOrgaoSanitario, 0, 1);
    DBEdt_OrgaoSanitario = edit(pg, "DBEdt_OrgaoSanitario", "SIF", 80);
    DBEdt_OrgaoSanitario->setEnabled(false);
    sanitario->addWidget(DBEdt_OrgaoSanitario, 0, 2);
    sanitario->addWidget(Rotulo("Documento", pg), 0, 3);
    DBEdt_NumeroCertificado = edit(pg, "DBEdt_NumeroCertificado", "CERTIFICADO_SANITARIO", 120);
    sanitario->addWidget(DBEdt_NumeroCertificado, 0, 4);
    cmbTipoCertificado = Make<TDBComboBox>(pg, QStringLiteral("cmbTipoCertificado"));
    // With a drop-down list the user can pick an entry but not type one, which keeps new values
    // within the four items below.
    cmbTipoCertificado->SetStyle(TComboBoxStyle::csDropDownList);
    // The combo has no separate list of stored values, so the item text itself goes to
    // TIPO_CERTIFICADO. Renaming an item would therefore change the data and not just the display;
    // compare rgFormaEntradaDev, which keeps caption and stored code apart.
    cmbTipoCertificado->SetItems({QStringLiteral("NF"), QStringLiteral("CSN"), QStringLiteral("GT"), QStringLiteral("DCPOA")});
    cmbTipoCertificado->SetDataSource(ds);
    cmbTipoCertificado->SetDataField(QStringLiteral("TIPO_CERTIFICADO"));
    sanitario->addWidget(cmbTipoCertificado, 0, 5);
    // Columns 0 to 5 hold the controls. The empty column 6 takes the spare width, so the fields
    // stay together on the left when the window grows.
    sanitario->setColumnStretch(6, 1);
    pagina->addLayout(sanitario);

    // Traceability settings.
    auto* ajustes = new QHBoxLayout;
    ChkUtilizaRastreabilidade = Make<TDBCheckBox>(pg, QStringLiteral("ChkUtilizaRastreabilidade"), QStringLiteral("Utilizar Rastreabilidade"));
    ChkUtilizaRastreabilidade->SetDataSource(ds);
    ChkUtilizaRastreabilidade->SetDataField(QStringLiteral("UTILIZA_RASTREABILIDADE_ABATE"));
    ajustes->addWidget(ChkUtilizaRastreabilidade);
    cmbTipoRastreabilidade = Make<TDBLookupComboBox>(pg, QStringLiteral("cmbTipoRastreabilidade"));
    // Two data sources meet in this combo: the list rows come from DS_TipoRastreabilidade, while
    // the chosen row's CODIGO is written to TIPO_RASTREABILIDADE of the main table. The user sees
    // DESCRICAO.
    cmbTipoRastreabilidade->KeyField = QStringLiteral("CODIGO");
    cmbTipoRastreabilidade->ListField = QStringLiteral("DESCRICAO");
    cmbTipoRastreabilidade->SetListSource(DS_TipoRastreabilidade);
    cmbTipoRastreabilidade->SetDataSource(ds);
    cmbTipoRastreabilidade->SetDataField(QStringLiteral("TIPO_RASTREABILIDADE"));
    cmbTipoRastreabilidade->setMinimumWidth(160);
    ajustes->addWidget(cmbTipoRastreabilidade);
    btnRefresh = BotaoPagina(*this, pg, "btnRefresh", "Atualizar", "Atualizar Dados");
    ajustes->addWidget(btnRefresh);
    // The controls below are children of this panel, so showing, hiding or disabling the panel
    // acts on all of them at once. A control parented to pg instead would not follow it.
    Pnl_UtilizaRastreabilidade = Make<TPanel>(pg, QStringLiteral("Pnl_UtilizaRastreabilidade"));
    auto* habilitacao = Pnl_UtilizaRastreabilidade->Row();
    habilitacao->addWidget(Rotulo("Habilitação", Pnl_UtilizaRastreabilidade));
    DBEdt_Habilitacao = edit(Pnl_UtilizaRastreabilidade, "DBEdt_Habilitacao", "ID_DESTINO_ABATE", 70);
    habilitacao->addWidget(DBEdt_Habilitacao);
    Btn_Habilitacao = BotaoPagina(*this, Pnl_UtilizaRastreabilidade, "Btn_Habilitacao", "...");
    habilitacao->addWidget(Btn_Habilitacao);
    // This is a text display and not an edit: PROCEDENCIA can be read beside the code here but not
    // changed.
    DBText_Procedencia = Make<TDBText>(Pnl_UtilizaRastreabilidade, QStringLiteral("DBText_Procedencia"));
    DBText_Procedencia->SetDataSource(ds);
    DBText_Procedencia->SetDataField(QStringLiteral("PROCEDENCIA"));
    DBText_Procedencia->setMinimumWidth(180);
    habilitacao->addWidget(DBText_Procedencia);
    DBCkBIdentificaSeqBanda =
        Make<TDBCheckBox>(Pnl_UtilizaRastreabilidade, QStringLiteral("DBCkBIdentificaSeqBanda"), QString::fromUtf8("Identificar peça por Seq/Banda"));
    DBCkBIdentificaSeqBanda->SetDataSource(ds);
    DBCkBIdentificaSeqBanda->SetDataField(QStringLiteral("UTILIZA_SEQUENCIA_PECA_BANDA"));
    habilitacao->addWidget(DBCkBIdentificaSeqBanda);
    ajustes->addWidget(Pnl_UtilizaRastreabilidade);
    // The trailing stretch absorbs the spare width and keeps the settings at the left edge.
    ajustes->addStretch(1);
    pagina->addLayout(ajustes);

    // The traced rows: buttons on the left, the grid of the traceability type on the right.
    auto* corpo = new QHBoxLayout;
    auto* botoes = new QVBoxLayout;
    // The ampersand marks the keyboard mnemonic: A for "&Adicionar", M for "&Modificar", X for
    // "E&xcluir". A caption added to this page should not reuse one of these letters, or the
    // shortcut becomes ambiguous.
    Btn_AdicionaRastreabilidade = BotaoPagina(*this, pg, "Btn_AdicionaRastreabilidade", "&Adicionar");
    Btn_ModificaRasteabilidade = BotaoPagina(*this, pg, "Btn_ModificaRasteabilidade", "&Modificar");
    Btn_ExcluirRastreabilidade = BotaoPagina(*this, pg, "Btn_ExcluirRastreabilidade", "E&xcluir");
    Btn_Layout = BotaoPagina(*this, pg, "Btn_Layout", "Layout", "Visualizar Layout de Importação dos Itens Rastreados");
    Btn_ImportaExcel = BotaoPagina(*this, pg, "Btn_ImportaExcel", "Importar", "Importação dos Itens Rastreados");
    b_SelecionarTodos = BotaoPagina(*this, pg, "b_SelecionarTodos", "Todos", "Selecionar Todos");
    b_DesmarcarTodos = BotaoPagina(*this, pg, "b_DesmarcarTodos", "Nenhum", "Desmarcar Todos");
    b_InverterSelecao = BotaoPagina(*this, pg, "b_InverterSelecao", "Inverter", "Inverter Seleção");
    // The order of this list is the order of the buttons from top to bottom, independent of the
    // order in which they were created. A new button has to be added here as well, otherwise it
    // gets no place in the layout.
    for (TSpeedButton* b : {Btn_AdicionaRastreabilidade, Btn_ModificaRasteabilidade, Btn_ExcluirRastreabilidade, Btn_Layout,
                            Btn_ImportaExcel, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao})
        botoes->addWidget(b);
    botoes->addStretch(1);
    corpo->addLayout(botoes);

    // The view is created with the grid as its owner and must then be handed over with SetView, so
    // that the grid shows it. The other grids built in these two methods follow the same three
    // steps.
    GrdRastreabilidade = Make<TGrid>(pg, QStringLiteral("GrdRastreabilidade"));
    ViewRastreabilidade = Make<TGridTableView>(GrdRastreabilidade, QStringLiteral("ViewRastreabilidade"));
    GrdRastreabilidade->SetView(ViewRastreabilidade);
    // Each entry gives field, title and width, and the columns appear in the order listed. The
    // tick column SELECIONA has an empty title because it is just 24 wide. Titles pass through
    // fromUtf8 since several hold accented letters.
    for (const Coluna_& c :
         {Coluna_{"SELECIONA", "", 24}, Coluna_{"SEQUENCIA_ABATE", "Seq", 50}, Coluna_{"BANDA", "Banda", 45}, Coluna_{"DIA", "DIA", 45},
          Coluna_{"CODIGO_PRODUTO", "Produto", 83}, Coluna_{"DESCRICAO_PRODUTO", "Decrição", 88}, Coluna_{"SIF", "SIF", 50},
          Coluna_{"DATA_ABATE", "Data Abate", 80}, Coluna_{"ESPECIE_GADO_DESCRICAO", "Espécie", 90}, Coluna_{"SEXO", "Sexo", 40},
          Coluna_{"IDADE_DESCRICAO", "Idade", 80}, Coluna_{"VALOR_PH", "pH", 40}, Coluna_{"DESCRICAO_RACA", "Raça", 90},
          Coluna_{"MATURACAO_SANITARIA", "Maturação", 70}, Coluna_{"DESCLASSIFICACAO_DESCRICAO", "Desclassificação Manual", 140},
          Coluna_{"ORIGEM", "Origem", 50}})
        ViewRastreabilidade->CreateColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // Both grids enter the row with stretch 1. A Qt layout gives no room to a hidden widget, so a
    // single visible grid fills the whole width, while two visible ones share it.
    corpo->addWidget(GrdRastreabilidade, 1);

    grdProdutoAcabado = Make<TGrid>(pg, QStringLiteral("grdProdutoAcabado"));
    grdRastreabProdutoAcabado = Make<TGridBandedTableView>(grdProdutoAcabado, QStringLiteral("grdRastreabProdutoAcabado"));
    grdProdutoAcabado->SetView(grdRastreabProdutoAcabado);
    auto* v = grdRastreabProdutoAcabado;
    // Bands are addressed by the position in which they are added: 0 product, 1 "Documento", 2
    // dates and lot, 3 "Programado", 4 "Recebido", 5 origin. The column table below uses these
    // numbers, so inserting or moving a band means renumbering its entries.
    v->AddBand(QString());
    v->AddBand(QStringLiteral("Documento"));
    v->AddBand(QString());
    v->AddBand(QStringLiteral("Programado"));
    v->AddBand(QStringLiteral("Recebido"));
    v->AddBand(QString());
    // Carries the same data as Coluna_ plus the index of the band that the column belongs to.
    struct BandaColuna {
        int banda;
        const char* campo;
        const char* titulo;
        int largura;
    };
    // Titles repeat across bands and are told apart by the band heading: PESO in band 3 reads
    // "Programado / Quantidade", PESO_RECEBIDO in band 4 reads "Recebido / Quantidade". UNIDADE is
    // listed in both bands, so a field name alone does not identify one column of this view.
    for (const BandaColuna& c :
         {BandaColuna{0, "SELECIONA", "..", 24}, BandaColuna{0, "CODIGO_PRODUTO", "Produto", 70},
          BandaColuna{0, "DESCRICAO_PRODUTO", "Descrição", 180}, BandaColuna{0, "ID_RECEPCAO_ITEM_RASTREADO", "ID Rastr.", 60},
          BandaColuna{0, "SIF", "SIF", 50}, BandaColuna{1, "TIPO", "Tipo", 50}, BandaColuna{1, "DOCUMENTO", "Número", 80},
          BandaColuna{2, "DATA_PRODUCAO", "Data Produção", 80}, BandaColuna{2, "DATA_VALIDADE", "Data Validade", 80},
          BandaColuna{2, "LOTE", "Lote", 70}, BandaColuna{3, "PESO", "Quantidade", 80}, BandaColuna{3, "UNIDADE", "Und.", 40},
          BandaColuna{3, "QUANTIDADE", "Volumes", 60}, BandaColuna{4, "PESO_RECEBIDO", "Quantidade", 80},
          BandaColuna{4, "UNIDADE", "Und.", 40}, BandaColuna{4, "VOLUME_RECEBIDO", "Volumes", 60}, BandaColuna{5, "ORIGEM", "Origem", 50}})
        v->CreateColumn(c.banda, QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
    corpo->addWidget(grdProdutoAcabado, 1);
    // The body is the one part of the page with a stretch factor, so extra height goes to the
    // grids and the two rows above keep their natural size.
    pagina->addLayout(corpo, 1);
}

// Builds a header panel above a page control with three tabs. Lista and pnlDevolucao must exist
// beforehand. Controls made with codigo or texto start without a data source; the ones that share
// a reception field get theirs explicitly further down.
void TF_OrdemRecebimentoDetalhe::CriaPainelDevolucao() {
    // The returns panel's edits are bound to the list's return batch by the returns step; here they are
    // laid out with the reception's own fields where they share them.
    TDataSource* ds = Lista->DS_MainTable;
    auto* painel = Coluna(pnlDevolucao);
    // Unlike the edit helper of the traceability page, this one sets just name and width and
    // leaves the binding to others.
    auto codigo = [&](QWidget* pai, const char* nome, int largura) {
        auto* e = Make<TDBEdit>(pai, QString::fromUtf8(nome));
        e->setFixedWidth(largura);
        return e;
    };
    // A minimum instead of a fixed width lets the text grow with its cell, since descriptions vary
    // in length.
    auto texto = [&](QWidget* pai, const char* nome) {
        auto* t = Make<TDBText>(pai, QString::fromUtf8(nome));
        t->setMinimumWidth(120);
        return t;
    };

    Pn_DevolucaoCabecalho = Make<TPanel>(pnlDevolucao, QStringLiteral("Pn_DevolucaoCabecalho"));
    QWidget* cab = Pn_DevolucaoCabecalho;
    // Passing cab to the constructor installs the layout on the panel, so no separate setLayout
    // call is needed.
    auto* g = new QGridLayout(cab);
    g->addWidget(Rotulo("Data", cab), 0, 0);
    edtDevolucaoData = Make<TDBDateEdit>(cab, QStringLiteral("edtDevolucaoData"));
    g->addWidget(edtDevolucaoData, 0, 1);
    g->addWidget(Rotulo("Boletim de Ocorrência", cab), 0, 2);
    edtDevolucaoBO = codigo(cab, "edtDevolucaoBO", 80);
    g->addWidget(edtDevolucaoBO, 0, 3);
    btnDevolucaoBO = BotaoPagina(*this, cab, "btnDevolucaoBO", "...");
    g->addWidget(btnDevolucaoBO, 0, 4);
    DBText_DevolucaoBoletim = texto(cab, "DBText_DevolucaoBoletim");
    // The last two numbers are row span and column span: this text covers columns 5 to 7, and
    // column 7 is the one that receives the spare width below.
    g->addWidget(DBText_DevolucaoBoletim, 0, 5, 1, 3);
    g->addWidget(Rotulo("Cliente", cab), 1, 0);
    edtDevolucaoCliente = codigo(cab, "edtDevolucaoCliente", 80);
    g->addWidget(edtDevolucaoCliente, 1, 1);
    btnDevolucaoCliente = BotaoPagina(*this, cab, "btnDevolucaoCliente", "...");
    g->addWidget(btnDevolucaoCliente, 1, 2);
    DBText_DevolucaoCliente = texto(cab, "DBText_DevolucaoCliente");
    g->addWidget(DBText_DevolucaoCliente, 1, 3, 1, 2);
    // The customer comes from the bulletin.
    edtDevolucaoCliente->setEnabled(false);
    btnDevolucaoCliente->setEnabled(false);
    g->addWidget(Rotulo("Nota Devolução", cab), 2, 0);
    DBText_DevolucaoNota = texto(cab, "DBText_DevolucaoNota");
    g->addWidget(DBText_DevolucaoNota, 2, 1);
    g->addWidget(Rotulo("Espécie", cab), 2, 2);
    DBText_DevolucaoEspecie = texto(cab, "DBText_DevolucaoEspecie");
    g->addWidget(DBText_DevolucaoEspecie, 2, 3);
    g->addWidget(Rotulo("Série", cab), 2, 4);
    DBText_DevolucaoSerie = texto(cab, "DBText_DevolucaoSerie");
    g->addWidget(DBText_DevolucaoSerie, 2, 5);
    g->setColumnStretch(7, 1);
    painel->addWidget(cab);

    pgDevolucao = Make<TPageControl>(pnlDevolucao, QStringLiteral("pgDevolucao"));
    // The tabs are created in the order in which they are meant to appear. Each sheet is filled
    // further down, after all three exist.
    tbItensDevolucao = Make<TTabSheet>(pgDevolucao, QStringLiteral("tbItensDevolucao"), QString::fromUtf8("Itens Devolução"));
    tbOutrasInformacoesDevolucao =
        Make<TTabSheet>(pgDevolucao, QStringLiteral("tbOutrasInformacoesDevolucao"), QString::fromUtf8("Outras Informações"));
    tbFechamentoDevolucao = Make<TTabSheet>(pgDevolucao, QStringLiteral("tbFechamentoDevolucao"), QStringLiteral("Fechamento"));
    painel->addWidget(pgDevolucao, 1);

    // "Itens Devolução": the reception's default warehouse, the item groups, the entry form.
    QWidget* itens = tbItensDevolucao;
    auto* colItens = Coluna(itens);
    auto* almox = new QHBoxLayout;
    almox->addWidget(Rotulo("Almoxarifado Padrão", itens));
    // This edit and the name beside it are bound to the main table, so they show and change the
    // same CODIGO_ALMOXARIFADO as any other control bound to that field, not a value of the return
    // itself.
    DBEdit1 = codigo(itens, "DBEdit1", 70);
    DBEdit1->SetDataSource(ds);
    DBEdit1->SetDataField(QStringLiteral("CODIGO_ALMOXARIFADO"));
    almox->addWidget(DBEdit1);
    SpeedButton1 = BotaoPagina(*this, itens, "SpeedButton1", "...");
    almox->addWidget(SpeedButton1);
    DBText_NomeAlmoxarifadoDev = texto(itens, "DBText_NomeAlmoxarifadoDev");
    DBText_NomeAlmoxarifadoDev->SetDataSource(ds);
    DBText_NomeAlmoxarifadoDev->SetDataField(QStringLiteral("NOME_ALMOXARIFADO"));
    almox->addWidget(DBText_NomeAlmoxarifadoDev, 1);
    colItens->addLayout(almox);
    GB_ItensProgramadosDev = GrupoProgramados(*this, itens, QStringLiteral("Dev"), Btn_AdicionaItensProgramadosDev,
                                              Btn_ModificaItensProgramadosDev, Btn_ExcluirItensProgramadosDev, Grd_ItensProgramadosDev,
                                              View_ItensProgramadosDev);
    // The group has to exist before this point, because the button takes it as parent and is
    // appended to its column layout.
    btnImportarItensDev = BotaoPagina(*this, GB_ItensProgramadosDev, "btnImportarItensDev", "&Importar Itens",
                                      "Gerar os itens programados conforme Nota Fiscal");
    GB_ItensProgramadosDev->Column()->addWidget(btnImportarItensDev, 0, Qt::AlignLeft);
    colItens->addWidget(GB_ItensProgramadosDev, 1);
    GB_ItensNaoProgramadosDev = GrupoNaoProgramados(*this, itens, QStringLiteral("Dev"), ds, ChkRecepcaoFormaEntradaDev,
                                                    Btn_AdicionaItensNaoProgramadosDev, Btn_ModificaItensNaoProgramadosDev,
                                                    Btn_ExcluirItensNaoProgramadosDev, Grd_ItensNaoProgramadosDev,
                                                    View_ItensNaoProgramadosDev);
    // Both item groups have stretch 1, so they share the free height of the tab equally.
    colItens->addWidget(GB_ItensNaoProgramadosDev, 1);
    rgFormaEntradaDev = Make<TDBRadioGroup>(itens, QStringLiteral("rgFormaEntradaDev"));
    rgFormaEntradaDev->SetCaption(QStringLiteral("Forma Entrada"));
    rgFormaEntradaDev->SetItems({QStringLiteral("Leitor"), QString::fromUtf8("Balança")});
    // Items and Values are matched by position: "Leitor" stores L and "Balança" stores B in
    // FORMA_ENTRADA. Reordering one list without the other would swap the meaning of the stored
    // codes.
    rgFormaEntradaDev->Values = {QStringLiteral("L"), QStringLiteral("B")};
    rgFormaEntradaDev->SetColumns(2);
    rgFormaEntradaDev->SetDataSource(ds);
    rgFormaEntradaDev->SetDataField(QStringLiteral("FORMA_ENTRADA"));
    colItens->addWidget(rgFormaEntradaDev, 0, Qt::AlignLeft);

    // "Outras Informações" of the return: driver, transport company, vehicle, plate.
    QWidget* outras = tbOutrasInformacoesDevolucao;
    auto* go = new QGridLayout(outras);
    // Describes one row of the form. The double pointers hold the addresses of the form's own
    // members, so the loop below can create a control and store it in the right member.
    struct Linha {
        const char* rotulo;
        TDBEdit** edit;
        const char* nomeEdit;
        TSpeedButton** botao;
        const char* nomeBotao;
        TDBText** nome;
        const char* nomeTexto;
    };
    // One entry yields a label, a code edit, a "..." button and a name text. The order of the
    // entries is the order of the rows on the page.
    const Linha linhas[] = {
        {"Motorista/Entregador", &edtDevolucaoMotorista, "edtDevolucaoMotorista", &btnDevolucaoMotorista, "btnDevolucaoMotorista",
         &DBText_DevolucaoMotorista, "DBText_DevolucaoMotorista"},
        {"Transportadora", &edtDevolucaoTranspontadora, "edtDevolucaoTranspontadora", &btnDevolucaoTransportadora,
         "btnDevolucaoTransportadora", &DBText_DevolucaoTransportadora, "DBText_DevolucaoTransportadora"},
        {"Veículo", &edtDevolucaoVeiculo, "edtDevolucaoVeiculo", &btnDevolucaoVeiculo, "btnDevolucaoVeiculo", &DBText_DevolucaoVeiculo,
         "DBText_DevolucaoVeiculo"},
    };
    // The counter outlives the loop on purpose: with three entries it ends at 3, so "Placa" goes
    // to row 3 and the stretch to row 4. Adding an entry to the table moves both down by itself.
    int linha = 0;
    for (const Linha& l : linhas) {
        go->addWidget(Rotulo(l.rotulo, outras), linha, 0);
        *l.edit = codigo(outras, l.nomeEdit, 80);
        go->addWidget(*l.edit, linha, 1);
        *l.botao = BotaoPagina(*this, outras, l.nomeBotao, "...");
        go->addWidget(*l.botao, linha, 2);
        *l.nome = texto(outras, l.nomeTexto);
        go->addWidget(*l.nome, linha, 3);
        ++linha;
    }
    go->addWidget(Rotulo("Placa", outras), linha, 0);
    edtDevolucaoPlaca = codigo(outras, "edtDevolucaoPlaca", 100);
    edtDevolucaoPlaca->SetCharCase(TEditCharCase::ecUpperCase);
    // The plate has no "..." button, so its edit spans columns 1 and 2, covering the place the
    // button takes in the rows above.
    go->addWidget(edtDevolucaoPlaca, linha, 1, 1, 2);
    go->setColumnStretch(3, 1);
    go->setRowStretch(linha + 1, 1);

    // "Fechamento" of the return: the closing review's second grid.
    QWidget* fech = tbFechamentoDevolucao;
    auto* colFech = Coluna(fech);
    SpeedButton2 = BotaoPagina(*this, fech, "SpeedButton2", "Detalhes", "Exibe detalhes da Recepção");
    colFech->addWidget(SpeedButton2, 0, Qt::AlignLeft);
    cxGrid1 = Make<TGrid>(fech, QStringLiteral("cxGrid1"));
    cxGrid1BandedTableView1 = Make<TGridBandedTableView>(cxGrid1, QStringLiteral("cxGrid1BandedTableView1"));
    cxGrid1->SetView(cxGrid1BandedTableView1);
    auto* vf = cxGrid1BandedTableView1;
    // As in the finished-product grid, the order of these calls fixes the band numbers: 0
    // untitled, 1 "Programado", 2 "Recebido".
    vf->AddBand(QString());
    vf->AddBand(QStringLiteral("Programado"));
    vf->AddBand(QStringLiteral("Recebido"));
    for (const Coluna_& c : {Coluna_{"CODIGO_PRODUTO", "Produto", 70}, Coluna_{"DESCRICAO_PRODUTO", "Descrição", 200},
                             Coluna_{"DESCRICAO_FORMA_ENTRADA", "Forma", 70}, Coluna_{"DESCRICAO_DESTINO", "Destino", 110},
                             Coluna_{"DESCRICAO_CAMARA_ENDERECO", "Endereço", 110}})
        vf->CreateColumn(0, QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // The two groups of three columns use identical titles in the same order, so programmed and
    // received figures can be compared position by position under their band headings.
    vf->CreateColumn(1, QStringLiteral("PESO_PROGRAMADO"), QStringLiteral("Peso"), 80);
    vf->CreateColumn(1, QStringLiteral("QUANTIDADE_PROGRAMADA_CAIXA"), QStringLiteral("Quantidade"), 70);
    vf->CreateColumn(1, QStringLiteral("QUANTIDADE_PROGRAMADA_PC"), QString::fromUtf8("Peças"), 60);
    vf->CreateColumn(2, QStringLiteral("PESO"), QStringLiteral("Peso"), 80);
    vf->CreateColumn(2, QStringLiteral("QUANTIDADE_CAIXA"), QStringLiteral("Quantidade"), 70);
    vf->CreateColumn(2, QStringLiteral("QUANTIDADE_PC"), QString::fromUtf8("Peças"), 60);
    // The grid is for reading: cells cannot be edited, and a click selects the whole row.
    vf->SetReadOnly(true);
    vf->SetRowSelect(true);
    colFech->addWidget(cxGrid1, 1);
}

} // namespace vornu::receiving
