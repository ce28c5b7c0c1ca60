#pragma once
// TF_OrdemRecebimentoDetalheConsistenciaItem, "Detalhe Ordem de Recebimento Consistência Leitura": the
// boxes of one product that the supplier's file announced for a reception, each beside the box read under
// the same number (empty while it is not received), with the sums of the four columns and the number of
// boxes in the footer. Read only; made by the editor for one product and released afterwards.
#include "framework/Single_Form5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StdCtrls.h"

#include <QPointer>

#include <memory>

namespace vornu::receiving {

class TF_OrdemRecebimentoDetalheConsistenciaItem : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_OrdemRecebimentoDetalheConsistenciaItem(QObject* AOwner);
    ~TF_OrdemRecebimentoDetalheConsistenciaItem() override;

    // Parameters ID_RECEPCAO_PRODUTO, numero_documento, serie, SEQUENCIAL_PRODUTO.
    std::unique_ptr<db::TQuery> Q_Item_Recepcao;
    ui::TDataSource* DS_Item_Recepcao;
    ui::TLabel* Label_Produto;
    ui::TDBText* DBText_Produto;
    ui::TGrid* GrdConsistenciaLeitura;
    ui::TGridBandedTableView* View_ConsistenciaLeitura;

    void Q_Item_RecepcaoAfterOpen(db::TDataSet& DataSet);
    void B_SairClick(QObject* Sender);
};

extern QPointer<TF_OrdemRecebimentoDetalheConsistenciaItem> F_OrdemRecebimentoDetalheConsistenciaItem;

} // namespace vornu::receiving
