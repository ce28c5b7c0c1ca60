// The firm's base list-report page and its standard preview.
#include "framework/RelatorioDefault.h"
#include "framework/RelatorioPreview.h"

#include "../platform/report/PdfText.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/db/StatementLog.h"
#include "server/DemoData.h"
#include "server/Fixture.h"
#include "platform/core/FormatSettings.h"
#include "platform/report/TextMetrics.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedUser.h"
#include "support/EngineDatabase.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vornu::framework {
namespace {

using namespace vornu::report;
using ::testing::IsEmpty;

// Checks the base list report in two ways: by preparing it into a document and reading the items
// of its pages, and by opening its preview under a scripted user. The fixture fixes the clock and
// replaces the logo source with one that counts its calls, so that printed times are exact and
// repeated logo reads show up. AddRows attaches enough detail rows to spread the header and footer
// over several pages. A second, parameterised fixture leaves the logo source alone and counts the
// database statements that fetch the logo instead.
class RelatorioDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FormatSettings::ResetToDefaults();
        // A fixed time lets the footer be compared as text: this value prints as 04/05/2026
        // 16:20:33.
        Clock::SetSource([] { return DateTime::Encode(2026, 5, 4, 16, 20, 33); });
        rel.LogoSource = [this]() -> std::unique_ptr<QImage> {
            // Counted before the null check, so a call that finds no logo is a read too.
            ++logoReads;
            if (!logo)
                return nullptr;
            // Much smaller than the header's 145 by 47 box and of another shape, so the expected
            // rectangle can come only from the layout and not from the picture. Ownership passes
            // to the caller with the returned pointer.
            auto image = std::make_unique<QImage>(30, 10, QImage::Format_RGB32);
            image->fill(Qt::darkGreen);
            return image;
        };
    }
    void TearDown() override
    {
        // The clock source is shared by the whole program, so the fixed time must not reach the
        // next test.
        Clock::SetSource({});
        EXPECT_THAT(user.Faults(), IsEmpty());
        ui::Application().FreeOwnedForms();
        ui::Application().ProcessMessages();
    }

    // Three pages of detail rows under the base page.
    void AddRows(int count)
    {
        // The report gets a plain pointer, so the table is kept in the fixture, where it outlives
        // the Prepare or Preview that reads it. With 150 rows the tests expect three pages, which
        // means 50 to 74 rows a page.
        rows = std::make_unique<TablePipeline>(std::vector<std::string>{"N"});
        for (int i = 1; i <= count; ++i)
            rows->AddRow({Variant(i)});
        rel.QuickRep.SetPipeline(rows.get());
        rel.QuickRep.AddBand("Detalhe", BandType::Detail, 17).Add<DBText>("N").dataField = "N";
    }

    static std::string TextOf(const Page& page, const std::string& name)
    {
        // An item that is absent or is no text gives a marker string, so a comparison fails with a
        // readable message instead of following a null pointer.
        const PageItem* item = page.FindByName(name);
        return item != nullptr && item->kind == ItemKind::Text ? item->text : "<none>";
    }

    ui::TScriptedUser user;
    TF_Relatorio_Default5 rel;
    std::unique_ptr<TablePipeline> rows;
    bool logo = true;
    int logoReads = 0;
};

TEST_F(RelatorioDefaultTest, PageLayoutHeaderAndFooterOnEveryPage)
{
    EXPECT_EQ(rel.QuickRep.title, "Visualização");
    EXPECT_EQ(rel.QuickRep.page.orientation, Orientation::Portrait);
    for (double margin : {rel.QuickRep.page.leftMarginMm, rel.QuickRep.page.rightMarginMm,
                          rel.QuickRep.page.topMarginMm, rel.QuickRep.page.bottomMarginMm})
        EXPECT_DOUBLE_EQ(margin, 10);
    EXPECT_EQ(rel.QuickRep.defaultFileType, "PDF");

    AddRows(150);
    // Prepare builds the pages without a window or a printer, so positions can be read straight
    // from the items.
    const ReportDocument doc = rel.QuickRep.Prepare();
    ASSERT_EQ(doc.PageCount(), 3);
    // Item rectangles are measured from the corner of the paper, so the margins have to be added
    // to positions that the layout gives within a band.
    const RectF area = rel.QuickRep.page.Printable();
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const Page& page = doc.pages[p];
        EXPECT_EQ(TextOf(page, "QRLabel1"), "Título do Relatório");
        const PageItem* title = page.FindByName("QRLabel1");
        // The tolerance covers rounding from adding up margin, left edge and width as
        // floating-point numbers.
        EXPECT_NEAR(title->rect.right(), area.right(), 1e-9);   // right-aligned to the band
        EXPECT_EQ(title->font.family, "Arial");
        EXPECT_EQ(title->font.pointSize, 14);
        EXPECT_EQ(TextOf(page, "QRLabel4"), " VORNU - Sistemas Corporativos");
        EXPECT_EQ(TextOf(page, "QRLabel5"), "Emissão:");
        EXPECT_EQ(TextOf(page, "QRSysData1"), "04/05/2026 16:20:33");
        EXPECT_EQ(TextOf(page, "QRLabel6"), "Página:");
        // The index starts at 0 and printed page numbers at 1, so page index 2 must print "3".
        EXPECT_EQ(TextOf(page, "QRSysData2"), std::to_string(p + 1));
        EXPECT_NEAR(page.FindByName("QRSysData2")->rect.right(), area.left + 718, 1e-9);
        EXPECT_NE(page.FindByName("QRShape2"), nullptr);
        EXPECT_NE(page.FindByName("ShapeRodape"), nullptr);
        const PageItem* image = page.FindByName("QRImage1");
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->rect, (RectF{area.left, area.top, 145, 47}));
        EXPECT_TRUE(image->stretch);
    }
    // Read once for the report, not once per page.
    EXPECT_EQ(logoReads, 1);
    // The tag goes from 0 to 1 when the logo has been looked up, which is how one read serves
    // three pages. The test with the disabled image sees it stay at 0.
    EXPECT_EQ(rel.QRImage1.tag, 1);
}

