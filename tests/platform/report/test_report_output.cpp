// The painted outputs: screen images, PDF files and printers all come from the same page model.
#include "GuiApp.h"
#include "PdfText.h"

#include "platform/core/FormatSettings.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QPrinter>
#include <filesystem>
#include <gtest/gtest.h>

namespace vornu::report {
namespace {

// Sends one prepared product list through the different outputs and reads the results back: PDF
// files through their text and page size, screen images through single pixels. The fixture's 70
// rows fill two pages, and most tests build on that count. Output hooks such as the default
// printer setup and the preview handler are not part of a report object, so a test that sets one
// also clears it. The painter test at the end works without the fixture, on a page with a single
// box.
class ReportOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureGuiApp();
        FormatSettings::ResetToDefaults();
        rows = std::make_unique<TablePipeline>(std::vector<std::string>{"PRODUTO"});
        for (int i = 1; i <= 70; ++i)
            rows->AddRow({Variant("Produto número " + std::to_string(i))});
        report.SetPipeline(rows.get());
        report.title = "Saída";
        Label& head = report.AddBand("Header", BandType::PageHeader, 30).Add<Label>("Head");
        head.caption = "Relação de Produtos";
        head.font.pointSize = 14;
        report.AddBand("Detail", BandType::Detail, 17).Add<DBText>("Produto").dataField = "PRODUTO";
        SysData& pageNo = report.AddBand("Footer", BandType::PageFooter, 20).Add<SysData>("Pag");
        pageNo.kind = SysDataKind::PageNofM;
        pageNo.text = "Página ";
    }

    std::filesystem::path OutputFile(const std::string& name)
    {
        const auto path = test::TestOutputDir() / name;
        // A file left by an earlier run could make a test pass without any output, so it goes
        // first. A file that does not exist is no error for remove.
        std::filesystem::remove(path);
        return path;
    }

    Report report;
    std::unique_ptr<TablePipeline> rows;
};

TEST_F(ReportOutputTest, PdfHoldsEveryPageWithItsTexts)
{
    const auto pdf = OutputFile("report_output_two_pages.pdf");
    const ReportDocument doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 2);
    WritePdf(doc, pdf.string());
    ASSERT_EQ(test::PdfPageCount(pdf), 2);
    const std::string first = test::PdfText(pdf, 1);
    const std::string second = test::PdfText(pdf, 2);
    EXPECT_NE(first.find("Relação de Produtos"), std::string::npos) << first;
    // The line break matters: without it, the search would also be satisfied by row 10 or 11.
    EXPECT_NE(first.find("Produto número 1\n"), std::string::npos);
    EXPECT_NE(first.find("Página 1 de 2"), std::string::npos);
    EXPECT_EQ(first.find("Produto número 70"), std::string::npos);
    EXPECT_NE(second.find("Relação de Produtos"), std::string::npos);
    EXPECT_NE(second.find("Produto número 70"), std::string::npos);
    EXPECT_NE(second.find("Página 2 de 2"), std::string::npos);
    EXPECT_NE(test::RunCommand("pdfinfo '" + pdf.string() + "'").find("595 x 842"), std::string::npos);
}

TEST_F(ReportOutputTest, LandscapePdfAndReportShortcut)
{
    // The 70 rows could still fit on two landscape pages. With margins of 10 mm, 39 rows fit on
    // each, 78 on two, so 80 rows need a third. In portrait they still take two, which leaves the
    // orientation as the only cause of the extra page.
    for (int i = 71; i <= 80; ++i)
        rows->AddRow({Variant("Produto número " + std::to_string(i))});
    EXPECT_EQ(report.Prepare().PageCount(), 2);
    report.page.orientation = Orientation::Landscape;
    const auto pdf = OutputFile("report_output_landscape.pdf");
    report.PrintToPdf(pdf.string());
    EXPECT_EQ(test::PdfPageCount(pdf), 3);   // fewer rows fit on a landscape page
    EXPECT_NE(test::RunCommand("pdfinfo '" + pdf.string() + "'").find("842 x 595"), std::string::npos);
}

