/*
 * Builds a report's pages from its bands and sends them to the preview, the default printer or a
 * PDF. Prepare fires the report's event and then hands a document to Layout, which walks the data
 * rows and places bands downwards at a running height. Body bands break to a new page when they
 * would run into the strip kept for footers. Texts that need the page count are filled in last,
 * once all pages exist. Layout keeps its position and print context for a single run.
 */
#include "platform/report/Report.h"

#include "platform/core/DateTime.h"
#include "platform/report/PrintContext.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>

namespace vornu::report {

namespace {

// One handler shared by the reports, created on first use so that it exists whenever it is set or
// read.
std::function<void(Report&)>& PreviewHandler()
{
    static std::function<void(Report&)> handler;
    return handler;
}

// Lays the bands of one run out on pages.
class Layout {
public:
    Layout(Report& report, ReportDocument& doc) : report_(report), doc_(doc), area_(report.page.Printable())
    {
        ctx_.printedAt = Clock::Now();
        ctx_.pipeline = report.Pipeline();
        ctx_.title = report.title;
        ctx_.bandLeft = area_.left;
        ctx_.bandWidth = area_.width;
        double footers = 0;
        // The strip is reserved for each enabled footer, even one whose BeforePrint later declines
        // to print.
        for (const Band* band : Of(BandType::PageFooter))
            footers += band->height;
        footerTop_ = area_.bottom() - footers;
    }

    void Run()
    {
        DataPipeline* pipeline = report_.Pipeline();
        // Ends the run on the early return below and when a band or control throws. BeginRun comes
        // before First because the pipeline may have to open its data.
        struct RunGuard {
            DataPipeline* p;
            explicit RunGuard(DataPipeline* pipeline) : p(pipeline) { if (p) p->BeginRun(); }
            ~RunGuard() { if (p) p->EndRun(); }
            RunGuard(const RunGuard&) = delete;
            RunGuard& operator=(const RunGuard&) = delete;
        } guard(pipeline);
        if (pipeline != nullptr) {
            pipeline->First();
            // No rows and printIfEmpty off: the document is left without pages.
            if (pipeline->Eof() && !report_.printIfEmpty)
                return;
        }
        StartPage(true);
        if (pipeline != nullptr) {
            // Detail bands print once per row, all of them before the next row; with no pipeline
            // they print once.
            for (; !pipeline->Eof(); pipeline->Next())
                for (Band* band : Of(BandType::Detail))
                    Flow(*band);
        } else {
            for (Band* band : Of(BandType::Detail))
                Flow(*band);
        }
        for (Band* band : Of(BandType::Summary))
            Flow(*band);
        FinishPage(true);
        FillPageCounts();
    }

private:
    std::vector<Band*> Of(BandType type) const
    {
        std::vector<Band*> out;
        for (const auto& band : report_.Bands())
            if (band->Type() == type && band->enabled)
                out.push_back(band.get());
        return out;
    }

    // The band's height for this printing: stretching controls may make it taller.
    double HeightOf(const Band& band) const
    {
        // The band's own height is the minimum; a control reaching further down extends it, and
        // none can shrink it.
        double h = band.height;
        for (const auto& control : band.Controls())
            if (control->enabled)
                h = std::max(h, control->Bottom(ctx_));
        return h;
    }

    // Callers ask this before measuring, so changes the handler makes to the band count in its
    // height.
    bool Wanted(Band& band)
    {
        bool print = true;
        if (band.BeforePrint)
            band.BeforePrint(band, print);
        return print;
    }

    void Place(Band& band, double top, double height)
    {
        const RectF r{area_.left, top, area_.width, height};
        // The background is added first and the frame last, so controls paint over the one and
        // under the other.
        if (band.color) {
            PageItem back;
            back.kind = ItemKind::Rectangle;
            back.rect = r;
            back.penWidth = 0;
            back.fill = *band.color;
            ctx_.Add(std::move(back));
        }
        for (const auto& control : band.Controls())
            if (control->enabled)
                control->Emit(ctx_, top, height);
        ctx_.AddFrame(band.frame, r, band.Name());
    }

    // Headers: placed where the page is, without page breaks.
    void Stack(Band& band)
    {
        if (!Wanted(band))
            return;
        const double h = HeightOf(band);
        Place(band, y_, h);
        y_ += h;
    }

    // Body bands: a band that does not fit goes to the next page. One that would not fit on an empty
    // page either prints where it is, so that a huge memo cannot make pages forever.
    void Flow(Band& band)
    {
        if (!Wanted(band))
            return;
        const double h = HeightOf(band);
        // With footers starting at 100, a band of 20 at 90 moves to a new page, and one of 10
        // still fits. The small tolerance keeps rounding in summed heights from forcing a break.
        if (y_ + h > footerTop_ + 1e-6 && bodyPrinted_) {
            FinishPage(false);
            StartPage(false);
        }
        Place(band, y_, h);
        y_ += h;
        bodyPrinted_ = true;
    }

