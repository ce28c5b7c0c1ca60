// How bands flow over pages: headers and footers on every page, page breaks, page numbers and counts,
// the report and band events.
#include "GuiApp.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <gtest/gtest.h>

namespace vornu::report {
namespace {

// Lays out a small listing built in code and compares the positions and texts of the resulting
// page items with values worked out by hand. Build fills a two-column table, hands it to the
// report and adds page header, column header, detail and page footer bands; a test then changes
// the part it is about, calls Prepare and inspects the returned pages, often through TextsOf.
// Nothing is painted or written to disk. The expected positions repeat the band heights set in
// Build, so both have to change together.
class ReportLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureGuiApp();
        FormatSettings::ResetToDefaults();
        // The footer prints the current time, so the clock is pinned to one moment. With the
        // default formats it must come out as 09/03/2026 14:05:07, day before month.
        Clock::SetSource([] { return DateTime::Encode(2026, 3, 9, 14, 5, 7); });
    }
    void TearDown() override { Clock::SetSource({}); }

    // A listing of `rows` rows: header 40, column header 20, detail 17, footer 30 units high.
    void Build(int rows)
    {
        pipeline = std::make_unique<TablePipeline>(std::vector<std::string>{"CODIGO", "NOME"});
        for (int i = 1; i <= rows; ++i)
            pipeline->AddRow({Variant(i), Variant("Nome " + std::to_string(i))});
        // The report gets a raw pointer while the fixture owns the table, so the table has to live
        // through Prepare, and a test that swaps it must call SetPipeline again.
        report.SetPipeline(pipeline.get());
        report.title = "Teste";

        Band& header = report.AddBand("Header", BandType::PageHeader, 40);
        Label& title = header.Add<Label>("Title");
        title.caption = "Relatório de Teste";
        title.alignToBand = true;
        title.alignment = HAlign::Right;
        title.font.pointSize = 14;

        Band& columns = report.AddBand("Columns", BandType::ColumnHeader, 20);
        columns.Add<Label>("HeadCodigo").caption = "Código";

        Band& detail = report.AddBand("Detail", BandType::Detail, 17);
        DBText& code = detail.Add<DBText>("Codigo");
        code.dataField = "CODIGO";
        DBText& name = detail.Add<DBText>("Nome");
        // The column is named NOME, yet the names must still print, so the field lookup may not
        // depend on case.
        name.dataField = "nome";
        name.left = 100;

        Band& footer = report.AddBand("Footer", BandType::PageFooter, 30);
        SysData& page = footer.Add<SysData>("PageNo");
        page.kind = SysDataKind::PageNofM;
        page.text = "Página: ";
        page.alignToBand = true;
        page.alignment = HAlign::Right;
        SysData& when = footer.Add<SysData>("PrintedAt");
        when.kind = SysDataKind::DateTime;
        when.text = "Emissão: ";
    }

    static std::vector<std::string> TextsOf(const Page& page, const std::string& name)
    {
        std::vector<std::string> out;
        // Items of other kinds under the same name are passed over, so the size of the result
        // counts printed texts. A name that is not on the page gives an empty list.
        for (const PageItem* item : page.FindAllByName(name))
            if (item->kind == ItemKind::Text)
                out.push_back(item->text);
        return out;
    }

    Report report;
    std::unique_ptr<TablePipeline> pipeline;
};

