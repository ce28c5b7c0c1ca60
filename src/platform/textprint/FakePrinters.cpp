/*
 * SendRaw tests the failure text before recording, so a refused job leaves no entry in the list;
 * an accepted one keeps its own copy of the bytes.
 */
#include "platform/textprint/FakePrinters.h"

#include "platform/core/Exceptions.h"

namespace vornu::textprint {

FakePrinters::FakePrinters(std::vector<std::string> names, std::optional<std::string> defaultPrinter)
    : names_(std::move(names)), default_(std::move(defaultPrinter))
{
}

void FakePrinters::SendRaw(const std::string& printer, const std::string& title, std::string_view bytes)
{
    if (!failure_.empty())
        throw GeneralError(failure_);
    jobs_.push_back({printer, title, std::string(bytes)});
}

} // namespace vornu::textprint
