// The reception editor's programmed items (page "Itens a Receber" and the returns page's copy): the item
// query with its update object and events, the add, modify and delete buttons with the item dialog, the
// button refresh, and the product's standard-weight questions. Every post of an item is applied at once
// and the query reopened, so the grids show the stored rows with their derived fields.
#include "receiving/OrdemRecebimentoDetalhe.h"

#include "receiving/DialogoEditor.h"

#include "dbutil/DbHelpers.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/MessageBox.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalheItemProgramado.h"
#include "receiving/RegrasItemRecepcao.h"
#include "receiving/SqlItensRecepcao.h"

#include <cmath>

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// Lets the after-post event avoid a second Edit on an order that is already open for change or
// insertion.
bool Editando(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

double Numero(const db::TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

// Null and empty text become the same empty string, so comparisons need no separate null test.
std::string Texto(const db::TField& f) { return f.IsNull() ? std::string() : f.AsString(); }

// Removes blanks at both ends, not tabs or line breaks. For "  I " the first kept position is 2
// and the last is 2, so substr takes 2 - 2 + 1 = 1 character. Text made up of blanks must return
// early, because substr would throw with npos as its start.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Used where the check must tell a missing value from zero, as with quantities and the date.
std::optional<double> Opcional(const db::TField& f) {
    if (f.IsNull()) return std::nullopt;
    return f.AsFloat();
}

} // namespace

// Builds the query and ties it to the controls of both pages, which must exist by now. No rows are
// read until AbreItensProgramados runs.
void TF_OrdemRecebimentoDetalhe::CriaItensProgramados() {
    Q_RecepcaoItemProgramado = std::make_unique<db::TQuery>("Q_RecepcaoItemProgramado", "Data_Base");
    Q_RecepcaoItemProgramado->SQL.SetText(SqlRecepcaoItemProgramado());
    DefineCamposDerivadosItem(*Q_RecepcaoItemProgramado, true);
    Upd_RecepcaoItemProgramado = std::make_unique<db::TUpdateSQL>("Upd_RecepcaoItemProgramado");
    Upd_RecepcaoItemProgramado->InsertSQL.SetText(SqlInsereItemProgramado());
    Upd_RecepcaoItemProgramado->ModifySQL.SetText(SqlAlteraItemProgramado());
    Upd_RecepcaoItemProgramado->DeleteSQL.SetText(SqlExcluiItemProgramado());
    // The post writes to the cache and the after-post event applies it right away through the
    // update object, so the SQL statements above decide what reaches the database.
    Q_RecepcaoItemProgramado->SetCachedUpdates(true);
    Q_RecepcaoItemProgramado->SetUpdateObject(Upd_RecepcaoItemProgramado.get());
    DS_RecepcaoItemProgramado = MakeObject<TDataSource>(QStringLiteral("DS_RecepcaoItemProgramado"));
    DS_RecepcaoItemProgramado->SetDataSet(Q_RecepcaoItemProgramado.get());

    db::TQuery& q = *Q_RecepcaoItemProgramado;
    q.BeforeOpen = [this](db::TDataSet& d) { Q_RecepcaoItemProgramadoBeforeOpen(d); };
    q.AfterOpen = [this](db::TDataSet& d) { Q_RecepcaoItemProgramadoAfterOpen(d); };
    q.AfterInsert = [this](db::TDataSet& d) { Q_RecepcaoItemProgramadoAfterInsert(d); };
    q.BeforePost = [this](db::TDataSet& d) { Q_RecepcaoItemProgramadoBeforePost(d); };
    q.AfterPost = [this](db::TDataSet& d) { Q_RecepcaoItemProgramadoAfterPost(d); };

    // One data source feeds both grids, so the two pages show the same rows and share the current
    // one.
    View_ItensProgramados->SetDataSource(DS_RecepcaoItemProgramado);
    View_ItensProgramadosDev->SetDataSource(DS_RecepcaoItemProgramado);
    for (TSpeedButton* b : {Btn_AdicionaItensProgramados, Btn_AdicionaItensProgramadosDev})
        b->OnClick = [this](QObject* s) { Btn_AdicionaItensProgramadosClick(s); };
    for (TSpeedButton* b : {Btn_ModificaItensProgramados, Btn_ModificaItensProgramadosDev})
        b->OnClick = [this](QObject* s) { Btn_ModificaItensProgramadosClick(s); };
    for (TSpeedButton* b : {Btn_ExcluirItensProgramados, Btn_ExcluirItensProgramadosDev})
        b->OnClick = [this](QObject* s) { Btn_ExcluirItensProgramadosClick(s); };
    for (TGridTableView* v : {View_ItensProgramados, View_ItensProgramadosDev})
        v->OnDblClick = [this](QObject* s) { View_ItensProgramadosDblClick(s); };
}

// Reopening binds the order's number again and rereads the rows. The after-post event relies on it
// to bring the derived fields up to date.
void TF_OrdemRecebimentoDetalhe::AbreItensProgramados() {
    Q_RecepcaoItemProgramado->Close();
    Q_RecepcaoItemProgramado->Open();
}

// True when the product exists, has PERMITE_PESO_PADRAO equal to 1 and tipo_peso_padrao equal to
// "A". An unknown code, a null flag or a null type gives false, not an error.
bool TF_OrdemRecebimentoDetalhe::ValidaProdutoPesoPadraoAutomatico(const std::string& P_CodigoProduto) {
    db::TQuery q("Q_PesoPadraoAutomatico", "Data_Base");
    q.SQL.Add("SELECT PERMITE_PESO_PADRAO, tipo_peso_padrao FROM VORNU_VEN.PRODUTO WHERE CODIGO_PRODUTO = :codigo_produto");
    q.ParamByName("codigo_produto").SetAsString(P_CodigoProduto);
    q.Open();
    return !q.Eof() && Numero(q.FieldByName("PERMITE_PESO_PADRAO")) == 1 && Texto(q.FieldByName("tipo_peso_padrao")) == "A";
}

// True means that the query brought no row for this code; a row found gives false. Callers must
// not read it as "the product was found".
bool TF_OrdemRecebimentoDetalhe::VerificaFormaEntradaPesoPadrao(const std::string& P_CodigoProduto) {
    db::TQuery q("Q_VerificaPesoPadrao", "Data_Base");
    q.SQL.Add(SqlProdutoPesoPadraoAutomatico());
    q.ParamByName("codigo_produto").SetAsString(P_CodigoProduto);
    q.Open();
    return q.Eof();
}

// A closed query counts as having no items. With no rows the five buttons of the first list are
// disabled and the two import buttons enabled; from the first row on it is the other way round.
void TF_OrdemRecebimentoDetalhe::AtualizaBotoesItensProgramados() {
    const bool itens = Q_RecepcaoItemProgramado->Active() && !Q_RecepcaoItemProgramado->IsEmpty();
    for (TSpeedButton* b : {Btn_ExcluirItensProgramados, Btn_ExcluirItensProgramadosDev, Btn_ModificaItensProgramados,
                            Btn_ModificaItensProgramadosDev, btnGerarPallets})
        b->SetEnabled(itens);
    // Items are imported from a document only into a reception that has none yet.
    btnImportarItens->SetEnabled(!itens);
    btnImportarItensDev->SetEnabled(!itens);
}

// Serves the add buttons of both pages: requires the default warehouse, saves the order, runs the
// dialog and saves the order again if it is in edit.
void TF_OrdemRecebimentoDetalhe::Btn_AdicionaItensProgramadosClick(QObject*) {
    db::TQuery& t = *Lista->MainTable;
    // The text on the screen is tested, not the field, and blanks count as empty. New items take
    // their warehouse from the order.
    if (Trim(DBEdt_AlmoxarifadoPadrao->Text().toStdString()).empty()) {
        ShowWarning(QString::fromUtf8("Atenção! Informe o Almoxarifado Padrão! "));
        // The field sits on the reception page while the returns page shares this handler, so it
        // may not be able to take the focus.
        if (CanFocus(DBEdt_AlmoxarifadoPadrao)) DBEdt_AlmoxarifadoPadrao->setFocus();
        vornu::Abort();
    }
    // The new item copies the order's number and defaults, so pending changes of the order are
    // saved first and editing is then resumed.
    if (EmEdicao()) {
        Grava();
        t.Edit();
    }
    // The post of an item may have put the order in edit to store its destination; that change is
    // saved here, whether the dialog ended normally or raised.
    auto depois = [&] {
        AtualizaBotoesItensProgramados();
        if (t.State() == db::dsEdit) {
            Grava();
            t.Edit();
        }
    };
    try {
        ComDialogo<TF_OrdemRecebimentoDetalheItemProgramado>(this, [&](TF_OrdemRecebimentoDetalheItemProgramado& d) {
            // Set before the record is opened, so code running while the dialog is up can find it.
            // The pointer is a QPointer and turns null by itself when the dialog is destroyed.
            F_OrdemRecebimentoDetalheItemProgramado = &d;
            d.NovoRegistro(*Q_RecepcaoItemProgramado);
        });
    } catch (...) {
        depois();
        throw;
    }
    depois();
}

// The order decides the mode: when it is not editable the item opens for consultation.
void TF_OrdemRecebimentoDetalhe::Btn_ModificaItensProgramadosClick(QObject*) {
    ComDialogo<TF_OrdemRecebimentoDetalheItemProgramado>(this, [&](TF_OrdemRecebimentoDetalheItemProgramado& d) {
        F_OrdemRecebimentoDetalheItemProgramado = &d;
        if (!Editavel()) d.ConsultaRegistro(*Q_RecepcaoItemProgramado);
        else d.AlteraRegistro(*Q_RecepcaoItemProgramado);
    });
}

void TF_OrdemRecebimentoDetalhe::View_ItensProgramadosDblClick(QObject* Sender) {
    // A double click on an empty grid would turn "modify" into a new item that skipped the add's checks.
    if (Q_RecepcaoItemProgramado->Active() && !Q_RecepcaoItemProgramado->IsEmpty()) Btn_ModificaItensProgramadosClick(Sender);
}

// A dialog that raises still leaves the buttons matching the remaining items, and the exception
// goes on to the caller.
void TF_OrdemRecebimentoDetalhe::Btn_ExcluirItensProgramadosClick(QObject*) {
    try {
        ComDialogo<TF_OrdemRecebimentoDetalheItemProgramado>(this, [&](TF_OrdemRecebimentoDetalheItemProgramado& d) {
            d.ExcluiRegistro(*Q_RecepcaoItemProgramado, true, 0);
        });
    } catch (...) {
        AtualizaBotoesItensProgramados();
        throw;
    }
    AtualizaBotoesItensProgramados();
}

void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoBeforeOpen(db::TDataSet&) {
    Q_RecepcaoItemProgramado->ParamByName("id_recepcao_produto").SetValue(Lista->MainTable->FieldByName("ID_RECEPCAO_PRODUTO").Value());
}

// Refreshes just the two delete buttons. Modify, pallets and import wait for
// AtualizaBotoesItensProgramados, which the add and delete clicks call when the dialog ends.
void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoAfterOpen(db::TDataSet& DataSet) {
    const bool itens = !DataSet.IsEmpty();
    Btn_ExcluirItensProgramados->SetEnabled(itens);
    Btn_ExcluirItensProgramadosDev->SetEnabled(itens);
    // Thousands separator and three fixed decimals, so 1234.5 is shown with its thousands grouped
    // and as .500 at the end.
    DataSet.FieldByName("QUANTIDADE_PROGRAMADA").SetDisplayFormat(",0.000");
}

// Fills a new item from the order before the dialog shows it. Pallet type and model are copied
// too, which the unprogrammed rows do not do.
void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoAfterInsert(db::TDataSet& DataSet) {
    const db::TQuery& t = *Lista->MainTable;
    DataSet.FieldByName("ID_RECEPCAO_ITEM_PROGRAMADO").SetAsFloat(dbutil::ProximoSequencial("VORNU_VEN.SQ_RECEPCAO_ITEM_PROGRAMADO"));
    for (const char* campo : {"ID_RECEPCAO_PRODUTO", "FORMA_ENTRADA", "DESCRICAO_FORMA_ENTRADA", "PALETIZAR", "TIPO_PALLET",
                              "ID_MODELO_PALLET", "CODIGO_ALMOXARIFADO", "NOME_ALMOXARIFADO"})
        DataSet.FieldByName(campo).SetValue(t.FieldByName(campo).Value());
    const db::TField& data = t.FieldByName("DATA_RECEPCAO");
    // The item keeps the day without the time: the whole part of the value is the day, so 45000.75
    // becomes 45000. A null date is handled apart so that it stays null instead of turning into a
    // date.
    if (data.IsNull()) DataSet.FieldByName("DATA_RECEPCAO").Clear();
    else DataSet.FieldByName("DATA_RECEPCAO").SetAsDateTime(DateTime(std::floor(data.AsDateTime().value)));
    for (const char* campo : {"PROGRAMA_QUANTIDADE", "IMPRIMIR_ETIQUETA", "GANCHEIRA", "IGNORAR_PESO_PADRAO", "imprimir_etiqueta_produto",
                              "paletizacao_obrigatoria"})
        DataSet.FieldByName(campo).SetAsInteger(0);
}

// Gathers all that ConfereItemProgramado needs from the row, the order and up to three lookups,
// then acts on its answer. The rules live in that function; this event only supplies the facts.
void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoBeforePost(db::TDataSet& DataSet) {
    const db::TQuery& t = *Lista->MainTable;
    const db::TField& codigo = DataSet.FieldByName("CODIGO_PRODUTO");
    const std::string codigoProduto = Texto(codigo);
    const std::string tipo = Trim(Texto(t.FieldByName("TIPO_RECEPCAO")));

    TItemProgramadoConferido i;
    // The product counts as given when its sequential is filled, not when a code was merely typed.
    i.Produto = !DataSet.FieldByName("SEQUENCIAL_PRODUTO").IsNull();
    // New on insertion, or when the code differs from the one the row had before the edit.
    // Changing the quantity of item "100" gives false; changing "100" to "200" gives true. A null
    // old code compares as empty text.
    i.ProdutoNovo = DataSet.State() == db::dsInsert ||
                    (DataSet.State() == db::dsEdit && codigoProduto != (codigo.OldValue().IsEmptyOrNull() ? std::string()
                                                                                                           : codigo.OldValue().ToString()));
    i.FormaEntrada = Texto(DataSet.FieldByName("FORMA_ENTRADA"));
    i.TipoRecepcao = tipo;
    // The standard-weight question is asked when the product is new to the row, which spares a
    // query on other edits.
    if (i.Produto && i.ProdutoNovo) i.PesoPadraoAutomatico = ValidaProdutoPesoPadraoAutomatico(codigoProduto);
    i.Campos.Almoxarifado = !DataSet.FieldByName("CODIGO_ALMOXARIFADO").IsNull();
    i.Campos.Destino = !DataSet.FieldByName("CODIGO_DESTINO").IsNull();
    i.Campos.TipoEstoque = Texto(DataSet.FieldByName("TIPO_ESTOQUE"));
    i.Campos.OrdemProducao = !DataSet.FieldByName("ID_TABELA_PCP").IsNull();
    i.Campos.ProgramaQuantidade = Numero(DataSet.FieldByName("PROGRAMA_QUANTIDADE"));
    i.Campos.QuantidadeProgramada = Opcional(DataSet.FieldByName("QUANTIDADE_PROGRAMADA"));
    i.Campos.Gancheira = Numero(DataSet.FieldByName("GANCHEIRA"));
    i.Campos.QuantidadeGancheira = Opcional(DataSet.FieldByName("QUANTIDADE_GANCHEIRA"));
    i.DataRecepcao = Opcional(DataSet.FieldByName("DATA_RECEPCAO"));
    i.FormaRecebimento = Texto(DataSet.FieldByName("FORMA_RECEBIMENTO"));
    i.PaletizarOrdem = Numero(t.FieldByName("PALETIZAR"));
    i.PaletizarItem = Numero(DataSet.FieldByName("PALETIZAR"));
    i.PaletizacaoObrigatoria = Numero(DataSet.FieldByName("paletizacao_obrigatoria"));
    i.ImprimirEtiqueta = Numero(DataSet.FieldByName("IMPRIMIR_ETIQUETA"));
    // Without a sequential there is nothing to look up. A product not found gives false.
    if (i.Produto) {
        db::TQuery q("Q_EtiquetaProduto", "Data_Base");
        q.SQL.Add(SqlEtiquetaProduto());
        q.ParamByName("sequencial_produto").SetValue(DataSet.FieldByName("SEQUENCIAL_PRODUTO").Value());
        q.Open();
        i.EtiquetaProduto = !q.Eof() && Texto(q.FieldByName("imprimir_etiqueta_produto")) == "1";
    }
    // A null warehouse reads as 0 and stands for none, so the destination's warehouse is looked up
    // when the order has a warehouse and the item has a destination.
    i.AlmoxarifadoOrdem = Numero(t.FieldByName("CODIGO_ALMOXARIFADO"));
    if (i.AlmoxarifadoOrdem != 0 && i.Campos.Destino) {
        db::TQuery q("Q_DestinoAlmoxarifado", "Data_Base");
        // The trimmed type chooses the statement, while the parameter below receives the field's
        // value as it is.
        q.SQL.Add(SqlDestinoItem(tipo == "I"));
        q.ParamByName("codigo_destino").SetValue(DataSet.FieldByName("CODIGO_DESTINO").Value());
        q.ParamByName("tipo_recepcao").SetValue(t.FieldByName("TIPO_RECEPCAO").Value());
        q.Open();
        if (!q.Eof()) i.AlmoxarifadoDestino = Numero(q.FieldByName("codigo_almoxarifado"));
    }

    const auto recusa = ConfereItemProgramado(i);
    if (!recusa) return;
    const QString texto = QString::fromStdString(recusa->Texto);
    if (recusa->Aviso) ShowWarning(texto);
    else ShowError(texto);
    // Clearing the sequential makes the next post see no product until it is looked up again. The
    // typed code stays in the row. This must come before Abort, which leaves the method.
    if (recusa->LimpaProduto) {
        DataSet.FieldByName("SEQUENCIAL_PRODUTO").Clear();
        DataSet.FieldByName("DESCRICAO_PRODUTO").Clear();
    }
    vornu::Abort();
}

// Hands the item's destination to an order that has none, then stores the item and rereads the
// list. Unlike the unprogrammed rows, it puts the order in edit when needed; the add button's
// closing step then saves it.
void TF_OrdemRecebimentoDetalhe::Q_RecepcaoItemProgramadoAfterPost(db::TDataSet& DataSet) {
    db::TQuery& t = *Lista->MainTable;
    if (t.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").IsNull() && !DataSet.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").IsNull()) {
        if (!Editando(t)) t.Edit();
        t.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").SetValue(DataSet.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").Value());
    }
    // The order of steps matters: the destination is read above while the posted row is still
    // current, the cache is applied, and the query is reopened last so that it reads the stored
    // row. After that the current row need not be the one just posted.
    Q_RecepcaoItemProgramado->ApplyUpdates();
    AbreItensProgramados();
}

} // namespace vornu::receiving