TEST_F(ReportLayoutTest, DetailRowsFlowOverPagesWithHeaderAndFooterOnEach)
{
    Build(130);
    const ReportDocument doc = report.Prepare();

    const RectF area = report.page.Printable();
    // What the three frame bands leave over, cut into whole rows of 17. A printable height of
    // 1046, for example, leaves 956 or 56.2 rows, so 56 fit and 130 rows need 3 pages.
    const double perPage = std::floor((area.height - 40 - 20 - 30) / 17);
    const int expectedPages = static_cast<int>(std::ceil(130 / perPage));
    ASSERT_EQ(doc.PageCount(), expectedPages);
    ASSERT_GE(expectedPages, 3);

    int seen = 0;
    for (int p = 0; p < doc.PageCount(); ++p) {
        const Page& page = doc.pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_EQ(TextsOf(page, "Title"), std::vector<std::string>{"Relatório de Teste"});
        EXPECT_EQ(TextsOf(page, "HeadCodigo").size(), 1u);
        EXPECT_EQ(TextsOf(page, "PageNo"),
                  std::vector<std::string>{"Página: " + std::to_string(p + 1) + " de " + std::to_string(expectedPages)});
        EXPECT_EQ(TextsOf(page, "PrintedAt"), std::vector<std::string>{"Emissão: 09/03/2026 14:05:07"});

        // The footer sits at the bottom of the printable area; no detail crosses into it.
        const PageItem* footerItem = page.FindByName("PrintedAt");
        EXPECT_DOUBLE_EQ(footerItem->rect.top, area.bottom() - 30);
        const auto codes = page.FindAllByName("Codigo");
        ASSERT_FALSE(codes.empty());
        EXPECT_DOUBLE_EQ(codes.front()->rect.top, area.top + 40 + 20);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            EXPECT_DOUBLE_EQ(codes[i]->rect.top, area.top + 60 + 17.0 * i);
            EXPECT_LE(codes[i]->rect.top + 17, area.bottom() - 30 + 1e-6);
            // Here seen holds the rows of the earlier pages, so the codes must run on across a
            // break: after 56 rows on page 1, page 2 begins with 57.
            EXPECT_EQ(codes[i]->text, std::to_string(seen + 1 + static_cast<int>(i)));
        }
        // The last page may hold fewer rows. The pages before it have to be full, or a break came
        // too early.
        if (p + 1 < doc.PageCount()) {
            EXPECT_EQ(static_cast<double>(codes.size()), perPage);
        }
        seen += static_cast<int>(codes.size());
    }
    EXPECT_EQ(seen, 130);
    EXPECT_EQ(TextsOf(doc.pages.back(), "Nome").back(), "Nome 130");
}

