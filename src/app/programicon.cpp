#include "app/programicon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace app {
namespace {

QPixmap PaintIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    QLinearGradient sky(0, 2, 0, 62);
    sky.setColorAt(0, QColor(0x2a, 0x7f, 0xc4));
    sky.setColorAt(1, QColor(0x17, 0x50, 0x7f));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2.5));
    p.drawEllipse(QPointF(32, 29), 16, 16);
    p.drawEllipse(QPointF(32, 29), 7, 16);
    p.drawLine(QPointF(16, 29), QPointF(48, 29));
    p.setPen(QPen(Qt::white, 1.8));
    p.drawLine(QPointF(18.6, 20.5), QPointF(45.4, 20.5));
    p.drawLine(QPointF(18.6, 37.5), QPointF(45.4, 37.5));

    const QColor orange(0xf5, 0xa6, 0x23);
    QPainterPath flight(QPointF(9, 45));
    flight.cubicTo(QPointF(20, 57), QPointF(42, 57), QPointF(53, 43));
    p.setPen(QPen(orange, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(flight);
    QPainterPath head(QPointF(57, 38));
    head.lineTo(49, 41.5);
    head.lineTo(55, 46.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(orange);
    p.drawPath(head);
    return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(PaintIcon(size));
    return icon;
}

}  // namespace app
