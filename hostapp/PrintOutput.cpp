/*
 * Checks where a print is to go and later delivers the finished document there. CheckOutput is
 * meant to run before the print, so a bad target costs no work; WriteOutput then picks the writer
 * by the same output kind. Warnings go to the error stream, so they never mix with a document
 * printed on the terminal. PrintRuler is separate: it fills a page through the print component
 * instead of writing one out.
 */
#include "hostapp/PrintOutput.h"

#include "hostapp/DataFolder.h"
#include "platform/core/Exceptions.h"
#include "platform/textprint/OutputFile.h"
#include "platform/textprint/PrinterService.h"
#include "platform/textprint/RawJob.h"
#include "platform/textprint/TextOutput.h"
#include "platform/textprint/TextPdf.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>

#include <unistd.h>

namespace vornu::hostapp {

namespace fs = std::filesystem;

namespace {

// Turns a system error into a GeneralError that names the path; other exceptions pass through
// unchanged.
void WriteBytesFile(const std::string& path, const std::string& bytes) {
    try {
        textprint::WriteOutputFile(path, bytes);
    } catch (const std::system_error&) {
        throw GeneralError("cannot write " + path);
    }
}

} // namespace

void CheckOutput(const PrintOptions& options) {
    switch (options.output) {
    case PrintOutputKind::Terminal:
        return;
    case PrintOutputKind::Printer:
        // The data folder's own printers count too, though the folder is opened only later (a ruler
        // never opens it).
        if (!textprint::Printers().HasPrinter(options.target) && options.host.server.empty())
            InstallDataFolderPrinters(options.host.data);
        if (!textprint::Printers().HasPrinter(options.target)) {
            throw GeneralError("printer '" + options.target + "' not found");
        }
        return;
    default:
        break;
    }
    const fs::path target(options.target);
    // With an error code the file system queries do not throw; a query that fails answers false,
    // so a folder that cannot be examined is refused below.
    std::error_code ec;
    if (fs::is_directory(target, ec)) throw GeneralError("output " + options.target + " is a folder");
    fs::path folder = target.parent_path();
    // A bare name such as "out.txt" has no parent path, so the current folder is tested.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0) {
        throw GeneralError("cannot write " + options.target + ": the folder " + folder.string() +
                           " does not exist or cannot be written");
    }
    // A writable folder is not enough when the target already exists: the file itself must be
    // writable too.
    if (fs::exists(target, ec) && access(target.c_str(), W_OK) != 0) {
        throw GeneralError("cannot write " + options.target);
    }
}

void WriteOutput(const textprint::TTextDocument& doc, const PrintOptions& options, std::ostream& out, std::ostream& err) {
    switch (options.output) {
    case PrintOutputKind::Terminal:
        out << textprint::TextOfDocument(doc);
        out.flush();
        return;
    case PrintOutputKind::Text:
        textprint::WriteTextFile(doc, options.target);
        return;
    case PrintOutputKind::Pdf:
        textprint::WriteTextPdf(doc, options.target);
        return;
    case PrintOutputKind::Raw: {
        const textprint::RawJob job = textprint::BuildRawJob(doc);
        // Warnings are shown before the file is written, so they appear even if the writing fails.
        for (const std::string& w : job.warnings) err << "vornu-host: " << w << "\n";
        WriteBytesFile(options.target, job.bytes);
        return;
    }
    case PrintOutputKind::Printer:
        for (const std::string& w : textprint::SendToPrinter(doc, options.target)) err << "vornu-host: " << w << "\n";
        return;
    }
}

void PrintRuler(textprint::TRDprint& rd) {
    const int columns = rd.TamanhoQteColunas;
    const int lines = rd.TamanhoQteLinhas;
    std::string units, tens;
    for (int c = 1; c <= columns; ++c) {
        units += static_cast<char>('0' + c % 10);
        // Column 10 gets 1 and column 20 gets 2; column 100 gets 0, because only the tens digit is
        // kept.
        tens += c % 10 == 0 ? static_cast<char>('0' + (c / 10) % 10) : ' ';
    }
    rd.Imp(1, 1, units);
    if (lines > 2) rd.Imp(2, 1, tens);
    for (int l = 3; l < lines; ++l) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", l);
        rd.Imp(l, 1, number);
    }
    if (lines > 1) rd.Imp(lines, 1, units);
}

} // namespace vornu::hostapp
