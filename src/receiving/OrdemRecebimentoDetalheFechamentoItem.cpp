/*
 * Shows a read-only grid of received boxes with a panel of totals and averages beneath it. The
 * constructor builds the two queries and their data sources, then binds the product text, the grid
 * and the totals to the same item query, so moving in the grid also moves the totals. Opening that
 * query sets the number formats of its fields. Showing the form reads the parameter query to
 * choose the optional columns, so whoever uses the form must have opened that query before the
 * show, or those columns stay hidden. Neither query is opened here.
 */
#include "receiving/OrdemRecebimentoDetalheFechamentoItem.h"

#include "platform/db/Field.h"
#include "receiving/SqlConsistenciaRecepcao.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace vornu::receiving {

using namespace vornu::ui;

// A QPointer turns null by itself when the form is destroyed, so test it before use instead of
// keeping a raw copy.
QPointer<TF_OrdemRecebimentoDetalheFechamentoItem> F_OrdemRecebimentoDetalheFechamentoItem;

namespace {
// The zeros force digits, so 0.5 shows as 0.500, and the # places appear only when the number
// reaches them.
const char* const kPeso = "###,###,##0.000";
const char* const kQuantidade = "###,###,##0";
} // namespace

// Only builds and wires: queries get their SQL but no parameter values, and the event handlers are
// set last, before anyone can open a query or show the form.
TF_OrdemRecebimentoDetalheFechamentoItem::TF_OrdemRecebimentoDetalheFechamentoItem(QObject* AOwner)
    : TF_DetailGrid5(AOwner) {
    setObjectName(QStringLiteral("F_OrdemRecebimentoDetalheFechamentoItem"));
    SetClassName(this, "TF_OrdemRecebimentoDetalheFechamentoItem");
    SetCaption(QStringLiteral("Detalhe Ordem de Recebimento Produtos Recepcionados"));
    resize(980, 520);
    // The dialog only displays, so the inherited new and save buttons are hidden.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);

    Q_Parametros = std::make_unique<db::TQuery>("Q_Parametros", "Data_Base");
    Q_Parametros->SQL.Add(SqlParametrosFechamentoItem());
    DS_Parametros = MakeObject<TDataSource>(QStringLiteral("DS_Parametros"));
    DS_Parametros->SetDataSet(Q_Parametros.get());
    Q_Item_Recepcao = std::make_unique<db::TQuery>("Q_Item_Recepcao", "Data_Base");
    Q_Item_Recepcao->SQL.Add(SqlFechamentoItem());
    DS_Item_Recepcao = MakeObject<TDataSource>(QStringLiteral("DS_Item_Recepcao"));
    DS_Item_Recepcao->SetDataSet(Q_Item_Recepcao.get());

    auto* topo = new QHBoxLayout;
    Label_Produto = Make<TLabel>(this, QStringLiteral("Label_Produto"), QStringLiteral("Produto :"));
    DBText_Produto = Make<TDBText>(this, QStringLiteral("DBText_Produto"));
    DBText_Produto->SetDataSource(DS_Item_Recepcao);
    DBText_Produto->SetDataField(QStringLiteral("CODIGO_DESCRICAO_PRODUTO"));
    topo->addWidget(Label_Produto);
    topo->addWidget(DBText_Produto, 1);
    Corpo->addLayout(topo);

    Grd_ProdutosRecpcionados = Make<TGrid>(this, QStringLiteral("Grd_ProdutosRecpcionados"));
    View_ProdutosRecpcionados = Make<TGridTableView>(Grd_ProdutosRecpcionados, QStringLiteral("View_ProdutosRecpcionados"));
    Grd_ProdutosRecpcionados->SetView(View_ProdutosRecpcionados);
    TGridTableView* v = View_ProdutosRecpcionados;
    v->CreateColumn("SEQUENCIA", QStringLiteral("Seq."), 50);
    v->CreateColumn("NUMERO_CAIXA", QString::fromUtf8("Número Caixa"), 130);
    v->CreateColumn("PESO", QStringLiteral("Peso"), 80);
    // Created hidden, and FormShow doesn't touch it: the box count of a single row is loaded and
    // formatted but not shown, while its total appears in the panel below.
    v->CreateColumn("QUANTIDADE_CAIXA", QStringLiteral("Qtd Cx"), 60)->SetVisible(false);
    v->CreateColumn("QUANTIDADE_PC", QStringLiteral("Volumes"), 60);
    v->CreateColumn("CODIGO_ALMOXARIFADO", QStringLiteral("Almoxarifado"), 80);
    v->CreateColumn("DATA_PRODUCAO", QString::fromUtf8("Data Produção"), 90);
    v->CreateColumn("DATA_VALIDADE", QStringLiteral("Data Validade"), 90);
    v->CreateColumn("NUMERO_LOTE", QString::fromUtf8("Número Lote"), 90);
    v->CreateColumn("DESCRICAO_DESTINO", QStringLiteral("Destino"), 150);
    v->CreateColumn("SIF", QStringLiteral("S.I.F"), 60);
    v->CreateColumn("ETIQUETA_FORNECEDOR", QStringLiteral("Etiqueta Fornecedor"), 160);
    v->CreateColumn("ID_PALLET", QStringLiteral("Pallet"), 70);
    // Read-only together with whole-row selection: a click picks a row, which the product text and
    // the totals then follow.
    v->SetReadOnly(true);
    v->SetRowSelect(true);
    v->SetDataSource(DS_Item_Recepcao);
    Corpo->addWidget(Grd_ProdutosRecpcionados, 1);

    // The totals and averages of the current row, which every row carries.
    Pn_Totais = Make<TPanel>(this, QStringLiteral("Pn_Totais"));
    auto* grade = new QGridLayout(Pn_Totais);
    // Places one label and its bound text as a pair, so each logical column takes two grid
    // columns: coluna 2 puts the label in column 4 and the value in column 5. It returns the text
    // control for the member that keeps it.
    auto total = [&](int linha, int coluna, const char* nome, const char* rotulo, const char* campo) {
        grade->addWidget(new QLabel(QString::fromUtf8(rotulo), Pn_Totais), linha, coluna * 2);
        auto* t = Make<TDBText>(Pn_Totais, QString::fromUtf8(nome));
        t->SetDataSource(DS_Item_Recepcao);
        t->SetDataField(QString::fromUtf8(campo));
        grade->addWidget(t, linha, coluna * 2 + 1);
        return t;
    };
    DBText_QuantidadeCaixaTotal = total(0, 0, "DBText_QuantidadeCaixaTotal", "Quantidade Caixa Total :", "QUANTIDADE_CAIXA_TOTAL");
    DBText_QuantidadeVolumeTotal = total(1, 0, "DBText_QuantidadeVolumeTotal", "Quantidade Volume Total :", "QUANTIDADE_PC_TOTAL");
    DBText_PesoTotal = total(0, 1, "DBText_PesoTotal", "Peso Total :", "PESO_TOTAL");
    DBText_PesoMedioCaixa = total(0, 2, "DBText_PesoMedioCaixa", "Peso Médio Caixa :", "PESO_MEDIO_CAIXA");
    DBText_PesoMedioVolume = total(1, 2, "DBText_PesoMedioVolume", "Peso Médio Volume :", "PESO_MEDIO_PECA");
    Corpo->addWidget(Pn_Totais);

    OnShow = [this](QObject* s) { FormShow(s); };
    // Set before the query can be opened, so the first opening already gets the formats.
    Q_Item_Recepcao->AfterOpen = [this](db::TDataSet& d) { Q_Item_RecepcaoAfterOpen(d); };
}

