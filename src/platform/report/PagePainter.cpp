/*
 * Draws a page's items in list order, so later ones cover earlier ones. Paint maps report units to
 * device pixels by a scale and an origin, and handles each kind of item in its own branch. Render
 * makes a white sheet, gives it the resolution that the font sizes depend on, and has Paint draw
 * on it.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/TextMetrics.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace vornu::report {

namespace {

QColor ToQColor(Color c)
{
    // The colour is packed as 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
    return QColor::fromRgb((c.rgb >> 16) & 0xFF, (c.rgb >> 8) & 0xFF, c.rgb & 0xFF);
}

Qt::Alignment ToQt(HAlign align)
{
    switch (align) {
    case HAlign::Right: return Qt::AlignRight;
    case HAlign::Center: return Qt::AlignHCenter;
    case HAlign::Left: break;
    }
    return Qt::AlignLeft;
}

QPen PenOf(const PageItem& item, double scale)
{
    // No outline still lets a shape show its fill.
    if (item.penWidth <= 0)
        return Qt::NoPen;
    QPen pen(ToQColor(item.penColor));
    // At least half a pixel wide, so thin lines do not fade away at small zooms.
    pen.setWidthF(std::max(item.penWidth * scale, 0.5));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

void PagePainter::Paint(QPainter& painter, const Page& page, double scale, QPointF origin)
{
    // Without a device the report's own resolution is used, which leaves the font size scaled by
    // the zoom alone.
    const double dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : kUnitsPerInch;
    auto map = [&](const RectF& r) {
        return QRectF(origin.x() + r.left * scale, origin.y() + r.top * scale, r.width * scale, r.height * scale);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PageItem& item : page.items) {
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case ItemKind::Text: {
            QFont font = TextMetrics::ToQFont(item.font);
            // Point sizes resolve against the device's dpi; scale them so that the text keeps its size
            // in report units whatever the device and the zoom.
            font.setPointSizeF(std::max(0.5, item.font.pointSize * scale * kUnitsPerInch / dpi));
            painter.setFont(font);
            painter.setPen(ToQColor(item.font.color));
            // The clip set for this item must not reach the next one, so it is undone by the
            // matching restore.
            painter.save();
            if (item.clip)
                painter.setClipRect(r.adjusted(-scale, 0, scale, scale), Qt::IntersectClip);
            // Qt is told not to cut the text itself, so the clip flag alone decides. The clip
            // allows one report unit of overhang at the left, right and bottom, but none at the
            // top.
            painter.drawText(r, ToQt(item.align) | Qt::AlignTop | Qt::TextDontClip,
                             QString::fromStdString(item.text));
            painter.restore();
            break;
        }
        case ItemKind::Line:
            painter.setPen(PenOf(item, scale));
            painter.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.bottom()));
            break;
        case ItemKind::Rectangle:
        case ItemKind::Ellipse:
            painter.setPen(PenOf(item, scale));
            painter.setBrush(item.fill ? QBrush(ToQColor(*item.fill)) : QBrush(Qt::NoBrush));
            if (item.kind == ItemKind::Rectangle)
                painter.drawRect(r);
            else
                painter.drawEllipse(r);
            painter.setBrush(Qt::NoBrush);
            break;
        case ItemKind::Image: {
            // Leaves before the save below, so saves and restores stay paired.
            if (!item.image || item.image->isNull())
                break;
            const QImage& image = *item.image;
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
            if (item.stretch) {
                painter.drawImage(r, image);
            } else {
                // Natural size means one image pixel per report unit, whatever resolution the
                // image itself states.
                QSizeF natural(image.width() * scale, image.height() * scale);
                QPointF at = r.topLeft();
                if (item.center)
                    at = QPointF(r.center().x() - natural.width() / 2, r.center().y() - natural.height() / 2);
                painter.drawImage(QRectF(at, natural), image);
            }
            painter.restore();
            break;
        }
        case ItemKind::CheckBox: {
            QPen pen(Qt::black);
            pen.setWidthF(std::max(scale, 0.5));
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // The box is a square on the shorter side, set at the top-left of the rectangle.
            const double side = std::min(r.width(), r.height());
            const QRectF box(r.left(), r.top(), side, side);
            painter.drawRect(box);
            if (item.checked) {
                // For a side of 10 the tick runs from (2, 5) down to (4.2, 8) and up to (8, 2),
                // measured from the box's corner.
                const double m = side * 0.2;
                QPainterPath tick;
                tick.moveTo(box.left() + m, box.center().y());
                tick.lineTo(box.left() + side * 0.42, box.bottom() - m);
                tick.lineTo(box.right() - m, box.top() + m);
                QPen tickPen(Qt::black);
                tickPen.setWidthF(std::max(scale * 1.5, 0.5));
                painter.setPen(tickPen);
                painter.drawPath(tick);
            }
            break;
        }
        }
    }
    painter.restore();
}

QImage PagePainter::Render(const ReportDocument& doc, int pageIndex, double zoom)
{
    // A tiny zoom still yields an image of at least one pixel each way.
    const int w = std::max(1, static_cast<int>(std::floor(doc.setup.PaperWidth() * zoom)));
    const int h = std::max(1, static_cast<int>(std::floor(doc.setup.PaperHeight() * zoom)));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Dots per metre: 96 / 0.0254 rounds to 3780. Paint reads this resolution back when sizing
    // fonts, so it must be set before drawing.
    const int dotsPerMeter = static_cast<int>(std::lround(kUnitsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    // An index outside the document returns the blank white sheet.
    if (pageIndex >= 0 && pageIndex < doc.PageCount()) {
        // The painter ends with this block, before the image is returned.
        QPainter painter(&image);
        Paint(painter, doc.pages[pageIndex], zoom);
    }
    return image;
}

} // namespace vornu::report
