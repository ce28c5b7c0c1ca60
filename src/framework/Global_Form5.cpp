/*
 * Builds the common frame of plain dialogs: window settings first, then a column layout, then the
 * tool bar placed into that column. The bar's parts are copied into members so that derived forms
 * can reach them.
 */
#include "framework/Global_Form5.h"

#include <QFont>
#include <QVBoxLayout>

namespace vornu::framework {

using namespace vornu::ui;

TF_Global_Form5::TF_Global_Form5(QObject* AOwner) : TForm(AOwner)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    SetClassName(this, "TF_Global_Form5");
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(TFormBorderStyle::bsSingle);
    SetPosition(TPosition::poScreenCenter);
    // The height is 210 + 37 = 247.
    resize(398, 210 + 37);
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPointSize(8);
    setFont(fonte);

    // Must exist before CriaBarraFerramentas, which receives it as the place for the bar.
    Corpo = new QVBoxLayout(this);
    Corpo->setContentsMargins(0, 0, 0, 0);
    Corpo->setSpacing(0);
    const BarraFerramentas barra = CriaBarraFerramentas(*this, Corpo);
    Panel_ToolBar = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    ToolBar1 = barra.ToolBar1;
    Bevel_Panel = barra.Bevel_Panel;
    Panel_Separator_1 = Make<TPanel>(ToolBar1, QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->AddControl(Panel_Separator_1);
}

} // namespace vornu::framework
