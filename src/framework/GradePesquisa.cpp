/*
 * Assembles the shared parts of a lookup dialog on a form supplied by the caller and returns
 * pointers to them in one struct. No click handlers are connected here, so the caller has to
 * attach them to the buttons and the menu items.
 */
#include "framework/GradePesquisa.h"

#include "framework/BarraFerramentas.h"

#include <QBoxLayout>

namespace vornu::framework {

using namespace vornu::ui;

GradePesquisa CriaGradePesquisa(TForm& form, QBoxLayout* corpo, TDataSource* fonte)
{
    // The braces start each pointer at null until it is assigned below.
    GradePesquisa g{};
    const BarraFerramentas barra = CriaBarraFerramentas(form, corpo);
    g.Panel_ToolBar = barra.Panel_ToolBar;
    g.ToolBar1 = barra.ToolBar1;
    g.B_OK = CriaBotaoBarra(form, g.ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    g.B_Cancela = CriaBotaoBarra(form, g.ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    g.ToolBar1->AddSeparator();
    g.B_Localiza = CriaBotaoBarra(form, g.ToolBar1, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                  QStringLiteral("Localiza um registro"));

    g.DBGrid1 = form.Make<TDBGrid>(&form, QStringLiteral("DBGrid1"));
    g.DBGrid1->SetDataSource(fonte);
    g.DBGrid1->SetReadOnly(true);
    // The stretch factor of 1 hands the spare height to the grid, so a panel inserted above it
    // with factor 0 keeps its own height.
    corpo->addWidget(g.DBGrid1, 1);

    g.PopupMenu1 = form.MakeObject<TPopupMenu>(QStringLiteral("PopupMenu1"));
    g.Pesquisar1 = g.PopupMenu1->Add(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), QStringLiteral("F3"));
    // A lone hyphen as caption is the VCL convention for a separator line.
    g.PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    g.OK1 = g.PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"), QStringLiteral("Enter"));
    g.Cancela1 = g.PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QStringLiteral("Esc"));
    form.PopupMenu = g.PopupMenu1;
    g.DBGrid1->SetPopupMenu(g.PopupMenu1);
    return g;
}

} // namespace vornu::framework
