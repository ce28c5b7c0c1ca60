/*
 * Shows a report in a maximized modal window with page, zoom and print controls around a viewer.
 * InstallPreviewHandler registers the entry point; for each preview it makes a form, and Execute
 * gives the viewer its report and shows the window. The report is generated only when the page box
 * NumEdit1 first gets the focus, so the focus order is part of how the window works. Commands go
 * from the controls to the viewer, and the viewer's events bring the page number and status back.
 * NumEdit1 also receives the keys that scroll the page.
 */
#include "framework/Preview.h"

#include "framework/NumEdit.h"
#include "framework/PreviewPrint.h"
#include "platform/ui/Application.h"

#include <QBoxLayout>
#include <QScrollBar>
#include <cmath>
#include <memory>

namespace vornu::framework {

using namespace vornu::ui;
using report::ZoomSetting;

namespace {

// The zoom list, in the order the user sees it.
struct ZoomEntry {
    const char* text;
    ZoomSetting setting;
    int percentage;
};
// The combo box is filled from this table and its index is used directly to read it back, so the
// two cannot drift apart. FormShow selects entry 0 without applying it, so that entry must stay
// the zoom the constructor sets, page width. The percentage is read only for
// ZoomSetting::Percentage; the 0 of the first two entries is not used.
constexpr ZoomEntry kZooms[] = {
    {"Largura da Página", ZoomSetting::PageWidth, 0},
    {"Página Inteira", ZoomSetting::WholePage, 0},
    {"Tamanho Normal", ZoomSetting::Percentage, 100},
    {"10%", ZoomSetting::Percentage, 10},
    {"25%", ZoomSetting::Percentage, 25},
    {"50%", ZoomSetting::Percentage, 50},
    {"75%", ZoomSetting::Percentage, 75},
    {"100%", ZoomSetting::Percentage, 100},
    {"150%", ZoomSetting::Percentage, 150},
};

// A headed group of controls in the tool bar.
TPanel* Group(TForm& form, TToolBar* bar, const QString& name, const QString& heading)
{
    // The panel's layout holds the heading as item 0 and the row for the controls as item 1. RowOf
    // depends on exactly this order.
    TPanel* panel = form.Make<TPanel>(bar, name);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(2, 0, 2, 0);
    column->setSpacing(0);
    auto* title = new QLabel(heading, panel);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    column->addLayout(row);
    bar->AddControl(panel);
    return panel;
}

// Valid only for a panel made by Group: the casts are unchecked and item 1 must be the row.
QHBoxLayout* RowOf(TPanel* group)
{
    return static_cast<QHBoxLayout*>(static_cast<QVBoxLayout*>(group->layout())->itemAt(1)->layout());
}

} // namespace

TF_Preview::TF_Preview(QObject* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    SetClassName(this, "TF_Preview");
    SetCaption(QStringLiteral("Visualização"));
    SetPosition(TPosition::poScreenCenter);
    SetWindowState(TWindowState::wsMaximized);
    InstallPreviewPrintSetup();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar1 = Make<TToolBar>(this, QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    // With the focus left in the page box, a click on one of these buttons does not trigger
    // NumEdit1Exit, and the scrolling keys handled in NumEdit1KeyDown go on working.
    auto speed = [this](QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
        TSpeedButton* b = Make<TSpeedButton>(parent, name, caption);
        b->SetHint(hint);
        b->SetFlat(true);
        b->setFocusPolicy(Qt::NoFocus);   // speed buttons never take the focus from the page box
        return b;
    };
    B_Sair = speed(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ToolBar1->AddControl(B_Sair);
    B_Imprime = speed(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                      QStringLiteral("Imprimir o relatório"));
    ToolBar1->AddControl(B_Imprime);
    ToolBar1->AddSeparator();

    Panel2 = Group(*this, ToolBar1, QStringLiteral("Panel2"), QStringLiteral("Paginação"));
    SpeedButton3 = speed(Panel2, QStringLiteral("SpeedButton3"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    SpeedButton4 = speed(Panel2, QStringLiteral("SpeedButton4"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    NumEdit1 = Make<TNumEdit>(Panel2, QStringLiteral("NumEdit1"));
    NumEdit1->SetAlignment(TAlignment::taCenter);
    // Page numbers are whole.
    NumEdit1->SetDecimals(0);
    NumEdit1->SetValue(1);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setFixedWidth(60);
    SpeedButton5 = speed(Panel2, QStringLiteral("SpeedButton5"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    SpeedButton6 = speed(Panel2, QStringLiteral("SpeedButton6"), QStringLiteral(">|"), QStringLiteral("Última página"));
    // The order of this list is the order on screen: first, previous, page box, next, last. The
    // casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton3), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(NumEdit1), static_cast<QWidget*>(SpeedButton5),
                       static_cast<QWidget*>(SpeedButton6)})
        RowOf(Panel2)->addWidget(w);

    Panel3 = Group(*this, ToolBar1, QStringLiteral("Panel3"), QStringLiteral("Zoom"));
    AdrockComboBox1 = Make<TComboBox>(Panel3, QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->SetStyle(TComboBoxStyle::csDropDownList);
    QStringList zooms;
    for (const ZoomEntry& z : kZooms)
        zooms << QString::fromUtf8(z.text);
    AdrockComboBox1->SetItems(zooms);
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    RowOf(Panel3)->addWidget(AdrockComboBox1);

    ppViewer1 = Make<report::ReportViewer>(this, QStringLiteral("ppViewer1"));
    // Must agree with the first entry of kZooms, which FormShow displays without applying it.
    ppViewer1->SetZoomSetting(ZoomSetting::PageWidth);
    ppViewer1->SetSpaceAround(30);
    // The viewer is the one item with a stretch factor, so it takes the height left over by the
    // tool bar and the status panel.
    layout->addWidget(ppViewer1, 1);

    Panel1 = Make<TPanel>(this, QStringLiteral("Panel1"));
    L_Status = Make<TLabel>(Panel1, QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    Panel1->Row()->addWidget(L_Status);
    layout->addWidget(Panel1);

    PopupMenu1 = Make<TPopupMenu>(this, QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), QStringLiteral("Imprime"), QStringLiteral("Ctrl+P"));
    PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Irparapgina1 = PopupMenu1->Add(QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                                   QStringLiteral("Ctrl+G"));
    Zoom1 = PopupMenu1->Add(QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QStringLiteral("Ctrl+Z"));
    PopupMenu1->Add(QStringLiteral("N2"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("Sair"), QStringLiteral("Esc"));
    PopupMenu = PopupMenu1;

    // The events are connected last, so filling the controls above cannot start a handler while
    // the form is half built.
    OnShow = [this](QObject* s) { FormShow(s); };
    NumEdit1->OnEnter = [this](QObject* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { NumEdit1KeyDown(s, k, m); };
    ppViewer1->OnPageChange = [this](report::ReportViewer&) { ppViewer1PageChange(ppViewer1); };
    ppViewer1->OnStatusChange = [this](report::ReportViewer&) { ppViewer1StatusChange(ppViewer1); };
    AdrockComboBox1->OnChange = [this](QObject* s) { AdrockComboBox1Change(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](QObject* s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    // Tool bar button and menu item share a handler, here for printing and below for leaving.
    B_Imprime->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    Imprime1->OnClick = [this](QObject* s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
    Sair1->OnClick = [this](QObject* s) { B_SairClick(s); };
    Irparapgina1->OnClick = [this](QObject* s) { Irparapgina1Click(s); };
    Zoom1->OnClick = [this](QObject* s) { Zoom1Click(s); };
}

// The viewer gets the report before the window shows, because the focus arriving in the page box
// generates from it. Only the address is passed, so the report must live until ShowModal returns.
void TF_Preview::Execute(report::Report& Report)
{
    ppViewer1->SetReport(&Report);
    ShowModal();
}

void TF_Preview::FormShow(QObject*)
{
    // Each show starts over, so the first entry into the page box generates the report again.
    Executed = false;
    // Showing the first entry does not change the viewer, which keeps its page width.
    QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->SetItemIndex(0);
    // The page box is the first control in the window: with no control remembered from an earlier show,
    // it takes the focus as the window opens, and its entry generates the report.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

// The box is entered many times: after a zoom choice, from the "Ir para página ..." item or by a
// click. Executed lets only the first entry of a show generate.
void TF_Preview::NumEdit1Enter(QObject*)
{
    if (Executed)
        return;
    // Marked first, so that a report that fails is not generated again at every focus.
    Executed = true;
    ppViewer1->Generate();
}

// Also called directly for Enter, so a typed page is shown without leaving the box. With page 3 on
// view in a report of 5 pages, typing 12 leaves the viewer at 3 and the box returns to 3. While
// there is no current page the box is left as it is.
void TF_Preview::NumEdit1Exit(QObject*)
{
    ppViewer1->GotoPage(static_cast<int>(std::trunc(NumEdit1->Value())));
    // A page outside the report leaves the viewer where it was; the box then shows that page again.
    if (ppViewer1->AbsolutePageNo() > 0 && NumEdit1->Value() != ppViewer1->AbsolutePageNo())
        NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::NumEdit1KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    QScrollBar* v = ppViewer1->verticalScrollBar();
    QScrollBar* h = ppViewer1->horizontalScrollBar();
    // The mask drops other flags, such as the one Qt sets for keypad keys, so Ctrl+Home on the
    // keypad counts too. Ctrl+Shift+Home does not, and only scrolls to the top of the page.
    const bool ctrlOnly = (Shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier;
    const int step = v->singleStep();
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        break;
    case Qt::Key_PageUp:
        // At the top, the previous page opens at its bottom, so reading upwards goes on without a
        // jump; on page 1 nothing moves. A page that fits the window has equal minimum and
        // maximum, so there each press changes the page.
        if (v->value() <= v->minimum()) {
            if (ppViewer1->AbsolutePageNo() > 1) {
                ppViewer1->PriorPage();
                // Read after PriorPage, so the maximum is that of the page now shown.
                v->setValue(v->maximum());
            }
        } else {
            v->setValue(v->value() - 10 * step);
        }
        break;
    case Qt::Key_PageDown:
        if (v->value() >= v->maximum()) {
            ppViewer1->NextPage();   // shows the next page at its top
        } else {
            // QScrollBar limits the value to its range. With a step of 20 the move is 200, so from
            // 950 with a maximum of 1000 it stops at 1000, and the next press turns the page.
            v->setValue(v->value() + 10 * step);
        }
        break;
    case Qt::Key_Home:
        if (ctrlOnly)
            ppViewer1->FirstPage();
        else
            v->setValue(v->minimum());
        break;
    case Qt::Key_End:
        if (ctrlOnly)
            ppViewer1->LastPage();
        else
            v->setValue(v->maximum());
        break;
    case Qt::Key_Up: v->setValue(v->value() - step); break;
    case Qt::Key_Down: v->setValue(v->value() + step); break;
    case Qt::Key_Left: h->setValue(h->value() - h->singleStep()); break;
    case Qt::Key_Right: h->setValue(h->value() + h->singleStep()); break;
    // Keys not listed, digits among them, keep their code and reach the edit for normal typing.
    default: return;
    }
    // Handled here: the edit neither moves its caret nor beeps at these keys.
    Key = 0;
}

// Brings the box into line whichever way the page changed: button, key or typed number.
void TF_Preview::ppViewer1PageChange(QObject*)
{
    NumEdit1->SetValue(ppViewer1->AbsolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*)
{
    L_Status->SetCaption(ppViewer1->Status());
}

void TF_Preview::AdrockComboBox1Change(QObject*)
{
    const int index = AdrockComboBox1->ItemIndex();
    // The index is negative when nothing is selected; the zoom then stays as it is.
    if (index >= 0 && index < static_cast<int>(std::size(kZooms))) {
        const ZoomEntry& z = kZooms[index];
        if (z.setting == ZoomSetting::Percentage)
            ppViewer1->SetZoomPercentage(z.percentage);
        else
            ppViewer1->SetZoomSetting(z.setting);
    }
    // Gives the arrow and page keys back to the viewer, since the page box handles them. Executed
    // is already set once the report was generated, so this entry does not repeat it.
    SetActiveControl(NumEdit1);
}

// The page buttons move only the viewer; the number in the box follows through
// ppViewer1PageChange.
void TF_Preview::SpeedButton3Click(QObject*) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(QObject*) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(QObject*) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(QObject*) { ppViewer1->LastPage(); }
void TF_Preview::B_ImprimeClick(QObject*) { ppViewer1->Print(); }
// Closing ends the ShowModal in Execute, after which the preview handler frees the form.
void TF_Preview::B_SairClick(QObject*) { Close(); }
void TF_Preview::Irparapgina1Click(QObject*) { SetActiveControl(NumEdit1); }
// Choosing a zoom afterwards sends the focus back to the page box through AdrockComboBox1Change.
void TF_Preview::Zoom1Click(QObject*) { SetActiveControl(AdrockComboBox1); }

// Has to run before the first preview is asked for. The lambda captures nothing, so it depends on
// no object that might be gone when a report calls it.
void InstallPreviewHandler()
{
    report::Report::SetPreviewHandler([](report::Report& report) {
        TF_Preview* preview = NewForm<TF_Preview>(&Application());
        // Frees the form through its own Free when the handler ends, also when Execute raises, for
        // instance because the report fails to generate.
        std::unique_ptr<TF_Preview, void (*)(TF_Preview*)> guard(preview, [](TF_Preview* p) { p->Free(); });
        preview->Execute(report);
    });
}

} // namespace vornu::framework
