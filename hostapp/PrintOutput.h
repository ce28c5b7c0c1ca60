#pragma once
// Where a print goes: the terminal, a text file, a PDF, a raw job file, or a printer job. A file is
// written beside its target and renamed over it once whole, so a print that fails leaves no file; the
// printer is looked up before the print runs.
#include "hostapp/PrintOptions.h"
#include "platform/textprint/TextPrint.h"

#include <iosfwd>

namespace vornu::hostapp {

// Refuses, before anything runs, an output that cannot be made: a folder that does not exist or cannot
// be written, a target that is a folder, a printer the printer service does not know.
void CheckOutput(const PrintOptions& options);

// Writes the document; warnings (characters a raw job cannot encode) go to `err`.
void WriteOutput(const textprint::TTextDocument& doc, const PrintOptions& options, std::ostream& out, std::ostream& err);

// A numbered page to check a form's alignment: line numbers down the left, a column ruler on line 1 and
// on the last line, every tenth column marked with its tens digit on line 2.
void PrintRuler(textprint::TRDprint& component);

} // namespace vornu::hostapp
