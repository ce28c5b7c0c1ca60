// The frame's text side: lines, ARQUIVO, Windows-1252, trimming, fields and dates.
#include "ReaderFixture.h"
#include "fileimport/TextFile.h"
#include "fileimport/ReadFrame.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

namespace vornu::fileimport::testing {
namespace {

TEST(TextFile, LineEndsAndCounts)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        const TextFile f(c.bytes);
        std::vector<std::string> got;
        for (const auto l : f.Lines())
            got.emplace_back(l);
        EXPECT_EQ(got, c.lines) << ::testing::PrintToString(c.bytes);
    }
}

TEST(TextFile, ArquivoIsUtf8LinesEachWithCrLf)
{
    const TextFile f(std::string("Jo\xE3o\nA\x80\rB"));
    EXPECT_EQ(f.ArquivoText(), "João\r\nA€\r\nB\r\n");
    EXPECT_EQ(f.Line(0).size(), 4u);   // positions are characters of the 8-bit line
}

TEST(TextFile, FieldsTrimCodesUpTo32AndCutAtPositions)
{
    const std::string line = std::string("ab\t 12 \x01") + "xyz";
    EXPECT_EQ(FieldText(line, 3, 6), "12");
    EXPECT_EQ(FieldText(line, 9, 10), "xyz");     // past the end: what is there
    EXPECT_EQ(FieldText(line, 20, 3), "");
    EXPECT_EQ(FieldText("\xC7\xC3O", 1, 3), "ÇÃO");
    EXPECT_TRUE(CampoInformado("   ", 1, "000", 3));      // blanks count as filled
    EXPECT_FALSE(CampoInformado("000", 1, "000", 3));
    EXPECT_FALSE(CampoInformado("ab", 3, "000", 3));      // the line ends before it
    EXPECT_TRUE(CampoInformado("ab00", 3, "000", 3));     // fewer characters than the zeros
}

TEST(TextFile, DatesAndNumbersThroughTheCore)
{
    EXPECT_EQ(DateFieldText("01 22024"), "01/2/2024");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", DateField("xx31122024", 3)), "31/12/2024");
    EXPECT_THROW(DateField("31/12/24", 1), ConversionError);
    EXPECT_DOUBLE_EQ(NumberField("012500", 1, 6, 0.001), 12.5);
    EXPECT_DOUBLE_EQ(NumberField("  12,5", 1, 6), 12.5);
    try {
        NumberField("  12.5", 1, 6);
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'12.5' is not a valid floating point value");
    }
    EXPECT_TRUE(MissingAmount("0,000", "000000"));
    EXPECT_FALSE(MissingAmount("abc", "000000"));
    EXPECT_EQ(BaseName("C:\\dir\\x.txt"), "x.txt");
}

// The name without its folder is the text of every inconsistency row and of the file row: a name that is
// not UTF-8 reads by the item-file code page, a UTF-8 one and its blanks stay as they are.
TEST(TextFile, TheFileNameIsUtf8Text)
{
    EXPECT_EQ(BaseName("/dados/CAIXAS\xC7\xC3O.TXT"), "CAIXASÇÃO.TXT");
    EXPECT_EQ(BaseName("/dados/ENTRADA \xE9 .TXT "), "ENTRADA é .TXT ");
    EXPECT_EQ(BaseName("/dados/CAIXAS\xC3\x87\xC3\x83O.TXT"), "CAIXASÇÃO.TXT");
    EXPECT_EQ(BaseName("/d\xE9/x.txt"), "x.txt");
    EXPECT_EQ(UpperExtension("items.txt"), ".TXT");
}

} // namespace
} // namespace vornu::fileimport::testing
