// The pages as text, as PDF and as raw job bytes.
#include "platform/core/Exceptions.h"
#include "platform/textprint/RawJob.h"
#include "platform/textprint/TextEncoding.h"
#include "platform/textprint/TextOutput.h"
#include "platform/textprint/TextPdf.h"
#include "platform/textprint/TextPrint.h"
#include "platform/report/GuiApp.h"
#include "platform/report/PdfText.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>

namespace vornu::textprint {
namespace {

// Builds small documents through TRDprint and compares what the output routines make of them.
// TextPages lays the texts of a page over one another in print order, and TextOfDocument and
// WriteTextFile join those pages. WriteTextPdf places the same grid on a sheet, which is read back
// with pdftotext, and BuildRawJob turns it into encoded bytes with optional printer controls. Raw
// job options take their defaults from the environment when they are constructed, so a test that
// changes the variables must clear them again.
struct Placed {
    int linha, coluna;
    std::string texto;
    TStyleSet estilo = 64;
};

// No OnError is attached, so a text starting past colunas would be dropped without a message.
// Cases must therefore pass a width that covers each start column.
TTextDocument DocumentOf(const std::vector<std::vector<Placed>>& pages, int linhas = 5, int colunas = 40)
{
    TRDprint rd;
    rd.TamanhoQteLinhas = linhas;
    rd.TamanhoQteColunas = colunas;
    rd.FonteTamanhoPadrao = 3;
    rd.Abrir();
    bool first = true;
    for (const auto& page : pages) {
        // Abrir has already started page 1, so a page change is needed only between pages. An
        // empty inner list yields an empty page.
        if (!first)
            rd.NovaPagina();
        first = false;
        for (const Placed& p : page)
            rd.ImpF(p.linha, p.coluna, p.texto, p.estilo);
    }
    rd.Fechar();
    return rd.Documento();
}

TEST(TextPagesOverlap, ALaterNonBlankReplacesAndABlankNeverErases)
{
    struct Case {
        const char* name;
        std::vector<Placed> texts;
        std::string line;
    };
    // Texts are laid down in call order, column by column. In the padded number the six leading
    // blanks fall on the six characters of "TOTAL:" and leave them alone, and the digits start at
    // column 7.
    const Case cases[] = {
        {"side by side", {{1, 1, "ABC"}, {1, 5, "DEF"}}, "ABC DEF"},
        {"later replaces", {{1, 1, "ABCDEF"}, {1, 3, "xy"}}, "ABxyEF"},
        {"blank does not erase", {{1, 1, "ABCDEF"}, {1, 2, "  "}}, "ABCDEF"},
        {"padded number over a label", {{1, 1, "TOTAL:"}, {1, 1, "      1.234,000"}}, "TOTAL:1.234,000"},
        {"seal time over departure time", {{1, 1, "08:30"}, {1, 1, "09:15:00"}}, "09:15:00"},
        {"blank inside a later text keeps what is under it", {{1, 1, "XXXXX"}, {1, 1, "a b c"}}, "aXbXc"},
        {"accented characters count as one column", {{1, 1, "AÇÃO"}, {1, 6, "É"}}, "AÇÃO É"},
        {"trailing blanks are cut", {{1, 1, "AB   "}}, "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A page length of 1 keeps the expected text to one line and its line end; a longer page
        // would add empty lines.
        const std::vector<std::string> pages = TextPages(DocumentOf({c.texts}, 1));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0], c.line + "\n");
    }
}

TEST(TextPagesLines, APageRunsToItsLengthOrToItsLastLineAndKeepsTextsPastTheWidth)
{
    // Page length 5: line 3 printed -> five lines; line 8 printed -> eight lines.
    const TTextDocument doc = DocumentOf({{{3, 2, "tres"}}, {{8, 38, "passa da largura"}}}, 5, 40);
    const std::vector<std::string> pages = TextPages(doc);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], "\n\n tres\n\n\n");
    // Column 38 means 37 blanks before the text, whose 16 characters then run to column 53. The
    // width of 40 does not cut them.
    EXPECT_EQ(pages[1], "\n\n\n\n\n\n\n" + std::string(37, ' ') + "passa da largura\n");
    // The separator goes between two pages and does not follow the last one.
    EXPECT_EQ(TextOfDocument(doc, "--\n"), pages[0] + "--\n" + pages[1]);
}

