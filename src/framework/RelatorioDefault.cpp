/*
 * Lays out a page header and footer for list reports and shows the result in a preview window. The
 * constructor adds the bands and controls, keeps references to them and binds the two print
 * events. Both events lead to CarregaLogotipo, which uses the image's tag to ask LogoSource for
 * the picture just once. Preview makes a window for one showing and frees it afterwards.
 */
#include "framework/RelatorioDefault.h"

#include "dbutil/DbHelpers.h"
#include "framework/RelatorioPreview.h"
#include "platform/ui/Application.h"

namespace vornu::framework {

using namespace vornu::report;

namespace {

constexpr double kHeaderHeight = 56;
constexpr double kFooterHeight = 24;

FontSpec Arial(double points, bool bold = false)
{
    FontSpec font;
    font.family = "Arial";
    font.pointSize = points;
    font.bold = bold;
    return font;
}

template <class T>
T& Place(T& control, double left, double top, double width, double height)
{
    control.left = left;
    control.top = top;
    control.width = width;
    control.height = height;
    return control;
}

} // namespace

// QuickRep is declared before these references, so it exists when the bands are added to it, and
// each band comes before the controls placed in it. The declaration order in the class decides
// this, not the order written here.
TF_Relatorio_Default5::TF_Relatorio_Default5()
    : QRBand2(QuickRep.AddBand("QRBand2", BandType::PageHeader, kHeaderHeight)),
      QRLabel1(QRBand2.Add<Label>("QRLabel1")),
      QRImage1(QRBand2.Add<Image>("QRImage1")),
      QRShape2(QRBand2.Add<Shape>("QRShape2")),
      QRBand4(QuickRep.AddBand("QRBand4", BandType::PageFooter, kFooterHeight)),
      ShapeRodape(QRBand4.Add<Shape>("ShapeRodape")),
      QRLabel4(QRBand4.Add<Label>("QRLabel4")),
      QRLabel5(QRBand4.Add<Label>("QRLabel5")),
      QRSysData1(QRBand4.Add<SysData>("QRSysData1")),
      QRLabel6(QRBand4.Add<Label>("QRLabel6")),
      QRSysData2(QRBand4.Add<SysData>("QRSysData2")),
      LogoSource([] { return dbutil::LogotipoEmpresa(); })
{
    QuickRep.title = "Visualização";
    QuickRep.page = PageSetup{};   // A4 portrait, 10 mm on every side
    QuickRep.printFirstPageHeader = true;
    QuickRep.printLastPageFooter = true;
    QuickRep.printIfEmpty = true;
    QuickRep.allowPrintToFile = true;
    QuickRep.defaultFileType = "PDF";
    const double bandWidth = QuickRep.BandWidth();

    Place(QRLabel1, 0, 8, 200, 23);
    QRLabel1.caption = "Título do Relatório";
    QRLabel1.font = Arial(14);
    QRLabel1.alignment = HAlign::Right;
    QRLabel1.alignToBand = true;

    Place(QRImage1, 0, 0, 145, 47);
    QRImage1.stretch = true;

    // The header adds up to kHeaderHeight: the logo ends at 47 and the rule runs from 48 to 48 + 8
    // = 56.
    Place(QRShape2, 0, 48, bandWidth, 8);
    QRShape2.shape = ShapeType::HorLine;

    Place(ShapeRodape, 0, 0, bandWidth, 4);
    ShapeRodape.shape = ShapeType::TopLine;

    const FontSpec small = Arial(8);
    Place(QRLabel4, 0, 6, 180, 14);
    QRLabel4.caption = " VORNU - Sistemas Corporativos";
    QRLabel4.font = small;

    Place(QRLabel5, 400, 6, 45, 14);
    QRLabel5.caption = "Emissão:";
    QRLabel5.font = small;
    Place(QRSysData1, 452, 6, 110, 14);
    QRSysData1.kind = SysDataKind::DateTime;
    QRSysData1.font = small;

    Place(QRLabel6, 622, 6, 40, 14);
    QRLabel6.caption = "Página:";
    QRLabel6.font = small;
    Place(QRSysData2, 664, 6, 54, 14);
    QRSysData2.kind = SysDataKind::PageNumber;
    QRSysData2.font = small;
    // A fixed width with right alignment holds the number's right edge at 664 + 54 = 718 while
    // more digits extend it to the left.
    QRSysData2.autoSize = false;
    QRSysData2.alignment = HAlign::Right;

    QuickRep.BeforePrint = [this](Report& sender, bool& print) { QuickRepBeforePrint(sender, print); };
    QRBand2.BeforePrint = [this](Band& sender, bool& print) { QRBand2BeforePrint(sender, print); };
}

void TF_Relatorio_Default5::CarregaLogotipo()
{
    // A disabled image is skipped with its tag still 0, so it can load if enabled later. Code that
    // sets the tag itself keeps the picture it put there.
    if (!QRImage1.enabled || QRImage1.tag != 0)
        return;
    // Marked before loading, so a failed attempt is not repeated at the next page header.
    QRImage1.tag = 1;
    try {
        std::unique_ptr<QImage> logo = LogoSource ? LogoSource() : nullptr;
        // The picture gets its own copy, as logo is destroyed at the end of this block.
        if (logo && !logo->isNull())
            QRImage1.picture = std::make_shared<const QImage>(logo->copy());
        else
            QRImage1.picture.reset();
    } catch (...) {
        // A header without the logo is better than no report.
        QRImage1.picture.reset();
    }
}

void TF_Relatorio_Default5::QuickRepBeforePrint(Report&, bool&)
{
    CarregaLogotipo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint(Band&, bool&)
{
    CarregaLogotipo();
}

void TF_Relatorio_Default5::Preview()
{
    TF_RelatorioPreview* preview = ui::NewForm<TF_RelatorioPreview>(&ui::Application());
    // The guard frees the window on every way out, including an exception from Execute.
    std::unique_ptr<TF_RelatorioPreview, void (*)(TF_RelatorioPreview*)> guard(
        preview, [](TF_RelatorioPreview* p) { p->Free(); });
    preview->Execute(QuickRep);
}

} // namespace vornu::framework
