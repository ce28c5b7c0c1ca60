/*
 * Lays the pages out as positioned text items and writes them as PDF. The first pass builds a grid
 * for each page and finds the widest and longest extent; from these come one orientation and one
 * scale, shared by the whole document. The second pass turns each run of a grid into an item at
 * its column and line.
 */
#include "platform/textprint/TextPdf.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Utf8.h"
#include "platform/report/ReportOutput.h"
#include "platform/textprint/OutputFile.h"
#include "platform/textprint/TextGrid.h"

#include <algorithm>
#include <system_error>

namespace vornu::textprint {

namespace {

constexpr double kMarginMm = 5;
// DejaVu Sans Mono advances every glyph by 1233/2048 of an em: the point size that gives a pitch follows.
constexpr double kMonoAdvancePerEm = 1233.0 / 2048.0;
constexpr const char* kMonoFamily = "DejaVu Sans Mono";

report::Color ToReportColor(TColor cor)
{
    // clNone is a positive value (0x1FFFFFFF), so the sign test alone would let it through as
    // white.
    if (cor == clNone || cor < 0)
        return report::Color::Black();
    const auto v = static_cast<std::uint32_t>(cor);
    const std::uint32_t r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
    // Red and blue trade places: cor 0x00FF8000 has r 0x00, g 0x80 and b 0xFF, and gives 0x0080FF.
    return report::Color{(r << 16) | (g << 8) | b};
}

} // namespace

report::ReportDocument ToReportDocument(const TTextDocument& doc)
{
    const int cpi = PitchOfCode(doc.settings.FonteTamanhoPadrao);
    const int lpi = LinesPerInchOfCode(doc.settings.TamanhoQteLPP);

    std::vector<TTextGrid> grids;
    grids.reserve(doc.pages.size());
    // At least one column, and below one line, keeps the form's width and height above zero;
    // fitScale divides by both.
    int columns = std::max(1, doc.settings.TamanhoQteColunas);
    int lines = 1;
    // A document never opened still gives one blank sheet, so a PDF file always results.
    static const std::vector<TTextPage> blank(1);
    for (const TTextPage& page : doc.pages.empty() ? blank : doc.pages) {
        grids.emplace_back(page, doc.settings.TamanhoQteLinhas);
        // A text running past the page width widens the form for all pages, so it shrinks the
        // print instead of being cut.
        columns = std::max(columns, grids.back().Width());
        lines = std::max(lines, grids.back().LineCount());
    }

    // The form at its natural size, turned and shrunk only as far as A4 needs.
    const double formWidth = columns * report::kUnitsPerInch / cpi;
    // Defaults of 80 columns at 10 cpi and 66 lines at 6 lpi make a form of 8 by 11 inches.
    const double formHeight = lines * report::kUnitsPerInch / lpi;
    report::ReportDocument out;
    out.title = "vornu";
    out.setup.leftMarginMm = out.setup.rightMarginMm = out.setup.topMarginMm = out.setup.bottomMarginMm = kMarginMm;
    auto fitScale = [&](report::Orientation o) {
        report::PageSetup s = out.setup;
        s.orientation = o;
        const report::RectF area = s.Printable();
        // The 1.0 keeps a small form from being enlarged. On A4 with 5 mm margins the 8 by 11 inch
        // form gets about 0.98 in portrait (7.87 / 8) and 0.72 in landscape (7.87 / 11).
        return std::min({1.0, area.width / formWidth, area.height / formHeight});
    };
    const double portrait = fitScale(report::Orientation::Portrait);
    const double landscape = fitScale(report::Orientation::Landscape);
    // A form that fits both ways scores 1.0 twice, and the tie goes to portrait.
    out.setup.orientation = portrait >= landscape ? report::Orientation::Portrait : report::Orientation::Landscape;
    const double scale = std::max(portrait, landscape);
    // Taken only now, because the printable area depends on the orientation just chosen.
    const report::RectF area = out.setup.Printable();
    const double columnWidth = report::kUnitsPerInch / cpi * scale;
    const double lineHeight = report::kUnitsPerInch / lpi * scale;
    // At 10 cpi and scale 1 a column is 7.2 points wide, so the font is 7.2 / 0.602, about 11.96
    // points.
    const double pointSize = columnWidth * 72.0 / report::kUnitsPerInch / kMonoAdvancePerEm;

    for (const TTextGrid& grid : grids) {
        report::Page page;
        for (int line = 1; line <= grid.LineCount(); ++line) {
            for (const TGridRun& run : grid.Runs(line, true)) {
                report::PageItem item;
                item.kind = report::ItemKind::Text;
                item.text = utf8::Encode(run.texto);
                // Columns and lines count from 1, hence the - 1. The width uses the run's size
                // before UTF-8 encoding, where an accented letter would count as two bytes.
                item.rect = {area.left + (run.coluna - 1) * columnWidth, area.top + (line - 1) * lineHeight,
                             static_cast<double>(run.texto.size()) * columnWidth, lineHeight};
                item.clip = false;
                item.font.family = kMonoFamily;
                item.font.pointSize = pointSize;
                // Double strike has no font attribute of its own here, so it shows as bold.
                item.font.bold = (run.estilo & style::kBold) != 0 || (run.estilo & style::kDoubleStrike) != 0;
                item.font.italic = (run.estilo & style::kItalic) != 0;
                item.font.underline = (run.estilo & style::kUnderline) != 0;
                item.font.color = ToReportColor(run.cor);
                page.items.push_back(std::move(item));
            }
        }
        out.pages.push_back(std::move(page));
    }
    return out;
}

void WriteTextPdf(const TTextDocument& doc, const std::string& path)
{
    // Made in memory and written whole, so a full disk is an error rather than a short file.
    const std::string pdf = report::PdfBytes(ToReportDocument(doc));
    // The PDF is built before the try, so only a system_error from the write becomes GeneralError.
    try {
        WriteOutputFile(path, pdf);
    } catch (const std::system_error&) {
        throw GeneralError("Não foi possível gravar o arquivo " + path + ".");
    }
}

} // namespace vornu::textprint
