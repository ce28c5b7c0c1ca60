#pragma once
// The firm's tool bar, the same on every base form: a white panel across the top, 37 pixels high, with a
// 5-pixel white strip, the bar of buttons (70 x 26 by default) and a 3-pixel line under it; and the
// buttons themselves: flat, bold navy captions, never taking the focus from the field being typed in.
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"

class QBoxLayout;

namespace vornu::framework {

struct BarraFerramentas {
    ui::TPanel* Panel_ToolBar = nullptr;
    ui::TPanel* Panel_TopToolBar = nullptr;
    ui::TToolBar* ToolBar1 = nullptr;
    ui::TBevel* Bevel_Panel = nullptr;
};

// Builds the bar on `form` and puts it at the top of `layout`; `painel` names the outer panel.
BarraFerramentas CriaBarraFerramentas(ui::TForm& form, QBoxLayout* layout,
                                      const QString& painel = QStringLiteral("Panel_ToolBar"));

// A tool-bar button added at the end of the bar.
ui::TSpeedButton* CriaBotaoBarra(ui::TForm& form, ui::TToolBar* barra, const QString& nome, const QString& legenda,
                                 const QString& dica, int largura = 65);

} // namespace vornu::framework
