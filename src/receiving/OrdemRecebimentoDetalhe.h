#pragma once
// TF_OrdemRecebimentoDetalhe, "Detalhe Ordem de Recebimento": the editor of one reception on the base record
// editor. The list form creates it per action with itself as owner and hands it its MainTable; every
// data-aware control here is bound to the list's data sources, so the list's dataset events (defaults,
// save checks) run for every change made here. The editor reaches the list only through the owner it was
// given (Lista).
//
// The header (type, entity, purchase order, access key, document, date), the enabling rules, the exits and
// lookups of the header and the pre-reception report live here; the item, return, consistency, closing,
// traceability, release and import steps join in their own files, each with its own group of members
// below, and are called from the marked places of the show, HabilitaControles, FormClose and
// PageControl1Change.
//
// Files: OrdemRecebimentoDetalhe.cpp (creation, show, close, save), ...Paginas.cpp (the pages and panels),
// ...Habilita.cpp (enabling rules, type, returns panel, situation colour, supplier rule, page change),
// ...Cabecalho.cpp (exits and the access key), ...Pesquisas.cpp (lookups, F3), ...Relatorio.cpp (the
// pre-reception report), ...Paletizacao.cpp (the order's pallet fields), ...ItensProgramados.cpp and
// ...ItensNaoProgramados.cpp (the item queries, buttons and dialogs).
#include "framework/DetailGrid5.h"
#include "platform/core/Variant.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/report/Report.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StdCtrls.h"

#include <QPointer>

#include <memory>
#include <string>

namespace vornu::receiving {

class TF_OrdemRecebimento;
struct TEstadoRecepcao;

class TF_OrdemRecebimentoDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // AOwner must be the list form whose MainTable the editor edits.
    explicit TF_OrdemRecebimentoDetalhe(QObject* AOwner);
    ~TF_OrdemRecebimentoDetalhe() override;

    // The list form that created this editor (its owner).
    TF_OrdemRecebimento* Lista;

    // ---- Fields of the editor ----
    // The supplier's reception rule when it is 0, 1 or 4, else -1.
    double formaRecepcaoFornecedor() const { return formaRecepcaoFornecedor_; }
    void setFormaRecepcaoFornecedor(double valor) { formaRecepcaoFornecedor_ = valor; }
    // The file layout for the supplier's file; 0 when none.
    double idLayoutArquivo = 0;
    // The supplier's label layout; 0 when none.
    double idLayoutEtiqueta = 0;

    // ---- Tool bar ----
    ui::TSpeedButton* B_PreRecebimento;
    ui::TSpeedButton* B_LiberarRecepcao;
    ui::TSpeedButton* B_EncerrarRecepcao;

    // ---- Top line ----
    ui::TPanel* Pn_Topo;
    ui::TDBText* DBText_OrdemRecebimento;
    ui::TDBLookupComboBox* DBLookupComboBox1;
    ui::TDBText* DBText_SituacaoRecebimento;

    // ---- Header ----
    ui::TPanel* Pn_Cabecalho;
    ui::TDBEdit* DBEdt_Entidade;
    ui::TSpeedButton* Btn_Entidade;
    ui::TDBText* DBText_NomeEntidade;
    ui::TDBEdit* DBEdt_OrdemCompraAno;
    ui::TDBEdit* DBEdt_OrdemCompra;
    ui::TSpeedButton* Btn_OrdemCompra;
    ui::TDBEdit* DBEdt_ChaveAcessoNFe;
    ui::TDBEdit* DBEdt_Documento;
    ui::TDBEdit* DBEdt_Serie;
    ui::TDBEdit* DBEdt_DataRecepcao;

    // ---- Reception and returns panels ----
    ui::TPanel* Pn_Principal;
    ui::TPageControl* pgFormaRecepcao;
    ui::TTabSheet* tbRecepcao;
    ui::TTabSheet* tbDevolucao;
    ui::TPanel* pnlRecepcao;
    ui::TPanel* pnlDevolucao;
    ui::TPageControl* PageControl1;
    ui::TTabSheet* TbS_ItensReceber;
    ui::TTabSheet* TbSOutrasInformacoes;
    ui::TTabSheet* TbSConsistenciaLeitura;
    ui::TTabSheet* TbSRastreabilidade;
    ui::TTabSheet* TbSConsultaFechamento;

