#pragma once
// The visual template of every plain dialog: the caption placeholder, single border, centred, and the
// firm's tool bar at the top. It has no behaviour of its own; TF_Single_Form5 adds it.
#include "framework/BarraFerramentas.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"

class QVBoxLayout;

namespace vornu::framework {

class TF_Global_Form5 : public ui::TForm {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QObject* AOwner);

    ui::TPanel* Panel_ToolBar;
    ui::TPanel* Panel_TopToolBar;
    ui::TToolBar* ToolBar1;
    ui::TBevel* Bevel_Panel;
    QWidget* Panel_Separator_1;

protected:
    // The form's column: the tool bar on top, derived forms add their controls below it.
    QVBoxLayout* Corpo;
};

} // namespace vornu::framework
