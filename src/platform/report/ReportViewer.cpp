/*
 * Turns a report into a paged document and shows one page of it in a scrolling viewport. Generate
 * fills doc_ and goes to page 1; from then on painting, zooming and printing read doc_, not the
 * report. Changes of page, zoom or margin recompute the scroll ranges and ask for a repaint, and
 * paintEvent gets the page bitmap from a one-page cache keyed by page and zoom. page_ is 1-based,
 * and 0 means there is nothing to show. The print setup is shared by all viewers in the process.
 */
#include "platform/report/ReportViewer.h"

#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace vornu::report {

namespace {

// With no report at hand, printing to a file is allowed.
bool DialogSetup(QPrinter& printer, const Report* report, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, report == nullptr || report->allowPrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

// Returned by reference so that SetPrintSetup can replace the one shared function. It starts as
// DialogSetup and is never left empty, so Print calls it unchecked.
ReportViewer::PrintSetup& CurrentPrintSetup()
{
    static ReportViewer::PrintSetup setup = DialogSetup;
    return setup;
}

} // namespace

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(16);
    horizontalScrollBar()->setSingleStep(16);
}

// The viewer keeps only the pointer and does not delete the report. Pages of the former report are
// dropped at once, and nothing is shown until Generate runs.
void ReportViewer::SetReport(Report* report)
{
    report_ = report;
    doc_ = ReportDocument();
    generated_ = false;
    page_ = 0;
    cachePage_ = -1;
    UpdateScrollBars();
    viewport()->update();
}

void ReportViewer::Generate()
{
    if (report_ == nullptr)
        return;
    SetStatus(QStringLiteral("Gerando o relatório..."));
    try {
        // If Prepare throws, the previous document, page and generated_ flag stay as they were;
        // only the status changes before the error goes on to the caller.
        doc_ = report_->Prepare();
    } catch (...) {
        SetStatus(QStringLiteral("Falha na geração do relatório"));
        throw;
    }
    generated_ = true;
    cachePage_ = -1;
    // Page 0 makes GotoPage(1) count as a real change; otherwise regenerating while on page 1
    // would return early without repainting or notifying.
    page_ = 0;
    GotoPage(1);
    if (PageCount() == 0)
        SetStatus(QStringLiteral("O relatório não tem páginas"));
}

void ReportViewer::GotoPage(int page)
{
    if (PageCount() == 0)
        return;
    // std::clamp needs its low bound not above the high one, hence the empty check first.
    // PriorPage on page 1 asks for 0, gets 1 and ends as no change.
    page = std::clamp(page, 1, PageCount());
    // Asking for the page already shown (the first page from the first, a page box left unchanged)
    // keeps the place the user scrolled to.
    if (page == page_)
        return;
    page_ = page;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    PageChange();
    SetStatus(QStringLiteral("Página %1 de %2").arg(page_).arg(PageCount()));
}

void ReportViewer::PageChange()
{
    emit PageChanged(page_);
    if (OnPageChange)
        OnPageChange(*this);
}

void ReportViewer::SetStatus(const QString& status)
{
    if (status == status_)
        return;
    // Stored before anyone is told, so a handler that reads Status() gets the new text.
    status_ = status;
    emit StatusChanged(status_);
    if (OnStatusChange)
        OnStatusChange(*this);
}

void ReportViewer::SetZoomSetting(ZoomSetting setting)
{
    // The page cache needs no reset here: PageImage compares the zoom it was drawn at.
    zoomSetting_ = setting;
    UpdateScrollBars();
    viewport()->update();
}

void ReportViewer::SetZoomPercentage(int percentage)
{
    percentage_ = std::clamp(percentage, 1, 1000);
    SetZoomSetting(ZoomSetting::Percentage);
}

void ReportViewer::SetSpaceAround(int pixels)
{
    space_ = std::max(0, pixels);
    UpdateScrollBars();
    viewport()->update();
}