    // ---- Page "Itens a Receber": default warehouse and entry form ----
    ui::TPanel* Pn_ItensReceberAlmoxarifado;
    ui::TDBEdit* DBEdt_AlmoxarifadoPadrao;
    ui::TSpeedButton* Btn_AlmoxarifadoPadrao;
    ui::TDBText* DBText_NomeAlmoxarifado;
    ui::TDBRadioGroup* rgFormaEntrada;

    // ---- Page "Itens a Receber": programmed items (controls; the items' handlers and queries join) ----
    ui::TPanel* GB_ItensProgramados;
    ui::TSpeedButton* Btn_AdicionaItensProgramados;
    ui::TSpeedButton* Btn_ModificaItensProgramados;
    ui::TSpeedButton* Btn_ExcluirItensProgramados;
    ui::TGrid* Grd_ItensProgramados;
    ui::TGridTableView* View_ItensProgramados;
    ui::TSpeedButton* btnImportarItens;

    // ---- Page "Itens a Receber": unprogrammed items (controls) ----
    ui::TPanel* GB_ItensNaoProgramados;
    ui::TDBCheckBox* ChkRecepcaoFormaEntrada;
    ui::TSpeedButton* Btn_AdicionaItensNaoProgramados;
    ui::TSpeedButton* Btn_ModificaItensNaoProgramados;
    ui::TSpeedButton* Btn_ExcluirItensNaoProgramados;
    ui::TGrid* Grd_ItensNaoProgramados;
    ui::TGridTableView* View_ItensNaoProgramados;

    // ---- Page "Itens a Receber": the order's pallet fields ----
    ui::TDBCheckBox* DBCkBPaletizar;
    ui::TPanel* pnlPalletizar;
    ui::TDBLookupComboBox* cmbTipoPallet;
    ui::TDBLookupComboBox* cmbModeloPallet;
    ui::TSpeedButton* btnGerarPallets;
    std::unique_ptr<db::TQuery> Q_TipoPallet;
    ui::TDataSource* DS_TipoPallet;
    std::unique_ptr<db::TQuery> Q_ModeloPallet;
    ui::TDataSource* DS_ModeloPallet;
    void DBCkBPaletizarClick(QObject* Sender);
    void Q_TipoPalletAfterScroll(db::TDataSet& DataSet);
    // Called last by the list's check before post: an order that is not palletised may not hold products
    // whose palletising is mandatory.
    void VerificaPaletizacaoObrigatoria();

    // ---- Page "Outras Informações" ----
    ui::TDBEdit* DBEdt_Transportadora;
    ui::TSpeedButton* Btn_Transportadora;
    ui::TDBText* DBText_Transportadora;
    ui::TDBEdit* DBEdt_PlacaVeiculo;
    ui::TDBMemo* DBEdt_Observacoes;

    // ---- Page "Consistência Leitura" (controls; the views and the import buttons' handlers join) ----
    ui::TGrid* GrdConsistenciaLeitura;
    ui::TGridBandedTableView* View_ConsistenciaLeitura;
    ui::TSpeedButton* b_modifica;
    ui::TSpeedButton* btnDetalhesConsistenciaLeitura;
    ui::TSpeedButton* btn_importar;
    ui::TSpeedButton* btn_layoutExp;

    // ---- Page "Rastreabilidade": sanitary data and authorisation ----
    ui::TDBEdit* DBEdt_TipoOrgaoSanitario;
    ui::TDBEdit* DBEdt_OrgaoSanitario;
    ui::TDBEdit* DBEdt_NumeroCertificado;
    ui::TDBComboBox* cmbTipoCertificado;
    ui::TDBEdit* DBEdt_Habilitacao;
    ui::TSpeedButton* Btn_Habilitacao;
    ui::TDBText* DBText_Procedencia;

