// What each format has of its own: .xlsx error, Boolean and ISO-date cells, cells without references and
// the 1904 date system; .ods error, Boolean and time cells, line breaks, notes, and runs of repeated rows
// and columns that are kept as runs.
#include "platform/core/FormatSettings.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookFiles.h"
#include "server/TempFolder.h"

#include <gtest/gtest.h>

namespace vornu::test {
namespace {

using spreadsheet::ReadFirstWorksheet;

// Writes very small workbooks as literal markup, reads them back and compares lastRow and cellText
// with texts worked out by hand. The .xlsx tests pass their rows through Xlsx, which wraps them in
// a complete package, while the .ods tests use Table, OdsContent and WriteOds. Expected texts
// depend on the shared FormatSettings, so these are reset before a test reads anything. The
// closing test has no fixture, resets them itself and reads a stored .xls.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Used both as the namespace of r:id and, with a suffix such as "/worksheet", as the type of a
// relation; it must not end in a slash.
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kPkg = "http://schemas.openxmlformats.org/package/2006/relationships";

class FormatsTest : public ::testing::Test {
protected:
    // The settings outlive a test, so a separator changed elsewhere would otherwise show up in the
    // texts expected here.
    void SetUp() override { FormatSettings::ResetToDefaults(); }

    // A workbook with one sheet (prefixed "x:" elements, as some writers use) and a style list whose
    // style 1 is a date.
    std::filesystem::path Xlsx(const std::string& workbookPr, const std::string& rows)
    {
        // The name is fixed, so a second call in one test overwrites the first workbook. Finish
        // with a sheet before building the next.
        const auto file = folder.path() / "f.xlsx";
        WriteZip(file, {
            {"_rels/.rels", "<Relationships xmlns=\"" + kPkg + "\"><Relationship Id=\"a\" Type=\"" + kRel +
                                "/officeDocument\" Target=\"xl/wb.xml\"/></Relationships>"},
            {"xl/wb.xml", "<x:workbook xmlns:x=\"" + kMain + "\" xmlns:r=\"" + kRel + "\">" + workbookPr +
                              "<x:sheets><x:sheet name=\"S\" sheetId=\"1\" r:id=\"s1\"/></x:sheets></x:workbook>"},
            {"xl/_rels/wb.xml.rels", "<Relationships xmlns=\"" + kPkg + "\">"
                                     "<Relationship Id=\"s1\" Type=\"" + kRel + "/worksheet\" Target=\"s.xml\"/>"
                                     "<Relationship Id=\"st\" Type=\"" + kRel + "/styles\" Target=\"st.xml\"/></Relationships>"},
            {"xl/st.xml", "<x:styleSheet xmlns:x=\"" + kMain + "\"><x:cellXfs><x:xf numFmtId=\"0\"/><x:xf numFmtId=\"22\"/>"
                          "</x:cellXfs></x:styleSheet>"},
            {"xl/s.xml", "<x:worksheet xmlns:x=\"" + kMain + "\"><x:sheetData>" + rows + "</x:sheetData></x:worksheet>"},
        });
        return file;
    }

