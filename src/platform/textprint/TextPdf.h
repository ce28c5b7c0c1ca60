#pragma once
// The document as PDF: each page's grid (TextGrid.h) drawn in a monospace font through the report
// engine's page model, one column every 1/pitch inch of FonteTamanhoPadrao and one line every 1/LPI
// inch of TamanhoQteLPP, on A4 turned to fit (scaled down when the form is larger than the sheet). Bold,
// italic and underline flags show; pitch flags do not change the grid (every character keeps its column).
// Needs a QGuiApplication (fonts), as every report output does.
#include "platform/core/Api.h"
#include "platform/report/PageModel.h"
#include "platform/textprint/TextPrint.h"
#include <string>

namespace vornu::textprint {

VORNU_API report::ReportDocument ToReportDocument(const TTextDocument& doc);
// Writes the PDF made in memory (report::PdfBytes) whole, as WriteOutputFile does, or raises GeneralError
// and leaves no file (a full disk included).
VORNU_API void WriteTextPdf(const TTextDocument& doc, const std::string& path);

} // namespace vornu::textprint
