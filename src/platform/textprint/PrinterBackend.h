#pragma once
// One source of printers for the printer service: the print server (CUPS), folders that appear as
// printers, or the fake of the tests.
#include "platform/core/Api.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornu::textprint {

class VORNU_API PrinterBackend {
public:
    virtual ~PrinterBackend();
    // The printers of this source, in the order the source gives them.
    virtual std::vector<std::string> Names() const = 0;
    // The source's default printer, if it has one.
    virtual std::optional<std::string> Default() const = 0;
    // True when the default was named by a setting of ours: it then wins over the print server's.
    virtual bool DefaultFromSetting() const { return false; }
    // Sends one raw job (bytes passed to the printer untouched) to one of its printers; GeneralError
    // when the job cannot be delivered.
    virtual void SendRaw(const std::string& printer, const std::string& title, std::string_view bytes) = 0;
};

} // namespace vornu::textprint