    TempFolder folder;
};

TEST_F(FormatsTest, XlsxCellKindsAndReferencesLeftOut)
{
    // Cells without a reference follow the one before them. The first row fills columns 1 to 7; in
    // the second, C2 sets column 3 and the next cell falls in column 4.
    const auto sheet = ReadFirstWorksheet(Xlsx("",
        "<x:row><x:c t=\"e\"><x:v>#N/A</x:v></x:c><x:c t=\"b\"><x:v>1</x:v></x:c><x:c t=\"b\"><x:v>0</x:v></x:c>"
        "<x:c t=\"d\"><x:v>2024-02-29T06:07:08</x:v></x:c><x:c t=\"str\"><x:v>a_x000D_b</x:v></x:c>"
        "<x:c><x:f>1/0</x:f></x:c><x:c t=\"inlineStr\"><x:is><x:r><x:t>ri</x:t></x:r><x:r><x:t>co</x:t></x:r></x:is></x:c></x:row>"
        "<x:row><x:c r=\"C2\"><x:v>1E+20</x:v></x:c><x:c><x:v>123456789012345678</x:v></x:c></x:row>"));
    EXPECT_EQ(sheet->lastRow(), 2);
    EXPECT_EQ(sheet->cellText(1, 1), "#N/A");
    EXPECT_EQ(sheet->cellText(1, 2), "True");
    EXPECT_EQ(sheet->cellText(1, 3), "False");
    EXPECT_EQ(sheet->cellText(1, 4), "29/02/2024 06:07:08");
    // _x000D_ is the format's escape for a carriage return, which plain XML would turn into a line
    // feed.
    EXPECT_EQ(sheet->cellText(1, 5), "a\rb");
    EXPECT_EQ(sheet->cellText(1, 6), "");   // a formula never calculated has no value
    EXPECT_EQ(sheet->cellText(1, 7), "rico");
    EXPECT_EQ(sheet->cellText(2, 1), "");
    EXPECT_EQ(sheet->cellText(2, 3), "1E20");
    // Numbers keep 15 significant digits: 1.23456789012345678 is rounded up to 1.23456789012346
    // before the exponent is added.
    EXPECT_EQ(sheet->cellText(2, 4), "1,23456789012346E17");
}

TEST_F(FormatsTest, XlsxDatesOfBothDateSystems)
{
    // The same six serials, all with the date style, are read under both date systems, so
    // differences in the results come from workbookPr alone.
    const std::string rows = "<x:row><x:c s=\"1\"><x:v>0</x:v></x:c><x:c s=\"1\"><x:v>45356.5</x:v></x:c>"
                             "<x:c s=\"1\"><x:v>1</x:v></x:c><x:c s=\"1\"><x:v>0.25</x:v></x:c>"
                             "<x:c s=\"1\"><x:v>3E+300</x:v></x:c><x:c s=\"1\"><x:v>2958465</x:v></x:c></x:row>";
    const auto in1900 = ReadFirstWorksheet(Xlsx("<x:workbookPr/>", rows));
    // Day 45356 counted from 30 December 1899 is 5 March 2024, and the half is noon.
    EXPECT_EQ(in1900->cellText(1, 2), "05/03/2024 12:00:00");
    // Counting from 30 December 1899 would give the 31st. Excel's calendar has a 29 February 1900
    // that never was, so serials before it sit one day later than that count.
    EXPECT_EQ(in1900->cellText(1, 3), "01/01/1900");   // serial 1 is the first of January 1900
    // Below 1 there is no such shift: a bare time falls on day zero, 30 December 1899.
    EXPECT_EQ(in1900->cellText(1, 4), "30/12/1899 06:00:00");
    EXPECT_EQ(in1900->cellText(1, 5), "3E300");          // no date past the calendar: the number stays
    // The last serial with a date, and a whole one: no time is shown although the style has one.
    EXPECT_EQ(in1900->cellText(1, 6), "31/12/9999");
    const auto in1904 = ReadFirstWorksheet(Xlsx("<x:workbookPr date1904=\"1\"/>", rows));
    EXPECT_EQ(in1904->cellText(1, 1), "01/01/1904");
    // The 1904 system starts 1462 days later, four years and a day, which takes 5 March 2024 to 6
    // March 2028.
    EXPECT_EQ(in1904->cellText(1, 2), "06/03/2028 12:00:00");
}

std::string Table(const std::string& rows)
{
    return OdsContent("<table:table table:name=\"A\">" + rows + "</table:table>");
}

TEST_F(FormatsTest, OdsCellKinds)
{
    const auto file = folder.path() / "k.ods";
    // Where a cell carries both a typed value and a paragraph, the two differ on purpose, so the
    // expected text tells which was read.
    WriteOds(file, Table(
        "<table:table-row>"
        "<table:table-cell table:formula=\"of:=NA()\" office:value-type=\"string\" office:string-value=\"\" "
        "calcext:value-type=\"error\"><text:p>#N/A</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>VERDADEIRO</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"time\" office:time-value=\"PT13H45M30S\"/>"
        "<table:table-cell office:value-type=\"percentage\" office:value=\"0.125\"><text:p>12,5%</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>nota</text:p></office:annotation>"
        "<text:p>um<text:tab/>dois<text:line-break/>três</text:p><text:p>quatro</text:p></table:table-cell>"
        "<table:table-cell office:value-type=\"currency\" office:currency=\"BRL\" office:value=\"1500.5\"/>"
        "<table:table-cell><text:p>sem tipo</text:p></table:table-cell>"
        "</table:table-row>"));
    const auto sheet = ReadFirstWorksheet(file);
    EXPECT_EQ(sheet->lastRow(), 1);
    // The exception to reading the value attribute: string-value is empty here, and the error mark
    // makes the paragraph count.
    EXPECT_EQ(sheet->cellText(1, 1), "#N/A");
    EXPECT_EQ(sheet->cellText(1, 2), "True");
    EXPECT_EQ(sheet->cellText(1, 3), "30/12/1899 13:45:30");
    // Taken from office:value; the displayed "12,5%" would have given another text.
    EXPECT_EQ(sheet->cellText(1, 4), "0,125");
    // The note is left out although it holds a paragraph of its own. A tab and a line break become
    // characters, and a second paragraph starts a new line.
    EXPECT_EQ(sheet->cellText(1, 5), "um\tdois\ntrês\nquatro");
    EXPECT_EQ(sheet->cellText(1, 6), "1500,5");
    // Without a value type the paragraph is not taken as a value.
    EXPECT_EQ(sheet->cellText(1, 7), "");
}

TEST_F(FormatsTest, OdsRepeatedRowsAndColumnsStayRuns)
{
    // A value repeated over a million columns of a million rows is one run: reading it costs nothing.
    const auto file = folder.path() / "r.ods";
    // Rows add up as 2 + 1,000,000 + 1 = 1,000,003, and the two thousand million empty rows after
    // them must not count. In the first rows two blanks push the 7 to columns 3 to 5. The covered
    // cells of the third block still take up columns 1 and 2, so the 5 lands in column 3.
    WriteOds(file, Table(
        "<table:table-row table:number-rows-repeated=\"2\">"
        "<table:table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell office:value-type=\"float\" office:value=\"7\" table:number-columns-repeated=\"3\"/>"
        "<table:table-cell table:number-columns-repeated=\"4\"/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1000000\">"
        "<table:table-cell office:value-type=\"string\" office:string-value=\"x\" table:number-columns-repeated=\"1000000\"/>"
        "</table:table-row>"
        "<table:table-row><table:covered-table-cell table:number-columns-repeated=\"2\"/>"
        "<table:table-cell office:value-type=\"float\" office:value=\"5\"/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"2000000000\"><table:table-cell/></table:table-row>"));
    const auto sheet = ReadFirstWorksheet(file);
    EXPECT_EQ(sheet->lastRow(), 1000003);
    EXPECT_EQ(sheet->cellText(1, 2), "");
    EXPECT_EQ(sheet->cellText(1, 3), "7");
    EXPECT_EQ(sheet->cellText(2, 5), "7");
    EXPECT_EQ(sheet->cellText(2, 6), "");
    EXPECT_EQ(sheet->cellText(3, 1), "x");
    EXPECT_EQ(sheet->cellText(500000, 65536), "x");   // the run is cut at the last column kept
    EXPECT_EQ(sheet->cellText(1000002, 1), "x");
    EXPECT_EQ(sheet->cellText(1000003, 2), "");
    EXPECT_EQ(sheet->cellText(1000003, 3), "5");
}

TEST_F(FormatsTest, EmptyFirstSheetHasNoLastRow)
{
    const auto file = folder.path() / "e.ods";
    // Over a million rows of formatted cells without a value leave the sheet empty. Sheet B has a
    // value, so 0 also shows that the reader does not move on to the next sheet.
    WriteOds(file, OdsContent("<table:table table:name=\"A\"><table:table-row table:number-rows-repeated=\"1048576\">"
                              "<table:table-cell table:style-name=\"ce1\" table:number-columns-repeated=\"1024\"/>"
                              "</table:table-row></table:table>"
                              "<table:table table:name=\"B\"><table:table-row><table:table-cell office:value-type=\"float\" "
                              "office:value=\"1\"/></table:table-row></table:table>"));
    EXPECT_EQ(ReadFirstWorksheet(file)->lastRow(), 0);
    const auto xlsx = Xlsx("", "<x:row r=\"3\"><x:c r=\"A3\" s=\"1\"/></x:row>");
    EXPECT_EQ(ReadFirstWorksheet(xlsx)->lastRow(), 0);
}

TEST_F(FormatsTest, GridWritersOfOtherTestsReadBack)
{
    // std::monostate leaves a blank that keeps its column, so 2.5 must come back from column 5.
    // The .75 of a day is 18:00.
    const Grid grid = {{std::string("SEQUENCIA"), std::string(" x ")},
                       {1.0, GridDate{45356}, GridDate{45356.75}, std::monostate{}, 2.5}};
    for (const char* kind : {"xlsx", "ods"}) {
        const auto file = folder.path() / (std::string("g.") + kind);
        // Compared as strings because kind is a char pointer, and == on pointers would compare
        // addresses.
        if (std::string(kind) == "xlsx")
            WriteGridXlsx(file, grid);
        else
            WriteGridOds(file, grid);
        const auto sheet = ReadFirstWorksheet(file);
        EXPECT_EQ(sheet->lastRow(), 2) << kind;
        EXPECT_EQ(sheet->cellText(1, 2), " x ") << kind;
        EXPECT_EQ(sheet->cellText(2, 1), "1") << kind;
        EXPECT_EQ(sheet->cellText(2, 2), "05/03/2024") << kind;
        EXPECT_EQ(sheet->cellText(2, 3), "05/03/2024 18:00:00") << kind;
        EXPECT_EQ(sheet->cellText(2, 4), "") << kind;
        EXPECT_EQ(sheet->cellText(2, 5), "2,5") << kind;
    }
}

} // namespace
} // namespace vornu::test

namespace vornu::test {
namespace {

// Compound files keep streams shorter than 4096 bytes in 64-byte pieces inside a shared mini
// stream, a path of its own through the container that larger workbooks do not take.
TEST(XlsContainer, AWorkbookUnder4096BytesIsReadFromTheMiniStream)
{
    FormatSettings::ResetToDefaults();
    const auto sheet = spreadsheet::ReadFirstWorksheet(std::filesystem::path(VORNU_SPREADSHEET_DATA) / "pequena.xls");
    EXPECT_EQ(sheet->lastRow(), 20);
    EXPECT_EQ(sheet->cellText(1, 1), "segunda");
    EXPECT_EQ(sheet->cellText(20, 1), "99");
}

} // namespace
} // namespace vornu::test
