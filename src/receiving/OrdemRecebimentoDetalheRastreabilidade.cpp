// The reception editor's traced rows (page "Rastreabilidade"): the rows' query with its defaults, checks
// and button rules, the two grids, the selection buttons, the deletion of the selected rows and the
// opening of the row dialog. Every post of a traced row reaches the table at once; the reception itself is
// stored only by the editor's save.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "receiving/LiberacaoRecepcao.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalheRastreabilidadeAbate.h"
#include "receiving/RegrasRastreabilidade.h"
#include "receiving/SqlRastreabilidade.h"

#include <cmath>

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// This caption doubles as the state of the reception: the button rules below treat it as not yet
// released while B_LiberarRecepcao shows exactly this text. A change to the caption, even to its
// accelerator, has to be made here as well.
const QString kLiberar = QString::fromUtf8("&Liberar Recepção");
const QColor kCorImportado(255, 255, 206);
const QColor kCorSelecionado(10, 36, 106);

bool Editando(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

// Null reads as 0, so a flag that was not filled in counts as off in comparisons such as "== 1".
double Numero(const db::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

std::string Texto(const db::TField& f) { return f.IsNull() ? std::string() : f.AsString(); }

// The grid columns an imported row keeps read-only (every one but the selection and the disqualification).
bool ColunaDeOrigem(const QString& campo) {
    return campo != QLatin1String("SELECIONA") && campo != QLatin1String("DESCLASSIFICACAO_DESCRICAO");
}

} // namespace

// Builds the query, its update statements and both grids, but opens nothing; AbreRastreabilidade
// does that. The two grids share one data source, so they share the current row, the ticks and the
// query's events. The handlers are attached before the grids are connected.
void TF_OrdemRecebimentoDetalhe::CriaRastreabilidade() {
    Q_RastreabilidadeAbate = std::make_unique<db::TQuery>("Q_RastreabilidadeAbate", "Data_Base");
    Q_RastreabilidadeAbate->SQL.SetText(SqlRastreabilidadeAbate());
    Upd_RastreabilidadeAbate = std::make_unique<db::TUpdateSQL>("Upd_RastreabilidadeAbate");
    Upd_RastreabilidadeAbate->InsertSQL.SetText(SqlInsereRastreabilidade());
    Upd_RastreabilidadeAbate->ModifySQL.SetText(SqlAlteraRastreabilidade());
    Upd_RastreabilidadeAbate->DeleteSQL.SetText(SqlExcluiRastreabilidade());
    // With cached updates a Post stays in memory until ApplyUpdates sends it through the update
    // object. Q_RastreabilidadeAbateAfterPost makes that call, and without it the rows would not
    // reach the table.
    Q_RastreabilidadeAbate->SetCachedUpdates(true);
    Q_RastreabilidadeAbate->SetUpdateObject(Upd_RastreabilidadeAbate.get());
    DS_RastreabilidadeAbate = MakeObject<TDataSource>(QStringLiteral("DS_RastreabilidadeAbate"));
    DS_RastreabilidadeAbate->SetDataSet(Q_RastreabilidadeAbate.get());
    Q_ImportaItens = std::make_unique<db::TQuery>("Q_ImportaItens", "Data_Base");
    Q_ImportaItens->SQL.SetText(SqlImportaItens());

    db::TQuery& q = *Q_RastreabilidadeAbate;
    q.BeforeOpen = [this](db::TDataSet& d) { Q_RastreabilidadeAbateBeforeOpen(d); };
    q.AfterOpen = [this](db::TDataSet& d) { Q_RastreabilidadeAbateAfterOpen(d); };
    q.AfterInsert = [this](db::TDataSet& d) { Q_RastreabilidadeAbateAfterInsert(d); };
    q.BeforePost = [this](db::TDataSet& d) { Q_RastreabilidadeAbateBeforePost(d); };
    q.AfterPost = [this](db::TDataSet& d) { Q_RastreabilidadeAbateAfterPost(d); };
    q.AfterDelete = [this](db::TDataSet& d) { Q_RastreabilidadeAbateAfterDelete(d); };
    q.AfterScroll = [this](db::TDataSet& d) { Q_RastreabilidadeAbateAfterScroll(d); };

    // The slaughter grid: edited in place, no rows added or removed there.
    TGridTableView* v = ViewRastreabilidade;
    v->ColumnByFieldName("SELECIONA")->SetCheckBox("1", "0");
    v->ColumnByFieldName("DESCRICAO_PRODUTO")->SetEditing(false);
    v->ColumnByFieldName("DATA_ABATE")->SetDateEdit();
    v->ColumnByFieldName("SEXO")->SetComboBox({QStringLiteral("M"), QStringLiteral("F")});
    TGridColumn* origem = v->ColumnByFieldName("ORIGEM");
    origem->SetEditing(false);
    origem->SetFocusing(false);
    const struct {
        const char* campo;
        void (TF_OrdemRecebimentoDetalhe::*botao)(QObject*);
    } botoes[] = {
        {"CODIGO_PRODUTO", &TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeCODIGO_PRODUTOPropertiesButtonClick},
        {"ESPECIE_GADO_DESCRICAO", &TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeESPECIE_GADO_DESCRICAOPropertiesButtonClick},
        {"IDADE_DESCRICAO", &TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeIDADE_DESCRICAOPropertiesButtonClick},
        {"DESCRICAO_RACA", &TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeDESCRICAO_RACAPropertiesButtonClick},
        {"DESCLASSIFICACAO_DESCRICAO",
         &TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeDESCLASSIFICACAO_DESCRICAOPropertiesButtonClick},
    };
    for (const auto& b : botoes) {
        TGridColumn* c = v->ColumnByFieldName(QString::fromUtf8(b.campo));
        c->SetButtonEdit();
        // The method pointer is copied into the lambda, because the botoes array is gone by the
        // time the button is clicked.
        c->OnButtonClick = [this, f = b.botao](QObject* s) { (this->*f)(s); };
    }
    v->OnCustomDrawCell = [this](TGridTableView& s, int linha, TGridColumn& c, TCellStyle& e) {
        ViewRastreabilidadeCustomDrawCell(s, linha, c, e);
    };
    v->SetDataSource(DS_RastreabilidadeAbate);

    // The finished-product grid: only the selection and the two unit columns take typing.
    TGridBandedTableView* p = grdRastreabProdutoAcabado;
    for (int i = 0; i < p->ColumnCount(); ++i) {
        TGridColumn* c = p->Columns(i);
        c->SetEditing(c->FieldName() == QLatin1String("SELECIONA") || c->FieldName() == QLatin1String("UNIDADE"));
    }
    // The check box is given by position, while the loop above works by field name, so moving
    // another column to the front would move the check box too.
    p->Columns(0)->SetCheckBox("1", "0");
    p->OnDblClick = [this](QObject* s) { grdRastreabProdutoAcabadoDblClick(s); };
    p->SetDataSource(DS_RastreabilidadeAbate);

    ChkUtilizaRastreabilidade->OnClick = [this](QObject* s) { ChkUtilizaRastreabilidadeClick(s); };
    cmbTipoRastreabilidade->OnCloseUp = [this](QObject* s) { cmbTipoRastreabilidadeCloseUp(s); };
    cmbTipoRastreabilidade->OnExit = [this](QObject* s) { cmbTipoRastreabilidadeExit(s); };
    DBCkBIdentificaSeqBanda->OnClick = [this](QObject* s) { DBCkBIdentificaSeqBandaClick(s); };
    btnRefresh->OnClick = [this](QObject* s) { btnRefreshClick(s); };
    Btn_AdicionaRastreabilidade->OnClick = [this](QObject* s) { Btn_AdicionaRastreabilidadeClick(s); };
    Btn_ModificaRasteabilidade->OnClick = [this](QObject* s) { Btn_ModificaRasteabilidadeClick(s); };
    Btn_ExcluirRastreabilidade->OnClick = [this](QObject* s) { Btn_ExcluirRastreabilidadeClick(s); };
    b_SelecionarTodos->OnClick = [this](QObject* s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject* s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](QObject* s) { b_InverterSelecaoClick(s); };
}

// A closed query counts as empty, which lets the button rules run before the first open.
bool TF_OrdemRecebimentoDetalhe::RastreadosVazios() const {
    return !Q_RastreabilidadeAbate->Active() || Q_RastreabilidadeAbate->IsEmpty();
}

// Closing and opening again makes BeforeOpen bind the current reception's id and AfterOpen
// recompute the buttons, so this is also how the list follows a change of reception.
void TF_OrdemRecebimentoDetalhe::AbreRastreabilidade() {
    Q_RastreabilidadeAbate->Close();
    Q_RastreabilidadeAbate->Open();
}

// Stores a row still being edited. Post runs the checks of BeforePost, and AfterPost has already
// applied the row when Post returns. With no open query or no edit in progress there is nothing to
// do.
void TF_OrdemRecebimentoDetalhe::GravaRastreadoPendente() {
    db::TQuery& q = *Q_RastreabilidadeAbate;
    if (!q.Active() || !Editando(q)) return;
    // The close goes on whatever happens; a refused check has shown its own box, any other error goes to
    // the error dialog rather than being lost with the row.
    try {
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    } catch (const SilentAbort&) {
        // The Abort in BeforePost leaves the row in edit state, and Cancel drops what was typed.
        q.Cancel();
    } catch (const std::exception& e) {
        // The failure may come from applying the row, after the post has ended its edit state, so
        // the state is tested before cancelling.
        if (Editando(q)) q.Cancel();
        Application().HandleException(this, e);
    }
}

// Applies to type "P" alone. The list is reopened first so that the stored rows are the ones
// checked, and the walk leaves the cursor at the end of the list.
void TF_OrdemRecebimentoDetalhe::ConfereRastreadosLiberacao() {
    const db::TQuery& t = *Lista->MainTable;
    if (Texto(t.FieldByName("TIPO_RASTREABILIDADE")) != "P") return;
    AbreRastreabilidade();
    db::TQuery& q = *Q_RastreabilidadeAbate;
    const double recepcao = t.FieldByName("ID_RECEPCAO_PRODUTO").AsFloat();
    for (q.First(); !q.Eof(); q.Next())
        VerificaRastreadoProgramado(recepcao, q.FieldByName("SEQUENCIAL_PRODUTO").Value(), Texto(q.FieldByName("DESCRICAO_PRODUTO")));
}

void TF_OrdemRecebimentoDetalhe::AtualizaBotoesRastreados() {
    AbreRastreabilidade();
    const db::TQuery& q = *Q_RastreabilidadeAbate;
    // The first row's origin stands for the whole list: "I" turns manual adding off, "M" turns the
    // import off, and an empty list leaves both possible. The two buttons are set after the
    // reopening because AfterOpen sets them as well.
    const std::string origem = q.IsEmpty() ? std::string() : Texto(q.FieldByName("ORIGEM"));
    const bool aberta = Numero(Lista->MainTable->FieldByName("UTILIZA_RASTREABILIDADE_ABATE")) == 1 &&
                        B_LiberarRecepcao->Caption() == kLiberar;
    Btn_AdicionaRastreabilidade->SetEnabled(origem != "I" && aberta);
    Btn_ImportaExcel->SetEnabled(origem != "M" && aberta);
}

// Sets the page from three things: whether tracing is used, whether the list has rows and the
// tracing type. The query's events set some of the same buttons from the row's origin and the
// release state, so the last one to run decides what the user sees.
void TF_OrdemRecebimentoDetalhe::HabilitaRastreabilidade(bool Utiliza) {
    db::TQuery& t = *Lista->MainTable;
    Pnl_UtilizaRastreabilidade->setEnabled(Utiliza);
    btnRefresh->SetEnabled(Utiliza);
    ViewRastreabilidade->SetReadOnly(!Utiliza);
    Btn_AdicionaRastreabilidade->SetEnabled(Utiliza);

    // Read back from the widget rather than taken from Utiliza: Qt reports a widget as disabled
    // while its parent is disabled, so painel can be false although Utiliza is true.
    const bool painel = Pnl_UtilizaRastreabilidade->isEnabled();
    const bool vazio = RastreadosVazios();
    Btn_ModificaRasteabilidade->SetEnabled(painel && !vazio);
    Btn_ExcluirRastreabilidade->SetEnabled(painel && !vazio);
    Btn_ImportaExcel->SetEnabled(painel);
    Habilita(DBEdt_Habilitacao, painel);
    DBEdt_Habilitacao->SetColor(Utiliza ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
    Btn_Habilitacao->SetEnabled(painel);
    // The type and the Seq/Banda choice change only while the reception has no traced row.
    cmbTipoRastreabilidade->setEnabled(painel && vazio);
    DBCkBIdentificaSeqBanda->setEnabled(painel && vazio);

    // Type "A" shows the slaughter grid with its import and layout buttons, and "P" shows the
    // finished-product grid. With another value or none, both grids are hidden.
    const std::string tipo = Texto(t.FieldByName("TIPO_RASTREABILIDADE"));
    const bool abate = tipo == "A";
    Pnl_UtilizaRastreabilidade->setVisible(abate);
    Btn_ImportaExcel->SetVisible(abate);
    Btn_Layout->SetVisible(abate);
    GrdRastreabilidade->setVisible(abate);
    grdProdutoAcabado->setVisible(tipo == "P");

    TGridColumn* data = ViewRastreabilidade->ColumnByFieldName("DATA_ABATE");
    if (tipo == "P") {
        data->SetCaption(QString::fromUtf8("Data Produção"));
        // Choosing "P" puts the reception into edit state even if it was only being viewed, and
        // empties the fields that belong to slaughter tracing. AfterInsert asks for
        // ID_DESTINO_ABATE only under type "A", so clearing it does not block new rows here.
        if (!Editando(t)) t.Edit();
        t.FieldByName("ID_DESTINO_ABATE").Clear();
        t.FieldByName("PROCEDENCIA").Clear();
        t.FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA").SetAsInteger(0);
        ExibeSequenciaBanda(false);
    } else {
        data->SetCaption(QStringLiteral("Data Abate"));
    }
}

// The two product columns take up the space of the hidden ones: 131 + 236 = 367 without the
// sequence columns against 83 + 88 = 171 with them, a difference of 196.
void TF_OrdemRecebimentoDetalhe::ExibeSequenciaBanda(bool Exibe) {
    for (const char* campo : {"SEQUENCIA_ABATE", "BANDA", "DIA"})
        ViewRastreabilidade->ColumnByFieldName(campo)->SetVisible(Exibe);
    ViewRastreabilidade->ColumnByFieldName("CODIGO_PRODUTO")->SetWidth(Exibe ? 83 : 131);
    ViewRastreabilidade->ColumnByFieldName("DESCRICAO_PRODUTO")->SetWidth(Exibe ? 88 : 236);
}

void TF_OrdemRecebimentoDetalhe::HabilitaSequenciaBanda(bool Habilita) { DBCkBIdentificaSeqBanda->setEnabled(Habilita); }

// No row at all gives 1, while a row whose SEQUENCIA_ABATE is null gives 0 through Numero, so
// callers have to tell these two results apart.
double TF_OrdemRecebimentoDetalhe::RetornaUltimoSequenciaRastreabilidade(double P_Id_Recepcao_Produto) {
    db::TQuery q("Q_UltimaSequencia", "Data_Base");
    q.SQL.SetText(SqlUltimaSequenciaRastreabilidade());
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetAsFloat(P_Id_Recepcao_Produto);
    q.Open();
    return q.IsEmpty() ? 1 : Numero(q.FieldByName("SEQUENCIA_ABATE"));
}

void TF_OrdemRecebimentoDetalhe::ChkUtilizaRastreabilidadeClick(QObject*) {
    HabilitaRastreabilidade(ChkUtilizaRastreabilidade->isChecked());
}

void TF_OrdemRecebimentoDetalhe::cmbTipoRastreabilidadeCloseUp(QObject*) {
    HabilitaRastreabilidade(ChkUtilizaRastreabilidade->isChecked());
}

// Leaving the combo repeats the close-up's work, which covers a type changed from the keyboard
// without opening the list.
void TF_OrdemRecebimentoDetalhe::cmbTipoRastreabilidadeExit(QObject*) {
    HabilitaRastreabilidade(ChkUtilizaRastreabilidade->isChecked());
}

void TF_OrdemRecebimentoDetalhe::DBCkBIdentificaSeqBandaClick(QObject*) {
    ExibeSequenciaBanda(DBCkBIdentificaSeqBanda->isChecked());
}

void TF_OrdemRecebimentoDetalhe::btnRefreshClick(QObject*) { AbreRastreabilidade(); }

void TF_OrdemRecebimentoDetalhe::Q_RastreabilidadeAbateBeforeOpen(db::TDataSet&) {
    Q_RastreabilidadeAbate->ParamByName("id_recepcao_produto")
        .SetValue(Lista->MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value());
}

// Runs after each open, so the reloads made by refresh, import and deletion all pass through here.
// ORIGEM is read only when there is a row, and an empty origin blocks neither adding nor
// importing.
void TF_OrdemRecebimentoDetalhe::Q_RastreabilidadeAbateAfterOpen(db::TDataSet& DataSet) {
    const db::TQuery& t = *Lista->MainTable;
    const bool vazio = DataSet.IsEmpty();
    HabilitaSequenciaBanda(vazio);
    const bool naoLiberada = B_LiberarRecepcao->Caption() == kLiberar;
    const bool utiliza = Numero(t.FieldByName("UTILIZA_RASTREABILIDADE_ABATE")) == 1;
    const std::string origem = vazio ? std::string() : Texto(DataSet.FieldByName("ORIGEM"));
    Btn_AdicionaRastreabilidade->SetEnabled(origem != "I" && utiliza && naoLiberada);
    Btn_ModificaRasteabilidade->SetEnabled(!vazio && naoLiberada);
    Btn_ExcluirRastreabilidade->SetEnabled(Btn_ModificaRasteabilidade->isEnabled());
    Btn_ImportaExcel->SetEnabled(origem != "M" && Pnl_UtilizaRastreabilidade->isEnabled() && utiliza && naoLiberada);
    // The weights are shown with a thousands separator and three decimals, 1234.5 as 1,234.500
    // where those are the separators. The counts below have no decimals and show 0 as "0".
    DataSet.FieldByName("PESO_RECEBIDO").SetDisplayFormat(",0.000");
    DataSet.FieldByName("PESO").SetDisplayFormat(",0.000");
    DataSet.FieldByName("QUANTIDADE").SetDisplayFormat("###,###,##0");
    DataSet.FieldByName("VOLUME_RECEBIDO").SetDisplayFormat("###,###,##0");
}

// Fills a new manual row with its defaults. The Abort on a missing destination is an exception, so
// it also stops the code that asked for the insert.
void TF_OrdemRecebimentoDetalhe::Q_RastreabilidadeAbateAfterInsert(db::TDataSet& DataSet) {
    const db::TQuery& t = *Lista->MainTable;
    if (t.FieldByName("ID_DESTINO_ABATE").IsNull() && Texto(t.FieldByName("TIPO_RASTREABILIDADE")) == "A") {
        ShowError(QString::fromUtf8("O campo Habilitação é obrigatório. Por favor, verifique!"));
        // No empty row is left behind in the list.
        DataSet.Cancel();
        Abort();
    }
    // The id is drawn when the row is inserted, not when it is posted, so a cancelled row leaves a
    // gap in the numbering.
    DataSet.FieldByName("ID_RECEPCAO_ITEM_RASTREADO").SetAsFloat(dbutil::ProximoSequencial("VORNU_PCP.SQ_RECEPCAO_ITEM_RASTREADO"));
    DataSet.FieldByName("ID_RECEPCAO_PRODUTO").SetValue(t.FieldByName("ID_RECEPCAO_PRODUTO").Value());
    // The floor removes the time of day: 45000.75 becomes 45000, the same whole-day form that
    // BeforePost uses for today.
    DataSet.FieldByName("DATA_ABATE").SetValue(Variant(DateTime(std::floor(dbutil::DataHoraServidor().value))));
    // "M" is what AfterScroll looks for before it lets the row's cells be edited, and what keeps
    // the import button off.
    DataSet.FieldByName("ORIGEM").SetAsString("M");
    const double sif = Numero(t.FieldByName("SIF"));
    // A missing or zero SIF is left null instead of being stored as 0, so that BeforePost passes
    // it to the check as an empty text.
    if (sif > 0) DataSet.FieldByName("SIF").SetAsFloat(sif);
    else DataSet.FieldByName("SIF").Clear();
    DataSet.FieldByName("SELECIONA").SetAsInteger(0);
}

// Copies the row and two settings of the reception into a plain structure and leaves the judgement
// to ConfereLinhaRastreada, which returns an error text or an empty string. An error aborts the
// post and the row stays in edit state. It runs for every post, including those that only change a
// tick.
void TF_OrdemRecebimentoDetalhe::Q_RastreabilidadeAbateBeforePost(db::TDataSet& DataSet) {
    const db::TQuery& t = *Lista->MainTable;
    TLinhaRastreada linha;
    linha.Tipo = Texto(t.FieldByName("TIPO_RASTREABILIDADE"));
    linha.SequenciaBanda = Numero(t.FieldByName("UTILIZA_SEQUENCIA_PECA_BANDA")) == 1;
    linha.Produto = !DataSet.FieldByName("SEQUENCIAL_PRODUTO").IsNull();
    linha.DataAbate = !DataSet.FieldByName("DATA_ABATE").IsNull();
    linha.Especie = !DataSet.FieldByName("ID_ESPECIE").IsNull();
    linha.Banda = DataSet.FieldByName("BANDA").IsNull() ? 0 : DataSet.FieldByName("BANDA").AsInteger();
    // The sequence and the two dates are assigned only when filled in, so a null keeps the
    // structure's own default instead of turning into a 0 that looks like a typed value.
    if (!DataSet.FieldByName("SEQUENCIA_ABATE").IsNull()) linha.Sequencia = DataSet.FieldByName("SEQUENCIA_ABATE").AsFloat();
    linha.Sexo = Texto(DataSet.FieldByName("SEXO"));
    linha.Lote = Texto(DataSet.FieldByName("LOTE"));
    if (!DataSet.FieldByName("DATA_PRODUCAO").IsNull()) linha.DataProducao = DataSet.FieldByName("DATA_PRODUCAO").AsFloat();
    // The expiry date loses its time of day so that it compares with Hoje by whole days: 45000.75
    // and 45000 are the same day.
    if (!DataSet.FieldByName("DATA_VALIDADE").IsNull())
        linha.DataValidade = std::floor(DataSet.FieldByName("DATA_VALIDADE").AsFloat());
    linha.Sif = Texto(DataSet.FieldByName("SIF"));
    linha.Peso = Numero(DataSet.FieldByName("PESO"));
    linha.Quantidade = Numero(DataSet.FieldByName("QUANTIDADE"));
    linha.Hoje = std::floor(dbutil::DataHoraServidor().value);
    if (const std::string erro = ConfereLinhaRastreada(linha); !erro.empty()) {
        MessageDlg(QString::fromStdString(erro), TMsgDlgType::mtError, TMsgButtons::OK);
        Abort();
    }
}

// The posted row's origin decides which way of adding rows stays open: after the first manual row
// the import is turned off, and after an imported one manual adding is.
void TF_OrdemRecebimentoDetalhe::Q_RastreabilidadeAbateAfterPost(db::TDataSet& DataSet) {
    const bool vazio = DataSet.IsEmpty();
    HabilitaSequenciaBanda(vazio);
    const bool utiliza = Numero(Lista->MainTable->FieldByName("UTILIZA_RASTREABILIDADE_ABATE")) == 1;
    const std::string origem = Texto(DataSet.FieldByName("ORIGEM"));
    Btn_AdicionaRastreabilidade->SetEnabled(origem != "I" && utiliza);
    Btn_ImportaExcel->SetEnabled(origem != "M" && utiliza);
    Btn_ModificaRasteabilidade->SetEnabled(!vazio);
    Btn_ExcluirRastreabilidade->SetEnabled(!vazio);
    // A row edited in the grid is stored now, without a save of the editor.
    Q_RastreabilidadeAbate->ApplyUpdates();
    // Clears the applied changes from the cache; otherwise the next ApplyUpdates would find them
    // still pending.
    Q_RastreabilidadeAbate->CommitUpdates();
}

// Removing the last row makes the sequence choice available again, as it may change only on an
// empty list.
void TF_OrdemRecebimentoDetalhe::Q_RastreabilidadeAbateAfterDelete(db::TDataSet& DataSet) { HabilitaSequenciaBanda(DataSet.IsEmpty()); }

// Cell editing follows the current row: the listed columns open for a manual row and close for an
// imported one or an empty list. Once the reception is released the method returns at once and
// leaves the columns as they are.
void TF_OrdemRecebimentoDetalhe::Q_RastreabilidadeAbateAfterScroll(db::TDataSet& DataSet) {
    if (Numero(Lista->MainTable->FieldByName("LIBERADA_RECEPCAO")) != 0) return;
    const bool manual = !DataSet.IsEmpty() && Texto(DataSet.FieldByName("ORIGEM")) == "M";
    for (const char* campo : {"SEQUENCIA_ABATE", "BANDA", "DIA", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "SIF", "DATA_ABATE",
                              "ESPECIE_GADO_DESCRICAO", "SEXO", "IDADE_DESCRICAO", "VALOR_PH", "DESCRICAO_RACA",
                              "MATURACAO_SANITARIA"})
        ViewRastreabilidade->ColumnByFieldName(campo)->SetEditing(manual);
}

// The reception is saved before the dialog opens because a traced row is stored as soon as it is
// posted and carries the reception's id. Edit is called again afterwards so that the user goes on
// editing where they were.
void TF_OrdemRecebimentoDetalhe::AbreDialogoRastreado(bool novo) {
    db::TQuery& t = *Lista->MainTable;
    if (Editando(t)) {
        Grava();
        t.Edit();
    }
    QPointer<TF_OrdemRecebimentoDetalheRastreabilidadeAbate> dialogo =
        NewForm<TF_OrdemRecebimentoDetalheRastreabilidadeAbate>(this);
    F_OrdemRecebimentoDetalheRastreabilidadeAbate = dialogo;
    // Runs after success and after an exception alike, so the dialog is released either way.
    // CopiasPedidas has to be read before the release, and the QPointer is tested each time
    // because it turns null if the form is destroyed meanwhile.
    auto depois = [&] {
        if (dialogo && dialogo->CopiasPedidas() > 0) AbreRastreabilidade();
        if (dialogo) dialogo->Release();
        HabilitaRastreabilidade(ChkUtilizaRastreabilidade->isChecked());
    };
    try {
        if (novo) dialogo->NovoRegistro(*Q_RastreabilidadeAbate);
        else dialogo->AlteraRegistro(*Q_RastreabilidadeAbate);
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

void TF_OrdemRecebimentoDetalhe::Btn_AdicionaRastreabilidadeClick(QObject*) { AbreDialogoRastreado(true); }

void TF_OrdemRecebimentoDetalhe::Btn_ModificaRasteabilidadeClick(QObject*) { AbreDialogoRastreado(false); }

// Going through the button keeps its enabled state as the single rule for whether a row may be
// modified.
void TF_OrdemRecebimentoDetalhe::grdRastreabProdutoAcabadoDblClick(QObject*) {
    if (Btn_ModificaRasteabilidade->isEnabled()) Btn_ModificaRasteabilidade->Click();
}

// Collects the ids of the ticked rows in the shared list 99, checks the selection and then runs
// one delete statement. That statement gets no parameters here, so the list must be filled before
// it runs and cleared on each way out.
void TF_OrdemRecebimentoDetalhe::Btn_ExcluirRastreabilidadeClick(QObject*) {
    db::TQuery& q = *Q_RastreabilidadeAbate;
    if (RastreadosVazios()) return;
    // Ids left over from an earlier use of list 99 would otherwise be taken as selected.
    dbutil::LimpaClausulaIn(99);
    int selecionados = 0;
    int importados = 0;
    double totalImportados = 0;
    q.DisableControls();
    for (q.First(); !q.Eof(); q.Next()) {
        // Read before the selection test because each row carries the figure for the whole
        // reception; it is overwritten, not added up, and unticked rows supply it too.
        totalImportados = Numero(q.FieldByName("QTD_IMPORTADO"));
        if (Numero(q.FieldByName("SELECIONA")) != 1) continue;
        dbutil::InsereClausulaIn(99, q.FieldByName("ID_RECEPCAO_ITEM_RASTREADO").Value());
        ++selecionados;
        if (Texto(q.FieldByName("ORIGEM")) == "I") ++importados;
    }
    // Undoes the preparation before leaving: the list is cleared and the grids are connected
    // again. Abort throws, so nothing after a call to recusa runs and no return is needed.
    auto recusa = [&](const char* texto) {
        ShowError(QString::fromUtf8(texto));
        dbutil::LimpaClausulaIn(99);
        q.EnableControls();
        Abort();
    };
    // Imported rows go all together: every imported row of the reception must be selected.
    if (importados > 0 && importados != totalImportados)
        recusa("Atenção! Para os registros que foram importados, deve ser marcados todos para exclusão. Por Favor "
               "Verifique.!");
    if (selecionados == 0) recusa("Por favor, selecione ao menos um registro para excluir!");
    try {
        if (Confirm(QStringLiteral("Deseja remover o(s) registro(s) selecionado(s) ?"))) {
            // The rows are deleted directly in the database, so the dataset's AfterDelete does not
            // run; the reopening below is what removes them from the grids. If the user declines,
            // the list is still reopened and cleared.
            db::TQuery exclui("Q_ExcluiRastreados", "Data_Base");
            exclui.SQL.SetText(SqlExcluiRastreabilidadeSelecionados());
            exclui.ExecSQL();
        }
    } catch (...) {
        q.EnableControls();
        dbutil::LimpaClausulaIn(99);
        throw;
    }
    q.EnableControls();
    AbreRastreabilidade();
    dbutil::LimpaClausulaIn(99);
    // After the reopening the list may be empty, which makes the tracing type and the sequence
    // choice available again.
    HabilitaRastreabilidade(ChkUtilizaRastreabilidade->isChecked());
}

// Modo 1 ticks, 0 unticks and 2 inverts the rows, where a null tick counts as 0 and becomes 1. A
// read-only grid, which means tracing is not in use, leaves the rows alone.
void TF_OrdemRecebimentoDetalhe::MarcaRastreados(int Modo) {
    if (ViewRastreabilidade->ReadOnly()) return;
    db::TQuery& q = *Q_RastreabilidadeAbate;
    if (!q.Active()) return;
    q.DisableControls();
    const int atual = q.RecNo();
    try {
        for (q.First(); !q.Eof(); q.Next()) {
            if (!Editando(q)) q.Edit();
            db::TField& f = q.FieldByName("SELECIONA");
            const int valor = Modo == 2 ? (Numero(f) == 1 ? 0 : 1) : Modo;
            f.SetAsInteger(valor);
            // Each post goes through BeforePost and AfterPost, so every row is checked and written
            // to the table in turn. A row that fails its check ends the loop there: the rows
            // before it keep their new tick and the cursor stays on it.
            q.Post();
        }
        // Returns to the row that was current before the loop; an empty list has no record number
        // to go back to.
        if (atual > 0) q.SetRecNo(atual);
    } catch (...) {
        q.EnableControls();
        throw;
    }
    q.EnableControls();
}

void TF_OrdemRecebimentoDetalhe::b_SelecionarTodosClick(QObject*) { MarcaRastreados(1); }
void TF_OrdemRecebimentoDetalhe::b_DesmarcarTodosClick(QObject*) { MarcaRastreados(0); }
void TF_OrdemRecebimentoDetalhe::b_InverterSelecaoClick(QObject*) { MarcaRastreados(2); }

void TF_OrdemRecebimentoDetalhe::ViewRastreabilidadeCustomDrawCell(TGridTableView&, int Row, TGridColumn& Column,
                                                                   TCellStyle& Style) {
    const db::TQuery& q = *Q_RastreabilidadeAbate;
    // The value is read by row number, without moving the query's cursor, because a move during
    // painting would fire AfterScroll and change the current row.
    const int origemIndex = q.FieldByName("ORIGEM").Index();
    const std::string origem = q.ValueAt(Row, origemIndex).IsEmptyOrNull() ? std::string() : q.ValueAt(Row, origemIndex).ToString();
    const QString campo = Column.FieldName();
    // The origin column is tinted on every row. On a selected row that was not imported, the
    // selection colour set further down replaces the tint.
    if (campo == QLatin1String("ORIGEM")) Style.Background = kCorImportado;
    if (origem == "I") {
        // These cells of an imported row keep their tint and black text even when selected, so on
        // such a row the selection shows only in the tick and disqualification columns.
        if (ColunaDeOrigem(campo)) {
            Style.Background = kCorImportado;
            Style.Text = Qt::black;
        }
    } else {
        Style.Text = Qt::black;
        if (Style.Selected) {
            Style.Text = Qt::white;
            Style.Background = kCorSelecionado;
        }
    }
}

} // namespace vornu::receiving
