// Files the reader cannot read fail with the kind of failure and a message that names the file: missing,
// not a workbook, damaged, protected by a password, too large once unpacked.
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/WorkbookFiles.h"
#include "server/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vornu::test {
namespace {

using spreadsheet::ReadFirstWorksheet;
using spreadsheet::WorkbookError;
using spreadsheet::WorkbookFailure;

// Feeds ReadFirstWorksheet files it must refuse and checks the kind carried by the WorkbookError
// it throws. A test builds its input in its fixture's folder, either with the zip, .ods and grid
// writers or by taking existing bytes with ReadAll, changing them and storing them through File.
// The path then goes to Failure, which runs the reader, checks that the message names the file and
// hands back the caught error. Samples under VORNU_SPREADSHEET_DATA are read in place and never
// changed.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& file, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are flushed before a
    // test hands the path on. Binary mode stops Windows from widening line feeds, which would
    // shift offsets inside an archive.
    std::ofstream(file, std::ios::binary) << bytes;
}

class FailuresTest : public ::testing::Test {
protected:
    // Reads the file and returns the failure; fails the test when it reads.
    WorkbookError Failure(const std::filesystem::path& file)
    {
        try {
            // Another exception type is not caught below; it leaves the helper and GoogleTest
            // fails the test, so it cannot pass for a refusal.
            ReadFirstWorksheet(file);
        } catch (const WorkbookError& e) {
            // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not
            // compile in a function returning WorkbookError.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            return e;
        }
        // The failure is recorded here, so the placeholder returned next cannot make a test pass,
        // even one that expects Missing.
        ADD_FAILURE() << file << " was read";
        return WorkbookError(WorkbookFailure::Missing, "");
    }
    std::filesystem::path File(const std::string& name, const std::string& bytes)
    {
        const auto file = folder.path() / name;
        WriteAll(file, bytes);
        return file;
    }
    std::filesystem::path Xls() const { return std::filesystem::path(VORNU_SPREADSHEET_DATA) / "amostra.xls"; }
    // GoogleTest builds a new fixture for each test, so equal file names in two tests do not meet.
    TempFolder folder;
};

TEST_F(FailuresTest, MissingFileAndFolders)
{
    const WorkbookError missing = Failure(folder.path() / "nao-existe.xlsx");
    EXPECT_EQ(missing.failure(), WorkbookFailure::Missing);
    EXPECT_EQ(std::string(missing.what()), "Arquivo \"" + (folder.path() / "nao-existe.xlsx").string() + "\" não encontrado.");
    // A folder exists, so it counts as something that is no workbook and not as missing.
    EXPECT_EQ(Failure(folder.path()).failure(), WorkbookFailure::NotWorkbook);
}

