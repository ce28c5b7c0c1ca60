#pragma once
// Printers for tests: names and a default chosen by the test, every job kept in memory, and a failure on
// demand.
#include "platform/textprint/PrinterBackend.h"

namespace vornu::textprint {

struct VORNU_API FakeJob {
    std::string printer;
    std::string title;
    std::string bytes;
};

class VORNU_API FakePrinters : public PrinterBackend {
public:
    FakePrinters(std::vector<std::string> names, std::optional<std::string> defaultPrinter = std::nullopt);
    std::vector<std::string> Names() const override { return names_; }
    std::optional<std::string> Default() const override { return default_; }
    void SendRaw(const std::string& printer, const std::string& title, std::string_view bytes) override;

    const std::vector<FakeJob>& Jobs() const { return jobs_; }
    // The next jobs raise GeneralError with this text until it is set empty again.
    void FailWith(std::string message) { failure_ = std::move(message); }

private:
    std::vector<std::string> names_;
    std::optional<std::string> default_;
    std::vector<FakeJob> jobs_;
    std::string failure_;
};

} // namespace vornu::textprint
