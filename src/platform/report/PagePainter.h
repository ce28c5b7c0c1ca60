#pragma once
// The one routine that draws a page of the model: the preview, PDF files and printers all go through it,
// so what the screen shows is what paper gets.
#include "platform/core/Api.h"
#include "platform/report/PageModel.h"
#include <QImage>
#include <QPointF>

class QPainter;

namespace vornu::report {

class VORNU_API PagePainter {
public:
    // Draws the page with its paper's top-left corner at origin (device pixels), scale being device
    // pixels per report unit. Fonts keep their size in points relative to that scale on any device.
    static void Paint(QPainter& painter, const Page& page, double scale, QPointF origin = {});
    // The whole sheet (white paper and the page) as an image; zoom 1 is 96 dots per inch.
    static QImage Render(const ReportDocument& doc, int pageIndex, double zoom);
};

} // namespace vornu::report