    // ---- Page "Rastreabilidade": traced rows (controls; the traced rows' handlers and queries join) ----
    ui::TDBCheckBox* ChkUtilizaRastreabilidade;
    ui::TPanel* Pnl_UtilizaRastreabilidade;
    ui::TDBCheckBox* DBCkBIdentificaSeqBanda;
    ui::TDBLookupComboBox* cmbTipoRastreabilidade;
    std::unique_ptr<db::TQuery> Q_TipoRastreabilidade;
    ui::TDataSource* DS_TipoRastreabilidade;
    ui::TSpeedButton* btnRefresh;
    ui::TSpeedButton* Btn_AdicionaRastreabilidade;
    ui::TSpeedButton* Btn_ModificaRasteabilidade;
    ui::TSpeedButton* Btn_ExcluirRastreabilidade;
    ui::TSpeedButton* Btn_Layout;
    ui::TSpeedButton* Btn_ImportaExcel;
    ui::TSpeedButton* b_SelecionarTodos;
    ui::TSpeedButton* b_DesmarcarTodos;
    ui::TSpeedButton* b_InverterSelecao;
    ui::TGrid* GrdRastreabilidade;
    ui::TGridTableView* ViewRastreabilidade;
    ui::TGrid* grdProdutoAcabado;
    ui::TGridBandedTableView* grdRastreabProdutoAcabado;

    // ---- Page "Fechamento" (controls; the closing review joins) ----
    ui::TGrid* GrdFechamento;
    ui::TGridBandedTableView* ViewFechamento;
    ui::TSpeedButton* Btn_DetalheRecepcao;

    // ---- Returns panel "Componentes Devolução" (controls; the returns' handlers join) ----
    ui::TPanel* Pn_DevolucaoCabecalho;
    ui::TDBEdit* edtDevolucaoData;
    ui::TDBEdit* edtDevolucaoBO;
    ui::TSpeedButton* btnDevolucaoBO;
    ui::TDBText* DBText_DevolucaoBoletim;
    ui::TDBEdit* edtDevolucaoCliente;
    ui::TSpeedButton* btnDevolucaoCliente;
    ui::TDBText* DBText_DevolucaoCliente;
    ui::TDBText* DBText_DevolucaoNota;
    ui::TDBText* DBText_DevolucaoEspecie;
    ui::TDBText* DBText_DevolucaoSerie;
    ui::TPageControl* pgDevolucao;
    ui::TTabSheet* tbItensDevolucao;
    ui::TTabSheet* tbOutrasInformacoesDevolucao;
    ui::TTabSheet* tbFechamentoDevolucao;
    ui::TDBEdit* DBEdit1;                 // the reception's default warehouse on the returns page
    ui::TSpeedButton* SpeedButton1;
    ui::TDBText* DBText_NomeAlmoxarifadoDev;
    ui::TPanel* GB_ItensProgramadosDev;
    ui::TSpeedButton* Btn_AdicionaItensProgramadosDev;
    ui::TSpeedButton* Btn_ModificaItensProgramadosDev;
    ui::TSpeedButton* Btn_ExcluirItensProgramadosDev;
    ui::TGrid* Grd_ItensProgramadosDev;
    ui::TGridTableView* View_ItensProgramadosDev;
    ui::TPanel* GB_ItensNaoProgramadosDev;
    ui::TDBCheckBox* ChkRecepcaoFormaEntradaDev;
    ui::TSpeedButton* Btn_AdicionaItensNaoProgramadosDev;
    ui::TSpeedButton* Btn_ModificaItensNaoProgramadosDev;
    ui::TSpeedButton* Btn_ExcluirItensNaoProgramadosDev;
    ui::TGrid* Grd_ItensNaoProgramadosDev;
    ui::TGridTableView* View_ItensNaoProgramadosDev;
    ui::TDBRadioGroup* rgFormaEntradaDev;
    ui::TSpeedButton* btnImportarItensDev;
    ui::TDBEdit* edtDevolucaoMotorista;
    ui::TSpeedButton* btnDevolucaoMotorista;
    ui::TDBText* DBText_DevolucaoMotorista;
    ui::TDBEdit* edtDevolucaoTranspontadora;
    ui::TSpeedButton* btnDevolucaoTransportadora;
    ui::TDBText* DBText_DevolucaoTransportadora;
    ui::TDBEdit* edtDevolucaoVeiculo;
    ui::TSpeedButton* btnDevolucaoVeiculo;
    ui::TDBText* DBText_DevolucaoVeiculo;
    ui::TDBEdit* edtDevolucaoPlaca;
    ui::TGrid* cxGrid1;
    ui::TGridBandedTableView* cxGrid1BandedTableView1;
    ui::TSpeedButton* SpeedButton2;

