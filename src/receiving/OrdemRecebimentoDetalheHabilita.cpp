// The reception editor's enabling rules: by state (HabilitaControles), by key and parameter
// (HabilitaChaveAcessoEntidade), by type (AjustaTipoRecepcao, AlternaPainelDevolucao), by supplier
// (VerificaFormaRecepcaoFornecedor); the situation colour and the editor's own page changes.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "platform/db/QueryParams.h"
#include "receiving/CodigosRecepcao.h"
#include "receiving/HabilitacaoDetalhe.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/SituacaoEncerramento.h"
#include "receiving/SqlOrdemRecebimentoDetalhe.h"

#include <QLayout>

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// Fixed colours, which don't follow the desktop theme.
const QColor clWindow(Qt::white);
const QColor clBtnFace(0xF0, 0xF0, 0xF0);

// Strips spaces only, not tabs or line ends. For "  C " the first non-space is at 2 and so is the
// last, so substr(2, 1) gives "C". Text of spaces only returns early as empty, since there is no
// position to cut from.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

// Each control is enabled or disabled, but only a TDBEdit also changes colour: white when open,
// grey when locked.
void TF_OrdemRecebimentoDetalhe::Habilita(QWidget* controle, bool habilitado) {
    controle->setEnabled(habilitado);
    if (auto* e = qobject_cast<TDBEdit*>(controle)) e->SetColor(habilitado ? clWindow : clBtnFace);
}

// Gathers from the current row, the parameters, the screen and the database what Habilitacao needs
// to decide. It counts rows and asks for the closing state on each call, so it costs database work
// and shouldn't be called in a loop.
TEstadoRecepcao TF_OrdemRecebimentoDetalhe::EstadoAtual() const {
    const db::TQuery& t = *Lista->MainTable;
    TEstadoRecepcao e;
    e.Editavel = Editavel();
    e.Tipo = t.FieldByName("TIPO_RECEPCAO").AsString();
    e.Situacao = t.FieldByName("SITUACAO").AsString();
    e.TemChaveAcesso = !Trim(t.FieldByName("CHAVE_ACESSO_NFE").AsString()).empty();
    e.PermiteSemChave = Parametro("PERMIT_LIBERAR_OR_SEM_CHAVE_NF") != 0;
    // This is the type box as it stands on screen now. A caller about to switch that box must
    // overwrite the value, as HabilitaControles does.
    e.TipoHabilitado = DBLookupComboBox1->isEnabled();
    e.FechamentoNFe = !t.FieldByName("DATA_FECHAMENTO_NFE").IsNull();
    // Holds what VerificaFormaRecepcaoFornecedor last stored, where -1 means that the supplier
    // imposes no form.
    e.FormaRecepcaoFornecedor = formaRecepcaoFornecedor_;
    const db::TField& id = t.FieldByName("ID_RECEPCAO_PRODUTO");
    // A row without an id yet asks with 0.
    e.SituacaoEncerramento = SituacaoEncerramento(id.IsNull() ? 0 : id.AsFloat());
    e.ItensProgramados = ContaLinhas("SELECT COUNT(*) QTDE FROM VORNU_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = :ID");
    const db::TField& formaEntrada = t.FieldByName("UTILIZA_RECEPCAO_FORMA_ENTRADA");
    // Null counts as off, like any value other than 1.
    e.UtilizaRecepcaoFormaEntrada = !formaEntrada.IsNull() && formaEntrada.AsFloat() == 1;
    e.ItensRastreados = ContaLinhas("SELECT COUNT(*) QTDE FROM VORNU_PCP.RECEPCAO_ITEM_RASTREADO WHERE ID_RECEPCAO_PRODUTO = :ID");
    return e;
}

