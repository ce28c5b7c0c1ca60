// The reception editor's creation, show, close and save.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "framework/BarraFerramentas.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/GravaSituacaoRecepcao.h"
#include "receiving/HabilitacaoDetalhe.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/SituacaoEncerramento.h"
#include "receiving/SqlOrdemRecebimento.h"

namespace vornu::receiving {

using namespace vornu::ui;

// Builds the reception editor, wires its events, fits it to the current reception when it is
// shown, and handles its close and save. The reception row and the parameters stay in the list
// form, reached through Lista, so the editor works on the list's current row and keeps no copy of
// its own. The constructor creates queries and controls first and connects handlers afterwards.
// The show then opens the lookups and derives captions and enabled states from the row. A save
// goes through the base class, with one conflict exception turned into a reload of the row and a
// warning.
QPointer<TF_OrdemRecebimentoDetalhe> F_OrdemRecebimentoDetalhe;

namespace {

// Runs in the constructor's initialiser list, so a wrong owner throws before any control of this
// class is built. A null owner fails too, because qobject_cast returns null for it. Past this
// point Lista can be used without a null check.
TF_OrdemRecebimento* ListaDoDono(QObject* AOwner) {
    auto* lista = qobject_cast<TF_OrdemRecebimento*>(AOwner);
    if (!lista) throw GeneralError("TF_OrdemRecebimentoDetalhe: o dono deve ser a lista de ordens de recebimento.");
    return lista;
}

bool Editando(const db::TQuery& q) { return q.State() == db::dsInsert || q.State() == db::dsEdit; }

} // namespace

// The order of the steps matters: the Cria calls build the controls, and LigaEventos dereferences
// many of them, so a control it wires has to be created before that call. The same holds for
// btnGerarPallets, which is wired further down.
TF_OrdemRecebimentoDetalhe::TF_OrdemRecebimentoDetalhe(QObject* AOwner) : TF_DetailGrid5(AOwner), Lista(ListaDoDono(AOwner)) {
    setObjectName(QStringLiteral("F_OrdemRecebimentoDetalhe"));
    SetClassName(this, "TF_OrdemRecebimentoDetalhe");
    SetCaption(QStringLiteral("Detalhe Ordem de Recebimento"));
    resize(1000, 680);

    // Tool bar, after the base buttons.
    B_PreRecebimento = framework::CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_PreRecebimento"), QString::fromUtf8("&Pré-Recebimento"),
                                                 QString::fromUtf8("Imprimir Relatório de Pré-Recebimento"), 135);
    B_LiberarRecepcao = framework::CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_LiberarRecepcao"),
                                                  QString::fromUtf8("&Liberar Recepção"), QString(), 150);
    B_EncerrarRecepcao = framework::CriaBotaoBarra(*this, ToolBar1, QStringLiteral("B_EncerrarRecepcao"),
                                                   QString::fromUtf8("&Encerrar Recepção"), QString(), 175);

    // The lists of the header and of the pallet fields.
    Q_Tipo_Ordem_Recebimento = std::make_unique<db::TQuery>("Q_Tipo_Ordem_Recebimento", "Data_Base");
    // The lookup queries only receive their SQL here and stay closed; FormShow opens them. The
    // unique_ptr owns each query, while its data source holds a plain pointer to it.
    Q_Tipo_Ordem_Recebimento->SQL.Add(SqlTiposOrdemRecebimento());
    DS_Tipo_Ordem_Recebimento = MakeObject<TDataSource>(QStringLiteral("DS_Tipo_Ordem_Recebimento"));
    DS_Tipo_Ordem_Recebimento->SetDataSet(Q_Tipo_Ordem_Recebimento.get());
    Q_TipoPallet = std::make_unique<db::TQuery>("Q_TipoPallet", "Data_Base");
    // Each SELECT from DUAL yields one row, so this is a fixed two-row list, M and E, that needs
    // no table. A new pallet type means another UNION ALL branch here.
    Q_TipoPallet->SQL.Add("SELECT 'M' CODIGO, 'Gerar Pallet conforme Modelo' DESCRICAO FROM DUAL\n"
                          "UNION ALL\n"
                          "SELECT 'E' CODIGO, 'Exigir Leitura de Etiqueta Pallet' DESCRICAO FROM DUAL");
    DS_TipoPallet = MakeObject<TDataSource>(QStringLiteral("DS_TipoPallet"));
    DS_TipoPallet->SetDataSet(Q_TipoPallet.get());
    Q_ModeloPallet = std::make_unique<db::TQuery>("Q_ModeloPallet", "Data_Base");
    Q_ModeloPallet->SQL.Add("SELECT ID_MODELO_PALLET, DESCRICAO FROM VORNU_PCP.MODELO_PALLET ORDER BY DESCRICAO");
    DS_ModeloPallet = MakeObject<TDataSource>(QStringLiteral("DS_ModeloPallet"));
    DS_ModeloPallet->SetDataSet(Q_ModeloPallet.get());
    Q_TipoRastreabilidade = std::make_unique<db::TQuery>("Q_TipoRastreabilidade", "Data_Base");
    Q_TipoRastreabilidade->SQL.Add("SELECT 'A' CODIGO, 'Abate' DESCRICAO FROM DUAL\n"
                                   "UNION ALL\n"
                                   "SELECT 'P' CODIGO, 'Produto Acabado' DESCRICAO FROM DUAL");
    DS_TipoRastreabilidade = MakeObject<TDataSource>(QStringLiteral("DS_TipoRastreabilidade"));
    DS_TipoRastreabilidade->SetDataSet(Q_TipoRastreabilidade.get());

    CriaCabecalho();
    CriaPaginaItensReceber();
    CriaPaginaOutrasInformacoes();
    CriaPaginaConsistenciaLeitura();
    CriaPaginaRastreabilidade();
    CriaPaginaFechamento();
    CriaPainelDevolucao();
    CriaRelatorio();
    LigaEventos();
    CriaDevolucao();
    CriaRastreabilidade();
    CriaImportacaoPlanilha();
    CriaEncerramento();
    btnGerarPallets->OnClick = [this](QObject* s) { btnGerarPalletsClick(s); };
    CriaGeracaoItens();
    CriaImportacao();
    CriaItensProgramados();
    CriaItensNaoProgramados();
    // The reception panel covers the page control until the show decides by the type.
    AlternaPainelDevolucao(std::string(TipoRecepcao::Compra));
    SetActiveControl(DBLookupComboBox1);
}

