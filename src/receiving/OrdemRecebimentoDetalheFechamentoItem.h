#pragma once
// TF_OrdemRecebimentoDetalheFechamentoItem, "Detalhe Ordem de Recebimento Produtos Recepcionados": the
// received boxes of one line of the closing review (product and destination) and the product's returned
// items, with their totals and averages. A record editor used as a viewer: no new and no save, and no main
// query, so closing it asks nothing. Its show shows the validity, batch, SIF and supplier-label columns by
// the company's reception parameters.
#include "framework/DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StdCtrls.h"

#include <QPointer>

#include <memory>

namespace vornu::receiving {

class TF_OrdemRecebimentoDetalheFechamentoItem : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemRecebimentoDetalheFechamentoItem(QObject* AOwner);
    ~TF_OrdemRecebimentoDetalheFechamentoItem() override;

    // Parameters CODIGO_EMPRESA, TIPO_RECEPCAO.
    std::unique_ptr<db::TQuery> Q_Parametros;
    ui::TDataSource* DS_Parametros;
    // Parameters ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, ID_DESTINO_RECEPCAO_PRODUTO.
    std::unique_ptr<db::TQuery> Q_Item_Recepcao;
    ui::TDataSource* DS_Item_Recepcao;

    ui::TLabel* Label_Produto;
    ui::TDBText* DBText_Produto;
    ui::TGrid* Grd_ProdutosRecpcionados;
    ui::TGridTableView* View_ProdutosRecpcionados;
    ui::TPanel* Pn_Totais;
    ui::TDBText* DBText_QuantidadeCaixaTotal;
    ui::TDBText* DBText_QuantidadeVolumeTotal;
    ui::TDBText* DBText_PesoTotal;
    ui::TDBText* DBText_PesoMedioCaixa;
    ui::TDBText* DBText_PesoMedioVolume;

    void FormShow(QObject* Sender);
    void Q_Item_RecepcaoAfterOpen(db::TDataSet& DataSet);
};

extern QPointer<TF_OrdemRecebimentoDetalheFechamentoItem> F_OrdemRecebimentoDetalheFechamentoItem;

} // namespace vornu::receiving
