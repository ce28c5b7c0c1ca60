#pragma once
// The demo window of "vornu-host forms products": a browse form on the product master. Its buttons follow
// the user's rights and the rows; new, edit, view and delete run the product editor; Localiza finds a
// product through the lookup dialog; the filter, the title click and the list print are the browse
// form's; a posting whose accounting check fails shows the error dialog's inconsistency list.
#include "framework/EntryGrid5.h"
#include "platform/ui/DBGrid.h"

namespace vornu::hostapp {

class TF_ProdutosDemo : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_ProdutosDemo(QObject* AOwner);

    ui::TDBGrid* DBGrid1;
    ui::TSpeedButton* B_Consulta;
    ui::TSpeedButton* B_Contabilizar;

    void MainTableAfterInsert(db::TDataSet& DataSet);
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender);
    void B_ConsultaClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void B_ContabilizarClick(QObject* Sender);
    void DBGrid1TitleClick(ui::TColumn& Column);
};

} // namespace vornu::hostapp
