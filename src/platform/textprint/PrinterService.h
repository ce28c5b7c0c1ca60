#pragma once
// The one printer service of the process, for every caller (guides, certificates, pallet labels): the
// printer names in the system's order, the default printer, one raw job per call. It asks its back-ends
// in order: by default the print server (CUPS) and then the folder printers named by the setting
// VORNU_PRINTER_FOLDERS (FolderPrinters.h); tests install a fake instead.
//
// Settings (read from the environment the first time the service is used):
//   VORNU_PRINTER_FOLDERS  "name=folder;*name=folder" folders that appear as printers, '*' = default
//   VORNU_PRINTER_CUPS     "0" leaves the print server out (a machine without one, the tests)
#include "platform/core/Api.h"
#include "platform/textprint/PrinterBackend.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::textprint {

class VORNU_API PrinterService {
public:
    static PrinterService& Instance();

    // Every back-end's printers, back-ends in order; a name given twice is listed once (the first wins).
    std::vector<std::string> PrinterNames() const;
    // A folder printer marked default ('*') wins; else the first back-end's default; "" when none.
    std::string DefaultPrinter() const;
    bool HasPrinter(const std::string& name) const;   // exact, case-sensitive
    // Looks the printer up (GeneralError "Impressora não encontrada: NAME" and nothing sent when absent),
    // then sends the bytes as one job through the back-end that has it.
    void SendRawJob(const std::string& printer, const std::string& title, std::string_view bytes);

    // The printer that jobs without a chosen printer go to: the one last made current while it is still
    // installed, else the default. "" when there is none.
    std::string CurrentPrinter() const;
    // Makes the first printer whose name equals `name` (exact, case-sensitive) current; when none does,
    // the current printer stays and the result is false.
    bool SetCurrentPrinter(const std::string& name);

    // Replaces the back-ends (tests: a fake; a host: its own folder list). Returns the previous ones.
    std::vector<std::unique_ptr<PrinterBackend>> SetBackends(std::vector<std::unique_ptr<PrinterBackend>> backends);
    // Adds a back-end after the others (a host: the printers of its data folder).
    void AddBackend(std::unique_ptr<PrinterBackend> backend);
    // The back-ends the environment's settings give (see above).
    static std::vector<std::unique_ptr<PrinterBackend>> BackendsFromEnvironment();

private:
    PrinterService();
    PrinterBackend* Owner(const std::string& name) const;
    std::vector<std::unique_ptr<PrinterBackend>> backends_;
    std::string current_;
};

inline PrinterService& Printers() { return PrinterService::Instance(); }

} // namespace vornu::textprint