// Before generation the report's own page setup is measured, afterwards the one kept in the
// document. With a viewport 860 pixels wide and 30 of space on each side, 800 remain; a paper 400
// units wide then gives a page-width zoom of 2.0.
double ReportViewer::Zoom() const
{
    const PageSetup& setup = generated_ ? doc_.setup : (report_ != nullptr ? report_->page : doc_.setup);
    // At least one pixel, so a window smaller than its margins does not give a zero or negative
    // zoom.
    const double availableW = std::max(1, viewport()->width() - 2 * space_);
    const double availableH = std::max(1, viewport()->height() - 2 * space_);
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth:
        return availableW / setup.PaperWidth();
    case ZoomSetting::WholePage:
        return std::min(availableW / setup.PaperWidth(), availableH / setup.PaperHeight());
    case ZoomSetting::Percentage:
        break;
    }
    return percentage_ / 100.0;
}

QSize ReportViewer::SheetSize() const
{
    const double zoom = Zoom();
    const PageSetup& setup = doc_.setup;
    // Rounded down, as the page image is: a page zoomed to fit must not ask for a scroll bar.
    return QSize(static_cast<int>(std::floor(setup.PaperWidth() * zoom)),
                 static_cast<int>(std::floor(setup.PaperHeight() * zoom)));
}

// The range is what does not fit: a sheet 1000 high with 30 of space on both sides in a view of
// 700 scrolls from 0 to 360. Without a page only the margins count.
void ReportViewer::UpdateScrollBars()
{
    const QSize sheet = page_ > 0 ? SheetSize() : QSize(0, 0);
    const QSize view = viewport()->size();
    const int fullW = sheet.width() + 2 * space_;
    const int fullH = sheet.height() + 2 * space_;
    horizontalScrollBar()->setRange(0, std::max(0, fullW - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, fullH - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

QImage ReportViewer::PageImage() const
{
    if (page_ <= 0)
        return {};
    const double zoom = Zoom();
    // Comparing doubles exactly is enough, as an unchanged window and setting compute the same
    // zoom again.
    if (cachePage_ != page_ || cacheZoom_ != zoom) {
        // Render takes a page index from 0, while page_ counts from 1.
        cache_ = PagePainter::Render(doc_, page_ - 1, zoom);
        cachePage_ = page_;
        cacheZoom_ = zoom;
    }
    return cache_;
}

void ReportViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (page_ <= 0)
        return;
    const QImage image = PageImage();
    const int fullW = image.width() + 2 * space_;
    // A page narrower than the window stands in the middle.
    const int x = fullW < viewport()->width() ? (viewport()->width() - image.width()) / 2
                                               : space_ - horizontalScrollBar()->value();
    const int y = space_ - verticalScrollBar()->value();
    // The shadow goes first; the page then covers all but a 4-pixel strip at the right and bottom.
    painter.fillRect(QRect(x + 4, y + 4, image.width(), image.height()), QColor(0x40, 0x40, 0x40));
    painter.drawImage(x, y, image);
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // In the fitting zoom modes a new viewport size also changes the zoom, and with it the sheet
    // size.
    UpdateScrollBars();
}

// The deltas are not needed, since paintEvent takes its position from the scroll bars.
void ReportViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ReportViewer::Print()
{
    if (!generated_)
        Generate();
    // Also ends the call when no report is set, because Generate then returns without making
    // pages.
    if (PageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(doc_.title));
    // Set before the setup runs, so the dialog opens with the full page range.
    printer.setFromTo(1, PageCount());
    if (!CurrentPrintSetup()(printer, report_, this))
        return;
    PrintDocument(doc_, printer);
}

void ReportViewer::SetPrintSetup(PrintSetup setup)
{
    // An empty function brings the standard dialog back.
    CurrentPrintSetup() = setup ? std::move(setup) : PrintSetup(DialogSetup);
}

} // namespace vornu::report
