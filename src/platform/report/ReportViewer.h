#pragma once
// The viewer control the preview windows are built around: generates a report into pages, shows one page
// at a time at a zoom, pages and scrolls, tells its status, and prints through the print dialog.
#include "platform/core/Api.h"
#include "platform/report/PageModel.h"
#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <string>

class QPrinter;

namespace vornu::report {

class Report;

enum class ZoomSetting { PageWidth, WholePage, Percentage };

class VORNU_API ReportViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Asks the user where to print: sets the printer up (device or PDF file, range, copies) and returns
    // true, or false when the user cancels. The default is Qt's print dialog.
    using PrintSetup = std::function<bool(QPrinter& printer, const Report* report, QWidget* parent)>;

    explicit ReportViewer(QWidget* parent = nullptr);

    void SetReport(Report* report);
    Report* GetReport() const { return report_; }
    // Runs the report into pages and shows the first one at the top.
    void Generate();
    bool Generated() const { return generated_; }
    const ReportDocument& Document() const { return doc_; }

    int PageCount() const { return doc_.PageCount(); }
    int AbsolutePageNo() const { return page_; }   // 1-based; 0 before generation or without pages
    // Goes to the page (kept within the first and the last) and shows its top; the page already shown
    // stays as it is.
    void GotoPage(int page);
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(page_ - 1); }
    void NextPage() { GotoPage(page_ + 1); }
    void LastPage() { GotoPage(PageCount()); }

    ZoomSetting GetZoomSetting() const { return zoomSetting_; }
    void SetZoomSetting(ZoomSetting setting);
    int ZoomPercentage() const { return percentage_; }
    // Sets the percentage and the zoom setting to Percentage.
    void SetZoomPercentage(int percentage);
    // Screen pixels per report unit now.
    double Zoom() const;

    // Space around the page, in screen pixels.
    int SpaceAround() const { return space_; }
    void SetSpaceAround(int pixels);

    const QString& Status() const { return status_; }

    // Prints the generated pages (generating first when needed) through the print setup.
    void Print();
    static void SetPrintSetup(PrintSetup setup);

    // The page as shown now, for tests and for painting.
    QImage PageImage() const;

    std::function<void(ReportViewer&)> OnPageChange;
    std::function<void(ReportViewer&)> OnStatusChange;

signals:
    void PageChanged(int page);
    void StatusChanged(const QString& status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();
    void SetStatus(const QString& status);
    void PageChange();
    QSize SheetSize() const;

    Report* report_ = nullptr;
    ReportDocument doc_;
    bool generated_ = false;
    int page_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int percentage_ = 100;
    int space_ = 30;
    QString status_;
    mutable QImage cache_;
    mutable int cachePage_ = -1;
    mutable double cacheZoom_ = 0;
};

} // namespace vornu::report
