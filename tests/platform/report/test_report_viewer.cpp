// The viewer control: generation, paging, zoom, scrolling and printing.
#include "GuiApp.h"
#include "PdfText.h"

#include "platform/core/FormatSettings.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <QPrinter>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace vornu::report {
namespace {

// Drives a real viewer widget over a report of 150 rows, which makes three pages, and checks page,
// status, zoom and scroll bars after each step. The report's BeforePrint counts the layouts, which
// shows that paging and zooming reuse the document instead of generating it again. Page and status
// changes are collected in lists through the viewer's callbacks. The viewer works on a pointer to
// the report, so it is declared after report and rows and is destroyed before them.
class ReportViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureGuiApp();
        FormatSettings::ResetToDefaults();
        rows = std::make_unique<TablePipeline>(std::vector<std::string>{"N"});
        for (int i = 1; i <= 150; ++i)
            rows->AddRow({Variant("Linha " + std::to_string(i))});
        report.SetPipeline(rows.get());
        report.title = "Visualização";
        report.BeforePrint = [this](Report&, bool&) { ++generations; };
        report.AddBand("Detail", BandType::Detail, 17).Add<DBText>("N").dataField = "N";
        SysData& pageNo = report.AddBand("Footer", BandType::PageFooter, 20).Add<SysData>("P");
        pageNo.kind = SysDataKind::PageNumber;
        pageNo.text = "Página: ";
        // Created here: a widget needs the application, which the first test of the program makes.
        viewer = std::make_unique<ReportViewer>();
        viewer->resize(900, 700);
        viewer->show();   // so that resizing lays the viewport out at once
        viewer->SetReport(&report);
        // Connected after SetReport, so the lists start with what the test itself sets off.
        viewer->OnPageChange = [this](ReportViewer& v) { pageChanges.push_back(v.AbsolutePageNo()); };
        viewer->OnStatusChange = [this](ReportViewer& v) { statuses.push_back(v.Status().toStdString()); };
    }

    // The print setup is shared by all viewers and may hold references to a test's local
    // variables, so it is cleared after each test.
    void TearDown() override { ReportViewer::SetPrintSetup({}); }

    Report report;
    std::unique_ptr<TablePipeline> rows;
    std::unique_ptr<ReportViewer> viewer;
    int generations = 0;
    std::vector<int> pageChanges;
    std::vector<std::string> statuses;
};

TEST_F(ReportViewerTest, GeneratesAndPages)
{
    EXPECT_EQ(viewer->AbsolutePageNo(), 0);
    EXPECT_FALSE(viewer->Generated());
    viewer->Generate();
    ASSERT_EQ(viewer->PageCount(), 3);
    EXPECT_EQ(generations, 1);
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    EXPECT_EQ(viewer->Status(), "Página 1 de 3");

    viewer->NextPage();
    viewer->NextPage();
    viewer->NextPage();   // already on the last page
    viewer->PriorPage();
    viewer->LastPage();
    viewer->FirstPage();
    viewer->GotoPage(99);
    viewer->GotoPage(-5);
    // Step by step: Generate shows 1, two steps forward 2 and 3, the third reports nothing, back
    // 2, last 3, first 1. Page 99 is brought down to 3 and page -5 up to 1. A step that does not
    // change the page must not add an entry.
    EXPECT_EQ(pageChanges, (std::vector<int>{1, 2, 3, 2, 3, 1, 3, 1}));
    EXPECT_EQ(statuses.back(), "Página 1 de 3");
    EXPECT_EQ(generations, 1);
}

TEST_F(ReportViewerTest, FailedGenerationSaysSoAndShowsNothing)
{
    // Replaces the counting handler. The error has to reach the caller of Generate and also leave
    // the viewer empty, with page number 0 and a failure status.
    report.BeforePrint = [](Report&, bool&) { throw GeneralError("sem dados"); };
    EXPECT_THROW(viewer->Generate(), GeneralError);
    EXPECT_FALSE(viewer->Generated());
    EXPECT_EQ(viewer->PageCount(), 0);
    EXPECT_EQ(viewer->AbsolutePageNo(), 0);
    EXPECT_EQ(viewer->Status(), "Falha na geração do relatório");
    viewer->NextPage();   // nothing to page through
    EXPECT_EQ(viewer->AbsolutePageNo(), 0);
}

