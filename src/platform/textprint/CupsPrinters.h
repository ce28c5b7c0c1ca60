#pragma once
// The print server's printers through libcups: its destinations in the server's order, its default, and
// raw jobs (format application/vnd.cups-raw). Without a running server the list is empty.
#include "platform/textprint/PrinterBackend.h"

namespace vornu::textprint {

class VORNU_API CupsPrinters : public PrinterBackend {
public:
    std::vector<std::string> Names() const override;
    std::optional<std::string> Default() const override;
    void SendRaw(const std::string& printer, const std::string& title, std::string_view bytes) override;
};

} // namespace vornu::textprint
