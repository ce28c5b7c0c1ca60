#pragma once
// The demo product editor: a record editor over the demo window's product query, with its data-aware
// edits bound to the window's data source.
#include "framework/DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DataSource.h"

namespace vornu::hostapp {

class TF_ProdutoDemo : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ProdutoDemo(QObject* AOwner, ui::TDataSource* DS_MainTable);

    ui::TDBEdit* DBEdt_Codigo;
    ui::TDBEdit* DBEdt_Descricao;
    ui::TDBEdit* DBEdt_Unidade;
    ui::TDBEdit* DBEdt_Peso;
};

} // namespace vornu::hostapp
