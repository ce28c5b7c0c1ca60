#pragma once
// Where the preview windows print: the print dialog, or, under a test's scripted user, the printer the
// script chose. A choice ending in ".pdf" is a PDF file when the report allows printing to a file.
namespace vornu::framework {

void InstallPreviewPrintSetup();

} // namespace vornu::framework