// Applies one decision of Habilitacao to the whole editor. The general list is set first and the
// narrower rules after it, so a later line may lock what the list opened; keep that order.
void TF_OrdemRecebimentoDetalhe::HabilitaControles(bool Habilita_) {
    // A user without the right to change receptions sees the editor read-only: enabling the controls again
    // after the read-only show (a type chosen, a page changed) would let the reception be saved after all.
    const bool editavel = Habilita_ && !NO_Update;
    TEstadoRecepcao estado = EstadoAtual();
    estado.Editavel = editavel;
    // The type box still has its old state here, so the value read by EstadoAtual would be one
    // step behind the change being made.
    estado.TipoHabilitado = editavel;
    const THabilitacaoDetalhe h = Habilitacao(estado);

    // Everything that is typed or added while the reception is editable.
    for (QWidget* c : std::initializer_list<QWidget*>{
             DBLookupComboBox1, DBEdt_DataRecepcao, rgFormaEntrada, rgFormaEntradaDev, Btn_AdicionaItensProgramados,
             Btn_AdicionaItensProgramadosDev, ChkRecepcaoFormaEntrada, ChkRecepcaoFormaEntradaDev, DBEdt_Transportadora,
             Btn_Transportadora, DBEdt_PlacaVeiculo, DBEdt_Observacoes, DBEdt_NumeroCertificado, ChkUtilizaRastreabilidade,
             DBEdt_Habilitacao, Btn_Habilitacao, cmbTipoRastreabilidade, Btn_AdicionaRastreabilidade, Btn_ModificaRasteabilidade,
             Btn_ExcluirRastreabilidade, Btn_ImportaExcel, B_Grava, edtDevolucaoData, edtDevolucaoBO, btnDevolucaoBO,
             edtDevolucaoMotorista, btnDevolucaoMotorista, edtDevolucaoTranspontadora, btnDevolucaoTransportadora,
             edtDevolucaoVeiculo, btnDevolucaoVeiculo, edtDevolucaoPlaca, DBCkBPaletizar, cmbTipoPallet, cmbModeloPallet,
             btn_importar, btn_layoutExp})
        Habilita(c, h.Editaveis);
    // The grid view is no part of the widget list, so it is locked through its own read-only flag.
    ViewRastreabilidade->SetReadOnly(!h.Editaveis);

    for (QWidget* c : {static_cast<QWidget*>(DBEdt_OrdemCompraAno), static_cast<QWidget*>(DBEdt_OrdemCompra),
                       static_cast<QWidget*>(Btn_OrdemCompra)})
        Habilita(c, h.OrdemCompra);
    // Must follow the loop above: it reads whether the type box is enabled, which the loop has
    // just set.
    HabilitaChaveAcessoEntidade();

    Btn_ExcluirItensProgramados->SetEnabled(h.ExcluirProgramado);
    Btn_ExcluirItensProgramadosDev->SetEnabled(h.ExcluirProgramado);
    Btn_ModificaItensProgramados->SetEnabled(h.ModificarProgramado);
    Btn_ModificaItensProgramadosDev->SetEnabled(h.ModificarProgramado);
    for (TSpeedButton* b : {Btn_AdicionaItensNaoProgramados, Btn_ExcluirItensNaoProgramados, Btn_AdicionaItensNaoProgramadosDev,
                            Btn_ExcluirItensNaoProgramadosDev})
        b->SetEnabled(h.ItensNaoProgramados);
    DBCkBIdentificaSeqBanda->setEnabled(h.SeqBanda);

    B_LiberarRecepcao->SetEnabled(h.LiberarRecepcao);
    B_EncerrarRecepcao->SetVisible(h.EncerrarVisivel);
    B_EncerrarRecepcao->SetEnabled(h.EncerrarRecepcao);
    // The caption is more than text: B_EncerrarRecepcaoClick closes the reception only when it
    // equals its closing caption and otherwise undoes the closing. It must therefore match the
    // state just read.
    B_EncerrarRecepcao->SetCaption(QString::fromUtf8(h.CaptionEncerrar.c_str()));
    // release: refresh the release and closing buttons' own states here.
    // returns: enable the returns page's own controls here.
}

// Sets only the access key and the entity with its button. The state is filled in part, the rest
// keeping its defaults, so no other result of this Habilitacao call may be used here.
void TF_OrdemRecebimentoDetalhe::HabilitaChaveAcessoEntidade() {
    TEstadoRecepcao estado;
    const db::TQuery& t = *Lista->MainTable;
    estado.Situacao = t.FieldByName("SITUACAO").AsString();
    estado.TemChaveAcesso = !Trim(t.FieldByName("CHAVE_ACESSO_NFE").AsString()).empty();
    estado.PermiteSemChave = Parametro("PERMIT_LIBERAR_OR_SEM_CHAVE_NF") != 0;
    // Depends on the type box as it is now, so call this after that box has been switched.
    estado.TipoHabilitado = DBLookupComboBox1->isEnabled();
    const THabilitacaoDetalhe h = Habilitacao(estado);
    DBEdt_ChaveAcessoNFe->setEnabled(h.ChaveAcesso);
    Habilita(DBEdt_Entidade, h.Entidade);
    Btn_Entidade->SetEnabled(h.Entidade);
}

