#pragma once
// The library's report viewer window: page buttons, the page box, zoom choices, printing and the status
// line around the viewer control. Callers set their report to the screen device, create the window with
// themselves as owner, call Execute and free the window afterwards.
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace vornu::framework {

class TNumEdit;

class TF_Preview : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Preview(QObject* owner);

    // The viewer shows Report; the window runs modally and this returns when it closes.
    void Execute(report::Report& Report);

    // The report has been generated into the viewer since the window was last shown.
    bool Executed = false;

    report::ReportViewer* ppViewer1;
    ui::TPanel* Panel1;
    ui::TLabel* L_Status;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* B_Sair;
    ui::TSpeedButton* B_Imprime;
    ui::TPanel* Panel2;                   // "Paginação"
    ui::TSpeedButton* SpeedButton3;
    ui::TSpeedButton* SpeedButton4;
    TNumEdit* NumEdit1;
    ui::TSpeedButton* SpeedButton5;
    ui::TSpeedButton* SpeedButton6;
    ui::TPanel* Panel3;                   // "Zoom"
    ui::TComboBox* AdrockComboBox1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Imprime1;
    ui::TMenuItem* Irparapgina1;
    ui::TMenuItem* Zoom1;
    ui::TMenuItem* Sair1;

    void FormShow(QObject* Sender);
    void NumEdit1Enter(QObject* Sender);
    void NumEdit1Exit(QObject* Sender);
    void NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void ppViewer1PageChange(QObject* Sender);
    void ppViewer1StatusChange(QObject* Sender);
    void AdrockComboBox1Change(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void SpeedButton4Click(QObject* Sender);
    void SpeedButton5Click(QObject* Sender);
    void SpeedButton6Click(QObject* Sender);
    void B_ImprimeClick(QObject* Sender);
    void B_SairClick(QObject* Sender);
    void Irparapgina1Click(QObject* Sender);
    void Zoom1Click(QObject* Sender);
};

// Makes the screen device of every report open this window (owned by the application).
void InstallPreviewHandler();

} // namespace vornu::framework