TEST_F(RelatorioDefaultTest, MissingOrFailingLogoLeavesTheHeaderWithoutImage)
{
    // The return type is written out because the body only throws; without it the lambda would be
    // taken to return void.
    const std::function<std::unique_ptr<QImage>()> failing = []() -> std::unique_ptr<QImage> {
        throw std::runtime_error("sem conexão");
    };
    for (int variant = 0; variant < 2; ++variant) {
        // A fresh report for each round, since a report looks up its logo once and would not ask
        // the second source.
        TF_Relatorio_Default5 report;
        int reads = 0;
        if (variant == 0)
            report.LogoSource = [&reads]() -> std::unique_ptr<QImage> { ++reads; return nullptr; };
        else
            report.LogoSource = [&reads, failing] { ++reads; return failing(); };
        const ReportDocument doc = report.QuickRep.Prepare();
        // No rows are attached, and the report still yields one page with its header.
        ASSERT_EQ(doc.PageCount(), 1);
        // The item is left out altogether, not printed as an empty picture, and the exception does
        // not reach the caller of Prepare.
        EXPECT_EQ(doc.pages[0].FindByName("QRImage1"), nullptr);
        EXPECT_EQ(TextOf(doc.pages[0], "QRLabel1"), "Título do Relatório");
        EXPECT_EQ(reads, 1);
    }
}

TEST_F(RelatorioDefaultTest, DisabledImageIsNeverLoaded)
{
    // Has to be set before Prepare, because the logo is fetched while the report is being
    // prepared.
    rel.QRImage1.enabled = false;
    rel.QuickRep.Prepare();
    EXPECT_EQ(logoReads, 0);
    EXPECT_EQ(rel.QRImage1.tag, 0);
}

TEST_F(RelatorioDefaultTest, PreviewShowsWholePagesPagesAndPrintsToPdf)
{
    AddRows(150);
    const auto pdf = test::TestOutputDir() / "relatorio_default_preview.pdf";
    std::filesystem::remove(pdf);
    // Queued before the window opens; the click on B_Imprime inside the script uses it up.
    user.ChoosePrinterNext(QString::fromStdString(pdf.string()));
    bool ran = false;
    user.OnModal("F_RelatorioPreview", [&](ui::TForm& form) {
        ran = true;
        auto& preview = dynamic_cast<TF_RelatorioPreview&>(form);
        EXPECT_EQ(preview.Caption(), "Visualização");
        EXPECT_EQ(preview.WindowState(), ui::TWindowState::wsMaximized);
        EXPECT_EQ(preview.Viewer->GetZoomSetting(), ZoomSetting::WholePage);
        EXPECT_EQ(preview.Viewer->PageCount(), 3);
        EXPECT_EQ(preview.L_Status->Caption(), "Página 1 de 3");
        // Next and last lead from page 1 to 2 and then to 3; B_Anterior then has to stop at 2.
        preview.B_Proxima->Click();
        preview.B_Ultima->Click();
        EXPECT_EQ(preview.Viewer->AbsolutePageNo(), 3);
        preview.B_Anterior->Click();
        EXPECT_EQ(preview.L_Status->Caption(), "Página 2 de 3");
        preview.B_Zoom100->Click();
        EXPECT_DOUBLE_EQ(preview.Viewer->Zoom(), 1.0);
        // Printed while page 2 is on display at 100%, and the file must still hold the three pages
        // of the report.
        preview.B_Imprime->Click();
        // Restored, the window stands in the middle of the screen.
        preview.SetWindowState(ui::TWindowState::wsNormal);
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        EXPECT_LE((preview.geometry().center() - centre).manhattanLength(), 8);
        preview.B_Sair->Click();
    });
    rel.Preview();
    EXPECT_TRUE(ran);
    EXPECT_EQ(test::PdfPageCount(pdf), 3);
    EXPECT_NE(test::PdfText(pdf, 3).find("Título do Relatório"), std::string::npos);
    // Preview and print together cost one read, because the print takes the pages already
    // prepared.
    EXPECT_EQ(logoReads, 1);
}

