/*
 * Shows a report in a modal window, with paging, zoom and print buttons above a viewer and a
 * status line below it. The constructor wires the controls to the viewer, which holds the page and
 * zoom state; the window keeps no copy of it. Execute hands over the report, generates it and then
 * blocks until the window closes. The paging keys make the same viewer calls as the buttons, and
 * other keys scroll within the view.
 */
#include "framework/RelatorioPreview.h"

#include "framework/PreviewPrint.h"

#include <QBoxLayout>
#include <QScrollBar>

namespace vornu::framework {

using namespace vornu::ui;
using report::ZoomSetting;

TF_RelatorioPreview::TF_RelatorioPreview(QObject* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_RelatorioPreview"));
    SetClassName(this, "TF_RelatorioPreview");
    SetCaption(QStringLiteral("Visualização"));
    SetWindowState(TWindowState::wsMaximized);
    // Lets the form see keys before the focused control does, which FormKeyDown relies on.
    KeyPreview = true;
    // Repeated for each window, which just sets the same chooser again. It has to be in place
    // before the print button can be used.
    InstallPreviewPrintSetup();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = Make<TToolBar>(this, QStringLiteral("ToolBar1"));
    auto button = [this](const QString& name, const QString& caption, const QString& hint) {
        TSpeedButton* b = Make<TSpeedButton>(ToolBar1, name, caption);
        b->SetHint(hint);
        b->SetFlat(true);
        // A click leaves the keyboard focus where it was instead of moving it to the button.
        b->setFocusPolicy(Qt::NoFocus);
        ToolBar1->AddControl(b);
        return b;
    };
    B_Sair = button(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = button(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    ToolBar1->AddSeparator();
    B_Primeira = button(QStringLiteral("B_Primeira"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = button(QStringLiteral("B_Anterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    B_Proxima = button(QStringLiteral("B_Proxima"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = button(QStringLiteral("B_Ultima"), QStringLiteral(">|"), QStringLiteral("Última página"));
    ToolBar1->AddSeparator();
    B_ZoomInteira = button(QStringLiteral("B_ZoomInteira"), QStringLiteral("Página Inteira"),
                           QStringLiteral("Ver a página inteira"));
    B_Zoom100 = button(QStringLiteral("B_Zoom100"), QStringLiteral("100%"), QStringLiteral("Tamanho normal"));
    B_ZoomLargura = button(QStringLiteral("B_ZoomLargura"), QStringLiteral("Largura da Página"),
                           QStringLiteral("Ajustar à largura da página"));
    layout->addWidget(ToolBar1);

    Viewer = Make<report::ReportViewer>(this, QStringLiteral("Viewer"));
    Viewer->SetZoomSetting(ZoomSetting::WholePage);
    layout->addWidget(Viewer, 1);

    Panel1 = Make<TPanel>(this, QStringLiteral("Panel1"));
    L_Status = Make<TLabel>(Panel1, QStringLiteral("L_Status"));
    Panel1->Row()->addWidget(L_Status);
    layout->addWidget(Panel1);

    B_Sair->OnClick = [this](QObject*) { Close(); };
    B_Imprime->OnClick = [this](QObject*) { Viewer->Print(); };
    B_Primeira->OnClick = [this](QObject*) { Viewer->FirstPage(); };
    B_Anterior->OnClick = [this](QObject*) { Viewer->PriorPage(); };
    B_Proxima->OnClick = [this](QObject*) { Viewer->NextPage(); };
    B_Ultima->OnClick = [this](QObject*) { Viewer->LastPage(); };
    B_ZoomInteira->OnClick = [this](QObject*) { Viewer->SetZoomSetting(ZoomSetting::WholePage); };
    B_Zoom100->OnClick = [this](QObject*) { Viewer->SetZoomPercentage(100); };
    B_ZoomLargura->OnClick = [this](QObject*) { Viewer->SetZoomSetting(ZoomSetting::PageWidth); };
    // Bound before Execute calls Generate, so a status change during generation can reach the
    // label.
    Viewer->OnStatusChange = [this](report::ReportViewer& v) { L_Status->SetCaption(v.Status()); };
    OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) { FormKeyDown(sender, key, shift); };
}

void TF_RelatorioPreview::Execute(report::Report& Report)
{
    // The viewer gets a pointer, so the caller's report must stay alive until this returns.
    Viewer->SetReport(&Report);
    Viewer->Generate();
    ShowModal();
}

void TF_RelatorioPreview::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar* bar = Viewer->verticalScrollBar();
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    switch (Key) {
    case Qt::Key_PageDown: Viewer->NextPage(); break;
    case Qt::Key_PageUp: Viewer->PriorPage(); break;
    // Home and End alone scroll within the current view; with Ctrl they go to the first or last
    // page.
    case Qt::Key_Home: ctrl ? Viewer->FirstPage() : bar->setValue(0); break;
    case Qt::Key_End: ctrl ? Viewer->LastPage() : bar->setValue(bar->maximum()); break;
    // QScrollBar keeps the value within its range, so a step past the end stops there: with a
    // maximum of 100 and a step of 20, 90 becomes 100.
    case Qt::Key_Down: bar->setValue(bar->value() + bar->singleStep()); break;
    case Qt::Key_Up: bar->setValue(bar->value() - bar->singleStep()); break;
    case Qt::Key_Escape: Close(); break;
    default: return;
    }
    // Zero marks the key as used. Keys not listed above have already returned with Key untouched,
    // so they keep their usual effect.
    Key = 0;
}

} // namespace vornu::framework