// Hides the reading and traceability pages for the two types that don't use them, and opens the
// purchase order fields only for a purchase. An empty type keeps both pages and locks the order
// fields.
void TF_OrdemRecebimentoDetalhe::AjustaTipoRecepcao(const std::string& Tipo) {
    const std::string tipo = Trim(Tipo);
    const bool paginas = tipo != TipoRecepcao::CancelamentoNFe && tipo != TipoRecepcao::NormativaBRC;
    TbSConsistenciaLeitura->SetTabVisible(paginas);
    TbSRastreabilidade->SetTabVisible(paginas);
    const bool compra = tipo == TipoRecepcao::Compra;
    Habilita(DBEdt_OrdemCompraAno, compra);
    Habilita(DBEdt_OrdemCompra, compra);
    Btn_OrdemCompra->SetEnabled(compra);
}

// Shows either the returns panel or the reception panel straight on the main panel. The type is
// trimmed before the comparison, so a padded code still matches.
void TF_OrdemRecebimentoDetalhe::AlternaPainelDevolucao(const std::string& Tipo) {
    // The chosen panel covers the page control on the main panel; the other goes back into its tab.
    auto cobre = [this](TPanel* painel) {
        // Already in place: without this return, a repeated call would take the panel out of its
        // layout and add it again for nothing.
        if (painel->parentWidget() == Pn_Principal) return;
        if (QWidget* antigo = painel->parentWidget(); antigo && antigo->layout()) antigo->layout()->removeWidget(painel);
        painel->setParent(Pn_Principal);
        Pn_Principal->layout()->addWidget(painel);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        painel->show();
    };
    auto devolve = [](TPanel* painel, TTabSheet* aba) {
        if (painel->parentWidget() == aba) return;
        if (QWidget* antigo = painel->parentWidget(); antigo && antigo->layout()) antigo->layout()->removeWidget(painel);
        painel->setParent(aba);
        aba->layout()->addWidget(painel);
        painel->show();
    };
    // The page control only stores the panel not in use, so it stays hidden for both choices.
    pgFormaRecepcao->setVisible(false);
    if (Trim(Tipo) != TipoRecepcao::Devolucao) {
        // One panel leaves before the other arrives, so the main panel doesn't hold both at once.
        devolve(pnlDevolucao, tbDevolucao);
        cobre(pnlRecepcao);
        // Types other than a return don't need the physical return's data, so its query is closed;
        // the other branch opens it again.
        Lista->Q_DevolucaoFisica->Close();
    } else {
        devolve(pnlRecepcao, tbRecepcao);
        cobre(pnlDevolucao);
        Lista->ReabreDevolucaoFisica();
        AbreConferenciaFechamento();
    }
    Pn_Principal->update();
}

// Two situations have their own colour; any other text, an empty one included, keeps the order
// colour set first. The comparison is exact, so these words must match what the query returns.
void TF_OrdemRecebimentoDetalhe::AtualizaCorSituacao() {
    const std::string situacao = Lista->MainTable->FieldByName("SITUACAO").AsString();
    QColor cor = TF_OrdemRecebimento::CorBandaOrdemRecebimento();
    if (situacao == "Encerrada") cor = TF_OrdemRecebimento::CorBandaEncerramento();
    else if (situacao == "Finalizada") cor = TF_OrdemRecebimento::CorBandaFinalizacao();
    // Changes a copy of the palette, so the other colours of the text stay as they were.
    QPalette p = DBText_SituacaoRecebimento->palette();
    p.setColor(QPalette::Window, cor);
    DBText_SituacaoRecebimento->setPalette(p);
}