TEST_F(ReportViewerTest, ZoomModesAndScrollRanges)
{
    viewer->Generate();
    const double paperW = viewer->Document().setup.PaperWidth();
    const double paperH = viewer->Document().setup.PaperHeight();
    // Taken once at 900 x 700 and used for the expected values below, so the window has to return
    // to that size after the resizing loop.
    const QSize view = viewer->viewport()->size();

    viewer->SetZoomSetting(ZoomSetting::PageWidth);
    EXPECT_NEAR(viewer->Zoom(), (view.width() - 60) / paperW, 1e-9);

    viewer->SetZoomSetting(ZoomSetting::WholePage);
    // The smaller scale wins, so that both sides fit. In this window the height decides: at most
    // 640 / 1123, about 0.57.
    const double whole = std::min((view.width() - 60) / paperW, (view.height() - 60) / paperH);
    EXPECT_NEAR(viewer->Zoom(), whole, 1e-9);
    EXPECT_EQ(viewer->verticalScrollBar()->maximum(), 0);   // the whole page fits
    EXPECT_EQ(viewer->horizontalScrollBar()->maximum(), 0);
    // The fit has to follow each new size. Sizes like these give fractional zooms, where an image
    // rounded up by one pixel would already leave something to scroll.
    for (const QSize size : {QSize(640, 480), QSize(1000, 777), QSize(333, 1201)}) {
        viewer->resize(size);
        ASSERT_EQ(viewer->size(), size);
        EXPECT_EQ(viewer->verticalScrollBar()->maximum(), 0) << size.width() << "x" << size.height();
        EXPECT_EQ(viewer->horizontalScrollBar()->maximum(), 0) << size.width() << "x" << size.height();
    }
    viewer->resize(900, 700);

    for (int pct : {10, 25, 50, 75, 100, 150}) {
        viewer->SetZoomPercentage(pct);
        EXPECT_EQ(viewer->GetZoomSetting(), ZoomSetting::Percentage);
        EXPECT_DOUBLE_EQ(viewer->Zoom(), pct / 100.0);
        const QImage image = viewer->PageImage();
        EXPECT_NEAR(image.width(), paperW * pct / 100.0, 1);
        // The viewer keeps 60 pixels free besides the image. At 10 percent the page is about 112
        // high, 172 in all, which fits and leaves no range; at 100 percent about 1183 have to
        // scroll.
        const int fullH = image.height() + 60;
        EXPECT_EQ(viewer->verticalScrollBar()->maximum(), std::max(0, fullH - view.height())) << pct;
    }
    EXPECT_EQ(generations, 1);
}

TEST_F(ReportViewerTest, ChangingPageShowsItsTop)
{
    viewer->SetZoomPercentage(150);
    viewer->Generate();
    QScrollBar* bar = viewer->verticalScrollBar();
    // Without a range the bar would stay at 0 and the checks below would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    viewer->GotoPage(1);   // the page shown: the place stays
    EXPECT_EQ(bar->value(), bar->maximum());
    viewer->NextPage();
    EXPECT_EQ(bar->value(), 0);
    bar->setValue(40);
    viewer->LastPage();
    viewer->NextPage();   // nothing after the last page
    EXPECT_EQ(viewer->AbsolutePageNo(), 3);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ReportViewerTest, PrintsThroughThePrintSetup)
{
    const auto pdf = test::TestOutputDir() / "report_viewer_print.pdf";
    std::filesystem::remove(pdf);
    int asked = 0;
    // Returning true lets printing go ahead on the printer as set up here; false, as further down,
    // cancels it and no file may appear.
    ReportViewer::SetPrintSetup([&](QPrinter& printer, const Report* r, QWidget*) {
        ++asked;
        EXPECT_EQ(r, &report);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    viewer->Print();   // generates first
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(generations, 1);
    EXPECT_EQ(test::PdfPageCount(pdf), 3);
    EXPECT_NE(test::PdfText(pdf, 3).find("Página: 3"), std::string::npos);

    std::filesystem::remove(pdf);
    ReportViewer::SetPrintSetup([](QPrinter&, const Report*, QWidget*) { return false; });
    viewer->Print();
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
} // namespace vornu::report
