#pragma once
// TF_LayoutArquivoExpedicaoRecepcaoCopiar, "Layout Arquivo Expedição/Recepção Copiar": the copy dialog on
// the base record editor, without a data set of its own. It takes the origin layout (typed, or chosen in
// the lookup), the target description and the kind, checks them and has the server copy the layout.
#include "framework/DetailGrid5.h"
#include "framework/NumEdit.h"
#include "platform/ui/StdCtrls.h"

namespace vornu::fileimport::forms {

class TF_LayoutArquivoExpedicaoRecepcaoCopiar : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutArquivoExpedicaoRecepcaoCopiar(QObject* AOwner);

    framework::TNumEdit* edtLayoutOrigem;
    ui::TSpeedButton* b_Agente;
    ui::TEdit* edtDescricaoOrigem;
    ui::TEdit* edtDescricaoDestino;
    ui::TComboBox* cbxFormato;

    // Fills the dialog from the list's current layout: the origin, its description as origin text and as
    // target description, and its kind.
    void Preenche(const db::TDataSet& Layout);

    // Handlers.
    void b_AgenteClick(QObject* Sender);
    void edtLayoutOrigemExit(QObject* Sender);
    void B_GravaClick(QObject* Sender);
};

} // namespace vornu::fileimport::forms
