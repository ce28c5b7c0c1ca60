#pragma once
// A text file on the current printer, for labels and other plain-text jobs: opening starts a job on the
// printer service's current printer, each line written is encoded in the printer's code page (the
// VORNU_PRINTER_ENCODING setting) and ended by CR LF, and closing sends everything written as one raw job.
// A label printer gets its command language through unchanged, one job per file.
#include "platform/core/Api.h"
#include <string>
#include <string_view>

namespace vornu::textprint {

class VORNU_API PrinterTextFile {
public:
    explicit PrinterTextFile(std::string title = "vornu");

    // GeneralError when there is no current printer or the encoding setting names no known code page.
    void Open();
    // GeneralError when the file is not open. A character the code page cannot hold becomes "?".
    void WriteLine(std::string_view text);
    // Sends the job (GeneralError when it cannot be delivered) and leaves the file closed either way.
    void Close();
    bool IsOpen() const { return open_; }
    const std::string& Printer() const { return printer_; }

private:
    std::string title_;
    std::string printer_;
    std::string encoding_;
    std::string bytes_;
    bool open_ = false;
};

} // namespace vornu::textprint