TEST_F(ReportLayoutTest, AlignedToBandAndAutosizedTextsArePlacedFromTheMeasuredWidth)
{
    Build(1);
    const ReportDocument doc = report.Prepare();
    const Page& page = doc.pages.at(0);
    const RectF area = report.page.Printable();

    const PageItem* title = page.FindByName("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_NEAR(title->rect.width, TextMetrics::TextWidth(title->font, "Relatório de Teste"), 1e-9);
    EXPECT_NEAR(title->rect.right(), area.right(), 1e-9);

    // The page count arrives after the first placement; the right edge still holds with the final text.
    const PageItem* pageNo = page.FindByName("PageNo");
    EXPECT_NEAR(pageNo->rect.width, TextMetrics::TextWidth(pageNo->font, "Página: 1 de 1"), 1e-9);
    EXPECT_NEAR(pageNo->rect.right(), area.right(), 1e-9);

    const PageItem* name = page.FindByName("Nome");
    EXPECT_DOUBLE_EQ(name->rect.left, area.left + 100);
}

TEST_F(ReportLayoutTest, OrientationAndMarginsSetThePrintableArea)
{
    struct Case {
        Orientation orientation;
        double left, right, top, bottom;
        double widthMm, heightMm;
    };
    // The expected sizes are an A4 sheet less its margins: 210 - 10 - 10 = 190 and 297 - 10 - 10 =
    // 277. Landscape swaps the sides of the sheet first, then the margins apply to the turned
    // page. In the last case top and bottom differ, so mixing them up shows in the top position.
    const Case cases[] = {
        {Orientation::Portrait, 10, 10, 10, 10, 190, 277},
        {Orientation::Landscape, 10, 10, 10, 10, 277, 190},
        {Orientation::Portrait, 6.35, 6.35, 6.35, 19.05, 210 - 12.7, 297 - 25.4},
    };
    for (const Case& c : cases) {
        PageSetup setup;
        setup.orientation = c.orientation;
        setup.leftMarginMm = c.left;
        setup.rightMarginMm = c.right;
        setup.topMarginMm = c.top;
        setup.bottomMarginMm = c.bottom;
        const RectF r = setup.Printable();
        EXPECT_NEAR(UnitsToMm(r.width), c.widthMm, 1e-9);
        EXPECT_NEAR(UnitsToMm(r.height), c.heightMm, 1e-9);
        EXPECT_NEAR(UnitsToMm(r.left), c.left, 1e-9);
        EXPECT_NEAR(UnitsToMm(r.top), c.top, 1e-9);
    }
    // The landscape page is 87 mm wider: the 328 units the list report moves its footer by.
    PageSetup portrait, landscape;
    landscape.orientation = Orientation::Landscape;
    // The margins are the same on both pages and cancel out, leaving 297 - 210 = 87 mm at about
    // 3.78 units per mm.
    EXPECT_NEAR(landscape.Printable().width - portrait.Printable().width, 328.8, 0.1);
}

TEST_F(ReportLayoutTest, FirstHeaderAndLastFooterCanBeLeftOut)
{
    Build(130);
    report.printFirstPageHeader = false;
    report.printLastPageFooter = false;
    const ReportDocument doc = report.Prepare();
    ASSERT_GE(doc.PageCount(), 2);
    EXPECT_TRUE(TextsOf(doc.pages.front(), "Title").empty());
    EXPECT_EQ(TextsOf(doc.pages[1], "Title").size(), 1u);
    EXPECT_EQ(TextsOf(doc.pages.front(), "PageNo").size(), 1u);
    EXPECT_TRUE(TextsOf(doc.pages.back(), "PageNo").empty());
    // Without the first header the rows start right under the column header.
    EXPECT_DOUBLE_EQ(doc.pages.front().FindByName("Codigo")->rect.top, report.page.Printable().top + 20);
}

TEST_F(ReportLayoutTest, EventsRunBeforePrintingAndCanSkip)
{
    Build(6);
    int reportEvents = 0;
    report.BeforePrint = [&](Report& r, bool&) {
        ++reportEvents;
        r.Control<Label>("Title").caption = "Título do evento";
    };
    int detailEvents = 0;
    // Runs once for each row while the pipeline stands on it, so the handler can read the current
    // code. Codes 1 to 6 pass by and the odd ones are refused, but they still count as events.
    report.FindBand("Detail")->BeforePrint = [&](Band&, bool& print) {
        ++detailEvents;
        print = pipeline->Value("CODIGO").ToInt() % 2 == 0;
    };
    const ReportDocument doc = report.Prepare();
    EXPECT_EQ(reportEvents, 1);
    EXPECT_EQ(detailEvents, 6);
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(TextsOf(doc.pages[0], "Codigo"), (std::vector<std::string>{"2", "4", "6"}));
    EXPECT_EQ(TextsOf(doc.pages[0], "Title"), std::vector<std::string>{"Título do evento"});

    // Takes the place of the counting handler. Refusing the whole report gives a document without
    // pages, not one with an empty page.
    report.BeforePrint = [](Report&, bool& print) { print = false; };
    EXPECT_EQ(report.Prepare().PageCount(), 0);
}

TEST_F(ReportLayoutTest, EmptyPipelinePrintsFrameOnlyUnlessToldNotTo)
{
    Build(0);
    ReportDocument doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_TRUE(TextsOf(doc.pages[0], "Codigo").empty());
    EXPECT_EQ(TextsOf(doc.pages[0], "PageNo"), std::vector<std::string>{"Página: 1 de 1"});
    report.printIfEmpty = false;
    EXPECT_EQ(report.Prepare().PageCount(), 0);
}

TEST_F(ReportLayoutTest, TitleOnceAndSummaryAfterTheLastRow)
{
    Build(130);
    // Added after the other bands, yet printed between page header and column header: the type of
    // a band sets its place, not the order of the calls. Its 25 units push the column header down
    // to 40 + 25 = 65.
    report.AddBand("TitleBand", BandType::Title, 25).Add<Label>("TitleText").caption = "Só na primeira";
    Band& summary = report.AddBand("SummaryBand", BandType::Summary, 20);
    summary.Add<Label>("Total").caption = "Fim";
    const ReportDocument doc = report.Prepare();
    const RectF area = report.page.Printable();
    EXPECT_EQ(TextsOf(doc.pages[0], "TitleText").size(), 1u);
    EXPECT_DOUBLE_EQ(doc.pages[0].FindByName("TitleText")->rect.top, area.top + 40);
    EXPECT_DOUBLE_EQ(doc.pages[0].FindByName("HeadCodigo")->rect.top, area.top + 65);
    for (int p = 1; p < doc.PageCount(); ++p)
        EXPECT_TRUE(TextsOf(doc.pages[p], "TitleText").empty());
    const Page& last = doc.pages.back();
    ASSERT_EQ(TextsOf(last, "Total").size(), 1u);
    EXPECT_GE(last.FindByName("Total")->rect.top, last.FindAllByName("Codigo").back()->rect.bottom() - 1e-9);
}

TEST_F(ReportLayoutTest, NoPipelinePrintsTheDetailOnce)
{
    // A separate report that is never given a pipeline. This differs from an empty pipeline, with
    // which the detail does not print at all.
    Report fixed;
    fixed.AddBand("Detail", BandType::Detail, 30).Add<Label>("Text").caption = "Página fixa";
    const ReportDocument doc = fixed.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.pages[0].Texts(), std::vector<std::string>{"Página fixa"});
}

