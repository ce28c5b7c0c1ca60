/*
 * Answers printer questions by asking an ordered list of back-ends anew at each call; no copy of
 * their names is kept. Checking, choosing and sending all resolve a name through the same
 * first-match lookup, so they agree on which back-end holds it. The shared state is that list and
 * the name last made current.
 */
#include "platform/textprint/PrinterService.h"

#include "platform/core/Exceptions.h"
#include "platform/textprint/CupsPrinters.h"
#include "platform/textprint/FolderPrinters.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vornu::textprint {

PrinterBackend::~PrinterBackend() = default;

PrinterService& PrinterService::Instance()
{
    // Built on the first call. If reading the settings throws, the object counts as not built and
    // the next call tries again.
    static PrinterService service;
    return service;
}

PrinterService::PrinterService() : backends_(BackendsFromEnvironment()) {}

std::vector<std::unique_ptr<PrinterBackend>> PrinterService::BackendsFromEnvironment()
{
    std::vector<std::unique_ptr<PrinterBackend>> backends;
    const char* cups = std::getenv("VORNU_PRINTER_CUPS");
    // Only the exact text "0" drops this back-end; unset, empty or "false" keeps it.
    if (cups == nullptr || std::string(cups) != "0")
        backends.push_back(std::make_unique<CupsPrinters>());
    if (const char* folders = std::getenv("VORNU_PRINTER_FOLDERS"); folders != nullptr && *folders != '\0')
        backends.push_back(std::make_unique<FolderPrinters>(ParseFolderPrinters(folders)));
    return backends;
}

std::vector<std::unique_ptr<PrinterBackend>> PrinterService::SetBackends(std::vector<std::unique_ptr<PrinterBackend>> backends)
{
    // The choice was made among the old back-ends; kept, it could silently pick a same-named
    // printer of the new ones.
    current_.clear();
    return std::exchange(backends_, std::move(backends));
}

std::vector<std::string> PrinterService::PrinterNames() const
{
    std::vector<std::string> names;
    for (const auto& backend : backends_)
        for (std::string& name : backend->Names())
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
    return names;
}

std::string PrinterService::DefaultPrinter() const
{
    // Two passes, so a default from a setting wins even when its back-end stands last; a back-end
    // without a default is passed over.
    for (bool fromSetting : {true, false})
        for (const auto& backend : backends_)
            if (backend->DefaultFromSetting() == fromSetting)
                if (std::optional<std::string> name = backend->Default())
                    return *name;
    return {};
}

PrinterBackend* PrinterService::Owner(const std::string& name) const
{
    // First match, as in PrinterNames: a later back-end's duplicate name is never reached. The
    // pointer is borrowed and ends with its back-end.
    for (const auto& backend : backends_) {
        const std::vector<std::string> names = backend->Names();
        if (std::find(names.begin(), names.end(), name) != names.end())
            return backend.get();
    }
    return nullptr;
}

bool PrinterService::HasPrinter(const std::string& name) const
{
    return Owner(name) != nullptr;
}

void PrinterService::AddBackend(std::unique_ptr<PrinterBackend> backend)
{
    backends_.push_back(std::move(backend));
}

std::string PrinterService::CurrentPrinter() const
{
    // A current name that is gone is bypassed, not cleared, so it counts again once the printer is
    // back.
    if (!current_.empty() && HasPrinter(current_))
        return current_;
    return DefaultPrinter();
}

bool PrinterService::SetCurrentPrinter(const std::string& name)
{
    if (!HasPrinter(name))
        return false;
    current_ = name;
    return true;
}

void PrinterService::SendRawJob(const std::string& printer, const std::string& title, std::string_view bytes)
{
    PrinterBackend* owner = Owner(printer);
    if (owner == nullptr)
        throw GeneralError("Impressora não encontrada: " + printer);
    owner->SendRaw(printer, title, bytes);
}

} // namespace vornu::textprint
