#pragma once
// A band report over an optional data pipeline. Prepare() lays the bands out on A4 pages and returns the
// page model; Print() sends it where the output device says. Nothing here needs a window.
#include "platform/core/Api.h"
#include "platform/core/Exceptions.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PageModel.h"
#include "platform/report/ReportBand.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vornu::report {

enum class OutputDevice { Screen, Printer };

class VORNU_API Report {
public:
    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    virtual ~Report() = default;

    std::string title;
    PageSetup page;
    OutputDevice device = OutputDevice::Printer;
    bool allowPrintToFile = false;
    std::string defaultFileType = "PDF";
    bool printIfEmpty = true;            // header and footer also when the pipeline has no rows
    bool printFirstPageHeader = true;
    bool printLastPageFooter = true;
    // Runs once before the report is laid out; clearing the flag prints nothing (no pages).
    std::function<void(Report& report, bool& printReport)> BeforePrint;

    void SetPipeline(DataPipeline* pipeline) { pipeline_ = pipeline; owned_.reset(); }
    void SetPipeline(std::unique_ptr<DataPipeline> pipeline) { owned_ = std::move(pipeline); pipeline_ = owned_.get(); }
    DataPipeline* Pipeline() const { return pipeline_; }

    Band& AddBand(std::string name, BandType type, double height);
    Band* FindBand(const std::string& name) const;
    Band* FirstBand(BandType type) const;
    const std::vector<std::unique_ptr<Band>>& Bands() const { return bands_; }
    // A control of any band by name.
    ReportControl* FindControl(const std::string& name) const;
    template <class T>
    T& Control(const std::string& name) const
    {
        T* found = dynamic_cast<T*>(FindControl(name));
        if (found == nullptr)
            throw GeneralError("Controle '" + name + "' não existe no relatório.");
        return *found;
    }

    // The width of every band: the paper between the margins.
    double BandWidth() const { return page.Printable().width; }

    // Runs the report: its before-print event, then the pipeline from its first row.
    ReportDocument Prepare();

    // Screen: hands the report to the preview service. Printer: prints on the default printer.
    void Print();
    void PrintToPdf(const std::string& path);

    // The window layer installs the preview that the screen device opens.
    static void SetPreviewHandler(std::function<void(Report&)> handler);

private:
    std::vector<std::unique_ptr<Band>> bands_;
    DataPipeline* pipeline_ = nullptr;
    std::unique_ptr<DataPipeline> owned_;
};

} // namespace vornu::report
