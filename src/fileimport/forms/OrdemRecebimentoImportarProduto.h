#pragma once
// TF_OrdemRecebimentoImportarProduto, the list of product-file imports on the base browse form. It owns the
// one import editor, holds the hand-over record the reception editor fills, and keeps every rule of an
// import row: the search by the hand-over's company and import, the defaults of a new import (its id
// written back into the hand-over), the post rule, the cancel, the delete rule and the row colours.
#include "fileimport/forms/OrdemRecebimentoImportarProdutoDetalhe.h"
#include "framework/EntryGrid5.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/StdCtrls.h"
#include "receiving/ServicosImportacao.h"

#include <QPointer>

namespace vornu::fileimport::forms {

class TF_OrdemRecebimentoImportarProduto : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_OrdemRecebimentoImportarProduto(QObject* AOwner);
    ~TF_OrdemRecebimentoImportarProduto() override;

    receiving::TDadosImportacao DadosImportacao;
    // The import editor, created with the list and released with it (null once freed).
    QPointer<TF_OrdemRecebimentoImportarProdutoDetalhe> F_OrdemRecebimentoImportarProdutoDetalhe;

    std::unique_ptr<db::TQuery> Q_Empresa;
    ui::TDataSource* DS_Empresa;
    ui::TPanel* pnlFiltro;
    ui::TDBLookupComboBox* cbEmpresa;
    ui::TCheckBox* cbPendentes;
    ui::TCheckBox* cbImportado;
    ui::TCheckBox* cbDivergente;
    ui::TCheckBox* cbCancelados;
    ui::TComboBox* cbCampo;
    ui::TComboBox* cbOperador;
    ui::TEdit* edtPesquisa;
    ui::TGrid* cxGridPrincipal;
    ui::TGridTableView* cxGridPrincipalDBTableView;

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void B_FiltroClick(QObject* Sender);
    void cxGridPrincipalDBTableViewCellDblClick(QObject* Sender);
    void MainTableAfterInsert(db::TDataSet& DataSet);
    void MainTableBeforePost(db::TDataSet& DataSet);
    void MainTableBeforeDelete(db::TDataSet& DataSet);
    void cxGridPrincipalDBTableViewCustomDrawCell(ui::TGridTableView& Sender, int Row, ui::TGridColumn& Column,
                                                  ui::TCellStyle& Style);
};

// The list as the reception's hand-over uses it (never shown); destroying it frees the form. The search
// and the two actions run their handlers directly, so the editor's refusals reach the hand-over.
std::unique_ptr<receiving::ListaImportacao> CriaListaImportacao();

} // namespace vornu::fileimport::forms
