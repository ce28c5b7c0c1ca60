// Company emblems for the demo data, drawn with QtGui's raster painter (no window system, no fonts).
#include "server/DemoData.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace vornu::server {

std::string DemoLogoBitmap(unsigned rgb, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = QColor::fromRgb(static_cast<QRgb>(rgb));
        painter.setPen(QPen(colour, 3));
        painter.drawRect(2, 2, width - 5, height - 5);
        // A stylised head of cattle: a disc with two horns.
        int d = height - 20;
        painter.setBrush(colour);
        painter.drawEllipse(12, 10, d, d);
        QPainterPath horns;
        horns.moveTo(14, 18);
        horns.quadTo(4, 4, 16, 6);
        horns.moveTo(12 + d - 2, 18);
        horns.quadTo(12 + d + 8, 4, 12 + d - 4, 6);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(horns);
        // Three bars standing for the firm's name.
        painter.setBrush(colour.darker(130));
        painter.setPen(Qt::NoPen);
        int x = 24 + d;
        painter.drawRect(x, 14, width - x - 12, 8);
        painter.drawRect(x, 28, (width - x - 12) * 3 / 4, 6);
        painter.drawRect(x, 40, (width - x - 12) / 2, 6);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace vornu::server