TEST(TextPagesLines, AFileIsWrittenWholeUnderItsName)
{
    const std::filesystem::path dir = test::TestOutputDir() / "textprint_text";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "guia.txt";
    // Removes what an earlier run left, so the content read below can only come from this call.
    std::filesystem::remove(file);
    const TTextDocument doc = DocumentOf({{{1, 1, "GUIA"}}, {{2, 1, "FIM"}}}, 2);
    WriteTextFile(doc, file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Page 1 gives "GUIA" and an empty line, then comes a form feed on a line of its own, then
    // page 2 with its empty first line and "FIM".
    EXPECT_EQ(text, "GUIA\n\n\f\n\nFIM\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "guia.txt.part"));
    // A missing folder is not created by the writer but reported as an error.
    EXPECT_THROW(WriteTextFile(doc, (dir / "no-such-folder" / "x.txt").string()), GeneralError);
}

// A file that cannot be opened gives an empty string and no error, so an empty result does not
// show that the file exists.
std::string FileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Someone who can write the output folder plants "<target>.part" as a link to a file of the user's. The
// output goes under its own name and the linked file keeps its content.
TEST(TextOutputFiles, ALinkPlantedBesideTheTargetIsNeverWrittenThrough)
{
    test::EnsureGuiApp();
    const TTextDocument doc = DocumentOf({{{1, 1, "GUIA"}}}, 1);
    const struct {
        const char* name;
        std::function<void(const std::string&)> write;
        std::string starts;
    } cases[] = {
        {"text", [&](const std::string& path) { WriteTextFile(doc, path); }, "GUIA\n"},
        {"pdf", [&](const std::string& path) { WriteTextPdf(doc, path); }, "%PDF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case keeps the link and the output of one writer away from the other.
        // It is removed at the end of each pass.
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        const std::filesystem::path dir = temp.path().toStdString();
        const std::filesystem::path victim = dir / "victim.txt";
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the writer runs.
        std::ofstream(victim) << "kept";
        const std::filesystem::path target = dir / "out";
        std::filesystem::create_symlink(victim, dir / "out.part");
        c.write(target.string());
        // Compares inside EXPECT_TRUE and prints at most 40 characters, so that a failure does not
        // dump a whole PDF into the test output.
        EXPECT_TRUE(FileText(victim) == "kept") << FileText(victim).substr(0, 40);
        EXPECT_FALSE(std::filesystem::is_symlink(target));
        EXPECT_TRUE(FileText(target).starts_with(c.starts)) << FileText(target).substr(0, 20);
        // Nothing else is left beside the target than the planted link.
        int beside = 0;
        // The target is named "out" without a dot and is not counted. The planted "out.part"
        // accounts for the one match, and a leftover such as "out.tmp" would raise the count.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            beside += entry.path().filename().string().starts_with("out.") ? 1 : 0;
        EXPECT_EQ(beside, 1);
    }
}

// Words of a PDF page with the line and column they start on, read back from poppler's word boxes, for a
// form whose columns are 1/cpi inch and lines 1/lpi inch apart from the 5 mm margin.
std::vector<std::string> WordsAt(const std::filesystem::path& pdf, int page, double cpi, double lpi)
{
    const std::string xml = test::RunCommand("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page)
                                             + " '" + pdf.string() + "' - 2>/dev/null");
    // The 5 mm margin in points, about 14.17, because pdftotext gives its boxes in points of 1/72
    // inch.
    const double margin = 5 * 72 / 25.4;
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = xml.find("<word xMin=\"", at)) != std::string::npos) {
        // 12 is the length of the search text up to the opening quote, and 6 that of the yMin one
        // below. stod stops at the closing quote.
        const double x = std::stod(xml.substr(at + 12));
        const std::size_t y = xml.find("yMin=\"", at);
        const double top = std::stod(xml.substr(y + 6));
        const std::size_t open = xml.find('>', at) + 1;
        const std::size_t close = xml.find("</word>", open);
        const long line = std::lround((top - margin) * lpi / 72) + 1;
        const long column = std::lround((x - margin) * cpi / 72) + 1;
        words.push_back(std::to_string(line) + "/" + std::to_string(column) + " " + xml.substr(open, close - open));
        // Moves past this word; without it the search would find the same one for ever.
        at = close;
    }
    return words;
}

TEST(TextPdf, EachPageShowsItsGridInAMonospaceFont)
{
    test::EnsureGuiApp();
    const std::filesystem::path pdf = test::TestOutputDir() / "textprint_pages.pdf";
    std::filesystem::remove(pdf);
    const TTextDocument doc = DocumentOf({{{1, 1, "GUIA DE TRÂNSITO"}, {3, 5, "CARNE BOVINA"}, {3, 30, "1.234,000"}},
                                          {{2, 1, "CONTINUA... NÃO"}, {2, 1, "X", 8}, {44, 120, "FIM"}}},
                                         44, 136);
    WriteTextPdf(doc, pdf.string());
    ASSERT_EQ(test::PdfPageCount(pdf), 2);
    // 136 columns at 17 cpi and 44 lines at 6 lpi fit A4 turned, unscaled.
    EXPECT_EQ(WordsAt(pdf, 1, 17, 6),
              (std::vector<std::string>{"1/1 GUIA", "1/6 DE", "1/9 TRÂNSITO", "3/5 CARNE", "3/11 BOVINA", "3/30 1.234,000"}));
    // The "X" printed later at 2/1 replaces the C, giving "XONTINUA...". "CONTINUA... " takes 12
    // columns, so the next word starts at column 13.
    EXPECT_EQ(WordsAt(pdf, 2, 17, 6), (std::vector<std::string>{"2/1 XONTINUA...", "2/13 NÃO", "44/120 FIM"}));
    EXPECT_FALSE(std::filesystem::exists(test::TestOutputDir() / "textprint_pages.pdf.part"));
}

TEST(TextPdf, TheSheetFitsTheFormAndAWideFormTurnsIt)
{
    struct Case {
        int linhas, colunas, lpp, fonte;
        report::Orientation orientation;
    };
    const Case cases[] = {
        {44, 136, 0, 3, report::Orientation::Landscape},   // 8 in x 7.3 in: whole only when turned
        {50, 92, 0, 0, report::Orientation::Landscape},    // 9.2 in x 8.3 in: shrinks least when turned
        {66, 80, 0, 0, report::Orientation::Portrait},     // 8 in x 11 in
        {68, 136, 1, 3, report::Orientation::Portrait},    // 8 in x 8.5 in at 8 lpi
        {44, 150, 0, 3, report::Orientation::Landscape},   // 8.8 in at 17 cpi
    };
    for (const Case& c : cases) {
        TTextDocument doc;
        doc.settings = {c.linhas, c.colunas, c.lpp, c.fonte};
        doc.pages.resize(1);
        // A single character in the last column shows whether the whole width fits. The document
        // is filled by hand because DocumentOf fixes the font code at 3 and leaves the
        // line-spacing code alone.
        doc.pages[0].textos.push_back({1, c.colunas, "X", 64, clNone, 1});
        const report::ReportDocument out = ToReportDocument(doc);
        ASSERT_EQ(out.PageCount(), 1);
        const report::PageItem& item = out.pages[0].items.at(0);
        const report::RectF area = out.setup.Printable();
        SCOPED_TRACE(std::to_string(c.colunas) + " columns");
        EXPECT_EQ(out.setup.orientation, c.orientation);
        // The last column lies inside the sheet's printable area whichever way it was turned.
        EXPECT_LE(item.rect.right(), area.right() + 1e-6);
        EXPECT_EQ(item.font.family, "DejaVu Sans Mono");
    }
}

TEST(RawJobBytes, PlainLinesEndInCrLfAndEveryPageInAFormFeed)
{
    const TTextDocument doc = DocumentOf({{{1, 3, "AB"}, {1, 8, "CD"}, {3, 1, "E"}}, {}, {{2, 2, "F"}}}, 5);
    const RawJob job = BuildRawJob(doc);
    EXPECT_EQ(job.bytes, "  AB   CD\r\n\r\nE\r\n\f\f\r\n F\r\n\f");
    EXPECT_TRUE(job.warnings.empty());
}

TEST(RawJobBytes, TextIsEncodedAndAnUnmappableCharacterBecomesAQuestionMarkWithAWarning)
{
    const TTextDocument doc = DocumentOf({{{1, 1, "AÇÃO €"}}, {{2, 1, "ok"}, {4, 1, "日本 ✓"}}});
    const RawJob cp1252 = BuildRawJob(doc);
    EXPECT_EQ(cp1252.bytes, "A\xC7\xC3O \x80\r\n\f\r\nok\r\n\r\n?? ?\r\n\f");
    EXPECT_EQ(cp1252.warnings,
              std::vector<std::string>{"Página 2, linha 4: caractere sem representação em WINDOWS-1252 impresso como \"?\"."});

    RawJobOptions utf8;
    utf8.encoding = "UTF-8";
    EXPECT_EQ(BuildRawJob(doc, utf8).bytes, "AÇÃO €\r\n\f\r\nok\r\n\r\n日本 ✓\r\n\f");
    EXPECT_TRUE(BuildRawJob(doc, utf8).warnings.empty());

    RawJobOptions cp850;
    cp850.encoding = "CP850";
    const RawJob dos = BuildRawJob(doc, cp850);
    // CP850 puts Ç at 80 and Ã at C7 and has no euro sign, so "€" is lost here although
    // WINDOWS-1252 has it.
    EXPECT_EQ(dos.bytes.substr(0, 7), "A\x80\xC7O ?\r");
    EXPECT_EQ(dos.warnings.size(), 2u);

    RawJobOptions unknown;
    unknown.encoding = "NO-SUCH-ENCODING";
    EXPECT_THROW(BuildRawJob(doc, unknown), GeneralError);
}

TEST(RawJobBytes, C1ControlsInATextPrintAsBlanksAndNeverAsBytes)
{
    // U+009B is the one-byte control sequence introducer of many printers in an 8-bit job.
    const TTextDocument doc = DocumentOf({{{1, 1, "A\u0085B\u009BC\u0080D\u009FE É"}}});
    const struct {
        const char* encoding;
        std::string bytes;
    } cases[] = {
        {"ISO-8859-1", "A B C D E \xC9\r\n\f"},
        {"WINDOWS-1252", "A B C D E \xC9\r\n\f"},
        {"UTF-8", "A B C D E É\r\n\f"},
    };
    for (const auto& c : cases) {
        RawJobOptions options;
        options.encoding = c.encoding;
        const RawJob job = BuildRawJob(doc, options);
        EXPECT_EQ(job.bytes, c.bytes) << c.encoding;
        // The controls become blanks before encoding, so they do not count as lost characters. The
        // accented É after them must still come through.
        EXPECT_TRUE(job.warnings.empty()) << c.encoding;
    }
}

TEST(RawJobSettings, EncodingAndControlPrefixComeFromTheSettings)
{
    {
        // These defaults hold only while both variables are unset in the environment of the test
        // process.
        const RawJobOptions plain;
        EXPECT_EQ(plain.encoding, "WINDOWS-1252");
        EXPECT_EQ(plain.prefix, ControlPrefix::None);
    }
    ::setenv("VORNU_PRINTER_ENCODING", "CP850", 1);
    ::setenv("VORNU_PRINTER_CONTROL", " EscP ", 1);
    // The options read the environment as they are constructed, and the blanks around "EscP" are
    // ignored.
    const RawJobOptions configured;
    EXPECT_EQ(configured.encoding, "CP850");
    EXPECT_EQ(configured.prefix, ControlPrefix::EscP);
    ::setenv("VORNU_PRINTER_CONTROL", "pcl", 1);
    // An unknown control name fails at construction, before a job could be built with the wrong
    // controls.
    EXPECT_THROW(RawJobOptions{}, GeneralError);
    ::unsetenv("VORNU_PRINTER_ENCODING");
    ::unsetenv("VORNU_PRINTER_CONTROL");
}

TEST(RawJobSettings, ALabelTextIsEncodedWithTheCountOfLostCharacters)
{
    // Starts at -1 so that the 0 below proves the count is written even when nothing is lost.
    int lost = -1;
    // The literal is split after \xDA because C and A are hexadecimal digits and would be taken
    // into the escape.
    EXPECT_EQ(EncodeText("^FDAÇÚCAR €^FS", "WINDOWS-1252", &lost), "^FDA\xC7\xDA" "CAR \x80^FS");
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(EncodeText("Ω≈", "ISO-8859-1", &lost), "??");
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(EncodeText("", "UTF-8", &lost), "");
    EXPECT_EQ(lost, 0);
    EXPECT_THROW(EncodeText("x", "NO-SUCH-ENCODING"), GeneralError);
}

TEST(RawJobBytes, TheEscPPrefixSetsTheFormAndEachRunIsPlacedWithItsStyle)
{
    TRDprint rd;
    rd.TamanhoQteLinhas = 44;
    rd.TamanhoQteColunas = 136;
    rd.TamanhoQteLPP = 1;
    rd.FonteTamanhoPadrao = 3;   // 17 cpi
    rd.Abrir();
    rd.ImpF(1, 1, "AB", 64);
    rd.ImpF(1, 18, "C", 8 | 16);   // bold at 10 cpi; column 18 = 1 inch at 17 cpi = 60/60
    // Style 0 has no pitch, so font code 3 gives it 64. That is why the expected bytes return to
    // 17 cpi and switch bold off before "D".
    rd.ImpF(2, 1, "D", 0);
    rd.ImpF(3, 2, "E", 64);        // 1/17 inch = 3.5/60: rounded to 4
    rd.Fechar();
    RawJobOptions options;
    options.prefix = ControlPrefix::EscP;
    const RawJob job = BuildRawJob(rd.Documento(), options);
    const std::string esc = "\x1B";
    // Strings with zero bytes are built with an explicit length, as they would otherwise end at
    // the first zero. Positions are in 1/60 inch with the low byte first, so 60 is 3C 00. Style
    // codes appear only on a change: "AB" follows the opening setup and "E" follows "D" with no
    // new ones.
    const std::string expected = esc + "@" + esc + "6" + esc + "0" + esc + "C" + std::string(1, '\x2C') + esc + "P\x0F"   // reset, upper codes printable, 8 lpi, 44 lines, 17 cpi
                                 + esc + "$" + std::string("\x00\x00", 2) + "AB"                           // column 1
                                 + esc + "$" + std::string("\x3C\x00", 2) + esc + "P\x12" + esc + "E" + "C" // column 18, 10 cpi, bold
                                 + "\r\n"
                                 + esc + "$" + std::string("\x00\x00", 2) + esc + "P\x0F" + esc + "F" + "D" // back to 17 cpi, bold off
                                 + "\r\n"
                                 + esc + "$" + std::string("\x04\x00", 2) + "E"
                                 + "\r\n\f";
    EXPECT_EQ(job.bytes, expected);
}

} // namespace
} // namespace vornu::textprint
