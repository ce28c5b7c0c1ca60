/*
 * Builds small spreadsheet files in memory and writes them as zip archives, so that tests need no
 * stored samples. A Grid of cells goes to WriteGridXlsx or WriteGridOds, which turn it into XML
 * text and pass the finished parts to WriteZip, the one place that touches the disk. WriteOds and
 * OdsContent can also be used alone, for content a grid cannot express. Empty cells, dates and
 * positions are written differently in the two formats. Failures of the zip library come out as
 * std::runtime_error.
 */
#pragma once
// Writes workbook files for tests: any set of parts as a zip archive, and small .xlsx and .ods files from
// a grid of cells (texts, numbers, dates) in the form the office suites write them.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vornu::test {

using ZipParts = std::vector<std::pair<std::string, std::string>>;

// The parts in order; the first is stored uncompressed (an .ods's "mimetype" must be).
inline void WriteZip(const std::filesystem::path& file, const ZipParts& parts)
{
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        throw std::runtime_error("zip_open failed");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& [name, bytes] = parts[i];
        // The last argument 0 means that libzip neither copies nor frees the bytes. It reads them
        // only in zip_close, so parts must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        // A successful add hands the source over to the archive. Only after a failure does it
        // still belong to this function and have to be freed here.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("zip_file_add failed");
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), i == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 1);
    }
    // The file is written only now. When that fails the archive stays open, so it has to be
    // discarded as well.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("zip_close failed");
    }
}

// A date cell of the grid: the day number (day 0 = 1899-12-30), a time of day as the fraction.
struct GridDate {
    double day = 0;
};
using GridCell = std::variant<std::monostate, std::string, double, GridDate>;
using Grid = std::vector<std::vector<GridCell>>;

inline std::string XmlEscape(const std::string& text)
{
    std::string out;
    // A single pass over the input, so the & of an entity just written is not escaped again. The
    // bytes of UTF-8 letters match none of the cases and pass through unchanged.
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

inline std::string XmlNumber(double value)
{
    char buffer[64];
    // 17 significant digits bring back exactly the same double when read; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

inline std::string ColumnName(std::size_t col)   // 0 -> "A"
{
    std::string name;
    // Letters have no zero digit, hence the 1 added first and taken off again in each round. For
    // 27, col becomes 28: 27 % 26 = 1 gives B, 27 / 26 = 1 goes on and gives A, so the name is AB.
    // Likewise 25 is Z and 26 is AA.
    for (++col; col > 0; col = (col - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (col - 1) % 26));
    return name;
}

// One sheet, inline strings, dates with the built-in date format (style 1) or date and time (style 2).
inline void WriteGridXlsx(const std::filesystem::path& file, const Grid& rows)
{
    std::string sheet = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        sheet += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Each cell carries its own address, with rows counted from 1. That lets an empty cell
            // be left out below without moving its neighbours.
            const std::string ref = ColumnName(c) + std::to_string(r + 1);
            const GridCell& cell = rows[r][c];
            // Texts keep their outer spaces through xml:space. A date is written as a plain
            // number, and only its style makes it a date: 45000 gets style 1, 45000.5 style 2.
            if (const auto* text = std::get_if<std::string>(&cell))
                sheet += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + XmlEscape(*text) + "</t></is></c>";
            else if (const auto* number = std::get_if<double>(&cell))
                sheet += "<c r=\"" + ref + "\"><v>" + XmlNumber(*number) + "</v></c>";
            else if (const auto* date = std::get_if<GridDate>(&cell))
                sheet += "<c r=\"" + ref + "\" s=\"" + (date->day == static_cast<long long>(date->day) ? "1" : "2") +
                         "\"><v>" + XmlNumber(date->day) + "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    // The parts refer to each other by name and id: the package points to the workbook, whose rId1
    // leads to the sheet and rId2 to the styles. The s values of the cells are positions in
    // cellXfs, counted from 0, so its three entries must keep their order.
    WriteZip(file, {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
         R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
         R"(<Default Extension="xml" ContentType="application/xml"/></Types>)"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Planilha1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
         R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)"},
        {"xl/styles.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
         R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yyyy\ hh:mm:ss"/></numFmts>)"
         R"(<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/><xf numFmtId="164" applyNumberFormat="1"/></cellXfs></styleSheet>)"},
        {"xl/worksheets/sheet1.xml", sheet},
    });
}

// Inserts the tables as they are, so the caller has to escape texts. They can use the office,
// table, text and calcext prefixes declared here.
inline std::string OdsContent(const std::string& tables)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
           R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
           R"(xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" office:version="1.3">)"
           R"(<office:body><office:spreadsheet>)" + tables + "</office:spreadsheet></office:body></office:document-content>";
}

inline void WriteOds(const std::filesystem::path& file, const std::string& content)
{
    // The mimetype has to stay in front, because WriteZip leaves only the first part uncompressed.
    WriteZip(file, {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"META-INF/manifest.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">)"
         R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>)"
         R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)"},
        {"content.xml", content},
    });
}

inline std::string IsoDate(double day)
{
    // Civil date from the day number (day 0 = 1899-12-30), by the days-from-civil inverse.
    const long long whole = static_cast<long long>(day);
    // Counts days from 1 March of year 0, so a leap day ends its year, in eras of 146097 days or
    // 400 years. For day 25569, z is 719468, era 4, doe 135080, yoe 369 and doy 306. That gives mp
    // 10 and so 1 January, and the step for months 1 and 2 turns 1969 into 1970.
    long long z = whole - 25569 + 719468;   // 1970-01-01 is day 25569
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", y, m, d);
    std::string out = buffer;
    // Rounded to the nearest second, as a fraction of a day is rarely exact: 0.75 gives 64800 and
    // T18:00:00. At midnight the date stands alone.
    const long long seconds = static_cast<long long>((day - static_cast<double>(whole)) * 86400.0 + 0.5);
    if (seconds > 0) {
        std::snprintf(buffer, sizeof buffer, "T%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        out += buffer;
    }
    return out;
}

inline void WriteGridOds(const std::filesystem::path& file, const Grid& rows)
{
    std::string table = "<table:table table:name=\"Planilha1\">";
    for (const auto& row : rows) {
        table += "<table:table-row>";
        for (const GridCell& cell : row) {
            // Cells have no address in this format and count by position, so an empty one must be
            // written too, or those after it would move left.
            if (const auto* text = std::get_if<std::string>(&cell))
                table += "<table:table-cell office:value-type=\"string\"><text:p>" + XmlEscape(*text) + "</text:p></table:table-cell>";
            else if (const auto* number = std::get_if<double>(&cell))
                table += "<table:table-cell office:value-type=\"float\" office:value=\"" + XmlNumber(*number) + "\"/>";
            else if (const auto* date = std::get_if<GridDate>(&cell))
                table += "<table:table-cell office:value-type=\"date\" office:date-value=\"" + IsoDate(date->day) + "\"/>";
            else
                table += "<table:table-cell/>";
        }
        table += "</table:table-row>";
    }
    // One short element stands for 1048000 empty rows of 1024 cells. A reader that expands the
    // repeats would handle over a billion cells, so it has to recognise them as empty.
    table += "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>";
    table += "</table:table>";
    WriteOds(file, OdsContent(table));
}

} // namespace vornu::test
