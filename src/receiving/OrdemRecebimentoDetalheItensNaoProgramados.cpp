// The reception editor's unprogrammed items: one row per entry form saying where goods not programmed go.
// The rows' query with its update object and events, the add, modify and delete buttons of both pages with
// the row dialog, and the two "Permitir receber produtos não programados" boxes that open the group.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/DialogoEditor.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalheFormaEntrada.h"
#include "receiving/RegrasItemRecepcao.h"
#include "receiving/SqlItensRecepcao.h"

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// True while the dataset has a row open for change or for insertion; the after-post event uses it
// to see whether the order can take a value at once.
bool Editando(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

// Null reads as 0, so a flag that was not set counts as unticked in the check.
double Numero(const db::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

// Keeps null apart from 0: an empty quantity arrives as nullopt, a typed zero as 0.0, and the
// check can treat them differently.
std::optional<double> Opcional(const db::TField& f) {
    if (f.IsNull()) return std::nullopt;
    return f.AsFloat();
}

} // namespace

// Wires the query, its events and both pages' controls, but opens nothing; AbreItensNaoProgramados
// does that. The buttons, views and boxes are dereferenced here, so the pages must have been built
// before this runs.
void TF_OrdemRecebimentoDetalhe::CriaItensNaoProgramados() {
    Q_RecepcaoFormaEntrada = std::make_unique<db::TQuery>("Q_RecepcaoFormaEntrada", "Data_Base");
    Q_RecepcaoFormaEntrada->SQL.SetText(SqlRecepcaoFormaEntrada());
    DefineCamposDerivadosItem(*Q_RecepcaoFormaEntrada, false);
    Upd_RecepcaoFormaEntrada = std::make_unique<db::TUpdateSQL>("Upd_RecepcaoFormaEntrada");
    Upd_RecepcaoFormaEntrada->InsertSQL.SetText(SqlInsereFormaEntrada());
    Upd_RecepcaoFormaEntrada->ModifySQL.SetText(SqlAlteraFormaEntrada());
    Upd_RecepcaoFormaEntrada->DeleteSQL.SetText(SqlExcluiFormaEntrada());
    // With cached updates a posted row goes to the query's cache and the three statements above
    // run when the cache is applied. None of the events wired here applies it, unlike the
    // after-post of the programmed items.
    Q_RecepcaoFormaEntrada->SetCachedUpdates(true);
    Q_RecepcaoFormaEntrada->SetUpdateObject(Upd_RecepcaoFormaEntrada.get());
    DS_RecepcaoFormaEntrada = MakeObject<TDataSource>(QStringLiteral("DS_RecepcaoFormaEntrada"));
    DS_RecepcaoFormaEntrada->SetDataSet(Q_RecepcaoFormaEntrada.get());

    db::TQuery& q = *Q_RecepcaoFormaEntrada;
    q.BeforeOpen = [this](db::TDataSet& d) { Q_RecepcaoFormaEntradaBeforeOpen(d); };
    q.AfterOpen = [this](db::TDataSet& d) { Q_RecepcaoFormaEntradaAfterOpen(d); };
    q.AfterInsert = [this](db::TDataSet& d) { Q_RecepcaoFormaEntradaAfterInsert(d); };
    q.BeforePost = [this](db::TDataSet& d) { Q_RecepcaoFormaEntradaBeforePost(d); };
    q.AfterPost = [this](db::TDataSet& d) { Q_RecepcaoFormaEntradaAfterPost(d); };

    // Both grids share one data source and so one cursor: the row selected on one page is the row
    // the other page's modify and delete buttons act on.
    View_ItensNaoProgramados->SetDataSource(DS_RecepcaoFormaEntrada);
    View_ItensNaoProgramadosDev->SetDataSource(DS_RecepcaoFormaEntrada);
    for (TSpeedButton* b : {Btn_AdicionaItensNaoProgramados, Btn_AdicionaItensNaoProgramadosDev})
        b->OnClick = [this](QObject* s) { Btn_AdicionaItensNaoProgramadosClick(s); };
    for (TSpeedButton* b : {Btn_ModificaItensNaoProgramados, Btn_ModificaItensNaoProgramadosDev})
        b->OnClick = [this](QObject* s) { Btn_ModificaItensNaoProgramadosClick(s); };
    for (TSpeedButton* b : {Btn_ExcluirItensNaoProgramados, Btn_ExcluirItensNaoProgramadosDev})
        b->OnClick = [this](QObject* s) { Btn_ExcluirItensNaoProgramadosClick(s); };
    for (TGridTableView* v : {View_ItensNaoProgramados, View_ItensNaoProgramadosDev})
        v->OnDblClick = [this](QObject* s) { View_ItensNaoProgramadosDblClick(s); };
    ChkRecepcaoFormaEntrada->OnClick = [this](QObject* s) { ChkRecepcaoFormaEntradaClick(s); };
    ChkRecepcaoFormaEntradaDev->OnClick = [this](QObject* s) { ChkRecepcaoFormaEntradaDevClick(s); };
}

// Closing first makes Open run the before-open event again, which binds the current order's
// number; that is how the rows follow a change of order.
void TF_OrdemRecebimentoDetalhe::AbreItensNaoProgramados() {
    Q_RecepcaoFormaEntrada->Close();
    Q_RecepcaoFormaEntrada->Open();
}

// Switches the six buttons of both pages together, without looking at whether there are rows.
void TF_OrdemRecebimentoDetalhe::HabilitaItensNaoProgramados(bool Habilita_) {
    for (TSpeedButton* b : {Btn_AdicionaItensNaoProgramados, Btn_ModificaItensNaoProgramados, Btn_ExcluirItensNaoProgramados,
                            Btn_AdicionaItensNaoProgramadosDev, Btn_ModificaItensNaoProgramadosDev, Btn_ExcluirItensNaoProgramadosDev})
        b->SetEnabled(Habilita_);
}

// Follows the rows and leaves the two add buttons alone. After the last row is deleted, for
// example, modify and delete go grey on both pages while add keeps its state.
void TF_OrdemRecebimentoDetalhe::AtualizaBotoesItensNaoProgramados() {
    const bool linhas = Q_RecepcaoFormaEntrada->Active() && !Q_RecepcaoFormaEntrada->IsEmpty();
    for (TSpeedButton* b : {Btn_ModificaItensNaoProgramados, Btn_ExcluirItensNaoProgramados, Btn_ModificaItensNaoProgramadosDev,
                            Btn_ExcluirItensNaoProgramadosDev})
        b->SetEnabled(linhas);
}

void TF_OrdemRecebimentoDetalhe::ChkRecepcaoFormaEntradaClick(QObject*) { HabilitaItensNaoProgramados(ChkRecepcaoFormaEntrada->isChecked()); }

// Each box passes its own state, yet the buttons of both pages change.
void TF_OrdemRecebimentoDetalhe::ChkRecepcaoFormaEntradaDevClick(QObject*) {
    HabilitaItensNaoProgramados(ChkRecepcaoFormaEntradaDev->isChecked());
}

// An order under edit is saved before the dialog opens, because the new row copies its number and
// defaults from it; Edit then lets the user go on changing the order.
void TF_OrdemRecebimentoDetalhe::Btn_AdicionaItensNaoProgramadosClick(QObject*) {
    db::TQuery& t = *Lista->MainTable;
    if (EmEdicao()) {
        Grava();
        t.Edit();
    }
    // Runs after the dialog on success and on failure. Posting a row may have written the
    // destination into the order, so an order in edit is saved once more and put back in edit; one
    // in any other state is left as it is.
    auto depois = [&] {
        AtualizaBotoesItensNaoProgramados();
        if (t.State() == db::dsEdit) {
            Grava();
            t.Edit();
        }
    };
    // The closing step is called by hand on both paths instead of from a destructor, since Grava
    // may raise and an exception thrown during unwinding would end the program.
    try {
        ComDialogo<TF_OrdemRecebimentoDetalheFormaEntrada>(this, [&](TF_OrdemRecebimentoDetalheFormaEntrada& d) { d.NovoRegistro(*Q_RecepcaoFormaEntrada); });
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

// An order that may not be edited still opens its row, but for consultation.
void TF_OrdemRecebimentoDetalhe::Btn_ModificaItensNaoProgramadosClick(QObject*) {
    ComDialogo<TF_OrdemRecebimentoDetalheFormaEntrada>(this, [&](TF_OrdemRecebimentoDetalheFormaEntrada& d) {
        if (!Editavel()) d.ConsultaRegistro(*Q_RecepcaoFormaEntrada);
        else d.AlteraRegistro(*Q_RecepcaoFormaEntrada);
    });
}

void TF_OrdemRecebimentoDetalhe::View_ItensNaoProgramadosDblClick(QObject* Sender) {
    // A double click on an empty grid would turn "modify" into a new row.
    if (Q_RecepcaoFormaEntrada->Active() && !Q_RecepcaoFormaEntrada->IsEmpty()) Btn_ModificaItensNaoProgramadosClick(Sender);
}

// The buttons are refreshed even when the dialog raises, so they match whatever rows are left. The
// order is not saved here, as a delete writes nothing into it.
void TF_OrdemRecebimentoDetalhe::Btn_ExcluirItensNaoProgramadosClick(QObject*) {
    try {
        ComDialogo<TF_OrdemRecebimentoDetalheFormaEntrada>(this, [&](TF_OrdemRecebimentoDetalheFormaEntrada& d) { d.ExcluiRegistro(*Q_RecepcaoFormaEntrada, true, 0); });
    } catch (...) {
        AtualizaBotoesItensNaoProgramados();
        throw;
    }
    AtualizaBotoesItensNaoProgramados();
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaBeforeOpen(db::TDataSet&) {
    Q_RecepcaoFormaEntrada->ParamByName("id_recepcao_produto").SetValue(Lista->MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value());
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaAfterOpen(db::TDataSet&) { AtualizaBotoesItensNaoProgramados(); }

// The key is taken from the sequence as soon as the row is created, so it is known before the
// post. The other values are defaults from the order that the dialog can change.
void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaAfterInsert(db::TDataSet& DataSet) {
    const db::TQuery& t = *Lista->MainTable;
    DataSet.FieldByName("ID_RECEPCAO_FORMA_ENTRADA").SetAsFloat(dbutil::ProximoSequencial("VORNU_VEN.SQ_RECEPCAO_FORMA_ENTRADA"));
    for (const char* campo : {"ID_RECEPCAO_PRODUTO", "FORMA_ENTRADA", "DESCRICAO_FORMA_ENTRADA", "PALETIZAR", "CODIGO_ALMOXARIFADO",
                              "NOME_ALMOXARIFADO"})
        DataSet.FieldByName(campo).SetValue(t.FieldByName(campo).Value());
    for (const char* campo : {"PROGRAMA_QUANTIDADE", "IMPRIMIR_ETIQUETA", "GANCHEIRA"}) DataSet.FieldByName(campo).SetAsInteger(0);
}

// Only gathers the row's values; ConfereCamposItem holds the rules. A refusal shows its text and
// Abort stops the post, leaving the row unposted.
void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaBeforePost(db::TDataSet& DataSet) {
    TCamposItemConferidos i;
    i.Almoxarifado = !DataSet.FieldByName("CODIGO_ALMOXARIFADO").IsNull();
    i.Destino = !DataSet.FieldByName("CODIGO_DESTINO").IsNull();
    i.TipoEstoque = DataSet.FieldByName("TIPO_ESTOQUE").AsString();
    i.OrdemProducao = !DataSet.FieldByName("ID_TABELA_PCP").IsNull();
    // The flag and its quantity travel as a pair: a ticked box with an empty quantity reaches the
    // check as 1 and nullopt.
    i.ProgramaQuantidade = Numero(DataSet.FieldByName("PROGRAMA_QUANTIDADE"));
    i.QuantidadeProgramada = Opcional(DataSet.FieldByName("QUANTIDADE_PROGRAMADA"));
    i.Gancheira = Numero(DataSet.FieldByName("GANCHEIRA"));
    i.QuantidadeGancheira = Opcional(DataSet.FieldByName("QUANTIDADE_GANCHEIRA"));
    if (const auto recusa = ConfereCamposItem(i)) {
        ShowError(QString::fromStdString(recusa->Texto));
        vornu::Abort();
    }
}

// The first row with a destination gives it to an order that has none. If the order is empty and a
// row brings 12, the order gets 12, and a later row with 15 changes nothing. The order must
// already be in edit: it is not opened here, and the save is left to the add button's closing
// step.
void TF_OrdemRecebimentoDetalhe::Q_RecepcaoFormaEntradaAfterPost(db::TDataSet& DataSet) {
    db::TQuery& t = *Lista->MainTable;
    if (!Editando(t) || !t.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").IsNull()) return;
    t.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").SetValue(DataSet.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").Value());
}

} // namespace vornu::receiving
