// What each control puts on the page.
#include "GuiApp.h"

#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <gtest/gtest.h>

namespace vornu::report {
namespace {

// Builds small reports in code, prepares them and checks the items that land on the page: kind,
// place, size and text. The fixture gives a test a fresh report with one detail band 40 high and a
// fixed clock; the test adds controls to that band, calls PrintOnce and looks the items up by
// control name. Expected positions are offsets from the page's printable area, because the band
// prints at its top left corner. The shape test builds reports of its own, and the text wrapping
// test calls TextMetrics directly, without the fixture.
class ReportControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureGuiApp();
        FormatSettings::ResetToDefaults();
        // The date and time texts in SystemDataTexts are compared with this exact moment, so
        // changing it means changing them too.
        Clock::SetSource([] { return DateTime::Encode(2026, 12, 1, 8, 30, 0); });
        band = &report.AddBand("Detail", BandType::Detail, 40);
    }
    // The clock source is static and outlives the fixture, so the fixed time is taken out again
    // before other tests of the program run.
    void TearDown() override { Clock::SetSource({}); }

    // Returns the page by value because the document dies here. Pointers from FindByName and
    // FindAllByName point into that copy, so a caller keeps the page in a variable while it uses
    // them.
    Page PrintOnce()
    {
        ReportDocument doc = report.Prepare();
        EXPECT_EQ(doc.PageCount(), 1);
        return doc.pages.at(0);
    }

    Report report;
    Band* band = nullptr;
};