// The queries are members, destroyed right after this body, while the data sources are plain
// pointers that the members' destruction doesn't delete. Detaching them first keeps a data source
// from pointing at a query that is gone.
TF_OrdemRecebimentoDetalheFechamentoItem::~TF_OrdemRecebimentoDetalheFechamentoItem() {
    DS_Item_Recepcao->SetDataSet(nullptr);
    DS_Parametros->SetDataSet(nullptr);
}

// Runs the inherited show first, then sets the visibility of four columns again on each show, so a
// reused form follows the parameters as they are now.
void TF_OrdemRecebimentoDetalheFechamentoItem::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // A parameter counts as on only when its value is exactly 1. A closed or empty parameter query
    // reads as off instead of raising an error.
    auto parametro = [this](const char* campo) {
        return Q_Parametros->Active() && !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(campo).AsInteger() == 1;
    };
    const std::string tipo = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                                 ? Q_Parametros->FieldByName("TIPO_RECEPCAO").AsString()
                                 : std::string();
    TGridTableView* v = View_ProdutosRecpcionados;
    v->ColumnByFieldName("DATA_VALIDADE")->SetVisible(parametro("UTILIZA_DATA_VALIDADE_RECEPCAO"));
    v->ColumnByFieldName("NUMERO_LOTE")->SetVisible(parametro("UTILIZA_NUMERO_LOTE_RECEPCAO"));
    // Needs both conditions: with the parameter at 1 but a type other than C, the column stays
    // hidden.
    v->ColumnByFieldName("SIF")->SetVisible(parametro("SOLICITA_SIF_COMPRA_PRODUTOS") && tipo == "C");
    v->ColumnByFieldName("ETIQUETA_FORNECEDOR")->SetVisible(parametro("UTILIZA_LEITURA_ETQ_FORNECEDOR"));
}

// Runs after each opening of the item query. The SQL must return all eight fields named here, for
// each is looked up by name.
void TF_OrdemRecebimentoDetalheFechamentoItem::Q_Item_RecepcaoAfterOpen(db::TDataSet& DataSet) {
    // The controls already showing the row show it again in these formats.
    DataSet.DisableControls();
    for (const char* campo : {"PESO_MEDIO_PECA", "PESO_MEDIO_CAIXA", "PESO", "PESO_TOTAL"})
        DataSet.FieldByName(campo).SetDisplayFormat(kPeso);
    for (const char* campo : {"QUANTIDADE_PC", "QUANTIDADE_CAIXA", "QUANTIDADE_PC_TOTAL", "QUANTIDADE_CAIXA_TOTAL"})
        DataSet.FieldByName(campo).SetDisplayFormat(kQuantidade);
    // Pairs with the DisableControls above; without it the bound controls would stay frozen.
    DataSet.EnableControls();
}

} // namespace vornu::receiving
