// Banner shown left of every page: the station in a calm water column, from the
// sky and the winch platform down to the soft bottom.
#include "paint.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace halverd::draw {

QImage drawBanner(qreal scale)
{
    constexpr int w = 150;
    constexpr int h = 480;
    constexpr double surfaceY = 150.0;
    constexpr double deckY = 118.0;
    constexpr QPointF drum{72.0, 104.0};
    constexpr double drumR = 9.0;
    constexpr double cableX = drum.x() - drumR;
    constexpr double sondeY = 338.0;

    QImage img = canvas(w, h, colour::paper, scale);
    QPainter p(&img);
    prepare(p);

    // Sky.
    QLinearGradient sky(0, 0, 0, surfaceY);
    sky.setColorAt(0.0, QColor(0xc9, 0xda, 0xe8));
    sky.setColorAt(1.0, QColor(0xee, 0xf3, 0xf7));
    p.fillRect(QRectF(0, 0, w, surfaceY + 4), sky);

    // Product name, small near the top, with a thin rule under it.
    p.setPen(QColor(0x2c, 0x4a, 0x63));
    QFont title = font(19, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(title);
    p.drawText(QRectF(0, 18, w, 28), Qt::AlignCenter, QStringLiteral("Halverd"));
    p.setPen(QPen(QColor(0x2c, 0x4a, 0x63, 110), 1.0));
    p.drawLine(QPointF(38, 51.5), QPointF(w - 38, 51.5));

    // Water column darkening with depth, and faint swell lines under the surface.
    const QPainterPath surface = wave(0, w, surfaceY, 2.5, 38.0);
    QLinearGradient column(0, surfaceY, 0, h);
    column.setColorAt(0.0, QColor(0xa7, 0xcb, 0xe3));
    column.setColorAt(0.55, QColor(0x5f, 0x92, 0xb8));
    column.setColorAt(1.0, QColor(0x2f, 0x5b, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(column);
    p.drawPath(waterBody(surface, h));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        p.setPen(QPen(QColor(255, 255, 255, 70 - i * 15), 1.2));
        p.drawPath(wave(0, w, surfaceY + i * 16.0, 1.6, 44.0, i * 1.3));
    }

    // Platform: two piles, the deck and the winch on it.
    p.setPen(QPen(QColor(0x3e, 0x4f, 0x5e), 1.0));
    p.setBrush(QColor(0x6e, 0x7d, 0x8a));
    p.drawRect(QRectF(98, deckY + 5, 8, h - deckY));
    p.drawRect(QRectF(134, deckY + 5, 8, h - deckY));
    p.setBrush(QColor(0x9a, 0xa8, 0xb4));
    p.drawRect(QRectF(76, deckY, w - 76 + 2, 6));
    p.setPen(QPen(QColor(0x6e, 0x7d, 0x8a), 1.3));
    p.drawLine(QPointF(108, deckY - 12), QPointF(w, deckY - 12));
    for (double x = 108; x < w; x += 13)
        p.drawLine(QPointF(x, deckY - 12), QPointF(x, deckY));
    winch(p, drum, drumR, deckY);

    // Soft bottom: two layers of gentle sediment.
    QPainterPath far = wave(0, w, 438, 5.0, 140.0, 0.8);
    far.lineTo(w, h);
    far.lineTo(0, h);
    far.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9c, 0x8f, 0x72));
    p.drawPath(far);
    QPainterPath near = wave(0, w, 452, 6.0, 170.0, 2.6);
    near.lineTo(w, h);
    near.lineTo(0, h);
    near.closeSubpath();
    QLinearGradient sand(0, 446, 0, h);
    sand.setColorAt(0.0, QColor(0xc2, 0xb0, 0x8a));
    sand.setColorAt(1.0, QColor(0x9a, 0x86, 0x62));
    p.setBrush(sand);
    p.drawPath(near);

    // Cable and sonde; light falls on the sonde from above.
    p.setPen(QPen(QColor(0x1e, 0x2a, 0x33), 1.3));
    p.drawLine(QPointF(cableX, drum.y()), QPointF(cableX, sondeY - 18));
    QRadialGradient glow(QPointF(cableX, sondeY), 26);
    glow.setColorAt(0.0, QColor(255, 255, 255, 70));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(cableX, sondeY), 26, 26);
    sonde(p, QPointF(cableX, sondeY), 12, 38);

    // Depth ticks along the left edge: the levels a profile stops at.
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
    for (double y = surfaceY + 30; y < 430; y += 30)
        p.drawLine(QPointF(8, y), QPointF(y == surfaceY + 150 ? 20 : 14, y));

    p.end();
    return img;
}

}  // namespace halverd::draw
