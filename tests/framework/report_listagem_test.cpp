// The listing built from a grid's columns: orientation, positions, widths, alignments, dropped columns,
// footer, and the written PDF.
#include "framework/Listagem.h"
#include "framework/RelatorioPreview.h"

#include "../platform/report/PdfText.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ScriptedUser.h"
#include "support/EngineDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vornu::framework {
namespace {

using namespace vornu::report;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One column as built: its header label with the data text under it.
struct Column {
    std::string caption;
    std::string field;
    // Measured from the left edge of the band, not of the paper, in the same units as the column
    // widths of the grid.
    double left;
    double width;
    HAlign align;
    // Compares the doubles exactly, which works because the positions are sums of whole column
    // widths.
    friend bool operator==(const Column&, const Column&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Column. Without it a failed comparison would print raw bytes.
void PrintTo(const Column& c, std::ostream* os)
{
    *os << "{" << c.caption << ", " << c.field << ", " << c.left << ", " << c.width << ", " << static_cast<int>(c.align)
        << "}";
}

// Builds a table, an open query and a data source on a real engine, then lets tests hang one of
// three kinds of grid on it and hand that to rel.CriaRelatorio. Grid and View make the grids,
// Columns and FooterLefts read back what was built. The grids live in the fixture because the
// listing reads them and their data after the helper has returned.
class ListagemTest : public ::testing::TestWithParam<test::Engine> {
protected:
    void SetUp() override
    {
        FormatSettings::ResetToDefaults();
        Clock::SetSource([] { return DateTime::Encode(2026, 7, 1, 9, 0, 0); });
        host = test::NewDatabase(GetParam());
        database = std::make_unique<db::TDatabase>("Data_Base");
        database->Attach(*host);
        // The four types cover the alignment rules: a whole number, a text, a date and a number
        // with decimals.
        host->Execute("CREATE TABLE VORNU.ITEM (CODIGO NUMBER(10), NOME VARCHAR2(40), DATA DATE, PESO NUMBER(15,3))");
        // The rows go in before the query opens, so the first result already holds them.
        Rows(3);
        query = std::make_unique<db::TQuery>("Q_Item");
        query->SQL.SetText("SELECT CODIGO, NOME, DATA, PESO FROM VORNU.ITEM ORDER BY CODIGO");
        query->Open();
        source = std::make_unique<ui::TDataSource>();
        source->SetDataSet(query.get());
        // An empty pointer means no logo, which keeps these tests from needing a company table.
        rel.LogoSource = [] { return std::unique_ptr<QImage>(); };
    }
    void TearDown() override
    {
        EXPECT_THAT(user.Faults(), IsEmpty());
        // Taken down from the top: the grids before the data source they show, then the query, the
        // database and last the session that the others work through.
        grid.reset();
        view.reset();
        banded.reset();
        source.reset();
        query.reset();
        database.reset();
        host.reset();
        Clock::SetSource({});
        ui::Application().FreeOwnedForms();
        ui::Application().ProcessMessages();
    }

    void Rows(int count)
    {
        // Replaces the contents instead of adding to them, so the count is also the highest
        // CODIGO. A query that is already open has to be closed and opened again to see the new
        // rows. Weights end in .5, so row 70 holds 70.5.
        host->Execute("DELETE FROM VORNU.ITEM");
        for (int i = 1; i <= count; ++i)
            host->Execute("INSERT INTO VORNU.ITEM VALUES (" + std::to_string(i) + ", 'Item " + std::to_string(i) +
                          "', TO_DATE('01/06/2026','DD/MM/YYYY'), " + std::to_string(i) + ".5)");
    }

    ui::TDBGrid& Grid(std::vector<std::tuple<QString, QString, int>> columns)
    {
        // Declared columns first, as a form's description has them before the grid meets its data.
        grid = std::make_unique<ui::TDBGrid>(nullptr);
        for (auto& [field, title, width] : columns)
            grid->AddColumn(field, title, width);
        grid->SetDataSource(source.get());
        return *grid;
    }

    ui::TGridTableView& View(std::vector<std::tuple<QString, QString, int>> columns)
    {
        view = std::make_unique<ui::TGridTableView>(nullptr);
        // Unlike in Grid, the view has its data source before its columns are created.
        view->SetDataSource(source.get());
        for (auto& [field, title, width] : columns)
            view->CreateColumn(field, title, width);
        return *view;
    }

    // The columns as built: header labels with the data texts under them.
    std::vector<Column> Columns() const
    {
        std::vector<Column> out;
        const auto& heads = rel.ColumnHeaderBand1.Controls();
        const auto& texts = rel.DetailBand1.Controls();
        // Reports a header without its data text, or the reverse. The loop below stops at the
        // shorter list, so the mismatch does not lead to an access past the end.
        EXPECT_EQ(heads.size(), texts.size());
        for (std::size_t i = 0; i < std::min(heads.size(), texts.size()); ++i) {
            // The cast throws std::bad_cast if a band holds another kind of control.
            const auto& label = dynamic_cast<const Label&>(*heads[i]);
            const auto& text = dynamic_cast<const DBText&>(*texts[i]);
            // The label and the data text under it must share one box and one alignment, or the
            // printed column would not line up. This is checked here so that a single Column can
            // stand for both.
            EXPECT_EQ(label.left, text.left);
            EXPECT_EQ(label.width, text.width);
            EXPECT_EQ(label.alignment, text.alignment);
            // With automatic sizing a long text would change the width taken from the grid.
            EXPECT_FALSE(label.autoSize);
            EXPECT_FALSE(text.autoSize);
            EXPECT_TRUE(label.font.bold);
            EXPECT_FALSE(label.color.has_value());   // transparent
            out.push_back({label.caption, text.dataField, label.left, label.width, label.alignment});
        }
        return out;
    }

    std::vector<double> FooterLefts() const
    {
        // In order: the issue label, its date and time, the page label and the page number. In
        // portrait they start at 400, 452, 622 and 664.
        return {rel.QRLabel5.left, rel.QRSysData1.left, rel.QRLabel6.left, rel.QRSysData2.left};
    }

    ui::TScriptedUser user;
    std::unique_ptr<db::Session> host;
    std::unique_ptr<db::TDatabase> database;
    std::unique_ptr<db::TQuery> query;
    std::unique_ptr<ui::TDataSource> source;
    std::unique_ptr<ui::TDBGrid> grid;
    std::unique_ptr<ui::TGridTableView> view;
    std::unique_ptr<ui::TGridBandedTableView> banded;
    TF_Listagem5 rel;
};

TEST_P(ListagemTest, BaseLayoutOfTheListing)
{
    EXPECT_EQ(rel.QRBand2.height, 66);
    EXPECT_EQ(rel.QRLabel1.top, 40);
    // Taller than the 47 units of the base page, with the same width of 145.
    EXPECT_EQ(rel.QRImage1.height, 61);
    EXPECT_EQ(rel.QRImage1.width, 145);
    // The listing turns off two shapes that the base page prints.
    EXPECT_FALSE(rel.QRShape2.enabled);
    EXPECT_FALSE(rel.ShapeRodape.enabled);
    EXPECT_TRUE(rel.QRBand4.frame.top);
    EXPECT_EQ(rel.ColumnHeaderBand1.Type(), BandType::ColumnHeader);
    EXPECT_EQ(rel.ColumnHeaderBand1.height, 20);
    EXPECT_EQ(rel.ColumnHeaderBand1.color, Color::Silver());
    EXPECT_EQ(rel.DetailBand1.Type(), BandType::Detail);
    EXPECT_EQ(rel.DetailBand1.height, 17);
    EXPECT_EQ(rel.DetailBand1.color, Color::White());
}

TEST_P(ListagemTest, DBGridColumnsInOrderWithAlignmentByFieldType)
{
    // The left edges are running sums of the widths: 0, 60, 60 + 200 = 260, 260 + 80 = 340. The
    // last column ends at 430, well inside the 718 units of portrait. PESO has an empty title, so
    // its field name becomes the heading.
    rel.CriaRelatorio(&Grid({{"CODIGO", "Código", 60}, {"NOME", "Nome", 200}, {"DATA", "Data", 80}, {"PESO", "", 90}}));
    EXPECT_THAT(Columns(), ElementsAre(Column{"Código", "CODIGO", 0, 60, HAlign::Right},
                                       Column{"Nome", "NOME", 60, 200, HAlign::Left},
                                       Column{"Data", "DATA", 260, 80, HAlign::Left},
                                       Column{"PESO", "PESO", 340, 90, HAlign::Right}));
    EXPECT_EQ(rel.QuickRep.page.orientation, Orientation::Portrait);
    EXPECT_THAT(FooterLefts(), ElementsAre(400, 452, 622, 664));
    // The listing has attached a pipeline, and with three rows in the table it does not start at
    // its end.
    EXPECT_EQ(rel.QuickRep.Pipeline()->Eof(), false);
}

TEST_P(ListagemTest, GridViewsAlsoRightAlignTextsAndDates)
{
    rel.CriaRelatorio(&View({{"CODIGO", "Código", 60}, {"NOME", "Nome", 200}, {"DATA", "Data", 80}}));
    // The same fields give other alignments than in a TDBGrid: here NOME and DATA are aligned
    // right like the number.
    EXPECT_THAT(Columns(), ElementsAre(Column{"Código", "CODIGO", 0, 60, HAlign::Right},
                                       Column{"Nome", "NOME", 60, 200, HAlign::Right},
                                       Column{"Data", "DATA", 260, 80, HAlign::Right}));
}

TEST_P(ListagemTest, TooWideTurnsToLandscapeOnceThenDropsWhatStillDoesNotFit)
{
    // Portrait holds 718 units between the margins, landscape 1046.
    rel.CriaRelatorio(&Grid({{"CODIGO", "A", 400},
                             {"NOME", "B", 300},     // 700: fits in portrait
                             {"DATA", "C", 100},     // 800: turns the page
                             {"PESO", "D", 300},     // 1100: left out
                             {"CODIGO", "E", 200},   // 1000: fits after the dropped one
                             {"NOME", "F", 100}}));  // 1100: left out
    EXPECT_EQ(rel.QuickRep.page.orientation, Orientation::Landscape);
    const auto columns = Columns();
    // A fatal check, since the lines below index up to the fourth column.
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[2].caption, "C");
    EXPECT_EQ(columns[2].left, 700);
    EXPECT_EQ(columns[3].caption, "E");
    // The dropped column D takes no room: E starts at 800, where C ends, and ends at 1000, within
    // 1046. Dropping one column also does not end the search, or E would be missing.
    EXPECT_EQ(columns[3].left, 800);
    // The shift is 1046 - 718 = 328, the width gained by turning the page, so the footer keeps its
    // distance from the right margin.
    EXPECT_THAT(FooterLefts(), ElementsAre(400 + 328, 452 + 328, 622 + 328, 664 + 328));

    // The listing prints in landscape with the moved footer.
    const ReportDocument doc = rel.QuickRep.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    EXPECT_EQ(doc.setup.orientation, Orientation::Landscape);
    const RectF area = doc.setup.Printable();
    // Band positions become paper positions by adding the left margin.
    EXPECT_DOUBLE_EQ(doc.pages[0].FindByName("QRLabel6")->rect.left, area.left + 622 + 328);
    // The title follows the wider page too, without a shift of its own in this test.
    EXPECT_NEAR(doc.pages[0].FindByName("QRLabel1")->rect.right(), area.right(), 1e-9);
}

TEST_P(ListagemTest, ColumnsThatFitKeepThePortraitPage)
{
    // 400 + 318 = 718 fills the page exactly, so the limit itself still counts as fitting.
    rel.CriaRelatorio(&Grid({{"CODIGO", "A", 400}, {"NOME", "B", 318}}));   // ends at 718
    EXPECT_EQ(rel.QuickRep.page.orientation, Orientation::Portrait);
    EXPECT_EQ(Columns().size(), 2u);
    EXPECT_THAT(FooterLefts(), ElementsAre(400, 452, 622, 664));
}

TEST_P(ListagemTest, HiddenColumnsPrintExceptInTheBandedView)
{
    ui::TDBGrid& g = Grid({{"CODIGO", "Código", 60}, {"NOME", "Nome", 100}});
    g.Columns()[1].Visible = false;
    // Makes the grid take over the changed flag, so that the test really meets a hidden column.
    g.RefreshColumns();
    rel.CriaRelatorio(&g);
    EXPECT_EQ(Columns().size(), 2u);

    // A new listing for each kind of grid, because the bands of rel already hold the columns from
    // the grid before.
    TF_Listagem5 fromView;
    fromView.LogoSource = [] { return std::unique_ptr<QImage>(); };
    ui::TGridTableView& v = View({{"CODIGO", "Código", 60}, {"NOME", "Nome", 100}});
    v.Columns(0)->SetVisible(false);
    fromView.CriaRelatorio(&v);
    EXPECT_EQ(fromView.DetailBand1.Controls().size(), 2u);

    TF_Listagem5 fromBanded;
    banded = std::make_unique<ui::TGridBandedTableView>(nullptr);
    banded->SetDataSource(source.get());
    banded->AddBand("Produto");
    banded->CreateColumn(0, "CODIGO", "Código", 60);
    // Placed between two visible columns to show whether skipping it leaves a gap.
    banded->CreateColumn(0, "NOME", "Nome", 100)->SetVisible(false);
    banded->CreateColumn(0, "PESO", "Peso", 70);
    fromBanded.CriaRelatorio(banded.get());
    std::vector<std::string> fields;
    for (const auto& c : fromBanded.DetailBand1.Controls())
        fields.push_back(dynamic_cast<const DBText&>(*c).dataField);
    EXPECT_THAT(fields, ElementsAre("CODIGO", "PESO"));
    // PESO starts at 60, right after CODIGO, so the hidden width of 100 is not counted.
    EXPECT_EQ(fromBanded.DetailBand1.Controls()[1]->left, 60);
}

TEST_P(ListagemTest, GridWithoutDataSetBuildsNothing)
{
    grid = std::make_unique<ui::TDBGrid>(nullptr);
    grid->AddColumn("CODIGO", "Código", 60);
    // The grid has a column but no data source, and the call has to return without adding controls
    // or attaching a pipeline.
    rel.CriaRelatorio(grid.get());
    EXPECT_TRUE(rel.ColumnHeaderBand1.Controls().empty());
    EXPECT_EQ(rel.QuickRep.Pipeline(), nullptr);
    // The cast chooses the overload; a bare nullptr would fit more than one kind of grid.
    rel.CriaRelatorio(static_cast<ui::TDBGrid*>(nullptr));
    EXPECT_TRUE(rel.DetailBand1.Controls().empty());
}

TEST_P(ListagemTest, TwoPageListingWrittenToPdf)
{
    Rows(70);
    // The query opened in SetUp still holds the first three rows.
    query->Close();
    query->Open();
    rel.CriaRelatorio(&Grid({{"CODIGO", "Código", 60}, {"NOME", "Nome", 200}, {"PESO", "Peso", 90}}));
    // Set after the columns are built and before writing, so the caption is in place when the
    // header is printed.
    rel.QRLabel1.caption = "Listagem Itens";
    const auto pdf = test::TestOutputDir() / "listagem_two_pages.pdf";
    // Removed first, so that the pages counted below come from this run.
    std::filesystem::remove(pdf);
    rel.QuickRep.PrintToPdf(pdf.string());
    // A fatal check, because the text of page 2 is read further down.
    ASSERT_EQ(test::PdfPageCount(pdf), 2);
    for (int page = 1; page <= 2; ++page) {
        const std::string text = test::PdfText(pdf, page);
        // Adds the whole text of the page to the message of any failure in this round.
        SCOPED_TRACE(text);
        EXPECT_NE(text.find("Listagem Itens"), std::string::npos);
        EXPECT_NE(text.find("Código"), std::string::npos);
        EXPECT_NE(text.find("Nome"), std::string::npos);
        EXPECT_NE(text.find("VORNU - Sistemas Corporativos"), std::string::npos);
        EXPECT_NE(text.find("Emissão:"), std::string::npos);
        EXPECT_NE(text.find("01/07/2026 09:00:00"), std::string::npos);
        EXPECT_NE(text.find("Página:"), std::string::npos);
    }
    const std::string first = test::PdfText(pdf, 1);
    const std::string second = test::PdfText(pdf, 2);
    // The space after the number keeps "Item 1 " from matching Item 10 to Item 19.
    EXPECT_NE(first.find("Item 1 "), std::string::npos);
    EXPECT_EQ(first.find("Item 70"), std::string::npos);
    EXPECT_NE(second.find("Item 70"), std::string::npos);
    // The stored 70.5 is printed with a decimal comma.
    EXPECT_NE(second.find("70,5"), std::string::npos);
    // The page number sits right-aligned at the end of the footer line.
    EXPECT_THAT(first, ::testing::ContainsRegex("Página: +1\n"));
    EXPECT_THAT(second, ::testing::ContainsRegex("Página: +2\n"));
}

TEST_P(ListagemTest, ThreePageListingPreviewedNavigatedZoomedAndPrinted)
{
    // 150 rows need three pages here and 70 rows need two in the test before, so a page takes
    // between 50 and 69 rows.
    Rows(150);
    query->Close();
    query->Open();
    // First and Next put the query on record 2, a position that neither the start nor the end of a
    // run through the rows would leave by chance.
    query->First();
    query->Next();
    rel.CriaRelatorio(&View({{"CODIGO", "Código", 60}, {"NOME", "Nome", 200}}));
    const auto pdf = test::TestOutputDir() / "listagem_preview.pdf";
    std::filesystem::remove(pdf);
    user.ChoosePrinterNext(QString::fromStdString(pdf.string()));
    user.OnModal("F_RelatorioPreview", [&](ui::TForm& form) {
        auto& p = dynamic_cast<TF_RelatorioPreview&>(form);
        EXPECT_EQ(p.Viewer->PageCount(), 3);
        EXPECT_EQ(p.Viewer->GetZoomSetting(), ZoomSetting::WholePage);
        p.B_Ultima->Click();
        EXPECT_EQ(p.L_Status->Caption(), "Página 3 de 3");
        p.B_ZoomLargura->Click();
        EXPECT_EQ(p.Viewer->GetZoomSetting(), ZoomSetting::PageWidth);
        p.B_Primeira->Click();
        EXPECT_EQ(p.Viewer->AbsolutePageNo(), 1);
        // Printed from page 1 at page width zoom; the file still has to hold the three pages.
        p.B_Imprime->Click();
        p.B_Sair->Click();
    });
    rel.Preview();
    EXPECT_EQ(test::PdfPageCount(pdf), 3);
    EXPECT_NE(test::PdfText(pdf, 3).find("Item 150"), std::string::npos);
    EXPECT_EQ(query->RecNo(), 2);   // the browse grid's record stays current
}

// Runs each test of the fixture once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ListagemTest, test::BothEngines(), test::EngineName);

} // namespace
} // namespace vornu::framework
