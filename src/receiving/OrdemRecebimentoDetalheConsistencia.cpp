// The reception editor's reading-consistency view ("Consistência Leitura") and closing review
// ("Fechamento", also on the returns page), their parameters and formats, and their detail dialogs.
#include "platform/db/Field.h"
#include "platform/db/QueryParams.h"
#include "platform/ui/Application.h"
#include "receiving/OrdemRecebimento.h"
#include "receiving/OrdemRecebimentoDetalhe.h"
#include "receiving/OrdemRecebimentoDetalheConsistenciaItem.h"
#include "receiving/OrdemRecebimentoDetalheFechamentoItem.h"
#include "receiving/SqlConsistenciaRecepcao.h"

namespace vornu::receiving {

using namespace vornu::ui;

namespace {

// The 0 places are filled even when there is nothing to show and the # places only when needed, so
// a weight of 0 reads 0.000 and not blank. Quantities take the second format, which has no
// decimals.
const char* const kPeso = "###,###,##0.000";
const char* const kQuantidade = "###,###,##0";

// The reception's document as the views' parameters take it: the id, the series as text, the number.
void ParametrosDocumento(db::TQuery& q, const db::TQuery& recepcao) {
    // Both views take the same three names, so their SQL must keep id_recepcao_produto, serie and
    // numero_documento as parameters. The values come from the row that recepcao stands on at the
    // moment of the call.
    q.ParamByName("id_recepcao_produto").SetValue(recepcao.FieldByName("ID_RECEPCAO_PRODUTO").Value());
    q.ParamByName("serie").SetAsString(recepcao.FieldByName("SERIE").AsString());
    const db::TField& numero = recepcao.FieldByName("NUMERO_NOTA_ENTRADA");
    // Null is tested first because a double cannot carry it: a reception without a document number
    // must reach the query as null and not as some number.
    if (numero.IsNull())
        q.ParamByName("numero_documento").SetValue(Variant::Null());
    else
        q.ParamByName("numero_documento").SetAsFloat(numero.AsFloat());
}

// Formats set after an open; the controls already showing the row show it again in them.
void Formatos(db::TDataSet& d, std::initializer_list<const char*> pesos, std::initializer_list<const char*> quantidades) {
    // Each name in the two lists is looked up in the opened result, so a column renamed in the SQL
    // has to be renamed in the AfterOpen handlers too.
    d.DisableControls();
    for (const char* campo : pesos) d.FieldByName(campo).SetDisplayFormat(kPeso);
    for (const char* campo : quantidades) d.FieldByName(campo).SetDisplayFormat(kQuantidade);
    d.EnableControls();
}

// A dialog made for one call and released on every path.
template <class F> struct Liberado {
    // The pointer is used without a test, so it must hold a live form for as long as the guard
    // exists.
    F* form;
    // Runs when the handler's block ends, which is after ShowModal returns, or earlier if opening
    // a query throws.
    ~Liberado() { form->Free(); }
};

} // namespace

// Makes the two queries, ties them to their grids and attaches the events. It opens nothing, and
// it needs the grids and buttons to exist already because it uses them directly.
void TF_OrdemRecebimentoDetalhe::CriaEncerramento() {
    Q_ConsistenciaLeitura = std::make_unique<db::TQuery>("Q_ConsistenciaLeitura", "Data_Base");
    Q_ConsistenciaLeitura->SQL.Add(SqlConsistenciaLeitura());
    DS_ConsistenciaLeitura = MakeObject<TDataSource>(QStringLiteral("DS_ConsistenciaLeitura"));
    // The query belongs to the unique_ptr member; the data source only receives its address.
    DS_ConsistenciaLeitura->SetDataSet(Q_ConsistenciaLeitura.get());
    View_ConsistenciaLeitura->SetDataSource(DS_ConsistenciaLeitura);

    Q_ConferenciaFechamento = std::make_unique<db::TQuery>("Q_ConferenciaFechamento", "Data_Base");
    Q_ConferenciaFechamento->SQL.Add(SqlConferenciaFechamento());
    DS_ConferenciaFechamento = MakeObject<TDataSource>(QStringLiteral("DS_ConferenciaFechamento"));
    DS_ConferenciaFechamento->SetDataSet(Q_ConferenciaFechamento.get());
    ViewFechamento->SetDataSource(DS_ConferenciaFechamento);
    // The returns page's grid: the review delivers no piece count, so its "Quantidade" columns show the
    // programmed and received quantities and its "Peças" columns stay hidden.
    TGridBandedTableView* devolucao = cxGrid1BandedTableView1;
    // A column that the grid does not have is skipped instead of being dereferenced as null.
    for (const char* campo : {"QUANTIDADE_PROGRAMADA_CAIXA", "QUANTIDADE_PROGRAMADA_PC", "QUANTIDADE_CAIXA", "QUANTIDADE_PC"})
        if (TGridColumn* c = devolucao->ColumnByFieldName(QString::fromUtf8(campo))) c->SetVisible(false);
    // The first argument is the band: the programmed quantity goes to band 1 and the received
    // quantity to band 2, under the same title, so only the band tells them apart.
    devolucao->CreateColumn(1, QStringLiteral("QUANTIDADE_PROGRAMADA"), QStringLiteral("Quantidade"), 70);
    devolucao->CreateColumn(2, QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 70);
    // This grid and ViewFechamento hang on the same data source, so one open fills both.
    devolucao->SetDataSource(DS_ConferenciaFechamento);

    // These must be attached before the first open: BeforeOpen is what fills the parameters, and
    // without it the SQL would run without the reception's values.
    Q_ConsistenciaLeitura->BeforeOpen = [this](db::TDataSet& d) { Q_ConsistenciaLeituraBeforeOpen(d); };
    Q_ConsistenciaLeitura->AfterOpen = [this](db::TDataSet& d) { Q_ConsistenciaLeituraAfterOpen(d); };
    Q_ConferenciaFechamento->BeforeOpen = [this](db::TDataSet& d) { Q_ConferenciaFechamentoBeforeOpen(d); };
    Q_ConferenciaFechamento->AfterOpen = [this](db::TDataSet& d) { Q_ConferenciaFechamentoAfterOpen(d); };
    b_modifica->OnClick = [this](QObject* s) { b_modificaClick(s); };
    btnDetalhesConsistenciaLeitura->OnClick = [this](QObject* s) { btnDetalhesConsistenciaLeituraClick(s); };
    Btn_DetalheRecepcao->OnClick = [this](QObject* s) { Btn_DetalheRecepcaoClick(s); };
    // The two detail buttons share one handler, which reads the current row of the closing query
    // that both grids show.
    SpeedButton2->OnClick = [this](QObject* s) { Btn_DetalheRecepcaoClick(s); };
    B_LiberarRecepcao->OnClick = [this](QObject* s) { B_LiberarRecepcaoClick(s); };
    B_EncerrarRecepcao->OnClick = [this](QObject* s) { B_EncerrarRecepcaoClick(s); };
}

// Runs the query anew. The close comes first so that the open executes the SQL again, and
// BeforeOpen then takes the reception on which the list stands now.
void TF_OrdemRecebimentoDetalhe::AbreConsistenciaLeitura() {
    Q_ConsistenciaLeitura->Close();
    Q_ConsistenciaLeitura->Open();
}

// Works like AbreConsistenciaLeitura, for the closing review. The returns panel also calls it when
// its closing page is shown.
void TF_OrdemRecebimentoDetalhe::AbreConferenciaFechamento() {
    Q_ConferenciaFechamento->Close();
    Q_ConferenciaFechamento->Open();
}

// Parameters are read from the list at each open, so moving to another reception needs only a new
// open and no other preparation.
void TF_OrdemRecebimentoDetalhe::Q_ConsistenciaLeituraBeforeOpen(db::TDataSet&) {
    ParametrosDocumento(*Q_ConsistenciaLeitura, *Lista->MainTable);
}

void TF_OrdemRecebimentoDetalhe::Q_ConsistenciaLeituraAfterOpen(db::TDataSet& DataSet) {
    Formatos(DataSet, {"PESO_CONS", "PESO_REC"}, {"QUANTIDADE_CONS", "QUANTIDADE_REC"});
}

void TF_OrdemRecebimentoDetalhe::Q_ConferenciaFechamentoBeforeOpen(db::TDataSet&) {
    ParametrosDocumento(*Q_ConferenciaFechamento, *Lista->MainTable);
}

// Three weights here against two in the reading view, since the review also brings a weight per
// item.
void TF_OrdemRecebimentoDetalhe::Q_ConferenciaFechamentoAfterOpen(db::TDataSet& DataSet) {
    Formatos(DataSet, {"PESO_PROGRAMADO", "PESO", "PESO_ITEM"}, {"QUANTIDADE_PROGRAMADA", "QUANTIDADE"});
}

// Despite its name this button edits nothing; it reruns the reading query.
void TF_OrdemRecebimentoDetalhe::b_modificaClick(QObject*) { AbreConsistenciaLeitura(); }

// Opens the box list for the product on the current row of the reading view. The dialog's query is
// filled and opened here, before the form is shown, and the form is released when the handler
// ends.
void TF_OrdemRecebimentoDetalhe::btnDetalhesConsistenciaLeituraClick(QObject*) {
    F_OrdemRecebimentoDetalheConsistenciaItem = NewForm<TF_OrdemRecebimentoDetalheConsistenciaItem>(this);
    Liberado<TF_OrdemRecebimentoDetalheConsistenciaItem> dialogo{F_OrdemRecebimentoDetalheConsistenciaItem.data()};
    const db::TQuery& t = *Lista->MainTable;
    db::TQuery& q = *dialogo.form->Q_Item_Recepcao;
    q.Close();
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetValue(t.FieldByName("ID_RECEPCAO_PRODUTO").Value());
    q.ParamByName("serie").SetAsString(t.FieldByName("SERIE").AsString());
    // The value is handed over as a Variant, so a null document number stays null without the
    // branch that ParametrosDocumento needs.
    q.ParamByName("numero_documento").SetValue(t.FieldByName("NUMERO_NOTA_ENTRADA").Value());
    // An empty view lists nothing: product 0.
    const db::TQuery& v = *Q_ConsistenciaLeitura;
    q.ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(v.Active() && !v.IsEmpty() ? v.FieldByName("SEQUENCIAL_PRODUTO").AsFloat() : 0);
    q.Open();
    dialogo.form->ShowModal();
}

// Opens the item list for the current row of the closing review. It fills two queries of the
// dialog: the parameters by company and reception type, then the items by reception, destination
// and product.
void TF_OrdemRecebimentoDetalhe::Btn_DetalheRecepcaoClick(QObject*) {
    F_OrdemRecebimentoDetalheFechamentoItem = NewForm<TF_OrdemRecebimentoDetalheFechamentoItem>(this);
    Liberado<TF_OrdemRecebimentoDetalheFechamentoItem> dialogo{F_OrdemRecebimentoDetalheFechamentoItem.data()};
    const db::TQuery& t = *Lista->MainTable;
    db::TQuery& p = *dialogo.form->Q_Parametros;
    p.Close();
    p.ParamByName("CODIGO_EMPRESA").SetValue(Lista->EmpresaSelecionada());
    p.ParamByName("TIPO_RECEPCAO").SetAsString(t.FieldByName("TIPO_RECEPCAO").AsString());
    // Opened before the items, so its result is already available when Q_Item_Recepcao opens.
    p.Open();
    db::TQuery& q = *dialogo.form->Q_Item_Recepcao;
    q.Close();
    q.ParamByName("ID_RECEPCAO_PRODUTO").SetValue(t.FieldByName("ID_RECEPCAO_PRODUTO").Value());
    const db::TQuery& v = *Q_ConferenciaFechamento;
    // Tested once for both keys, so destination and product come from the same row or are both 0.
    // A closed or empty review therefore asks for destination 0 and product 0.
    const bool linha = v.Active() && !v.IsEmpty();
    q.ParamByName("ID_DESTINO_RECEPCAO_PRODUTO").SetAsFloat(linha ? v.FieldByName("ID_DESTINO_RECEPCAO_PRODUTO").AsFloat() : 0);
    q.ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(linha ? v.FieldByName("SEQUENCIAL_PRODUTO").AsFloat() : 0);
    q.Open();
    // Blocks until the user leaves the dialog; only then does the guard release it.
    dialogo.form->ShowModal();
}

} // namespace vornu::receiving