TEST_F(ReportLayoutTest, StretchingMemoGrowsItsBandAndBreaksPages)
{
    Build(3);
    Band& detail = *report.FindBand("Detail");
    Memo& memo = detail.Add<Memo>("Descricao");
    memo.left = 300;
    memo.width = 150;
    memo.height = 15;
    memo.dataField = "NOME";
    // The assignment destroys the table that Build gave to the report, which keeps the old pointer
    // until SetPipeline below. Nothing may be prepared in between.
    pipeline = std::make_unique<TablePipeline>(std::vector<std::string>{"CODIGO", "NOME"});
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "palavra" + std::to_string(i) + " ";
    pipeline->AddRow({Variant(1), Variant("curto")});
    pipeline->AddRow({Variant(2), Variant(longText)});
    pipeline->AddRow({Variant(3), Variant("curto")});
    report.SetPipeline(pipeline.get());

    const ReportDocument doc = report.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    const auto memos = doc.pages[0].FindAllByName("Descricao");
    ASSERT_EQ(memos.size(), 3u);
    // Wraps the text again in the font the item was laid out with, so the expected height follows
    // whatever font is in use.
    const auto wrapped = TextMetrics::WrapLines(memo.font, longText, 150);
    ASSERT_GT(wrapped.size(), 3u);
    for (const std::string& line : wrapped)
        EXPECT_LE(TextMetrics::TextWidth(memo.font, line), 150 + 1e-9) << line;
    EXPECT_NEAR(memos[1]->rect.height, TextMetrics::TextHeight(memo.font, static_cast<int>(wrapped.size())), 1e-9);
    // The third row starts below the grown second one.
    const auto codes = doc.pages[0].FindAllByName("Codigo");
    EXPECT_NEAR(codes[2]->rect.top, memos[1]->rect.bottom(), 1e-9);
    EXPECT_DOUBLE_EQ(codes[1]->rect.top - codes[0]->rect.top, 17);
}

TEST_F(ReportLayoutTest, BandTallerThanAPagePrintsOnceInsteadOfBreakingForever)
{
    Build(2);
    // An A4 sheet is only about 1123 units high, so a new page never makes this band fit. It has
    // to be printed regardless, which gives one page for each of the two rows.
    report.FindBand("Detail")->height = 5000;
    const ReportDocument doc = report.Prepare();
    EXPECT_EQ(doc.PageCount(), 2);
}

TEST_F(ReportLayoutTest, RemovedAndDisabledControlsDoNotPrint)
{
    Build(1);
    Band& detail = *report.FindBand("Detail");
    detail.Remove(detail.Find("Nome"));
    EXPECT_EQ(detail.Find("Nome"), nullptr);
    // Unlike Remove, this leaves the control in its band. Either way the page gets no item for it,
    // not even one with an empty text.
    report.Control<Label>("Title").enabled = false;
    const ReportDocument doc = report.Prepare();
    EXPECT_EQ(doc.pages[0].FindByName("Nome"), nullptr);
    EXPECT_EQ(doc.pages[0].FindByName("Title"), nullptr);
    EXPECT_THROW(report.Control<Label>("Nome"), GeneralError);
    EXPECT_THROW(report.Control<Label>("Codigo"), GeneralError);   // exists, but is no label
}

TEST_F(ReportLayoutTest, UnknownFieldFailsThePrint)
{
    Build(1);
    report.Control<DBText>("Nome").dataField = "NAO_EXISTE";
    // Setting a wrong field name is accepted above. The error comes only when the layout needs the
    // field's value.
    EXPECT_THROW(report.Prepare(), GeneralError);
}

} // namespace
} // namespace vornu::report