// Finds the reception form and layouts that the supplier imposes, stores them in the editor and
// sets the release and closing buttons. Returns true when the supplier fixes the form.
// B_LiberarRecepcaoClick calls it before reading formaRecepcaoFornecedor() and idLayoutEtiqueta,
// since both are refreshed here: a stored form of 0 makes it check the file import, while a form
// of 1 skips that check.
bool TF_OrdemRecebimentoDetalhe::VerificaFormaRecepcaoFornecedor() {
    db::TQuery& t = *Lista->MainTable;
    // 1.
    formaRecepcaoFornecedor_ = -1;
    idLayoutArquivo = 0;
    idLayoutEtiqueta = 0;
    // Hidden until the last step decides, so an exception from one of the queries leaves the
    // closing button out of reach.
    B_EncerrarRecepcao->SetVisible(false);
    bool resultado = false;
    // 2.
    Variant regra;
    {
        db::TQuery q({}, "Data_Base");
        q.SQL.Add(SqlFormaRecepcaoFornecedor());
        q.ParamByName("CODIGO_ENTIDADE").SetValue(t.FieldByName("CODIGO_ENTIDADE").Value());
        q.Open();
        // With no row for the entity, the rule stays unset and both layouts stay 0.
        if (!q.Eof()) {
            regra = q.FieldByName("FORMA_RECEPCAO_PROD_MAT").Value();
            const db::TField& arquivo = q.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC");
            const db::TField& etiqueta = q.FieldByName("ID_LAYOUT_ETIQUETA_TERCEIROS");
            idLayoutArquivo = arquivo.IsNull() ? 0 : arquivo.AsFloat();
            idLayoutEtiqueta = etiqueta.IsNull() ? 0 : etiqueta.AsFloat();
        }
    }
    // 3.
    const double forma = FormaRecepcaoEditor(regra);
    // Zero is a valid form, so the test is for negative values, not for zero. Any imposed form
    // selects the first choice and locks the group.
    if (forma >= 0) {
        formaRecepcaoFornecedor_ = forma;
        // Choose is used only while the row is in edit; otherwise just the index shown is changed.
        if (EmEdicao()) rgFormaEntrada->Choose(0);
        else rgFormaEntrada->SetItemIndex(0);
        rgFormaEntrada->setEnabled(false);
        resultado = true;
    } else {
        rgFormaEntrada->setEnabled(true);
    }
    // 4. The layout the file was imported with wins over the supplier's current one.
    const db::TField& importacao = t.FieldByName("ID_IMPORTACAO_PRODUTO");
    if (!importacao.IsNull()) {
        db::TQuery q({}, "Data_Base");
        q.SQL.Add(SqlArquivosImportacao());
        q.ParamByName("ID_IMPORTACAO_PRODUTO").SetValue(importacao.Value());
        q.Open();
        // Only a count of exactly 1 replaces the supplier's layout; with 0 or 2 that layout stays.
        if (!q.Eof() && q.FieldByName("QTDE").AsInteger() == 1) {
            const db::TField& layout = t.FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC");
            // A null layout on the reception gives 0, even where the supplier has one.
            idLayoutArquivo = layout.IsNull() ? 0 : layout.AsFloat();
        }
    }
    // 5.
    TEstadoRecepcao estado;
    // Only the fields set below differ from the defaults, so just the release and closing results
    // are used. The stored form must already be final at this point.
    estado.FechamentoNFe = !t.FieldByName("DATA_FECHAMENTO_NFE").IsNull();
    estado.FormaRecepcaoFornecedor = formaRecepcaoFornecedor_;
    const db::TField& id = t.FieldByName("ID_RECEPCAO_PRODUTO");
    estado.SituacaoEncerramento = SituacaoEncerramento(id.IsNull() ? 0 : id.AsFloat());
    const THabilitacaoDetalhe h = Habilitacao(estado);
    B_LiberarRecepcao->SetEnabled(h.LiberarRecepcao);
    B_EncerrarRecepcao->SetVisible(h.EncerrarVisivel);
    B_EncerrarRecepcao->SetEnabled(h.EncerrarRecepcao);
    B_EncerrarRecepcao->SetCaption(QString::fromUtf8(h.CaptionEncerrar.c_str()));
    return resultado;
}

// Runs when a type is picked. HabilitaControles comes last because it sets the purchase order
// fields again, now with the state of the reception as well as its type. A cleared box passes
// empty text, which brings up the reception panel.
void TF_OrdemRecebimentoDetalhe::DBLookupComboBox1CloseUp(QObject*) {
    const std::string tipo = DBLookupComboBox1->KeyValue().IsEmptyOrNull() ? std::string() : DBLookupComboBox1->KeyValue().ToString();
    AlternaPainelDevolucao(tipo);
    AjustaTipoRecepcao(tipo);
    HabilitaControles(Editavel());
}

// Refreshes a page when the user turns to it. A reception that isn't editable keeps the
// traceability buttons as HabilitaControles left them.
void TF_OrdemRecebimentoDetalhe::PageControl1Change(QObject*) {
    TTabSheet* pagina = PageControl1->ActivePage();
    if (pagina == TbSRastreabilidade) {
        if (Editavel()) {
            const db::TQuery& t = *Lista->MainTable;
            const bool utiliza = t.FieldByName("UTILIZA_RASTREABILIDADE_ABATE").AsString() == "1";
            HabilitaRastreabilidade(utiliza);
            const db::TQuery& r = *Q_RastreabilidadeAbate;
            // A query that is closed or has no rows gives an empty origin, which blocks neither
            // button.
            const std::string origem = !r.Active() || r.IsEmpty() ? std::string() : r.FieldByName("ORIGEM").AsString();
            Btn_AdicionaRastreabilidade->SetEnabled(origem != "I" && utiliza);
            Btn_ImportaExcel->SetEnabled(origem != "M" && utiliza);
        }
    } else if (pagina == TbSConsultaFechamento) {
        AbreConferenciaFechamento();
    }
}

} // namespace vornu::receiving
