#pragma once
// The document as the bytes of one raw print job for a dot-matrix printer: per page its lines up to the
// last inked one, each ended by CR LF, then a form feed. Text is encoded in a setting (an iconv name,
// VORNU_PRINTER_ENCODING, "WINDOWS-1252" by default); a character the encoding cannot hold becomes "?"
// and yields a warning naming the page and the line (the printer's own code page must be the one
// named). With the ESC/P prefix the job starts by resetting the printer, making the bytes 128-159
// printable and setting form length, line spacing and pitch, and each run of text is placed at its
// column with ESC $ and its style flags switched as TextPrintStyle.h says; without a prefix the lines are
// plain text padded with blanks.
#include "platform/core/Api.h"
#include "platform/textprint/TextEncoding.h"
#include "platform/textprint/TextPrint.h"
#include <string>
#include <vector>

namespace vornu::textprint {

enum class ControlPrefix { None, EscP };

// The control setting: VORNU_PRINTER_CONTROL, "none" (or unset) or "escp"; GeneralError for another value.
VORNU_API ControlPrefix ControlPrefixSetting();

// Defaults come from the settings (EncodingSetting in TextEncoding.h, ControlPrefixSetting above).
struct VORNU_API RawJobOptions {
    std::string encoding = EncodingSetting();
    ControlPrefix prefix = ControlPrefixSetting();
    std::string title = "vornu";   // the job's name on the print server
};

struct VORNU_API RawJob {
    std::string bytes;
    std::vector<std::string> warnings;   // "Página 1, linha 3: ..." one per line with a replaced character
};

// GeneralError for an encoding iconv does not know.
VORNU_API RawJob BuildRawJob(const TTextDocument& doc, const RawJobOptions& options = {});
// Looks the printer up first (GeneralError naming it when the printer service has no such printer, and
// nothing is sent), then builds the job and sends it as one raw job. Returns the warnings.
VORNU_API std::vector<std::string> SendToPrinter(const TTextDocument& doc, const std::string& printer,
                                                 const RawJobOptions& options = {});

} // namespace vornu::textprint
