#pragma once
// The standard preview of the base list reports: a maximised window with the whole page in view, page
// buttons, three zoom buttons, printing (PDF file allowed) and the page status.
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace vornu::framework {

class TF_RelatorioPreview : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_RelatorioPreview(QObject* owner);

    // Generates the report into the viewer and shows it modally; returns when the window closes.
    void Execute(report::Report& Report);

    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* B_Primeira;
    ui::TSpeedButton* B_Anterior;
    ui::TSpeedButton* B_Proxima;
    ui::TSpeedButton* B_Ultima;
    ui::TSpeedButton* B_ZoomInteira;
    ui::TSpeedButton* B_Zoom100;
    ui::TSpeedButton* B_ZoomLargura;
    ui::TSpeedButton* B_Imprime;
    ui::TSpeedButton* B_Sair;
    report::ReportViewer* Viewer;
    ui::TPanel* Panel1;
    ui::TLabel* L_Status;

private:
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
};

} // namespace vornu::framework
