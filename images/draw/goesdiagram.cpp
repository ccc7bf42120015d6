// GOES page diagram: above, the station's transmitter sending to the satellite; below,
// a time line of self-timed transmissions. The first window opens at the offset after
// 00:00:00, the next ones every interval, and each stays open for the window.
#include "paint.h"
#include "pictures.h"

#include <QLinearGradient>

namespace halverd::draw {

namespace {

constexpr int kWidth = 220;
constexpr int kHeight = 250;
constexpr double kSurfaceY = 128.0;

// Time line, in logical pixels.
constexpr double kAxisY = 186.0;
constexpr double kStart = 28.0;           // 00:00:00
constexpr double kFirst = 80.0;           // first window opens: start + offset
constexpr double kInterval = 56.0;
constexpr double kWindow = 14.0;
constexpr double kWindowHeight = 16.0;

void drawSkyAndWater(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, kSurfaceY);
    sky.setColorAt(0.0, QColor(0xdd, 0xe8, 0xf1));
    sky.setColorAt(1.0, QColor(0xf5, 0xf8, 0xfb));
    p.fillRect(QRectF(0, 0, kWidth, kSurfaceY + 4), sky);
    const QPainterPath surface = wave(0, kWidth, kSurfaceY, 2.0, 26.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colour::waterLight));
    p.drawPath(waterBody(surface, kSurfaceY + 14));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgba(colour::surfaceLine), 1.8));
    p.drawPath(surface);
}

void drawSatellite(QPainter& p, QPointF c)
{
    p.save();
    p.setPen(QPen(QColor::fromRgba(colour::ink), 1.1));
    // Solar panels either side of the body, with their cell lines.
    for (double side : {-1.0, 1.0}) {
        const QRectF panel(side < 0 ? c.x() - 40 : c.x() + 12, c.y() - 7, 28, 14);
        p.setBrush(QColor::fromRgba(colour::radar));
        p.drawRect(panel);
        p.drawLine(QPointF(side < 0 ? c.x() - 12 : c.x() + 8, c.y()),
                   QPointF(side < 0 ? c.x() - 8 : c.x() + 12, c.y()));
        p.save();
        p.setPen(QPen(QColor::fromRgba(colour::steelLight), 1.0));
        for (double x = panel.left() + 7; x < panel.right() - 1; x += 7)
            p.drawLine(QPointF(x, panel.top() + 1.5), QPointF(x, panel.bottom() - 1.5));
        p.restore();
    }
    p.setBrush(QColor::fromRgba(colour::sondeBody));
    p.drawRoundedRect(QRectF(c.x() - 8, c.y() - 10, 16, 20), 2, 2);
    // Dish on the underside, facing the earth.
    p.setBrush(QColor::fromRgba(colour::steelLight));
    p.drawChord(QRectF(c.x() - 7, c.y() + 6, 14, 10), 180 * 16, 180 * 16);
    p.restore();
    p.setPen(QColor::fromRgba(colour::ink));
    p.setFont(font(11, true));
    p.drawText(QRectF(c.x() - 50, c.y() - 30, 100, 16), Qt::AlignCenter, QStringLiteral("GOES"));
}