// Without alignToBand the box stays at left 50 and the alignment is only passed on to the item.
// With it, the alignment places the box itself and left is ignored: Left gives 0, Right gives the
// band width less 80.
TEST_F(ReportControlsTest, FixedWidthTextKeepsItsBoxAndCarriesItsAlignment)
{
    const struct {
        HAlign align;
        bool toBand;
        double expectedLeft;   // relative to the band
    } cases[] = {
        {HAlign::Left, false, 50},
        {HAlign::Right, false, 50},
        {HAlign::Center, false, 50},
        {HAlign::Right, true, -1},    // band width - 80
        {HAlign::Center, true, -2},   // (band width - 80) / 2
        {HAlign::Left, true, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The number in the name is the index into cases, which is how the second loop pairs an
        // item with its expectation.
        Label& label = band->Add<Label>("L" + std::to_string(n++));
        label.caption = "Texto";
        label.autoSize = false;
        label.left = 50;
        label.width = 80;
        label.alignment = c.align;
        label.alignToBand = c.toBand;
    }
    const Page page = PrintOnce();
    const RectF area = report.page.Printable();
    for (int i = 0; i < n; ++i) {
        const PageItem* item = page.FindByName("L" + std::to_string(i));
        ASSERT_NE(item, nullptr);
        double expected = cases[i].expectedLeft;
        // The band width is known only from the page setup, so the table holds -1 and -2 as
        // markers. No real offset here is negative, and the literals are stored unchanged, so
        // comparing doubles with == is exact.
        if (expected == -1)
            expected = area.width - 80;
        if (expected == -2)
            expected = (area.width - 80) / 2;
        EXPECT_DOUBLE_EQ(item->rect.left, area.left + expected) << i;
        EXPECT_DOUBLE_EQ(item->rect.width, 80) << i;
        EXPECT_EQ(item->align, cases[i].align) << i;
    }
}

TEST_F(ReportControlsTest, BandBackgroundAndFramesBecomeShapes)
{
    band->color = Color::Silver();
    band->frame.top = true;
    Label& label = band->Add<Label>("Boxed");
    label.caption = "x";
    label.frame.bottom = true;
    label.frame.left = true;
    const Page page = PrintOnce();
    const RectF area = report.page.Printable();
    ASSERT_EQ(page.items.front().kind, ItemKind::Rectangle);
    EXPECT_EQ(page.items.front().fill, Color::Silver());
    EXPECT_EQ(page.items.front().rect, (RectF{area.left, area.top, area.width, 40}));
    // Only the frame line is found under the band's name; the background rectangle is not. A top
    // frame is a line with the band's full width and height 0.
    const auto bandLines = page.FindAllByName("Detail");
    ASSERT_EQ(bandLines.size(), 1u);
    EXPECT_EQ(bandLines[0]->rect, (RectF{area.left, area.top, area.width, 0}));
    // The label's text can share the name with its frame lines, so only items of kind Line are
    // counted: one for the bottom and one for the left.
    int lines = 0;
    for (const PageItem* item : page.FindAllByName("Boxed"))
        lines += item->kind == ItemKind::Line;
    EXPECT_EQ(lines, 2);
}

// The shape's box is 10, 20, 100 by 10. HorLine runs through its middle at 20 + 10 / 2 = 25, and
// VertLine stands at 10 + 100 / 2 = 60. For TopAndBottom both kinds are checked, but only the
// first line's position, the top one.
TEST_F(ReportControlsTest, ShapesDrawTheirLines)
{
    const struct {
        ShapeType type;
        std::vector<ItemKind> kinds;
        RectF first;   // relative to the band
    } cases[] = {
        {ShapeType::HorLine, {ItemKind::Line}, {10, 25, 100, 0}},
        {ShapeType::VertLine, {ItemKind::Line}, {60, 20, 0, 10}},
        {ShapeType::TopLine, {ItemKind::Line}, {10, 20, 100, 0}},
        {ShapeType::BottomLine, {ItemKind::Line}, {10, 30, 100, 0}},
        {ShapeType::TopAndBottom, {ItemKind::Line, ItemKind::Line}, {10, 20, 100, 0}},
        {ShapeType::Rectangle, {ItemKind::Rectangle}, {10, 20, 100, 10}},
        {ShapeType::Circle, {ItemKind::Ellipse}, {10, 20, 100, 10}},
    };
    for (const auto& c : cases) {
        Report r;
        Shape& shape = r.AddBand("B", BandType::Detail, 40).Add<Shape>("S");
        shape.shape = c.type;
        shape.left = 10;
        shape.top = 20;
        shape.width = 100;
        shape.height = 10;
        const ReportDocument doc = r.Prepare();
        const auto items = doc.pages.at(0).FindAllByName("S");
        // Has to stop the test on a mismatch, because the loop below indexes c.kinds by the number
        // of items found.
        ASSERT_EQ(items.size(), c.kinds.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->kind, c.kinds[i]);
        const RectF area = r.page.Printable();
        const RectF expected{area.left + c.first.left, area.top + c.first.top, c.first.width, c.first.height};
        EXPECT_EQ(items[0]->rect, expected);
    }
}

TEST_F(ReportControlsTest, CheckBoxesFollowTheirFieldOrTheirOwnValue)
{
    // The report is given only a pointer to this local, so it must be prepared while rows is in
    // scope. Null counts as unchecked, and the text "S" as checked.
    TablePipeline rows({"FLAG"}, {{Variant(1)}, {Variant(0)}, {Variant("S")}, {Variant::Null()}, {Variant(true)}});
    report.SetPipeline(&rows);
    // Five rows of 20 take 100 in height, which keeps them on the single page PrintOnce expects.
    band->height = 20;
    band->Add<CheckBox>("Bound").dataField = "FLAG";
    band->Add<CheckBox>("Fixed").checked = true;
    const Page page = PrintOnce();
    std::vector<bool> bound;
    for (const PageItem* item : page.FindAllByName("Bound"))
        bound.push_back(item->checked);
    EXPECT_EQ(bound, (std::vector<bool>{true, false, true, false, true}));
    for (const PageItem* item : page.FindAllByName("Fixed"))
        EXPECT_TRUE(item->checked);
}

// An empty format falls back to the default date and time formats restored in SetUp. In a format
// of its own, NN stands for the minutes.
TEST_F(ReportControlsTest, SystemDataTexts)
{
    report.title = "Título";
    const struct {
        SysDataKind kind;
        std::string format;
        std::string expected;
    } cases[] = {
        {SysDataKind::DateTime, "", "01/12/2026 08:30:00"},
        {SysDataKind::DateTime, "DD/MM/YYYY HH:NN", "01/12/2026 08:30"},
        {SysDataKind::Date, "", "01/12/2026"},
        {SysDataKind::Time, "", "08:30:00"},
        {SysDataKind::PageNumber, "", "1"},
        {SysDataKind::PageCount, "", "1"},
        {SysDataKind::PageNofM, "", "1 de 1"},
        {SysDataKind::ReportTitle, "", "Título"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SysData& data = band->Add<SysData>("D" + std::to_string(n++));
        data.kind = c.kind;
        data.displayFormat = c.format;
    }
    const Page page = PrintOnce();
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(page.FindByName("D" + std::to_string(i))->text, cases[i].expected) << i;
}

// A control without a picture leaves no item at all, even with a width set. With stretch on, the
// 20 by 10 picture does not change the box, which stays 145 by 47.
TEST_F(ReportControlsTest, ImagesPrintOnlyWithAPicture)
{
    Image& empty = band->Add<Image>("Empty");
    empty.width = 145;
    Image& logo = band->Add<Image>("Logo");
    auto picture = std::make_shared<QImage>(20, 10, QImage::Format_RGB32);
    picture->fill(Qt::red);
    logo.picture = picture;
    logo.stretch = true;
    logo.width = 145;
    logo.height = 47;
    const Page page = PrintOnce();
    EXPECT_EQ(page.FindByName("Empty"), nullptr);
    const PageItem* item = page.FindByName("Logo");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->stretch);
    EXPECT_DOUBLE_EQ(item->rect.width, 145);
    EXPECT_DOUBLE_EQ(item->rect.height, 47);
}

TEST(TextMetricsTest, WrapsAtWordsAndCutsOnlyWordsWiderThanTheLine)
{
    test::EnsureGuiApp();
    const FontSpec font;
    // Widths are measured rather than written as numbers, so the test holds for whatever font is
    // installed. The extra 0.5 below keeps rounding from pushing "bbbb" to the next line.
    const double w = TextMetrics::TextWidth(font, "aaaa bbbb");
    EXPECT_EQ(TextMetrics::WrapLines(font, "aaaa bbbb cccc", w + 0.5),
              (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    // At width 1000 only the line breaks split the text: "\r\n" counts as one break, and an empty
    // line is kept.
    EXPECT_EQ(TextMetrics::WrapLines(font, "linha 1\nlinha 2\r\n\nfim", 1000),
              (std::vector<std::string>{"linha 1", "linha 2", "", "fim"}));
    // The limit is exactly ten letters wide and a line of that width still fits, so 60 letters
    // give 6 lines.
    const auto cut = TextMetrics::WrapLines(font, std::string(60, 'x'), TextMetrics::TextWidth(font, "xxxxxxxxxx"));
    ASSERT_EQ(cut.size(), 6u);
    for (const auto& line : cut)
        EXPECT_EQ(line, "xxxxxxxxxx");
    // Accented letters are whole characters, never split into bytes.
    const auto accents = TextMetrics::WrapLines(font, "ação ação ação", TextMetrics::TextWidth(font, "ação"));
    EXPECT_EQ(accents, (std::vector<std::string>{"ação", "ação", "ação"}));
    // Empty text still gives one empty line, not an empty list.
    EXPECT_EQ(TextMetrics::WrapLines(font, "", 100), std::vector<std::string>{""});
}

} // namespace
} // namespace vornu::report