    // ---- Lists and the report of the header ----
    std::unique_ptr<db::TQuery> Q_Tipo_Ordem_Recebimento;
    ui::TDataSource* DS_Tipo_Ordem_Recebimento;
    std::unique_ptr<db::TQuery> Q_Relatorio;
    std::unique_ptr<report::Report> Relatorio;

    // ---- Routines used by other steps ----
    void HabilitaControles(bool Habilita);
    void HabilitaChaveAcessoEntidade();
    void AjustaTipoRecepcao(const std::string& Tipo);
    void AlternaPainelDevolucao(const std::string& Tipo);
    void AtualizaCorSituacao();
    bool VerificaFormaRecepcaoFornecedor();
    void AtualizaDadosSanitarios(const Variant& Codigo);
    // Checks of an access key's document, while the reception is being edited.
    void ValidaChaveNotaEntrada(const std::string& Chave);
    void ValidaChaveNotaSaida(const std::string& Chave);
    // The reception's editable state: not released and not closed.
    bool Editavel() const;

    // ---- Handlers of the header ----
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, ui::TCloseAction& Action);
    void B_GravaClick(QObject* Sender);
    void DBLookupComboBox1CloseUp(QObject* Sender);
    void DBEdt_EntidadeExit(QObject* Sender);
    void DBEdt_ChaveAcessoNFeExit(QObject* Sender);
    void DBEdt_TransportadoraExit(QObject* Sender);
    void DBEdt_AlmoxarifadoPadraoExit(QObject* Sender);
    void DBEdt_HabilitacaoExit(QObject* Sender);
    void Btn_EntidadeClick(QObject* Sender);
    void Btn_OrdemCompraClick(QObject* Sender);
    void Btn_TransportadoraClick(QObject* Sender);
    void Btn_AlmoxarifadoPadraoClick(QObject* Sender);
    void Btn_HabilitacaoClick(QObject* Sender);
    // F3 in an edit clicks its lookup button when that button is enabled.
    void DBEdt_EntidadeKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBEdt_OrdemCompraAnoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBEdt_OrdemCompraKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBEdt_TransportadoraKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBEdt_AlmoxarifadoPadraoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void DBEdt_HabilitacaoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void PageControl1Change(QObject* Sender);
    void B_PreRecebimentoClick(QObject* Sender);
    void RelatorioBeforePrint(report::Report& Sender, bool& PrintReport);

    // ---- Room for the other steps' members: one group each, under a comment naming the step ----

    // ---- Programmed items (OrdemRecebimentoDetalheItensProgramados.cpp): the item query with its update
    // object and events (defaults, the full check before post, applied and reopened after each post), the
    // buttons of both pages and their refresh, and the product's standard-weight questions ----
    std::unique_ptr<db::TQuery> Q_RecepcaoItemProgramado;
    std::unique_ptr<db::TUpdateSQL> Upd_RecepcaoItemProgramado;
    ui::TDataSource* DS_RecepcaoItemProgramado = nullptr;
    // True when the product of that code is of automatic standard weight (False also when there is none).
    bool ValidaProdutoPesoPadraoAutomatico(const std::string& P_CodigoProduto);
    // True when the product of that code is NOT of automatic standard weight.
    bool VerificaFormaEntradaPesoPadrao(const std::string& P_CodigoProduto);
    // Closes and reopens the programmed items for the order.
    void AbreItensProgramados();
    // Modify, delete, "G&erar Pallets" and "&Importar Itens" by whether the order has programmed items.
    void AtualizaBotoesItensProgramados();
    void Btn_AdicionaItensProgramadosClick(QObject* Sender);
    void Btn_ModificaItensProgramadosClick(QObject* Sender);
    void Btn_ExcluirItensProgramadosClick(QObject* Sender);
    void View_ItensProgramadosDblClick(QObject* Sender);
    void Q_RecepcaoItemProgramadoBeforeOpen(db::TDataSet& DataSet);
    void Q_RecepcaoItemProgramadoAfterOpen(db::TDataSet& DataSet);
    void Q_RecepcaoItemProgramadoAfterInsert(db::TDataSet& DataSet);
    void Q_RecepcaoItemProgramadoBeforePost(db::TDataSet& DataSet);
    void Q_RecepcaoItemProgramadoAfterPost(db::TDataSet& DataSet);

    // ---- Unprogrammed items by entry form (OrdemRecebimentoDetalheItensNaoProgramados.cpp) ----
    std::unique_ptr<db::TQuery> Q_RecepcaoFormaEntrada;
    std::unique_ptr<db::TUpdateSQL> Upd_RecepcaoFormaEntrada;
    ui::TDataSource* DS_RecepcaoFormaEntrada = nullptr;
    // Add, modify and delete of both pages enabled exactly when Habilita.
    void HabilitaItensNaoProgramados(bool Habilita);
    void AbreItensNaoProgramados();
    void Btn_AdicionaItensNaoProgramadosClick(QObject* Sender);
    void Btn_ModificaItensNaoProgramadosClick(QObject* Sender);
    void Btn_ExcluirItensNaoProgramadosClick(QObject* Sender);
    void View_ItensNaoProgramadosDblClick(QObject* Sender);
    void ChkRecepcaoFormaEntradaClick(QObject* Sender);
    void ChkRecepcaoFormaEntradaDevClick(QObject* Sender);
    void Q_RecepcaoFormaEntradaBeforeOpen(db::TDataSet& DataSet);
    void Q_RecepcaoFormaEntradaAfterOpen(db::TDataSet& DataSet);
    void Q_RecepcaoFormaEntradaAfterInsert(db::TDataSet& DataSet);
    void Q_RecepcaoFormaEntradaBeforePost(db::TDataSet& DataSet);
    void Q_RecepcaoFormaEntradaAfterPost(db::TDataSet& DataSet);

    // ---- Returns: the returns panel bound to the list's physical return batch, the bulletin check, the
    // exits and lookups of the batch's codes, and the panel's page change (OrdemRecebimentoDetalheDevolucao.cpp) ----
    std::unique_ptr<db::TQuery> Q_Boletim;
    void edtDevolucaoBOExit(QObject* Sender);
    void edtDevolucaoMotoristaExit(QObject* Sender);
    void edtDevolucaoTranspontadoraExit(QObject* Sender);
    void edtDevolucaoVeiculoExit(QObject* Sender);
    void btnDevolucaoBOClick(QObject* Sender);
    void btnDevolucaoMotoristaClick(QObject* Sender);
    void btnDevolucaoTransportadoraClick(QObject* Sender);
    void btnDevolucaoVeiculoClick(QObject* Sender);
    void edtDevolucaoBOKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtDevolucaoMotoristaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtDevolucaoTranspontadoraKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtDevolucaoVeiculoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void pgDevolucaoChange(QObject* Sender);

    // ---- Release, closing and the consistency views (OrdemRecebimentoDetalheFechamento.cpp,
    //      OrdemRecebimentoDetalheConsistencia.cpp) ----
    // The reading-consistency view (the item import reopens it through F_OrdemRecebimentoDetalhe) and the
    // closing review, with the grids of both pages and of the returns page's "Fechamento".
    std::unique_ptr<db::TQuery> Q_ConsistenciaLeitura;
    ui::TDataSource* DS_ConsistenciaLeitura = nullptr;
    std::unique_ptr<db::TQuery> Q_ConferenciaFechamento;
    ui::TDataSource* DS_ConferenciaFechamento = nullptr;
    void CriaEncerramento();
    void AbreConsistenciaLeitura();
    void AbreConferenciaFechamento();
    void AtualizaRecepcao();
    void Q_ConsistenciaLeituraBeforeOpen(db::TDataSet& DataSet);
    void Q_ConsistenciaLeituraAfterOpen(db::TDataSet& DataSet);
    void Q_ConferenciaFechamentoBeforeOpen(db::TDataSet& DataSet);
    void Q_ConferenciaFechamentoAfterOpen(db::TDataSet& DataSet);
    void b_modificaClick(QObject* Sender);
    void btnDetalhesConsistenciaLeituraClick(QObject* Sender);
    void Btn_DetalheRecepcaoClick(QObject* Sender);
    void B_LiberarRecepcaoClick(QObject* Sender);
    void B_EncerrarRecepcaoClick(QObject* Sender);

    // ---- Item generation from the fiscal document (OrdemRecebimentoDetalheImportarItens.cpp): "&Importar
    //      Itens" of both item pages, the document's lines and the generation dialog on the saved order ----
    // The lines of the NF-e of the access key ("N") or of the return's bulletin ("D"), for the dialog.
    std::unique_ptr<db::TQuery> Q_BuscaItens;
    void CriaGeracaoItens();
    void btnImportarItensClick(QObject* Sender);

    // ---- Pallets (OrdemRecebimentoDetalheGerarPallets.cpp): the pallet dialog on the saved order ----
    void btnGerarPalletsClick(QObject* Sender);

    // ---- Traced rows (OrdemRecebimentoDetalheRastreabilidade*.cpp) ----
    std::unique_ptr<db::TQuery> Q_RastreabilidadeAbate;
    std::unique_ptr<db::TUpdateSQL> Upd_RastreabilidadeAbate;
    ui::TDataSource* DS_RastreabilidadeAbate = nullptr;
    // One traced row from parameters of the column names: the copies and the spreadsheet import. A
    // parameter keeps its value until it is set again.
    std::unique_ptr<db::TQuery> Q_ImportaItens;
    void HabilitaRastreabilidade(bool Utiliza);
    void ExibeSequenciaBanda(bool Exibe);
    void HabilitaSequenciaBanda(bool Habilita);
    double RetornaUltimoSequenciaRastreabilidade(double P_Id_Recepcao_Produto);
    // Closes and reopens the traced rows.
    void AbreRastreabilidade();
    // At the editor's close: a traced row left in edit state is posted and applied; an error of either is
    // shown and the close goes on.
    void GravaRastreadoPendente();
    // The release's steps on the traced rows: every traced product programmed (type "P"), and after a
    // release or deactivation of a purchase the add and spreadsheet buttons follow the current row's origin.
    void ConfereRastreadosLiberacao();
    void AtualizaBotoesRastreados();
    void ChkUtilizaRastreabilidadeClick(QObject* Sender);
    void cmbTipoRastreabilidadeCloseUp(QObject* Sender);
    void cmbTipoRastreabilidadeExit(QObject* Sender);
    void DBCkBIdentificaSeqBandaClick(QObject* Sender);
    void btnRefreshClick(QObject* Sender);
    void Btn_AdicionaRastreabilidadeClick(QObject* Sender);
    void Btn_ModificaRasteabilidadeClick(QObject* Sender);
    void Btn_ExcluirRastreabilidadeClick(QObject* Sender);
    void grdRastreabProdutoAcabadoDblClick(QObject* Sender);
    void b_SelecionarTodosClick(QObject* Sender);
    void b_DesmarcarTodosClick(QObject* Sender);
    void b_InverterSelecaoClick(QObject* Sender);
    void ViewRastreabilidadeCustomDrawCell(ui::TGridTableView& Sender, int Row, ui::TGridColumn& Column, ui::TCellStyle& Style);
    void Q_RastreabilidadeAbateBeforeOpen(db::TDataSet& DataSet);
    void Q_RastreabilidadeAbateAfterOpen(db::TDataSet& DataSet);
    void Q_RastreabilidadeAbateAfterInsert(db::TDataSet& DataSet);
    void Q_RastreabilidadeAbateBeforePost(db::TDataSet& DataSet);
    void Q_RastreabilidadeAbateAfterPost(db::TDataSet& DataSet);
    void Q_RastreabilidadeAbateAfterDelete(db::TDataSet& DataSet);
    void Q_RastreabilidadeAbateAfterScroll(db::TDataSet& DataSet);
    void ViewRastreabilidadeCODIGO_PRODUTOPropertiesButtonClick(QObject* Sender);
    void ViewRastreabilidadeESPECIE_GADO_DESCRICAOPropertiesButtonClick(QObject* Sender);
    void ViewRastreabilidadeIDADE_DESCRICAOPropertiesButtonClick(QObject* Sender);
    void ViewRastreabilidadeDESCRICAO_RACAPropertiesButtonClick(QObject* Sender);
    void ViewRastreabilidadeDESCLASSIFICACAO_DESCRICAOPropertiesButtonClick(QObject* Sender);

    // ---- Item import hand-over and layout report (OrdemRecebimentoDetalheImportacao.cpp) ----
    // The reception's import with its status, user and dates; reopened on show and after each import.
    std::unique_ptr<db::TQuery> Q_DadosImportacao;
    void CriaImportacao();
    void ReabreDadosImportacao();
    void btn_importarClick(QObject* Sender);
    void btn_layoutExpClick(QObject* Sender);
    void Q_DadosImportacaoBeforeOpen(db::TDataSet& DataSet);

    // ---- Spreadsheet import of traced rows and its layout report (OrdemRecebimentoDetalhePlanilha.cpp) ----
    ui::TOpenDialog Dlg_ImportaExcel;
    std::unique_ptr<report::Report> ppLayout;
    void CriaImportacaoPlanilha();
    void Btn_ImportaExcelClick(QObject* Sender);
    void Btn_LayoutClick(QObject* Sender);

