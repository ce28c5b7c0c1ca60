/*
 * Builds the tool bar shared by forms and the buttons on it. CriaBarraFerramentas comes first,
 * since CriaBotaoBarra needs the ToolBar1 it returns. Buttons are appended, so the order of the
 * calls is their order on the bar.
 */
#include "framework/BarraFerramentas.h"

#include <QBoxLayout>
#include <QColor>
#include <QFont>

namespace vornu::framework {

using namespace vornu::ui;

// The fixed heights of the three stacked parts, 5 + 29 + 3, fill the panel's 37 exactly; change
// one and the panel's height must follow.
BarraFerramentas CriaBarraFerramentas(TForm& form, QBoxLayout* layout, const QString& painel)
{
    BarraFerramentas b;
    b.Panel_ToolBar = form.Make<TPanel>(&form, painel);
    b.Panel_ToolBar->SetColor(Qt::white);
    b.Panel_ToolBar->setFixedHeight(37);
    auto* coluna = new QVBoxLayout(b.Panel_ToolBar);
    // Margins and spacing must be zero, or the parts would need more than the 37 pixels.
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    b.Panel_TopToolBar = form.Make<TPanel>(b.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    b.Panel_TopToolBar->SetColor(Qt::white);
    b.Panel_TopToolBar->setFixedHeight(5);
    coluna->addWidget(b.Panel_TopToolBar);

    b.ToolBar1 = form.Make<TToolBar>(b.Panel_ToolBar, QStringLiteral("ToolBar1"));
    b.ToolBar1->setFixedHeight(29);
    b.ToolBar1->Row()->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(b.ToolBar1);

    b.Bevel_Panel = form.Make<TBevel>(b.Panel_ToolBar, QStringLiteral("Bevel_Panel"));
    b.Bevel_Panel->setFrameShape(QFrame::HLine);
    b.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    b.Bevel_Panel->setFixedHeight(3);
    coluna->addWidget(b.Bevel_Panel);

    // Index 0 puts the bar above whatever the layout already holds.
    layout->insertWidget(0, b.Panel_ToolBar);
    return b;
}

TSpeedButton* CriaBotaoBarra(TForm& form, TToolBar* barra, const QString& nome, const QString& legenda,
                             const QString& dica, int largura)
{
    TSpeedButton* botao = form.Make<TSpeedButton>(barra, nome, legenda);
    botao->SetHint(dica);
    botao->SetFlat(true);
    botao->setFixedSize(largura, 26);
    // Font and palette are changed on copies and set back, which keeps the button's other
    // settings.
    QFont fonte = botao->font();
    fonte.setBold(true);
    botao->setFont(fonte);
    QPalette cores = botao->palette();
    // Navy while enabled only: a button the rights switch off must look switched off.
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive})
        cores.setColor(grupo, QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    botao->setPalette(cores);
    barra->AddControl(botao);
    return botao;
}

} // namespace vornu::framework
