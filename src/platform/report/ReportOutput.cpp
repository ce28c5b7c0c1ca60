/*
 * Sends a finished page model to paper devices through Qt. Each route sets the page layout on its
 * device and then calls PaintRange, which draws the chosen pages with PagePainter. The layout has
 * to come first, because painting opens the first page at once. A painter that cannot begin or end
 * raises GeneralError.
 */
#include "platform/report/ReportOutput.h"

#include "platform/core/Exceptions.h"
#include "platform/report/PagePainter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace vornu::report {

namespace {

// One function object for the whole process, created on first use; SetDefaultPrinterSetup writes
// it and PrintOnDefaultPrinter runs it.
std::function<void(QPrinter&)>& DefaultPrinterSetup()
{
    static std::function<void(QPrinter&)> setup;
    return setup;
}

QPageLayout LayoutOf(const ReportDocument& doc)
{
    // The pages carry their margins themselves: the device draws from the paper's corner.
    QPageLayout layout(QPageSize(doc.setup.paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4),
                       doc.setup.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // A printer's own minimum margins must not shift the page: the report keeps its margins itself.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void PaintRange(const ReportDocument& doc, QPagedPaintDevice& device, int first, int last, int copies)
{
    const int count = doc.PageCount();
    if (count == 0)
        return;
    first = std::clamp(first, 1, count);
    // Zero or less means the last page. Of 5 pages, 2 to 9 prints 2 to 5, and 4 to 2 prints page 4
    // alone.
    last = last <= 0 ? count : std::clamp(last, first, count);
    QPainter painter;
    if (!painter.begin(&device))
        throw GeneralError("Não foi possível iniciar a impressão do relatório.");
    // Page items are in units of 1/96 inch: at 1200 dpi each unit becomes 12.5 device dots.
    const double scale = device.logicalDpiX() / kUnitsPerInch;
    bool firstSheet = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int page = first; page <= last; ++page) {
            // Beginning the painter already opened the first sheet; asking for another before it
            // would put out a blank one.
            if (!firstSheet)
                device.newPage();
            firstSheet = false;
            PagePainter::Paint(painter, doc.pages[page - 1], scale);
        }
    }
    if (!painter.end())
        throw GeneralError("Falha ao concluir a impressão do relatório.");
}

} // namespace

namespace {

void PaintPdf(const ReportDocument& doc, QPdfWriter& writer)
{
    // Set before PaintRange, which derives its scale from the device's resolution.
    writer.setResolution(1200);
    writer.setTitle(QString::fromStdString(doc.title));
    writer.setCreator(QStringLiteral("VORNU - Sistemas Corporativos"));
    writer.setPageLayout(LayoutOf(doc));
    PaintRange(doc, writer, 1, 0, 1);
}

} // namespace

void WritePdf(const ReportDocument& doc, const std::string& path)
{
    if (doc.PageCount() == 0)
        return;
    QPdfWriter writer(QString::fromStdString(path));
    PaintPdf(doc, writer);
}

std::string PdfBytes(const ReportDocument& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer finishes the file when it goes.
        QPdfWriter writer(&buffer);
        PaintPdf(doc, writer);
    }
    return buffer.data().toStdString();
}

void PrintDocument(const ReportDocument& doc, QPagedPaintDevice& device, int first, int last)
{
    device.setPageLayout(LayoutOf(doc));
    PaintRange(doc, device, first, last, 1);
}

void PrintDocument(const ReportDocument& doc, QPrinter& printer)
{
    printer.setPageLayout(LayoutOf(doc));
    printer.setFullPage(true);
    if (printer.docName().isEmpty())
        printer.setDocName(QString::fromStdString(doc.title));
    const bool ranged = printer.printRange() == QPrinter::PageRange;
    // A printer that makes copies itself gets the pages once. Otherwise the pages are repeated as
    // whole sets: two copies of three pages come out as 1, 2, 3, 1, 2, 3.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    PaintRange(doc, printer, ranged ? printer.fromPage() : 1, ranged ? printer.toPage() : 0, copies);
}

void PrintOnDefaultPrinter(const ReportDocument& doc)
{
    QPrinter printer(QPrinter::HighResolution);
    if (DefaultPrinterSetup())
        DefaultPrinterSetup()(printer);
    // Checked after the setup has run, since it may have switched the output to a file. A native
    // printer is then known by its name, other output by its file name.
    const bool noPrinter = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName().isEmpty()
                                                                          : printer.outputFileName().isEmpty();
    if (noPrinter)
        throw GeneralError("Nenhuma impressora instalada.");
    PrintDocument(doc, printer);
}

void SetDefaultPrinterSetup(std::function<void(QPrinter&)> setup)
{
    DefaultPrinterSetup() = std::move(setup);
}

} // namespace vornu::report
