/*
 * Builds a modal dialog in code: a product line above a grid in three bands, all fed by one query
 * through one data source. The constructor only prepares and wires; the caller fills the query's
 * parameters, opens it and then shows the form. That open fires the handler that gives the fields
 * their formats. Leaving only closes the window, and releasing the object is left to whoever made
 * it.
 */
#include "receiving/OrdemRecebimentoDetalheConsistenciaItem.h"

#include "platform/db/Field.h"
#include "receiving/SqlConsistenciaRecepcao.h"

#include <QHBoxLayout>

namespace vornu::receiving {

using namespace vornu::ui;

// A QPointer turns null by itself once the form is destroyed, so it does not keep the address of a
// released dialog.
QPointer<TF_OrdemRecebimentoDetalheConsistenciaItem> F_OrdemRecebimentoDetalheConsistenciaItem;

namespace {
// Used twice, for the footer sums and for the cells, so that a total reads like the column above
// it.
const char* const kPeso = "###,###,##0.000";
const char* const kVolumes = "###,###,##0";
} // namespace

TF_OrdemRecebimentoDetalheConsistenciaItem::TF_OrdemRecebimentoDetalheConsistenciaItem(QObject* AOwner)
    : TF_Single_Form5(AOwner) {
    setObjectName(QStringLiteral("F_OrdemRecebimentoDetalheConsistenciaItem"));
    SetClassName(this, "TF_OrdemRecebimentoDetalheConsistenciaItem");
    SetCaption(QString::fromUtf8("Detalhe Ordem de Recebimento Consistência Leitura"));
    resize(640, 480);

    Q_Item_Recepcao = std::make_unique<db::TQuery>("Q_Item_Recepcao", "Data_Base");
    // The SQL has to be in place when the constructor ends, because the caller sets the parameters
    // by name right afterwards.
    Q_Item_Recepcao->SQL.Add(SqlConsistenciaItem());
    DS_Item_Recepcao = MakeObject<TDataSource>(QStringLiteral("DS_Item_Recepcao"));
    DS_Item_Recepcao->SetDataSet(Q_Item_Recepcao.get());

    auto* topo = new QHBoxLayout;
    Label_Produto = Make<TLabel>(this, QStringLiteral("Label_Produto"), QStringLiteral("Produto :"));
    DBText_Produto = Make<TDBText>(this, QStringLiteral("DBText_Produto"));
    DBText_Produto->SetDataSource(DS_Item_Recepcao);
    DBText_Produto->SetDataField(QStringLiteral("DESCRICAO_PRODUTO"));
    topo->addWidget(Label_Produto);
    topo->addWidget(DBText_Produto, 1);
    Corpo->addLayout(topo);

    GrdConsistenciaLeitura = Make<TGrid>(this, QStringLiteral("GrdConsistenciaLeitura"));
    View_ConsistenciaLeitura = Make<TGridBandedTableView>(GrdConsistenciaLeitura, QStringLiteral("View_ConsistenciaLeitura"));
    GrdConsistenciaLeitura->SetView(View_ConsistenciaLeitura);
    TGridBandedTableView* v = View_ConsistenciaLeitura;
    // Bands are numbered in the order they are added: 0 has no caption and holds the box number, 1
    // the expected labels, 2 the readings. CreateColumn refers to them by these numbers, so a band
    // inserted here shifts the columns below.
    v->AddBand(QString());
    v->AddBand(QStringLiteral("Etiquetas Esperadas"));
    v->AddBand(QStringLiteral("Leituras"));
    // The box number identifies a box, so the footer counts it; the other four columns are summed.
    v->CreateColumn(0, "NUMERO_CAIXA", QString::fromUtf8("Número Caixa"), 140)->SetSummary(TSummaryKind::skCount, kVolumes);
    v->CreateColumn(1, "PESO_CONSISTENCIA", QStringLiteral("Peso"), 100)->SetSummary(TSummaryKind::skSum, kPeso);
    v->CreateColumn(1, "QUANTIDADE", QStringLiteral("Volumes"), 80)->SetSummary(TSummaryKind::skSum, kVolumes);
    v->CreateColumn(2, "PESO_RECEPCAO", QStringLiteral("Peso"), 100)->SetSummary(TSummaryKind::skSum, kPeso);
    v->CreateColumn(2, "QUANTIDADE_RECEPCAO", QStringLiteral("Volumes"), 80)->SetSummary(TSummaryKind::skSum, kVolumes);
    v->SetFooterVisible(true);
    v->SetReadOnly(true);
    v->SetRowSelect(true);
    v->SetDataSource(DS_Item_Recepcao);
    Corpo->addWidget(GrdConsistenciaLeitura, 1);

    // Must be attached before the caller opens the query, or the first result would show without
    // the formats.
    Q_Item_Recepcao->AfterOpen = [this](db::TDataSet& d) { Q_Item_RecepcaoAfterOpen(d); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
}

TF_OrdemRecebimentoDetalheConsistenciaItem::~TF_OrdemRecebimentoDetalheConsistenciaItem() {
    // The destructor's body runs before the members are destroyed, so the data source lets go of
    // the query while the unique_ptr still holds it.
    DS_Item_Recepcao->SetDataSet(nullptr);
}

void TF_OrdemRecebimentoDetalheConsistenciaItem::Q_Item_RecepcaoAfterOpen(db::TDataSet& DataSet) {
    // The controls already showing the row show it again in these formats.
    DataSet.DisableControls();
    for (const char* campo : {"PESO_CONSISTENCIA", "PESO_RECEPCAO"}) DataSet.FieldByName(campo).SetDisplayFormat(kPeso);
    for (const char* campo : {"QUANTIDADE", "QUANTIDADE_RECEPCAO"}) DataSet.FieldByName(campo).SetDisplayFormat(kVolumes);
    DataSet.EnableControls();
}

// The base form's own handling runs first, then the window closes, which ends the caller's
// ShowModal.
void TF_OrdemRecebimentoDetalheConsistenciaItem::B_SairClick(QObject* Sender) {
    TF_Single_Form5::B_SairClick(Sender);
    Close();
}

} // namespace vornu::receiving
