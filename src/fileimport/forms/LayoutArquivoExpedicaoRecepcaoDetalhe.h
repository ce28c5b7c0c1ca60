#pragma once
// TF_LayoutArquivoExpedicaoRecepcaoDetalhe, "Detalhes Layout Arquivo Expedição/Recepção": the layout
// editor on the base record editor, over the layout list's current row. Its header controls are bound to
// the list's data source; its two grids show the available fields and the layout's fields in line order,
// with the buttons that move fields between them and up and down, and the editable mask. The field map's
// work is CamposLayout's; this form binds it to the controls.
#include "fileimport/layoutarquivo/CamposLayout.h"
#include "framework/DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StdCtrls.h"

#include <vector>

namespace vornu::fileimport::forms {

class TF_LayoutArquivoExpedicaoRecepcaoDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    // DS_Layout: the layout list's data source, which the header controls edit.
    TF_LayoutArquivoExpedicaoRecepcaoDetalhe(QObject* AOwner, ui::TDataSource* DS_Layout);
    ~TF_LayoutArquivoExpedicaoRecepcaoDetalhe() override;

    layoutarquivo::CamposLayout Campos;
    ui::TDataSource* DS_CamposDisponiveis;
    ui::TDataSource* DS_CamposSelecionados;

    ui::TPanel* pnlCabecalho;
    ui::TDBEdit* DBEdt_ID;
    ui::TDBEdit* DBEdt_Descricao;
    ui::TDBCheckBox* DBChk_Expedicao;
    ui::TDBCheckBox* DBChk_Recepcao;
    ui::TDBComboBox* DBCBX_TIPO;
    ui::TDBCheckBox* DBChk_Ativo;
    ui::TDBCheckBox* DBChk_UsoInterno;
    ui::TGrid* cxGrid_Campo;
    ui::TGridTableView* cxGrid_CampoDBTableView;
    ui::TSpeedButton* BTN_MoverDireita;
    ui::TSpeedButton* BTN_TodosDireita;
    ui::TSpeedButton* BTN_MoverEsquerda;
    ui::TSpeedButton* BTN_TodosEsquerda;
    ui::TGrid* cxGridSelecionado;
    ui::TGridTableView* cxGridDBTableViewSelecionado;
    ui::TGridColumn* cxGridDBTableViewSelecionadoColumn1;
    ui::TGridColumn* cxGridDBTableViewSelecionadoColumn2;
    ui::TSpeedButton* BTN_Acima;
    ui::TSpeedButton* BTN_Abaixo;
    ui::TSpeedButton* BTN_Informacao;

    void CarregaCampos();
    void HabilitaEdicaoLayout();
    bool LayoutSemCampos();
    void acaoExcluirCamposSelecionados();
    // The rows selected in a grid, as record indexes of its query.
    static std::vector<int> LinhasSelecionadas(const ui::TGridTableView& Grade);

    // Handlers.
    void FormShow(QObject* Sender);
    void BTN_MoverDireitaClick(QObject* Sender);
    void BTN_TodosDireitaClick(QObject* Sender);
    void BTN_MoverEsquerdaClick(QObject* Sender);
    void BTN_TodosEsquerdaClick(QObject* Sender);
    void cxGrid_CampoDBTableViewCellDblClick(QObject* Sender);
    void BTN_AcimaClick(QObject* Sender);
    void BTN_AbaixoClick(QObject* Sender);
    void cxGridDBTableViewSelecionadoCellClick(QObject* Sender);
    void cxGridDBTableViewSelecionadoColumn2PropertiesEditValueChanged(QObject* Sender);
    void DBCBX_TIPOChange(QObject* Sender);
    void DBCBX_TIPOKeyPress(QObject* Sender, char16_t& Key);
    void B_GravaClick(QObject* Sender);
    void BTN_InformacaoClick(QObject* Sender);

private:
    ui::TDataSource* DS_Layout_;
};

} // namespace vornu::fileimport::forms
