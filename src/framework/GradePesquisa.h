#pragma once
// What every lookup dialog has alike: the tool bar with OK, Cancel and the search button, the read-only
// grid over the rows, and the context menu of the form and the grid (search F3, OK Enter, cancel Esc).
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

class QBoxLayout;

namespace vornu::framework {

struct GradePesquisa {
    ui::TPanel* Panel_ToolBar;
    ui::TToolBar* ToolBar1;
    ui::TSpeedButton* B_OK;
    ui::TSpeedButton* B_Cancela;
    ui::TSpeedButton* B_Localiza;
    ui::TDBGrid* DBGrid1;
    ui::TPopupMenu* PopupMenu1;
    ui::TMenuItem* Pesquisar1;
    ui::TMenuItem* OK1;
    ui::TMenuItem* Cancela1;
};

// Builds them on the form: the bar at the top of `corpo`, the grid over `fonte` below what is there; the
// caller puts its search panel between them.
GradePesquisa CriaGradePesquisa(ui::TForm& form, QBoxLayout* corpo, ui::TDataSource* fonte);

} // namespace vornu::framework