TEST_F(FailuresTest, FilesThatAreNoWorkbook)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // A well-formed package whose main part has a document root: having an officeDocument relation
    // is not enough to be a workbook.
    const auto docx = folder.path() / "texto.docx";
    WriteZip(docx, {{"_rels/.rels", "<Relationships><Relationship Id=\"r\" Type=\"x/officeDocument\" "
                                    "Target=\"word/document.xml\"/></Relationships>"},
                    {"word/document.xml", "<document/>"}});
    const auto odt = folder.path() / "texto.odt";
    WriteZip(odt, {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<x/>"}});
    // A compound file of another program: no workbook stream in it.
    std::string doc = ReadAll(Xls());
    // The length must be given: built from the bare literal, the string would end at the first
    // zero byte and hold just "W". Eight letters of two bytes make 16.
    const std::string workbook = std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    // Both names take 16 bytes, so nothing after them moves and the compound file stays intact
    // apart from the name. If the sample lacked the name, find would give npos and replace would
    // throw.
    doc.replace(doc.find(workbook), workbook.size(), std::string("W\0o\0r\0d\0B\0o\0o\0k\0", 16));
    const auto zip = folder.path() / "outro.zip";
    WriteZip(zip, {{"leia.txt", "nada"}});
    // The last four are stored under names without an extension, so the content alone has to show
    // that they are no workbooks.
    for (const Case& c : {Case{"vazio.xlsx", ""}, Case{"texto.xls", "SEQUENCIA;BANDA\n1;2\n"},
                          Case{"docx", ReadAll(docx)}, Case{"doc", doc}, Case{"odt", ReadAll(odt)}, Case{"zip", ReadAll(zip)}})
        EXPECT_EQ(Failure(File(c.name, c.bytes)).failure(), WorkbookFailure::NotWorkbook) << c.name;
}

// Here the container is recognisable as a workbook and its content is broken, which must give
// Damaged and not NotWorkbook.
TEST_F(FailuresTest, DamagedFiles)
{
    const auto good = folder.path() / "bom.xlsx";
    WriteGridXlsx(good, {{1.0}});
    const std::string xlsx = ReadAll(good);
    std::string flipped = xlsx;
    // XOR with a nonzero value changes the byte whatever it was, and the length stays, so the
    // archive's directory still points to the right places.
    flipped[flipped.size() / 2] ^= 0x55;   // inside a compressed part: its check sum fails
    const auto badXml = folder.path() / "xml.ods";
    WriteOds(badXml, "<office:document-content><office:body>");
    const auto badNumber = folder.path() / "numero.ods";
    // The value attribute takes a decimal point, whatever the language of the document. "1,5" must
    // be refused and not read as 1 or 15.
    WriteOds(badNumber, OdsContent("<table:table><table:table-row><table:table-cell office:value-type=\"float\" "
                                   "office:value=\"1,5\"/></table:table-row></table:table>"));
    const auto badString = folder.path() / "sst.xlsx";
    // The cell asks for shared string 3 while the workbook has no shared string part at all.
    WriteZip(badString, {{"_rels/.rels", "<Relationships><Relationship Id=\"r\" Type=\"x/officeDocument\" Target=\"w.xml\"/></Relationships>"},
                         {"w.xml", "<workbook><sheets><sheet r:id=\"s\"/></sheets></workbook>"},
                         {"_rels/w.xml.rels", "<Relationships><Relationship Id=\"s\" Type=\"x/worksheet\" Target=\"s.xml\"/></Relationships>"},
                         {"s.xml", "<worksheet><sheetData><row><c t=\"s\"><v>3</v></c></row></sheetData></worksheet>"}});
    const std::string xls = ReadAll(Xls());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Half an .xlsx has lost the zip directory, which sits at the end. The 1200 bytes of .xls keep
    // the 512-byte compound header but not the sectors it points to.
    for (const Case& c : {Case{"cortado.xlsx", xlsx.substr(0, xlsx.size() / 2)}, Case{"trocado.xlsx", flipped},
                          Case{"xml.ods", ReadAll(badXml)}, Case{"numero.ods", ReadAll(badNumber)},
                          Case{"sst.xlsx", ReadAll(badString)}, Case{"cortado.xls", xls.substr(0, 1200)}})
        EXPECT_EQ(Failure(File(c.name, c.bytes)).failure(), WorkbookFailure::Damaged) << c.name;
}

TEST_F(FailuresTest, PasswordProtectedFiles)
{
    // An Office Open XML file saved with a password is a compound file with an encrypted package.
    std::string ooxml = ReadAll(Xls());
    const std::string workbook = std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    const std::string encrypted = std::string("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    // The count is the length of the new name, 32, and not the 16 of the old one: 32 bytes replace
    // 32, so later sectors stay in place. A directory entry reserves 64 bytes for its name, so the
    // longer one fits.
    ooxml.replace(ooxml.find(workbook), encrypted.size(), encrypted);
    const auto ods = folder.path() / "senha.ods";
    // The three bytes of content.xml are not XML. The encryption entry in the manifest has to be
    // noticed first, or the file would look damaged.
    WriteZip(ods, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                   {"META-INF/manifest.xml", "<manifest:manifest><manifest:file-entry manifest:full-path=\"content.xml\">"
                                             "<manifest:encryption-data/></manifest:file-entry></manifest:manifest>"},
                   {"content.xml", std::string("\x8b\x02\xff", 3)}});
    EXPECT_EQ(Failure(File("senha.xlsx", ooxml)).failure(), WorkbookFailure::Encrypted);
    EXPECT_EQ(Failure(ods).failure(), WorkbookFailure::Encrypted);
    EXPECT_EQ(Failure(std::filesystem::path(VORNU_SPREADSHEET_DATA) / "senha.xls").failure(), WorkbookFailure::Encrypted);
}

TEST_F(FailuresTest, PartsLargerThanTheLimitAreNotUnpacked)
{
    // A few hundred kilobytes that unpack past the limit.
    const std::string huge(spreadsheet::WorkbookLimits::kMaxPartBytes + 1, ' ');
    const auto bomb = folder.path() / "bomba.ods";
    WriteZip(bomb, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", huge}});
    // Shows that the archive itself is under 1 MiB, so the failure comes from the unpacked size.
    EXPECT_LT(std::filesystem::file_size(bomb), 1u << 20);
    EXPECT_EQ(Failure(bomb).failure(), WorkbookFailure::TooLarge);
    // A run of 'P' is no workbook either; expecting TooLarge means that size is judged before
    // content.
    const auto big = File("grande.xlsx", std::string(spreadsheet::WorkbookLimits::kMaxFileBytes + 1, 'P'));
    EXPECT_EQ(Failure(big).failure(), WorkbookFailure::TooLarge);
}

// A few kilobytes whose cells would expand to more text than any real sheet holds: blanks written as a count
// in .ods, one long shared string named by many cells in .xlsx and .xls. The text of all cells together is
// what is limited, so many cells each under the limit fail as one cell over it does.
TEST_F(FailuresTest, CellsExpandingPastTheSheetsTextBudgetAreTooLarge)
{
    constexpr std::size_t budget = spreadsheet::WorkbookLimits::kMaxSheetTextBytes;
    // An element of 24 characters stands for 60000 blanks, 2500 to one.
    auto blanks = [](std::size_t count) {
        std::string out;
        for (std::size_t i = 0; i < count; ++i)
            out += "<text:s text:c=\"60000\"/>";
        return out;
    };
    auto odsCells = [](const std::string& paragraph, int cells) {
        std::string row;
        for (int i = 0; i < cells; ++i)
            row += "<table:table-cell office:value-type=\"string\"><text:p>" + paragraph + "</text:p></table:table-cell>";
        return OdsContent("<table:table><table:table-row>" + row + "</table:table-row></table:table>");
    };
    // Must equal the count written inside blanks, or the sums below no longer land just over the
    // budget.
    const std::size_t perElement = 60000;
    const auto oneCell = folder.path() / "uma-celula.ods";
    // Division rounds down and the added one carries the total past the budget. With a budget of
    // 1,000,000 it would be 16 + 1 elements, or 1,020,000 blanks.
    WriteOds(oneCell, odsCells(blanks(budget / perElement + 1), 1));
    const auto manyCells = folder.path() / "muitas-celulas.ods";
    // With the same 1,000,000, each cell would get 16 / 8 + 1 = 3 elements, or 180,000 blanks:
    // well under alone, 1,440,000 for the eight together.
    WriteOds(manyCells, odsCells(blanks(budget / perElement / 8 + 1), 8));

    const std::string longText(1u << 20, 'x');
    std::string cells;
    // The 1 MiB text is stored once and named by one cell per row. A budget of 64 MiB would give
    // 65 rows, one more than fits.
    for (std::size_t r = 1; r <= budget / longText.size() + 1; ++r)
        cells += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c></row>";
    const auto xlsx = folder.path() / "compartilhado.xlsx";
    WriteZip(xlsx, {{"_rels/.rels", "<Relationships><Relationship Id=\"r\" Type=\"x/officeDocument\" Target=\"w.xml\"/></Relationships>"},
                    {"w.xml", "<workbook><sheets><sheet r:id=\"s\"/></sheets></workbook>"},
                    {"_rels/w.xml.rels", "<Relationships><Relationship Id=\"s\" Type=\"x/worksheet\" Target=\"s.xml\"/>"
                                         "<Relationship Id=\"t\" Type=\"x/sharedStrings\" Target=\"t.xml\"/></Relationships>"},
                    {"t.xml", "<sst><si><t>" + longText + "</t></si></sst>"},
                    {"s.xml", "<worksheet><sheetData>" + cells + "</sheetData></worksheet>"}});
    const auto xls = std::filesystem::path(VORNU_SPREADSHEET_DATA) / "textos.xls";

    for (const auto& file : {oneCell, manyCells, xlsx, xls}) {
        // Under 128 KiB on disk, so what fails is the expanded text and not the file size.
        EXPECT_LT(std::filesystem::file_size(file), 128u << 10) << file;
        const WorkbookError e = Failure(file);
        EXPECT_EQ(e.failure(), WorkbookFailure::TooLarge) << file;
        EXPECT_EQ(std::string(e.what()), "A planilha \"" + file.string() + "\" é grande demais para ser lida.");
    }
}

} // namespace
} // namespace vornu::test
