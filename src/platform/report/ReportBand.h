#pragma once
// A band: a strip as wide as the printable area holding controls, printed at the place its type gives.
#include "platform/core/Api.h"
#include "platform/report/ReportControls.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vornu::report {

enum class BandType {
    Title,          // once, at the top of the first page, under the page header
    PageHeader,     // on every page
    ColumnHeader,   // on every page, under the page header (and the title)
    Detail,         // once per row of the pipeline; once when the report has no pipeline
    Summary,        // once, after the last row
    PageFooter,     // at the bottom of every page
};

class VORNU_API Band {
public:
    Band(std::string name, BandType type, double bandHeight)
        : height(bandHeight), name_(std::move(name)), type_(type) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    const std::string& Name() const { return name_; }
    BandType Type() const { return type_; }

    double height;
    bool enabled = true;
    std::optional<Color> color;   // background; none is transparent
    Frame frame;
    // Runs before each printing of the band; clearing the flag skips this printing.
    std::function<void(Band& band, bool& printBand)> BeforePrint;

    template <class T>
    T& Add(std::string name)
    {
        auto control = std::make_unique<T>(std::move(name));
        T& ref = *control;
        controls_.push_back(std::move(control));
        return ref;
    }
    // Frees the control; it no longer prints.
    void Remove(const ReportControl* control);
    ReportControl* Find(const std::string& name) const;
    const std::vector<std::unique_ptr<ReportControl>>& Controls() const { return controls_; }

private:
    std::string name_;
    BandType type_;
    std::vector<std::unique_ptr<ReportControl>> controls_;
};

} // namespace vornu::report
