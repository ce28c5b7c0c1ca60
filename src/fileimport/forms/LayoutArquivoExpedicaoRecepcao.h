#pragma once
// TF_LayoutArquivoExpedicaoRecepcao, "Layout Arquivo Expedição/Recepção": the list of file layouts on the
// base browse form, active or inactive ones. It owns the one layout editor, keeps the rules of a layout
// row (the defaults of a new layout, the post checks, the removal of its fields before it is deleted),
// opens the copy dialog and prints or previews the layout report.
#include "fileimport/forms/LayoutArquivoExpedicaoRecepcaoDetalhe.h"
#include "framework/EntryGrid5.h"
#include "platform/report/Report.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridView.h"

#include <QPointer>

#include <memory>

namespace vornu::fileimport::forms {

class TF_LayoutArquivoExpedicaoRecepcao : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutArquivoExpedicaoRecepcao(QObject* AOwner);
    ~TF_LayoutArquivoExpedicaoRecepcao() override;

    // The layout editor, created with the list and released with it (null once freed).
    QPointer<TF_LayoutArquivoExpedicaoRecepcaoDetalhe> F_LayoutArquivoExpedicaoRecepcaoDetalhe;

    ui::TRadioGroup* RDG_Controle;
    ui::TGrid* cxGrid1;
    ui::TGridTableView* cxGrid1DBTableView1;
    std::unique_ptr<db::TQuery> Q_ReatorioLayoutEtiqExpedRecp;
    std::unique_ptr<report::Report> RelLayoutEtiqExpedRecp;

    void AtualizaListaLayouts(int Indice);
    // The layout report of IdLayout: the preview (screen, printing to a file allowed) or the printer; the
    // report query is closed afterwards, also on failure.
    void ImprimeRelatorio(double IdLayout, bool Preview);

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void RDG_ControleClick(QObject* Sender);
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick(QObject* Sender);
    void B_ExcluiClick(QObject* Sender);
    void B_Pesquisa_PrincipalClick(QObject* Sender);
    void B_PrintClick(QObject* Sender);
    void cxGrid1DBTableView1DblClick(QObject* Sender);
    void MainTableAfterInsert(db::TDataSet& DataSet);
    void MainTableBeforePost(db::TDataSet& DataSet);
    void MainTableBeforeDelete(db::TDataSet& DataSet);
};

// The layout report's preview for the reception and import editors: the list is made for it and
// released afterwards, also on failure.
void VisualizaRelatorioLayout(double IdLayout);

} // namespace vornu::fileimport::forms
