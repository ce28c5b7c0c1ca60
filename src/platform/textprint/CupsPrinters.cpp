/*
 * Lists printers and sends raw jobs through the default CUPS connection. Names and Default each
 * fetch a fresh destination list, copy what they return and free the list when their loop ends.
 * SendRaw keeps the order libcups needs: create the job, start its one document, write the bytes,
 * finish the document. A failing step ends in GeneralError with the CUPS error text.
 */
#include "platform/textprint/CupsPrinters.h"

#include "platform/core/Exceptions.h"

#include <cups/cups.h>

namespace vornu::textprint {

namespace {

// The destinations the server lists, freed on every path.
class Destinations {
public:
    // An empty list leaves begin equal to end, so the loops simply do not run.
    Destinations() { count_ = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_); }
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;
    const cups_dest_t* begin() const { return dests_; }
    const cups_dest_t* end() const { return dests_ + count_; }

private:
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
};

[[noreturn]] void Fail(const std::string& printer)
{
    throw GeneralError("Problemas ao enviar dados para a impressora " + printer + ": " + cupsLastErrorString());
}

} // namespace

std::vector<std::string> CupsPrinters::Names() const
{
    std::vector<std::string> names;
    for (const cups_dest_t& dest : Destinations())
        if (dest.instance == nullptr)   // "name/instance" entries are option sets of a printer, not printers
            names.emplace_back(dest.name);
    return names;
}

std::optional<std::string> CupsPrinters::Default() const
{
    for (const cups_dest_t& dest : Destinations())
        if (dest.is_default && dest.instance == nullptr)
            return std::string(dest.name);
    return std::nullopt;
}

void CupsPrinters::SendRaw(const std::string& printer, const std::string& title, std::string_view bytes)
{
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
    if (job == 0)
        Fail(printer);
    // HTTP_STATUS_CONTINUE means the server is ready to take the document's data.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
        Fail(printer);
    }
    // An empty job skips the write but still gets its document finished.
    if (!bytes.empty() && cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE) {
        // The document request is still open here and is closed before the same connection carries
        // the cancel request.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
        Fail(printer);
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) != IPP_STATUS_OK)
        Fail(printer);
}

} // namespace vornu::textprint
