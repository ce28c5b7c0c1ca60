// The demo's traced-rows spreadsheet in the data folder's "planilhas" folder, ready for the import of the
// slaughter reception's traced rows: its lines name the livestock references of DemoTraceability.cpp.
#include "server/DemoData.h"

#include "platform/core/Exceptions.h"

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace vornu::server {

namespace fs = std::filesystem;

namespace {

// Builds a small xlsx workbook by hand: the sheet's XML is put together as text, packed with the
// fixed parts of the format and written as a zip archive through libzip. Texts are stored inline
// in their cells, so the package needs no shared string table. They go into the XML unescaped, so
// the sample texts must stay free of markup characters such as & and <. WriteDemoWorkbooks makes
// the folder, and WriteXlsx then creates the file, raising GeneralError when that fails.
std::string InlineText(const std::string& ref, const std::string& text)
{
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// Six pieces of three animals: the first line of each animal names everything, the second only what
// differs (the import keeps the rest from the line before).
std::string Sheet()
{
    // An empty text or a serial of 0 means that the cell is left out of the row, not written as
    // blank or zero.
    struct Linha {
        int sequencia, banda;
        const char* produto;
        int serial;                   // slaughter day as the workbook counts it
        const char *especie, *idade;
        const char* ph;
        const char *raca, *sexo, *dia;
        const char* motivo;
    };
    // The fifth line starts the third animal but gives neither slaughter date nor day, so these
    // too are left to the lines before it.
    const Linha linhas[] = {
        {1, 1, "1010", 46000, "BOI", "ATE 24 MESES", "5.8", "NELORE", "M", "SEG", ""},
        {2, 2, "1011", 0, "", "", "5.9", "", "", "", ""},
        {3, 1, "1010", 46001, "VACA", "DE 25 A 36 MESES", "6.1", "ANGUS", "F", "TER", "HEMATOMA"},
        {4, 2, "1011", 0, "", "", "6.0", "", "", "", ""},
        {5, 1, "1010", 0, "NOVILHA", "ATE 24 MESES", "5.7", "NELORE", "F", "", "PH FORA DA FAIXA"},
        {6, 2, "1011", 0, "", "", "5.8", "", "", "", ""},
    };
    // The titles stand for columns A to M in order, and the cell letters below must follow them.
    // SIF (D) and Maturação (L) have a title but no values.
    const char* titulos[] = {"SEQUENCIA", "BANDA", "PRODUTO", "SIF", "DATA ABATE", "Espécie", "IDADE",
                             "PH", "Raça", "SEXO", "DIA", "Maturação", "Desclassificação Manual"};
    std::string rows = "<row r=\"1\">";
    // The count must equal the number of titles, and one letter per column works up to Z.
    for (int c = 0; c < 13; ++c)
        rows += InlineText(std::string(1, static_cast<char>('A' + c)) + "1", titulos[c]);
    rows += "</row>";
    // Row 1 holds the titles, so the increment before use puts the six lines in rows 2 to 7.
    int r = 1;
    for (const Linha& l : linhas) {
        const std::string n = std::to_string(++r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + std::to_string(l.sequencia) + "</v></c>";
        // The product code is written as text while sequence and band are numbers.
        rows += "<c r=\"B" + n + "\"><v>" + std::to_string(l.banda) + "</v></c>" + InlineText("C" + n, l.produto);
        // Style 1 is the second cellXfs entry in styles.xml, dd/mm/yyyy; without it the date would
        // show as the bare number 46000.
        if (l.serial)
            rows += "<c r=\"E" + n + "\" s=\"1\"><v>" + std::to_string(l.serial) + "</v></c>";
        // Species and age go together: the age is written just when a species is given, as is the
        // sex with the breed below.
        if (*l.especie)
            rows += InlineText("F" + n, l.especie) + InlineText("G" + n, l.idade);
        rows += "<c r=\"H" + n + "\"><v>" + l.ph + "</v></c>";
        if (*l.raca)
            rows += InlineText("I" + n, l.raca) + InlineText("J" + n, l.sexo);
        if (*l.dia)
            rows += InlineText("K" + n, l.dia);
        // Goes to M, passing over L. Leaving cells out is harmless to the columns because each
        // cell carries its own reference, such as M4 for HEMATOMA.
        if (*l.motivo)
            rows += InlineText("M" + n, l.motivo);
        rows += "</row>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
           "spreadsheetml/2006/main\"><sheetData>" + rows + "</sheetData></worksheet>";
}

// Creates the workbook as a new file; ZIP_EXCL makes an existing one an error instead of adding to
// it.
void WriteXlsx(const fs::path& file)
{
    const std::string ns = "http://schemas.openxmlformats.org/";
    // The parts refer to one another by name and id: the workbook's rId1 leads through
    // workbook.xml.rels to sheet1.xml, so a renamed part must change in the relationships and
    // content types too. The vector must also live until zip_close, which is when libzip reads the
    // buffers.
    const std::vector<std::pair<std::string, std::string>> parts = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"" + ns + "package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "</Types>"},
        {"_rels/.rels", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"" + ns + "package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + ns + "officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + ns + "spreadsheetml/2006/main\" "
                            "xmlns:r=\"" + ns + "officeDocument/2006/relationships\"><sheets>"
                            "<sheet name=\"Rastreados\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"" + ns + "package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + ns + "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Type=\"" + ns + "officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
         "</Relationships>"},
        {"xl/styles.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"" + ns + "spreadsheetml/2006/main\">"
                          "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                          "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs>"
                          "</styleSheet>"},
        {"xl/worksheets/sheet1.xml", Sheet()},
    };
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!zip)
        throw GeneralError("cannot create " + file.string());
    for (const auto& [name, bytes] : parts) {
        // The last argument 0 leaves the bytes in our hands: libzip neither copies nor frees them.
        // The loop therefore binds by reference, as a copy would be gone before zip_close.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The archive takes over a source just when the add succeeds, so after a failure it is
            // freed here. zip_discard then drops the archive without writing it.
            zip_source_free(source);
            zip_discard(zip);
            throw GeneralError("cannot write " + file.string());
        }
    }
    // The file is really written here, so a full disk shows up at this point. A failed close
    // leaves the archive open, and zip_discard releases it.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw GeneralError("cannot write " + file.string());
    }
}

} // namespace

// An existing folder is accepted, but a second call on the same folder raises GeneralError because
// the workbook is already there.
void WriteDemoWorkbooks(const fs::path& folder)
{
    fs::create_directories(folder / "planilhas");
    WriteXlsx(folder / "planilhas" / "rastreados_abate.xlsx");
}

} // namespace vornu::server