    void StartPage(bool first)
    {
        doc_.pages.emplace_back();
        ctx_.pageIndex = static_cast<int>(doc_.pages.size()) - 1;
        // Taken anew for each page, because adding to the vector may move the pages already there.
        ctx_.page = &doc_.pages.back();
        y_ = area_.top;
        // Headers and titles do not set this flag, so a page holding only those still counts as
        // empty to Flow.
        bodyPrinted_ = false;
        if (!first || report_.printFirstPageHeader)
            for (Band* band : Of(BandType::PageHeader))
                Stack(*band);
        if (first)
            for (Band* band : Of(BandType::Title))
                Stack(*band);
        for (Band* band : Of(BandType::ColumnHeader))
            Stack(*band);
    }

    void FinishPage(bool last)
    {
        // The last page may be the first as well, so a one-page report with this option off has no
        // footer at all.
        if (last && !report_.printLastPageFooter)
            return;
        double y = footerTop_;
        for (Band* band : Of(BandType::PageFooter)) {
            if (!Wanted(*band))
                continue;
            // Footers use their declared height, not the stretched one, since only that much was
            // reserved. A declined footer takes no room and the next one moves up.
            Place(*band, y, band->height);
            y += band->height;
        }
    }

    void FillPageCounts()
    {
        const int count = doc_.PageCount();
        for (const auto& pending : ctx_.pendingCounts) {
            // Found by page and item index, as pointers would not survive the growth of either
            // list.
            PageItem& item = doc_.pages[pending.pageIndex].items[pending.itemIndex];
            const SysData& control = *pending.control;
            item.text = control.FinalText(pending.pageIndex + 1, count, ctx_);
            // A control of fixed size keeps its rectangle; only the text changes.
            if (!control.autoSize)
                continue;
            const double oldWidth = item.rect.width;
            item.rect.width = TextMetrics::TextWidth(control.font, item.text);
            // Keeps the aligned edge or centre in place: if the width goes from 40 to 25, a
            // right-aligned item moves 15 to the right and a centred one 7.5.
            if (control.alignToBand && control.alignment == HAlign::Right)
                item.rect.left += oldWidth - item.rect.width;
            else if (control.alignToBand && control.alignment == HAlign::Center)
                item.rect.left += (oldWidth - item.rect.width) / 2;
        }
    }

    Report& report_;
    ReportDocument& doc_;
    RectF area_;
    PrintContext ctx_;
    double footerTop_ = 0;
    // Top of the next header or body band, in report units from the paper's top.
    double y_ = 0;
    bool bodyPrinted_ = false;
};

} // namespace

Band& Report::AddBand(std::string name, BandType type, double height)
{
    // Bands are held by pointer, so the returned reference stays good as more are added.
    bands_.push_back(std::make_unique<Band>(std::move(name), type, height));
    return *bands_.back();
}

Band* Report::FindBand(const std::string& name) const
{
    for (const auto& band : bands_)
        if (band->Name() == name)
            return band.get();
    return nullptr;
}

Band* Report::FirstBand(BandType type) const
{
    for (const auto& band : bands_)
        if (band->Type() == type)
            return band.get();
    return nullptr;
}

// Searches the bands in the order they were added and returns the first match, or null.
ReportControl* Report::FindControl(const std::string& name) const
{
    for (const auto& band : bands_)
        if (ReportControl* control = band->Find(name))
            return control;
    return nullptr;
}

ReportDocument Report::Prepare()
{
    ReportDocument doc;
    // Set before the event as well, so a cancelled report still returns its setup and title, with
    // no pages.
    doc.setup = page;
    doc.title = title;
    bool print = true;
    if (BeforePrint)
        BeforePrint(*this, print);
    if (!print)
        return doc;
    // The event may have turned the page or changed the title.
    doc.setup = page;
    doc.title = title;
    // Built only after the event, because its constructor reads the page setup and the footer
    // heights.
    Layout(*this, doc).Run();
    return doc;
}

void Report::Print()
{
    if (device == OutputDevice::Screen) {
        // The preview receives the report itself, not prepared pages; it calls Prepare when it
        // wants them.
        const auto& handler = PreviewHandler();
        if (!handler)
            throw GeneralError("Nenhuma visualização de relatórios disponível.");
        handler(*this);
        return;
    }
    PrintOnDefaultPrinter(Prepare());
}

void Report::PrintToPdf(const std::string& path)
{
    WritePdf(Prepare(), path);
}

void Report::SetPreviewHandler(std::function<void(Report&)> handler)
{
    PreviewHandler() = std::move(handler);
}

} // namespace vornu::report