TF_OrdemRecebimentoDetalhe::~TF_OrdemRecebimentoDetalhe() = default;

// Handlers are plain assignments, so a second assignment to the same event replaces the first. The
// form's own FormCreate, FormShow, FormClose and B_GravaClick therefore call the base versions
// themselves.
void TF_OrdemRecebimentoDetalhe::LigaEventos() {
    OnCreate = [this](QObject* s) { FormCreate(s); };
    OnShow = [this](QObject* s) { FormShow(s); };
    OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
    B_Grava->OnClick = [this](QObject* s) { B_GravaClick(s); };
    DBLookupComboBox1->OnCloseUp = [this](QObject* s) { DBLookupComboBox1CloseUp(s); };
    DBEdt_Entidade->OnExit = [this](QObject* s) { DBEdt_EntidadeExit(s); };
    DBEdt_ChaveAcessoNFe->OnExit = [this](QObject* s) { DBEdt_ChaveAcessoNFeExit(s); };
    DBEdt_Transportadora->OnExit = [this](QObject* s) { DBEdt_TransportadoraExit(s); };
    DBEdt_AlmoxarifadoPadrao->OnExit = [this](QObject* s) { DBEdt_AlmoxarifadoPadraoExit(s); };
    // DBEdit1 shares the exit handler of DBEdt_AlmoxarifadoPadrao, and SpeedButton1 below shares
    // the click handler of Btn_AlmoxarifadoPadrao. A change to either handler affects both
    // controls; Sender tells which one raised it.
    DBEdit1->OnExit = [this](QObject* s) { DBEdt_AlmoxarifadoPadraoExit(s); };
    DBEdt_Habilitacao->OnExit = [this](QObject* s) { DBEdt_HabilitacaoExit(s); };
    Btn_Entidade->OnClick = [this](QObject* s) { Btn_EntidadeClick(s); };
    Btn_OrdemCompra->OnClick = [this](QObject* s) { Btn_OrdemCompraClick(s); };
    Btn_Transportadora->OnClick = [this](QObject* s) { Btn_TransportadoraClick(s); };
    Btn_AlmoxarifadoPadrao->OnClick = [this](QObject* s) { Btn_AlmoxarifadoPadraoClick(s); };
    SpeedButton1->OnClick = [this](QObject* s) { Btn_AlmoxarifadoPadraoClick(s); };
    Btn_Habilitacao->OnClick = [this](QObject* s) { Btn_HabilitacaoClick(s); };
    DBEdt_Entidade->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBEdt_EntidadeKeyDown(s, k, m); };
    DBEdt_OrdemCompraAno->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBEdt_OrdemCompraAnoKeyDown(s, k, m); };
    DBEdt_OrdemCompra->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBEdt_OrdemCompraKeyDown(s, k, m); };
    DBEdt_Transportadora->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBEdt_TransportadoraKeyDown(s, k, m); };
    DBEdt_AlmoxarifadoPadrao->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) {
        DBEdt_AlmoxarifadoPadraoKeyDown(s, k, m);
    };
    DBEdt_Habilitacao->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { DBEdt_HabilitacaoKeyDown(s, k, m); };
    PageControl1->OnChange = [this](QObject* s) { PageControl1Change(s); };
    B_PreRecebimento->OnClick = [this](QObject* s) { B_PreRecebimentoClick(s); };
    DBCkBPaletizar->OnClick = [this](QObject* s) { DBCkBPaletizarClick(s); };
    // Fires when the query's cursor moves, which includes the Locate in the close-up handler
    // below. Choosing E in the combo moves the query to row E, and that move leads to
    // Q_TipoPalletAfterScroll.
    Q_TipoPallet->AfterScroll = [this](db::TDataSet& d) { Q_TipoPalletAfterScroll(d); };
    // The type list follows the type chosen, as a lookup combo's list does.
    cmbTipoPallet->OnCloseUp = [this](QObject*) {
        // With the query closed or nothing chosen, the cursor stays where it is.
        if (Q_TipoPallet->Active() && !cmbTipoPallet->KeyValue().IsEmptyOrNull()) Q_TipoPallet->Locate("CODIGO", cmbTipoPallet->KeyValue());
    };
}

