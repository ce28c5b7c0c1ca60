#pragma once
// Folders that appear as printers, for machines without a print server and for tests: each job becomes
// one new file "job-000001.prn", "job-000002.prn", ... in the printer's folder (the next number after the
// highest present), written whole beside it and then linked in under its number, so a reader never sees
// half a job and two jobs never share a file.
#include "platform/textprint/PrinterBackend.h"
#include <filesystem>

namespace vornu::textprint {

struct VORNU_API FolderPrinter {
    std::string name;
    std::filesystem::path folder;
    bool isDefault = false;
};

// The setting: "name=folder" entries separated by ';', a '*' before a name marks the default printer
// ("*Guias=/srv/guias;Etiquetas=/srv/etiquetas"). Blank entries are skipped; an entry without '=' or
// with an empty name or folder raises GeneralError naming it.
VORNU_API std::vector<FolderPrinter> ParseFolderPrinters(const std::string& setting);

class VORNU_API FolderPrinters : public PrinterBackend {
public:
    explicit FolderPrinters(std::vector<FolderPrinter> printers);
    std::vector<std::string> Names() const override;
    std::optional<std::string> Default() const override;
    bool DefaultFromSetting() const override { return true; }
    // A missing folder is created; GeneralError when the file cannot be written.
    void SendRaw(const std::string& printer, const std::string& title, std::string_view bytes) override;
    // The file the last job went to (empty before the first).
    const std::filesystem::path& LastFile() const { return last_; }

private:
    std::vector<FolderPrinter> printers_;
    std::filesystem::path last_;
};

} // namespace vornu::textprint
