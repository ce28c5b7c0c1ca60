#pragma once
// The demo window of "vornu-host forms products": the product master in a DB grid (title click sorts it)
// with buttons that run the base forms on it: the product editor (new, edit, view, delete), the criteria
// filter, and a posting whose accounting check fails, so the error dialog lists the inconsistencies.
#include "framework/FiltroGlobal2.h"
#include "framework/Single_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <memory>

namespace vornu::hostapp {

class TF_ProdutosDemo : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProdutosDemo(QObject* AOwner);
    ~TF_ProdutosDemo() override;

    std::unique_ptr<db::TQuery> MainTable;
    std::unique_ptr<db::TUpdateSQL> UPD_MainTable;
    ui::TDataSource* DS_MainTable;
    ui::TDBGrid* DBGrid1;
    ui::TSpeedButton* B_Novo;
    ui::TSpeedButton* B_Altera;
    ui::TSpeedButton* B_Consulta;
    ui::TSpeedButton* B_Exclui;
    ui::TSpeedButton* B_Filtro;
    ui::TSpeedButton* B_Contabilizar;
    // Kept while the window lives, so its criteria rows stay for the next filter.
    framework::TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;

    void FormShow(QObject* Sender);
    void MainTableAfterInsert(db::TDataSet& DataSet);
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender);
    void B_ConsultaClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void B_FiltroClick(QObject* Sender);
    void B_ContabilizarClick(QObject* Sender);
    void DBGrid1TitleClick(ui::TColumn& Column);
};

} // namespace vornu::hostapp