// Returns 0 for a closed query, an empty result and a null field alike, so callers cannot tell a
// missing parameter from a zero one. Tests such as "== 1" therefore treat an absent parameter as
// switched off.
double TF_OrdemRecebimentoDetalhe::Parametro(const char* nome) const {
    const db::TQuery& p = *Lista->Q_Parametros;
    if (!p.Active() || p.Eof()) return 0;
    const db::TField& f = p.FieldByName(nome);
    return f.IsNull() ? 0 : f.AsFloat();
}

bool TF_OrdemRecebimentoDetalhe::EmEdicao() const { return MainTable && Editando(*MainTable); }

// Both conditions must hold: not released (null or 0) and no closing date. A row with
// LIBERADA_RECEPCAO 0 but a DATA_ENCERRAMENTO filled in is not editable, nor is one with the flag
// at 1 and no date.
bool TF_OrdemRecebimentoDetalhe::Editavel() const {
    const db::TQuery& t = *Lista->MainTable;
    const db::TField& liberada = t.FieldByName("LIBERADA_RECEPCAO");
    return (liberada.IsNull() || liberada.AsFloat() == 0) && t.FieldByName("DATA_ENCERRAMENTO").IsNull();
}

void TF_OrdemRecebimentoDetalhe::FormCreate(QObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    PageControl1->SetActivePage(TbS_ItensReceber);
    // At 1 the warehouse panel and button are disabled; any other value, including the 0 of a
    // missing parameter, leaves them enabled.
    const bool padrao = Parametro("UTILIZA_ALMOX_PADRAO_RECEPCAO") == 1;
    Pn_ItensReceberAlmoxarifado->setEnabled(!padrao);
    Btn_AlmoxarifadoPadrao->SetEnabled(!padrao);
    // The reception page never shows its unprogrammed-items group; the returns page keeps its own.
    GB_ItensNaoProgramados->setVisible(false);
}