TEST_F(RelatorioDefaultTest, PreviewKeysPageAndClose)
{
    AddRows(150);
    bool ran = false;
    user.OnModal("F_RelatorioPreview", [&](ui::TForm& form) {
        ran = true;
        auto& preview = dynamic_cast<TF_RelatorioPreview&>(form);
        // Keys go where a real key press would arrive. If no widget has the focus, the window
        // itself receives them.
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &preview;
        // At whole page zoom there is nothing to scroll, so a single Page Down turns the page: 1,
        // 2, 3.
        QTest::keyClick(target, Qt::Key_PageDown);
        QTest::keyClick(target, Qt::Key_PageDown);
        EXPECT_EQ(preview.Viewer->AbsolutePageNo(), 3);
        QTest::keyClick(target, Qt::Key_PageUp);
        EXPECT_EQ(preview.Viewer->AbsolutePageNo(), 2);
        QTest::keyClick(target, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(preview.Viewer->AbsolutePageNo(), 1);
        QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(preview.Viewer->AbsolutePageNo(), 3);
        QTest::keyClick(target, Qt::Key_Escape);
        // Read while the script is still running: Escape has set a result, and any value other
        // than mrNone makes the modal show return.
        EXPECT_NE(preview.ModalResult(), ui::mrNone);   // the modal show ends
    });
    rel.Preview();
    EXPECT_TRUE(ran);
}

// Needs no members: the parameter picks the engine, and the test builds its own database and
// reports.
class RelatorioDefaultLogoTest : public ::testing::TestWithParam<test::Engine> {};

TEST_P(RelatorioDefaultLogoTest, CompanyLogoFromTheDatabaseIsReadOncePerReport)
{
    FormatSettings::ResetToDefaults();
    std::unique_ptr<db::Session> session = test::NewDatabase(GetParam());
    server::Fixture fx(*session);
    db::TDatabase database("Data_Base");
    database.Attach(*session);
    // Company 1 has a logo of 120 by 48 pixels in one colour, company 2 has none. Switching the
    // current company later is enough to get the other case.
    fx.Empresa({.codigo = 1, .logotipo = server::DemoLogoBitmap(0x336699, 120, 48)}).Empresa({.codigo = 2});
    fx.CurrentCompany(1);

    // Counts the logged statements that mention the logo column; each match adds 1 through the
    // bool. The log is cleared right before Prepare, so the statements that filled the tables do
    // not count.
    auto logoReads = [&] {
        int n = 0;
        for (const std::string& sent : session->Log().Texts())
            n += sent.find("LOGOTIPO") != std::string::npos;
        return n;
    };
    TablePipeline rows({"N"});
    for (int i = 0; i < 150; ++i)
        rows.AddRow({Variant(i)});
    {
        TF_Relatorio_Default5 rel;   // the logo comes from the database helper
        rel.QuickRep.SetPipeline(&rows);
        rel.QuickRep.AddBand("Detalhe", BandType::Detail, 17).Add<DBText>("N").dataField = "N";
        session->Log().Clear();
        const ReportDocument doc = rel.QuickRep.Prepare();
        ASSERT_EQ(doc.PageCount(), 3);
        EXPECT_EQ(logoReads(), 1);
        for (const Page& page : doc.pages) {
            const PageItem* logo = page.FindByName("QRImage1");
            ASSERT_NE(logo, nullptr);
            ASSERT_TRUE(logo->image);
            // The picture keeps its stored size here; fitting it into the header box is left to
            // drawing.
            EXPECT_EQ(logo->image->size(), QSize(120, 48));
            // The colour 0x336699 split into red 0x33, green 0x66 and blue 0x99, which would show
            // swapped channels.
            EXPECT_EQ(logo->image->pixelColor(10, 10), QColor(0x33, 0x66, 0x99));
        }
    }
    fx.CurrentCompany(2);   // a company without a logo
    TF_Relatorio_Default5 rel;
    session->Log().Clear();
    const ReportDocument doc = rel.QuickRep.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.pages[0].FindByName("QRImage1"), nullptr);
    // Finding no logo also costs one statement and no more.
    EXPECT_EQ(logoReads(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, RelatorioDefaultLogoTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::framework
