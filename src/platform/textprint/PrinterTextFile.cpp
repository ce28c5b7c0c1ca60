/*
 * Collects encoded lines in memory between opening and closing, so the printer service receives
 * nothing until Close. Printer and encoding are fixed at Open; later changes to either setting
 * don't touch an open file.
 */
#include "platform/textprint/PrinterTextFile.h"

#include "platform/core/Exceptions.h"
#include "platform/textprint/PrinterService.h"
#include "platform/textprint/TextEncoding.h"

#include <utility>

namespace vornu::textprint {

PrinterTextFile::PrinterTextFile(std::string title) : title_(std::move(title)) {}

void PrinterTextFile::Open()
{
    std::string printer = Printers().CurrentPrinter();
    if (printer.empty())
        throw GeneralError("Nenhuma impressora instalada.");
    std::string encoding = EncodingSetting();
    EncodeText("", encoding);   // an unknown code page fails here, before the job starts
    // Members change only after every check has passed. Opening again without closing drops the
    // lines not yet sent.
    printer_ = std::move(printer);
    encoding_ = std::move(encoding);
    bytes_.clear();
    open_ = true;
}

void PrinterTextFile::WriteLine(std::string_view text)
{
    if (!open_)
        throw GeneralError("Arquivo da impressora não está aberto.");
    bytes_ += EncodeText(text, encoding_);
    bytes_ += "\r\n";
}

void PrinterTextFile::Close()
{
    if (!open_)
        return;
    // State is reset before sending because SendRawJob can throw; a second Close then does nothing
    // rather than resend.
    open_ = false;
    const std::string bytes = std::exchange(bytes_, {});
    Printers().SendRawJob(printer_, title_, bytes);
}

} // namespace vornu::textprint