// A pile standing in the water with the logger enclosure and the transmitter's
// antenna mast on top; returns the antenna tip.
QPointF drawStation(QPainter& p, double x)
{
    p.save();
    p.setPen(QPen(QColor::fromRgba(colour::ink), 1.1));
    p.setBrush(QColor::fromRgba(colour::steel));
    p.drawRect(QRectF(x - 5, 100, 10, kSurfaceY + 14 - 100));
    p.setBrush(QColor::fromRgba(colour::steelLight));
    p.drawRect(QRectF(x - 22, 94, 44, 6));
    p.setBrush(QColor::fromRgba(colour::winchBody));
    p.drawRoundedRect(QRectF(x - 18, 78, 20, 16), 2, 2);
    // Mast and a crossed antenna at its top.
    p.setPen(QPen(QColor::fromRgba(colour::steel), 2.0));
    p.drawLine(QPointF(x + 12, 94), QPointF(x + 12, 58));
    p.setPen(QPen(QColor::fromRgba(colour::ink), 1.4));
    p.drawLine(QPointF(x + 5, 62), QPointF(x + 19, 62));
    p.drawLine(QPointF(x + 7, 56), QPointF(x + 17, 56));
    p.restore();
    p.setPen(QColor::fromRgba(colour::ink));
    p.setFont(font(11));
    p.drawText(QRectF(x - 70, 102, 62, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Station"));
    return {x + 12, 54};
}

void drawUplink(QPainter& p, QPointF from, QPointF to)
{
    p.save();
    QPen pen(QColor::fromRgba(colour::radar), 1.3);
    pen.setDashPattern({4.0, 3.0});
    p.setPen(pen);
    p.drawLine(from, to);
    // Radio arcs rising from the antenna towards the satellite.
    p.setPen(QPen(QColor::fromRgba(colour::radar), 1.2));
    p.setBrush(Qt::NoBrush);
    for (double r : {7.0, 12.0})
        p.drawArc(QRectF(from.x() - r, from.y() - r, 2 * r, 2 * r), 20 * 16, 60 * 16);
    p.restore();
}

void drawTimeLine(QPainter& p)
{
    const QColor ink = QColor::fromRgba(colour::ink);
    p.save();
    p.setPen(QPen(ink, 1.4));
    p.drawLine(QPointF(kStart, kAxisY), QPointF(kWidth - 12, kAxisY));
    QPolygonF head;
    head << QPointF(kWidth - 6, kAxisY) << QPointF(kWidth - 13, kAxisY - 3.6)
         << QPointF(kWidth - 13, kAxisY + 3.6);
    p.setBrush(ink);
    p.drawPolygon(head);
    p.drawLine(QPointF(kStart, kAxisY - 6), QPointF(kStart, kAxisY + 6));
    // Transmission windows, standing on the time line.
    p.setPen(QPen(QColor::fromRgba(colour::ink), 1.0));
    p.setBrush(QColor::fromRgba(colour::sondeBody));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(kFirst + i * kInterval, kAxisY - kWindowHeight, kWindow, kWindowHeight));
    p.setPen(ink);
    p.setFont(font(11));
    p.drawText(QRectF(6, kAxisY - 26, 70, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("00:00:00"));
    p.drawText(QRectF(kWidth - 60, kAxisY + 6, 54, 14), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("time"));
    p.restore();

    // The window's own width is too short for a dimension; a leader names it.
    const QPointF windowTop(kFirst + kInterval + kWindow / 2, kAxisY - kWindowHeight);
    p.save();
    p.setPen(QPen(QColor::fromRgba(colour::dimension), 1.2));
    p.drawLine(windowTop, QPointF(windowTop.x() + 10, windowTop.y() - 14));
    p.restore();
    boxedText(p, QPointF(windowTop.x() + 32, windowTop.y() - 20), QStringLiteral("Window"),
              font(11, true), colour::dimension, colour::dimension);

    horizontalDimension(p, kAxisY + 30, kStart, kFirst, QStringLiteral("Offset"));
    horizontalDimension(p, kAxisY + 30, kFirst, kFirst + kInterval, QStringLiteral("Interval"));
    extensionLine(p, QPointF(kFirst, kAxisY + 2), QPointF(kFirst, kAxisY + 35));
    extensionLine(p, QPointF(kFirst + kInterval, kAxisY + 2), QPointF(kFirst + kInterval, kAxisY + 35));
    extensionLine(p, QPointF(kStart, kAxisY + 6), QPointF(kStart, kAxisY + 35));
}

}  // namespace

QSize goesDiagramSize() { return {kWidth, kHeight}; }

QImage drawGoesDiagram(qreal scale)
{
    QImage img = canvas(kWidth, kHeight, colour::paper, scale);
    QPainter p(&img);
    prepare(p);
    drawSkyAndWater(p);
    const QPointF satellite(166.0, 36.0);
    const QPointF antenna = drawStation(p, 70.0);
    drawUplink(p, antenna, QPointF(satellite.x() - 8, satellite.y() + 12));
    drawSatellite(p, satellite);
    drawTimeLine(p);
    p.end();
    return img;
}

}  // namespace halverd::draw
