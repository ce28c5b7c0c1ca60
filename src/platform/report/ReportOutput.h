#pragma once
// Paper outputs of a generated report: a PDF file, a printer the caller set up, the default printer.
#include "platform/core/Api.h"
#include "platform/report/PageModel.h"
#include <functional>
#include <string>

class QPagedPaintDevice;
class QPrinter;

namespace vornu::report {

// Writes every page into a PDF file at 1200 dpi; a file that cannot be written raises GeneralError.
VORNU_API void WritePdf(const ReportDocument& doc, const std::string& path);
// The same PDF in memory, for a caller that writes the file itself and must know it was written whole.
VORNU_API std::string PdfBytes(const ReportDocument& doc);
// Prints pages first..last (1-based, 0 for "to the end") on a device whose page layout is set here.
VORNU_API void PrintDocument(const ReportDocument& doc, QPagedPaintDevice& device, int first = 1, int last = 0);
// The printer's own range and copies are honoured; a printer that cannot start raises GeneralError.
VORNU_API void PrintDocument(const ReportDocument& doc, QPrinter& printer);
VORNU_API void PrintOnDefaultPrinter(const ReportDocument& doc);
// Runs on the printer PrintOnDefaultPrinter made, before it prints: a test sends the pages into a PDF
// file this way. An empty function removes it.
VORNU_API void SetDefaultPrinterSetup(std::function<void(QPrinter&)> setup);

} // namespace vornu::report
