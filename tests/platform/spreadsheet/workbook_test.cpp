// One small workbook written as .xlsx, .ods and .xls reads as the same texts: whole and decimal numbers,
// dates with and without a time, accented texts and a text led by blanks, formulas (a number and a text),
// a blank row between values, formatted rows after the last value and a second sheet that is not read.
#include "platform/core/FormatSettings.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookFiles.h"
#include "server/TempFolder.h"

#include <gtest/gtest.h>

namespace vornu::test {
namespace {

using spreadsheet::ReadFirstWorksheet;

// Runs one list of expected texts against the same small sheet in three formats. WriteAmostraXlsx
// and WriteAmostraOds build two of them from literal markup and the third is a stored .xls;
// Amostra picks one by its kind. The AmostraTest suite is instantiated with the three kinds, so
// its tests run once for each. A change to the sample has to be made in both writers, in the
// stored .xls and in kAmostra together, or the formats no longer agree.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kPkg = "http://schemas.openxmlformats.org/package/2006/relationships";

// Paths come in several forms on purpose: the root relation is absolute, the others are relative
// to xl/, and the one for "Dados" goes through "..", which must be resolved to find dados.xml.
// Styles are picked by position in cellXfs: 1, 2 and 4 are dates, one of them the built-in format
// 14, while 3 has just a fill and must not make a value. Row 4 is left out altogether, and rows 6
// to 8 hold formatting without values.
void WriteAmostraXlsx(const std::filesystem::path& file)
{
    // Sheet relations listed out of order, so the first sheet is found by the workbook's order; shared
    // strings with rich-text runs and a phonetic run that is not part of the text.
    WriteZip(file, {
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", "<Relationships xmlns=\"" + kPkg + "\"><Relationship Id=\"rId1\" Type=\"" + kRel +
                            "/officeDocument\" Target=\"/xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel +
                                "\"><workbookPr/><sheets><sheet name=\"Dados\" sheetId=\"2\" r:id=\"rId9\"/>"
                                "<sheet name=\"Outra\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships xmlns=\"" + kPkg + "\">"
         "<Relationship Id=\"rId1\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId9\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/../worksheets/dados.xml\"/>"
         "<Relationship Id=\"rId3\" Type=\"" + kRel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "<Relationship Id=\"rId4\" Type=\"" + kRel + "/styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml",
         "<sst xmlns=\"" + kMain + "\" count=\"9\" uniqueCount=\"9\">"
         "<si><t>Inteiro</t></si><si><t>Decimal</t></si><si><t>Data</t></si><si><t>Data e hora</t></si>"
         "<si><t>Texto</t></si><si><t>Fórmula</t></si>"
         "<si><r><t>A</t></r><r><rPr><b/></rPr><t>ção</t></r><rPh sb=\"0\" eb=\"1\"><t>X</t></rPh></si>"
         "<si><t xml:space=\"preserve\">  espaço à frente</t></si><si><t>segunda</t></si></sst>"},
        {"xl/styles.xml",
         "<styleSheet xmlns=\"" + kMain + "\"><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
         "<numFmt numFmtId=\"165\" formatCode=\"[$-416]dd/mm/yyyy\\ hh:mm:ss\"/></numFmts>"
         "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
         "<xf numFmtId=\"0\" fillId=\"2\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>"},
        {"xl/worksheets/dados.xml",
         "<worksheet xmlns=\"" + kMain + "\"><dimension ref=\"A1:F8\"/><sheetData>"
         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
         "<c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c><c r=\"F1\" t=\"s\"><v>5</v></c></row>"
         "<row r=\"2\"><c r=\"A2\"><v>42</v></c><c r=\"B2\"><v>3.25</v></c><c r=\"C2\" s=\"4\"><v>45356</v></c>"
         "<c r=\"D2\" s=\"2\"><v>45356.604166666664</v></c><c r=\"E2\" t=\"s\"><v>6</v></c>"
         "<c r=\"F2\"><f>A2*2</f><v>84</v></c></row>"
         "<row r=\"3\"><c r=\"A3\"><v>-7</v></c><c r=\"B3\"><v>1234567.891</v></c><c r=\"C3\" s=\"1\"><v>45291</v></c>"
         "<c r=\"D3\" s=\"2\"><v>45291.336909722224</v></c><c r=\"E3\" t=\"s\"><v>7</v></c>"
         "<c r=\"F3\" t=\"str\"><f>\"x\"&amp;\"y\"</f><v>xy</v></c></row>"
         "<row r=\"5\"><c r=\"A5\"><v>100000</v></c><c r=\"B5\"><v>0.33333333333333331</v></c>"
         "<c r=\"E5\" t=\"inlineStr\"><is><t>Última</t></is></c></row>"
         "<row r=\"6\"><c r=\"A6\" s=\"3\"/><c r=\"B6\" s=\"3\"/><c r=\"F6\" s=\"3\"/></row>"
         "<row r=\"7\" customFormat=\"1\" s=\"3\"/><row r=\"8\"><c r=\"A8\" s=\"3\"/></row>"
         "</sheetData></worksheet>"},
        {"xl/worksheets/sheet1.xml",
         "<worksheet xmlns=\"" + kMain + "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>8</v></c></row>"
         "<row r=\"20\"><c r=\"A20\"><v>99</v></c></row></sheetData></worksheet>"},
    });
}

// The paragraph goes in as markup and is not escaped. Callers rely on that to pass spans and
// text:s elements, and have to escape a literal & or < themselves.
std::string OdsText(const std::string& paragraph)
{
    return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"><text:p>" + paragraph +
           "</text:p></table:table-cell>";
}

// The value is written with a decimal point, as the attribute requires, whatever separator the
// tests expect to read.
std::string OdsFloat(const std::string& value)
{
    return "<table:table-cell office:value-type=\"float\" office:value=\"" + value + "\"><text:p>" + value +
           "</text:p></table:table-cell>";
}

// The displayed text is a bare "x", so a right date can come just from the attribute. A value
// without a "T" part stands for a date with no time.
std::string OdsDate(const std::string& value)
{
    return "<table:table-cell table:style-name=\"ce2\" office:value-type=\"date\" office:date-value=\"" + value +
           "\"><text:p>x</text:p></table:table-cell>";
}

// The counts add up to a full sheet: rows 1 to 5, three formatted rows and 1,048,568 empty ones
// make 1,048,576, and 6 + 1018 columns make 1024. Keep the sums when adding rows or columns. The
// row group must not disturb the numbering: its rows are still 2 and 3. The leading blanks of row
// 3 are a text:s element, since plain leading blanks in a paragraph collapse.
void WriteAmostraOds(const std::filesystem::path& file)
{
    // Rows 2 and 3 inside a row group; the blank row and the formatted rows are repeated rows, and the
    // rest of the sheet one run of a million empty rows, as the suites write it.
    const std::string dados =
        "<table:table table:name=\"Dados\"><table:table-column table:number-columns-repeated=\"6\"/>"
        "<table:table-row>" + OdsText("Inteiro") + OdsText("Decimal") + OdsText("Data") + OdsText("Data e hora") +
        OdsText("Texto") + OdsText("Fórmula") + "<table:table-cell table:number-columns-repeated=\"1018\"/></table:table-row>"
        "<table:table-row-group>"
        "<table:table-row>" + OdsFloat("42") + OdsFloat("3.25") + OdsDate("2024-03-05") + OdsDate("2024-03-05T14:30:00") +
        OdsText("A<text:span text:style-name=\"T1\">ção</text:span>") +
        "<table:table-cell table:formula=\"of:=[.A2]*2\" office:value-type=\"float\" office:value=\"84\"><text:p>84</text:p></table:table-cell>"
        "</table:table-row>"
        "<table:table-row>" + OdsFloat("-7") + OdsFloat("1234567.891") + OdsDate("2023-12-31") +
        OdsDate("2023-12-31T08:05:09") + OdsText("<text:s text:c=\"2\"/>espaço à frente") +
        "<table:table-cell table:formula=\"of:=&quot;x&quot;&amp;&quot;y&quot;\" office:value-type=\"string\" "
        "office:string-value=\"xy\"><text:p>xy</text:p></table:table-cell></table:table-row>"
        "</table:table-row-group>"
        "<table:table-row><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
        "<table:table-row>" + OdsFloat("100000") + OdsFloat("0.33333333333333331") +
        "<table:table-cell table:number-columns-repeated=\"2\"/>" + OdsText("Última") + "</table:table-row>"
        "<table:table-row table:style-name=\"ro2\" table:number-rows-repeated=\"3\">"
        "<table:table-cell table:style-name=\"ce1\" table:number-columns-repeated=\"6\"/>"
        "<table:table-cell table:number-columns-repeated=\"1018\"/></table:table-row>"
        "<table:table-row table:number-rows-repeated=\"1048568\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>"
        "</table:table>";
    // One row, 18 empty ones and another put the 99 in row 20, where kAmostra expects nothing for
    // the first sheet.
    const std::string outra =
        "<table:table table:name=\"Outra\"><table:table-row>" + OdsText("segunda") + "</table:table-row>"
        "<table:table-row table:number-rows-repeated=\"18\"><table:table-cell/></table:table-row>"
        "<table:table-row>" + OdsFloat("99") + "</table:table-row></table:table>";
    // The order decides which sheet is read: dados has to come first.
    WriteOds(file, OdsContent(dados + outra));
}

// Rows and columns count from 1, as cellText takes them.
struct Expected {
    int row;
    int col;
    const char* text;
};

// Besides the values, the list probes places that must be empty: the missing row 4, the formatted
// rows 6 to 8, columns past the last value, and row 20, which is filled in the second sheet. In
// row 5, 0.33333333333333331 is cut to 15 digits. The time 45356.604166666664 has to come out as
// 14:30:00 exactly, without a second lost to rounding.
const Expected kAmostra[] = {
    {1, 1, "Inteiro"}, {1, 6, "Fórmula"},
    {2, 1, "42"}, {2, 2, "3,25"}, {2, 3, "05/03/2024"}, {2, 4, "05/03/2024 14:30:00"}, {2, 5, "Ação"}, {2, 6, "84"},
    {3, 1, "-7"}, {3, 2, "1234567,891"}, {3, 3, "31/12/2023"}, {3, 4, "31/12/2023 08:05:09"},
    {3, 5, "  espaço à frente"}, {3, 6, "xy"},
    {4, 1, ""}, {4, 3, ""}, {4, 6, ""},
    {5, 1, "100000"}, {5, 2, "0,333333333333333"}, {5, 3, ""}, {5, 4, ""}, {5, 5, "Última"}, {5, 6, ""},
    {6, 1, ""}, {7, 2, ""}, {8, 1, ""}, {20, 1, ""}, {1, 7, ""}, {1, 1000, ""},
};

class AmostraTest : public ::testing::TestWithParam<const char*> {
protected:
    // One of the tests below changes the decimal separator in the shared settings; resetting here
    // keeps it out of the next test.
    void SetUp() override { FormatSettings::ResetToDefaults(); }
    TempFolder folder;
};

// For "xls" the path is that of the stored sample itself and not a copy, so callers must not write
// to it. The other kinds are written anew into the given folder, and whatever is neither "xls" nor
// "xlsx" gives an .ods.
std::filesystem::path Amostra(const std::string& kind, const TempFolder& folder)
{
    if (kind == "xls")
        return std::filesystem::path(VORNU_SPREADSHEET_DATA) / "amostra.xls";
    const auto file = folder.path() / ("amostra." + kind);
    if (kind == "xlsx")
        WriteAmostraXlsx(file);
    else
        WriteAmostraOds(file);
    return file;
}

TEST_P(AmostraTest, EveryFormatGivesTheSameTextsAndTheSameLastRow)
{
    const auto sheet = ReadFirstWorksheet(Amostra(GetParam(), folder));
    // Rows 6 to 8 exist in the markup with formatting alone. The last row is the last one with a
    // value, so 5 and not 8.
    EXPECT_EQ(sheet->lastRow(), 5);
    for (const Expected& e : kAmostra)
        EXPECT_EQ(sheet->cellText(e.row, e.col), e.text) << "row " << e.row << " col " << e.col;
}

TEST_P(AmostraTest, NumbersFollowTheFormatSettingsSeparator)
{
    // Set before the file is read, so the test holds whether texts are made while reading or when
    // asked for. The next SetUp undoes it.
    FormatSettings::Current().DecimalSeparator = '.';
    const auto sheet = ReadFirstWorksheet(Amostra(GetParam(), folder));
    EXPECT_EQ(sheet->cellText(2, 2), "3.25");
    EXPECT_EQ(sheet->cellText(3, 2), "1234567.891");
    // A whole number has no separator and must stay as it was.
    EXPECT_EQ(sheet->cellText(2, 1), "42");
}

// The extension .dat says nothing about the format, so the reader has to look at the bytes.
TEST_P(AmostraTest, TheFileIsToldByItsContentNotByItsName)
{
    const auto original = Amostra(GetParam(), folder);
    const auto renamed = folder.path() / "planilha.dat";
    // Copied and not renamed, because for .xls the original is the shared sample.
    std::filesystem::copy_file(original, renamed, std::filesystem::copy_options::overwrite_existing);
    // This text was built differently in the formats, from runs in .xlsx and a span in .ods, so
    // reading it shows that the right parser was chosen.
    EXPECT_EQ(ReadFirstWorksheet(renamed)->cellText(2, 5), "Ação");
}

// The names make a failing run show its format, as in TheFileIsToldByItsContentNotByItsName/ods,
// where the default would be an index. GoogleTest accepts letters, digits and underscores here,
// and names must differ, so a new kind has to keep to that.
INSTANTIATE_TEST_SUITE_P(Formats, AmostraTest, ::testing::Values("xlsx", "ods", "xls"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace vornu::test