TEST_F(ReportOutputTest, PrinterGetsTheChosenPagesAndCopies)
{
    const ReportDocument doc = report.Prepare();
    const auto pdf = OutputFile("report_output_printer.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    printer.setPrintRange(QPrinter::PageRange);
    // One chosen page in two copies makes two pages, the same number as the whole document has.
    // Only the texts below tell the cases apart: both copies must be page 2, still numbered out of
    // 2.
    printer.setFromTo(2, 2);
    printer.setCopyCount(2);
    PrintDocument(doc, printer);
    ASSERT_EQ(test::PdfPageCount(pdf), 2);
    EXPECT_NE(test::RunCommand("pdfinfo '" + pdf.string() + "'").find("595 x 842"), std::string::npos);
    EXPECT_NE(test::PdfText(pdf, 1).find("Página 2 de 2"), std::string::npos);
    EXPECT_NE(test::PdfText(pdf, 2).find("Página 2 de 2"), std::string::npos);
}

TEST_F(ReportOutputTest, PrinterDeviceGoesToTheDefaultPrinter)
{
    const auto pdf = OutputFile("report_output_default_printer.pdf");
    // The hook adjusts the printer before printing and here turns it into a PDF file. It refers to
    // the local path, so it must not stay set after the test.
    SetDefaultPrinterSetup([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
    });
    report.device = OutputDevice::Printer;
    report.Print();
    EXPECT_EQ(test::PdfPageCount(pdf), 2);
    // Without any printer (none is installed here) printing says so instead of dropping the pages.
    SetDefaultPrinterSetup([](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString());
    });
    EXPECT_THROW(report.Print(), GeneralError);
    SetDefaultPrinterSetup({});
}

TEST_F(ReportOutputTest, UnwritablePdfFails)
{
    const ReportDocument doc = report.Prepare();
    // Prepare ran outside the check, so only an error from writing the file can satisfy it.
    EXPECT_THROW(WritePdf(doc, "/nonexistent-folder/x.pdf"), GeneralError);
}

TEST_F(ReportOutputTest, NothingToPrintWritesNoFile)
{
    report.BeforePrint = [](Report&, bool& print) { print = false; };
    const auto pdf = OutputFile("report_output_nothing.pdf");
    report.PrintToPdf(pdf.string());
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(ReportOutputTest, ScreenDeviceGoesToThePreviewHandler)
{
    report.device = OutputDevice::Screen;
    Report* previewed = nullptr;
    Report::SetPreviewHandler([&](Report& r) { previewed = &r; });
    report.Print();
    // The handler writes to a local variable and would otherwise outlive it. Clearing it also sets
    // up the last check: without a handler, printing to the screen is an error.
    Report::SetPreviewHandler({});
    EXPECT_EQ(previewed, &report);
    EXPECT_THROW(report.Print(), GeneralError);
}

TEST(PagePainterTest, RenderScalesWithZoom)
{
    test::EnsureGuiApp();
    ReportDocument doc;
    doc.pages.emplace_back();
    PageItem box;
    box.kind = ItemKind::Rectangle;
    box.rect = RectF{100, 200, 50, 20};
    box.penWidth = 0;
    box.fill = Color{0x0000FF};
    doc.pages[0].items.push_back(box);

    for (double zoom : {0.5, 1.0, 2.0}) {
        const QImage image = PagePainter::Render(doc, 0, zoom);
        EXPECT_NEAR(image.width(), doc.setup.PaperWidth() * zoom, 1);
        EXPECT_NEAR(image.height(), doc.setup.PaperHeight() * zoom, 1);
        // The middle of the box, and below it a point 10 units right of its edge. At zoom 2 the
        // box covers x 200 to 300 and y 400 to 440, and the points are (250, 420) and (320, 420).
        const QPoint inside(static_cast<int>(125 * zoom), static_cast<int>(210 * zoom));
        const QPoint outside(static_cast<int>(160 * zoom), static_cast<int>(210 * zoom));
        EXPECT_EQ(image.pixelColor(inside), QColor(Qt::blue)) << zoom;
        EXPECT_EQ(image.pixelColor(outside), QColor(Qt::white)) << zoom;
    }
}

} // namespace
} // namespace vornu::report
