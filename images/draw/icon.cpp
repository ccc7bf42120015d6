// Window icon: a stylised wave in a rounded tile, with the sonde's drop above it
// when the icon is large enough to show it.
#include "paint.h"
#include "pictures.h"

#include <QLinearGradient>

#include <cmath>
#include <numbers>

namespace halverd::draw {

namespace {

// A wave crest across the tile at relative height yRel, drawn in tile units 0..1.
QPainterPath crest(double s, double yRel, double amplitudeRel, double phase)
{
    return wave(0, s, s * yRel, s * amplitudeRel, s * 0.9, phase);
}

}  // namespace

QImage drawIcon(int s)
{
    QImage img = canvas(s, s, 0x00000000);
    QPainter p(&img);
    prepare(p);
    const bool detailed = s >= 32;
    const double margin = s >= 48 ? s * 0.04 : 0.0;
    const QRectF tile(margin, margin, s - 2 * margin, s - 2 * margin);
    const double radius = s * 0.2;

    QPainterPath tileShape;
    tileShape.addRoundedRect(tile, radius, radius);
    QLinearGradient deep(0, 0, 0, s);
    deep.setColorAt(0.0, QColor(0x3b, 0x8e, 0xc8));
    deep.setColorAt(1.0, QColor(0x15, 0x46, 0x6e));
    p.setPen(Qt::NoPen);
    p.setBrush(deep);
    p.drawPath(tileShape);
    p.setClipPath(tileShape);

    // Back wave, then the front wave with its bright crest line.
    const QPainterPath back = crest(s, 0.56, 0.06, 1.9);
    p.setBrush(QColor(0x6c, 0xb2, 0xe0));
    p.drawPath(waterBody(back, s));
    const QPainterPath front = crest(s, 0.70, 0.07, 0.2);
    QLinearGradient frontShade(0, s * 0.62, 0, s);
    frontShade.setColorAt(0.0, QColor(0x9c, 0xd3, 0xf2));
    frontShade.setColorAt(1.0, QColor(0x4f, 0x98, 0xcc));
    p.setBrush(frontShade);
    p.drawPath(waterBody(front, s));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, std::max(1.2, s * 0.055), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(front);
    if (detailed) {
        p.setPen(QPen(QColor(255, 255, 255, 150), s * 0.03, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(back);
    }

    // The drop: the sonde's body seen as a falling drop, amber like the instrument.
    const double dx = s * 0.5;
    const double dy = s * 0.34;
    const double dr = s * (detailed ? 0.13 : 0.16);
    QPainterPath drop;
    drop.moveTo(dx, dy - dr * 2.1);
    drop.cubicTo(dx + dr * 0.35, dy - dr * 1.2, dx + dr, dy - dr * 0.6, dx + dr, dy);
    drop.arcTo(QRectF(dx - dr, dy - dr, 2 * dr, 2 * dr), 0, -180);
    drop.cubicTo(dx - dr, dy - dr * 0.6, dx - dr * 0.35, dy - dr * 1.2, dx, dy - dr * 2.1);
    drop.closeSubpath();
    p.setPen(detailed ? QPen(QColor(0x7a, 0x52, 0x0c), s * 0.02) : QPen(Qt::NoPen));
    p.setBrush(QColor(0xf2, 0xbd, 0x4a));
    p.drawPath(drop);
    if (detailed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(dx - dr * 0.4, dy - dr * 0.15), dr * 0.22, dr * 0.3);
    }

    p.setClipping(false);
    if (s >= 32) {
        p.setPen(QPen(QColor(0x0e, 0x34, 0x52, 160), std::max(1.0, s * 0.012)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tileShape);
    }
    p.end();
    return img;
}

}  // namespace halverd::draw