private:
    // Returns (OrdemRecebimentoDetalheDevolucao.cpp): binds the panel to the batch; the batch query; the
    // batch put into edit state; a refused bulletin; a lookup whose result goes into a batch field.
    void CriaDevolucao();
    db::TQuery& LoteDevolucao() const;
    void EditaLoteDevolucao();
    [[noreturn]] void RecusaBoletim(const char* texto);
    void PesquisaDevolucaoEm(ui::TDBEdit* edit, const std::string& sql, int resultado, int campo, int operador, const char* campoLote,
                             void (TF_OrdemRecebimentoDetalhe::*saida)(QObject*), QObject* Sender);

    // Construction of the pages and panels (OrdemRecebimentoDetalhePaginas.cpp).
    void CriaCabecalho();
    void CriaPaginaItensReceber();
    void CriaPaginaOutrasInformacoes();
    void CriaPaginaConsistenciaLeitura();
    void CriaPaginaRastreabilidade();
    void CriaPaginaFechamento();
    void CriaPainelDevolucao();
    void CriaRelatorio();
    void LigaEventos();

    // What the enabling rules decide from (the reception's row, its items and the supplier rule).
    TEstadoRecepcao EstadoAtual() const;
    int ContaLinhas(const char* sql) const;
    // The list's receiving parameter (0 when the list has no parameter row).
    double Parametro(const char* nome) const;
    // Sets a control's enabled state and its colour (window when enabled, button face otherwise).
    static void Habilita(QWidget* controle, bool habilitado);
    // A lookup result written into the field, then the exit of the edit bound to it.
    void GravaResultado(const Variant& resultado, const char* campo, ui::TDBEdit* edit, void (TF_OrdemRecebimentoDetalhe::*saida)(QObject*),
                        QObject* Sender);
    void TeclaPesquisa(int Key, ui::TSpeedButton* botao);
    // Whether the reception row is being inserted or edited.
    bool EmEdicao() const;

    // Items (OrdemRecebimentoDetalheItensProgramados.cpp, ...ItensNaoProgramados.cpp).
    void CriaItensProgramados();
    void CriaItensNaoProgramados();
    // Modify and delete of the unprogrammed rows by whether rows remain.
    void AtualizaBotoesItensNaoProgramados();

    // Traced rows (OrdemRecebimentoDetalheRastreabilidade*.cpp).
    void CriaRastreabilidade();
    bool RastreadosVazios() const;
    void AbreDialogoRastreado(bool novo);
    // 1 selects every traced row, 0 none, 2 inverts the selection.
    void MarcaRastreados(int Modo);
    // The current traced row in edit state for a grid lookup's choice; nullptr when nothing was chosen.
    db::TDataSet* RastreadoParaPesquisa(const Variant& escolha);

    double formaRecepcaoFornecedor_ = -1;
};

// The open reception editor, for the item import: set while an editor is open, null once it is freed.
extern QPointer<TF_OrdemRecebimentoDetalhe> F_OrdemRecebimentoDetalhe;

} // namespace vornu::receiving
