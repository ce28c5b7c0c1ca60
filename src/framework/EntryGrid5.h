#pragma once
// The base browse form: the list's main query, a tool bar of record actions that follows the user's rights
// and whether the list has rows, a criteria filter kept between uses, title-click sorting and the list
// print of the grid a derived form names. The record actions belong to the derived form: its handlers
// create the record editor on MainTable.
#include "framework/BarraFerramentas.h"
#include "framework/FiltroGlobal2.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translation.h"

#include <QPointer>

#include <memory>

class QVBoxLayout;

namespace vornu::framework {

class TF_EntryGrid5 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QObject* AOwner);
    ~TF_EntryGrid5() override;

    std::unique_ptr<db::TQuery> MainTable;
    std::unique_ptr<db::TUpdateSQL> UPD_MainTable;
    ui::TDataSource* DS_MainTable;
    // The criteria rows kept between two uses of the criteria dialog; they live in the cache only.
    std::unique_ptr<db::TQuery> Q_Criterio_Filtro2;
    std::unique_ptr<db::TUpdateSQL> Upd_Criterio;

    ui::TPanel* Template_Panel1;
    ui::TPanel* Panel_TopToolBar;
    ui::TToolBar* ToolBar1;
    ui::TBevel* Bevel_Panel;
    ui::TSpeedButton* B_Novo;
    ui::TSpeedButton* B_Altera;
    ui::TSpeedButton* B_Exclui;
    ui::TSpeedButton* B_Localiza;
    ui::TSpeedButton* B_Pesquisa_Principal;
    ui::TSpeedButton* B_Filtro;
    ui::TSpeedButton* B_Print;
    ui::TSpeedButton* B_Sair;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Novo1;
    ui::TMenuItem* Altera1;
    ui::TMenuItem* Exclui1;
    ui::TMenuItem* Filtro1;
    ui::TMenuItem* Imprime1;
    ui::TMenuItem* Sair1;
    ui::TsiLang* siLang_F_EntryGrid5;

    // The grid the list print reproduces; a derived form sets at most one.
    ui::TDBGrid* Grid = nullptr;
    ui::TGridTableView* cxGridTV = nullptr;
    ui::TGridBandedTableView* cxGridBandTV = nullptr;

    // Rights read at the last show; true when denied.
    bool NO_Insert() const { return NO_Insert_; }
    bool NO_Update() const { return NO_Update_; }
    bool NO_Delete() const { return NO_Delete_; }
    // The criteria dialog while it is open.
    TF_FiltroGlobal2* F_FiltroGlobal2() const { return F_FiltroGlobal2_; }

    void Ativa_Desativa_Botoes();
    // Title-click sorting for the derived form's grids: a DB grid's column, always ascending, and a grid
    // view's focused column, turning the direction the view shows.
    void CliqueTitulo(ui::TColumn& Column);
    void CliqueTituloCxGrid(ui::TGridTableView* pGrid, ui::TGridColumn* Column);

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender, ui::TCloseAction& Action);
    void FormDestroy(QObject* Sender);
    void FormKeyPress(QObject* Sender, char16_t& Key);
    void B_AlteraClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void B_FiltroClick(QObject* Sender);
    void B_PrintClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Novo1Click(QObject* Sender);
    void Altera1Click(QObject* Sender);
    void Exclui1Click(QObject* Sender);
    void Filtro1Click(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);
    void MainTableAfterOpen(db::TDataSet& DataSet);
    void MainTableAfterPost(db::TDataSet& DataSet);
    void MainTableAfterDelete(db::TDataSet& DataSet);

protected:
    // The form's column: the tool bar on top, derived forms add their grid below it.
    QVBoxLayout* Corpo;

private:
    bool NO_Insert_ = false;
    bool NO_Update_ = false;
    bool NO_Delete_ = false;
    QPointer<TF_FiltroGlobal2> F_FiltroGlobal2_;
};

// Replaces the destination's cached rows with copies of the source's, field by field by position.
void CopiaCriterios(db::TDataSet& Destino, db::TDataSet& Origem);

} // namespace vornu::framework