void TF_OrdemRecebimentoDetalhe::FormShow(QObject* Sender) {
    db::TQuery& t = *Lista->MainTable;
    // Taken as a copy before the base show runs, so the later steps that depend on the type all
    // use this same value.
    const std::string tipo = t.FieldByName("TIPO_RECEPCAO").AsString();
    // 1.
    TF_DetailGrid5::FormShow(Sender);
    {
        // The palette is copied, changed and set back, so the label's other colour roles stay as
        // they were.
        QPalette p = DBText_SituacaoRecebimento->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        DBText_SituacaoRecebimento->setPalette(p);
    }
    // Closing first makes Open run the SQL again, so the combo is refreshed from current rows at
    // each show.
    Q_Tipo_Ordem_Recebimento->Close();
    Q_Tipo_Ordem_Recebimento->Open();
    DBLookupComboBox1->RefreshList();
    AtualizaCorSituacao();
    // 2.
    AbreItensProgramados();
    AbreItensNaoProgramados();
    if (tipo != TipoRecepcao::CancelamentoNFe) {
        AbreConsistenciaLeitura();
        AbreRastreabilidade();
    }
    // 3.
    Habilita(DBEdt_AlmoxarifadoPadrao, Parametro("UTILIZA_ALMOX_PADRAO_RECEPCAO") != 1);
    Btn_AlmoxarifadoPadrao->SetEnabled(Parametro("UTILIZA_ALMOX_PADRAO_RECEPCAO") != 1);
    // 4.
    AjustaTipoRecepcao(tipo);
    HabilitaRastreabilidade(t.FieldByName("UTILIZA_RASTREABILIDADE_ABATE").AsString() == "1");
    ExibeSequenciaBanda(t.FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA").AsString() == "1");
    HabilitaItensNaoProgramados(t.FieldByName("UTILIZA_RECEPCAO_FORMA_ENTRADA").AsString() == "1");
    // 5.
    const db::TField& liberada = t.FieldByName("LIBERADA_RECEPCAO");
    // Null counts as not released. Any non-zero value offers the undo caption and locks the
    // palletising box.
    if (!liberada.IsNull() && liberada.AsFloat() != 0) {
        B_LiberarRecepcao->SetCaption(QString::fromUtf8("&Desativar Recepção"));
        DBCkBPaletizar->setEnabled(false);
    } else {
        B_LiberarRecepcao->SetCaption(QString::fromUtf8("&Liberar Recepção"));
        DBCkBPaletizar->setEnabled(true);
    }
    // 6.
    if (!t.FieldByName("CODIGO_ENTIDADE").IsNull()) {
        // Skipped while the reception has no entity yet, as both calls come into play only once
        // one is set.
        VerificaFormaRecepcaoFornecedor();
        ReabreDadosImportacao();
    }
    // 7.
    HabilitaControles(Editavel());
    // 8.
    const int programados = ContaLinhas("SELECT COUNT(*) QTDE FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = :ID");
    // Importing is open only while nothing is programmed, and generating pallets needs at least
    // one item. With 0 rows both import buttons are on and pallets off; with 3 rows it is the
    // reverse.
    btnImportarItens->SetEnabled(programados == 0);
    btnImportarItensDev->SetEnabled(programados == 0);
    btnGerarPallets->SetEnabled(programados > 0);
    // 9.
    Q_TipoRastreabilidade->Close();
    Q_TipoRastreabilidade->Open();
    cmbTipoRastreabilidade->RefreshList();
    AlternaPainelDevolucao(tipo);
    Q_ModeloPallet->Close();
    Q_ModeloPallet->Open();
    cmbModeloPallet->RefreshList();
    Q_TipoPallet->Close();
    Q_TipoPallet->Open();
    cmbTipoPallet->RefreshList();
    // Called by hand because showing the form raises no click; it comes after the pallet lists
    // have been reopened.
    DBCkBPaletizarClick(DBCkBPaletizar);
}

// The SQL must have an :ID parameter, bound to the current reception, and give its number in the
// first column. No row or a null gives 0. The query is local, so the cursors of the form's own
// queries do not move.
int TF_OrdemRecebimentoDetalhe::ContaLinhas(const char* sql) const {
    db::TQuery q({}, "Data_Base");
    q.SQL.Add(sql);
    q.ParamByName("ID").SetValue(Lista->MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value());
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
}

void TF_OrdemRecebimentoDetalhe::FormClose(QObject* Sender, TCloseAction& Action) {
    // Runs before the base close; if it throws, the base close is not reached.
    GravaRastreadoPendente();
    TF_DetailGrid5::FormClose(Sender, Action);
}

void TF_OrdemRecebimentoDetalhe::B_GravaClick(QObject* Sender) {
    // A row in neither insert nor edit state is first passed to Altera, so the button also works
    // from browse.
    if (!EmEdicao()) Altera();
    try {
        // Only TRecepcaoAlterada is handled here; any other failure of the save passes on to the
        // caller unchanged.
        TF_DetailGrid5::B_GravaClick(Sender);
    } catch (const TRecepcaoAlterada& e) {
        // Saved over another workstation's release, closing or undo it would have undone: the edits go,
        // the row is read again with the buttons as it now stands, and the user is told.
        db::TQuery& t = *Lista->MainTable;
        // Cancel drops the edit in progress and CancelUpdates the cached changes. Both come before
        // AtualizaRecepcao, so the row is read again with none of the refused edits left over it.
        t.Cancel();
        t.CancelUpdates();
        AtualizaRecepcao();
        // Read after the refresh, so the captions and enabled states below follow the reloaded row
        // and not the values the user had typed.
        const db::TField& liberada = t.FieldByName("LIBERADA_RECEPCAO");
        B_LiberarRecepcao->SetCaption(!liberada.IsNull() && liberada.AsFloat() == 1 ? QString::fromUtf8("&Desativar Recepção")
                                                                                     : QString::fromUtf8("&Liberar Recepção"));
        // The closing state is looked up only when the button is visible; "D" selects the undo
        // caption, anything else the closing one.
        if (B_EncerrarRecepcao->isVisible())
            B_EncerrarRecepcao->SetCaption(SituacaoEncerramento(t.FieldByName("ID_RECEPCAO_PRODUTO").AsFloat()) == "D"
                                               ? QString::fromUtf8("&Desfazer Encerramento")
                                               : QString::fromUtf8("&Encerrar Recepção"));
        HabilitaControles(liberada.IsNull() || liberada.AsFloat() == 0);
        AtualizaCorSituacao();
        // The box comes before Abort because Abort leaves by a silent exception: the caller sees
        // that the save did not go through, and this warning is the message the user gets.
        ShowWarning(QString::fromUtf8(e.what()));
        Abort();
    }
}

} // namespace vornu::receiving
