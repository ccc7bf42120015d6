/*
 * Builds the pictures' shared shapes on a QPainter the caller has opened on an image from canvas()
 * and passed through prepare(). Coordinates are logical pixels with y growing downward, and later
 * strokes cover earlier ones, so the order of calls inside a helper decides what is seen. The
 * object and dimension helpers bracket their work in save and restore, whereas drawWaterAndBottom
 * and hatchedGround leave their last pen set. wave() feeds waterBody(), which turns the line into
 * a fillable area, and the labelled dimensions end in boxedText() so the label covers the shaft.
 */
#include "paint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace halverd::draw {

QImage canvas(int width, int height, QRgb fill, qreal scale)
{
    QImage img(qRound(width * scale), qRound(height * scale), QImage::Format_ARGB32_Premultiplied);
    // The ratio has to be in place before a painter is opened on the image. At scale 2, a 230 by
    // 330 canvas holds 460 by 660 pixels yet is still addressed as 230 by 330.
    img.setDevicePixelRatio(scale);
    // fromRgba keeps the alpha byte, which the plain QColor(QRgb) constructor would drop; a fill
    // of 0x00000000 therefore stays transparent.
    img.fill(QColor::fromRgba(fill));
    return img;
}

// Called once per painter, right after it is opened. The hints belong to the painter's state, so
// the save and restore pairs in the helpers preserve them.
void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// Qt silently substitutes another family when this one is absent, so main() checks the resolved
// family before anything is drawn.
QFont font(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Samples the sine once per logical pixel. The phase counts from x = 0, not from x0, and
// wavelength must not be zero.
QPainterPath wave(double x0, double x1, double y, double amplitude, double wavelength, double phase)
{
    QPainterPath path;
    const double k = 2.0 * std::numbers::pi / wavelength;
    path.moveTo(x0, y + amplitude * std::sin(phase + k * x0));
    for (double x = x0 + 1.0; x < x1; x += 1.0)
        path.lineTo(x, y + amplitude * std::sin(phase + k * x));
    // The end point is added separately so the line reaches x1 exactly even when the width is not
    // a whole number of steps.
    path.lineTo(x1, y + amplitude * std::sin(phase + k * x1));
    return path;
}

// Works on a copy, leaving the open surface line for the caller to stroke by itself. The path must
// not be empty, because its first element gives the left edge.
QPainterPath waterBody(const QPainterPath& surface, double bottomY)
{
    QPainterPath body = surface;
    const QPointF end = surface.currentPosition();
    const QPointF start = surface.elementAt(0);
    body.lineTo(end.x(), bottomY);
    body.lineTo(start.x(), bottomY);
    body.closeSubpath();
    return body;
}

void hatchedGround(QPainter& p, const QRectF& area, QRgb fill, QRgb hatch, double spacing)
{
    p.save();
    p.setClipRect(area);
    p.fillRect(area, QColor::fromRgba(fill));
    p.setPen(QPen(QColor::fromRgba(hatch), 1.2));
    // Starts one area height to the left so the 45 degree lines also fill the upper left corner.
    // For an area 38 high at x = 0, the first line runs from x = -38 at the bottom to x = 0 at the
    // top. spacing must be positive or the loop never ends.
    for (double x = area.left() - area.height(); x < area.right(); x += spacing)
        p.drawLine(QPointF(x, area.bottom()), QPointF(x + area.height(), area.top()));
    p.restore();
    // The top edge is stroked after restore lifts the clip, which would otherwise cut away the
    // upper half of its width.
    p.setPen(QPen(QColor::fromRgba(hatch), 2.0));
    p.drawLine(area.topLeft(), area.topRight());
}

// Painted back to front, so the drum hides the top of the stand and part of the motor. With r = 9
// and c.x = 112 the drum's left edge is at 103, where the site diagrams hang the cable.
void winch(QPainter& p, QPointF c, double r, double standY)
{
    p.save();
    const QColor outline = QColor::fromRgba(colour::ink);
    // Motor housing sits behind the drum, on the side away from the cable.
    const QRectF motor(c.x() + r * 0.3, c.y() - r * 0.8, r * 1.5, r * 1.6);
    p.setPen(QPen(outline, 1.2));
    p.setBrush(QColor::fromRgba(colour::steel));
    p.drawRoundedRect(motor, 2, 2);
    // A-shaped stand from the drum axle down to the deck.
    QPolygonF stand;
    stand << QPointF(c.x() - r * 0.9, standY) << QPointF(c.x() - r * 0.25, c.y())
          << QPointF(c.x() + r * 0.25, c.y()) << QPointF(c.x() + r * 0.9, standY);
    p.setBrush(QColor::fromRgba(colour::steelLight));
    p.drawPolygon(stand);
    // Drum with its flange and hub.
    p.setBrush(QColor::fromRgba(colour::winchBody));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor::fromRgba(colour::steelLight), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.68, r * 0.68);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colour::steelLight));
    p.drawEllipse(c, r * 0.22, r * 0.22);
    p.restore();
}

void sonde(QPainter& p, QPointF centre, double w, double h)
{
    p.save();
    const double top = centre.y() - h / 2.0;
    const double left = centre.x() - w / 2.0;
    const double eye = w * 0.28;
    const double cap = h * 0.12;
    const double guard = h * 0.28;
    // The body takes whatever height is left, so the parts add up to h. For 11 by 34: eye 3.08,
    // cap 4.08, guard 9.52, body 17.32. A very flat sonde would make this negative.
    const double body = h - eye - cap - guard;
    const QPen outline(QColor::fromRgba(colour::ink), 1.1);
    // Eye the cable is shackled to.
    p.setPen(QPen(QColor::fromRgba(colour::ink), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(centre.x(), top + eye / 2.0), eye * 0.45, eye / 2.0);
    // Cap, body and sensor guard.
    p.setPen(outline);
    p.setBrush(QColor::fromRgba(colour::sondeGuard));
    p.drawRoundedRect(QRectF(left + w * 0.1, top + eye, w * 0.8, cap), 1.5, 1.5);
    QLinearGradient shade(left, 0, left + w, 0);
    shade.setColorAt(0.0, QColor::fromRgba(colour::sondeBody).lighter(125));
    shade.setColorAt(1.0, QColor::fromRgba(colour::sondeBody).darker(112));
    p.setBrush(shade);
    p.drawRect(QRectF(left, top + eye + cap, w, body));
    const QRectF guardRect(left, top + eye + cap + body, w, guard);
    p.setBrush(QColor::fromRgba(colour::sondeGuard));
    p.drawRoundedRect(guardRect, 1.5, 1.5);
    p.setPen(QPen(QColor::fromRgba(colour::steelLight), 1.0));
    // Draws the slots at one and two thirds of the width. The 0.5 margin keeps rounding from
    // adding a third on the right edge.
    for (double x = left + w / 3.0; x < left + w - 0.5; x += w / 3.0)
        p.drawLine(QPointF(x, guardRect.top() + 2.0), QPointF(x, guardRect.bottom() - 2.0));
    p.restore();
}

// top is the middle of the housing's upper edge. With w = 16 the housing is 9.6 high and the horn
// 8.8, so the result is top.y + 18.4, from which callers start the beam and the dimension.
double radarSensor(QPainter& p, QPointF top, double w)
{
    p.save();
    const double housing = w * 0.6;
    const double horn = w * 0.55;
    p.setPen(QPen(QColor::fromRgba(colour::ink), 1.1));
    p.setBrush(QColor::fromRgba(colour::radar));
    p.drawRoundedRect(QRectF(top.x() - w * 0.4, top.y(), w * 0.8, housing), 1.5, 1.5);
    QPolygonF hornShape;
    hornShape << QPointF(top.x() - w * 0.2, top.y() + housing)
              << QPointF(top.x() + w * 0.2, top.y() + housing)
              << QPointF(top.x() + w * 0.5, top.y() + housing + horn)
              << QPointF(top.x() - w * 0.5, top.y() + housing + horn);
    p.setBrush(QColor::fromRgba(colour::steelLight));
    p.drawPolygon(hornShape);
    p.restore();
    return top.y() + housing + horn;
}

void extensionLine(QPainter& p, QPointF from, QPointF to)
{
    p.save();
    QPen pen(QColor::fromRgba(colour::dimension), 1.0, Qt::DashLine);
    // Dash lengths are multiples of the pen width, here 1, so they equal logical pixels.
    pen.setDashPattern({3.0, 2.5});
    p.setPen(pen);
    p.drawLine(from, to);
    p.restore();
}

namespace {

// Fills with the caller's pen and brush. The base lies 7 behind the tip, so a tip at y = 122 with
// direction -1 has its base at 129.
void arrowHead(QPainter& p, QPointF tip, double direction)
{
    // direction +1 points down, -1 points up.
    const double len = 7.0;
    const double half = 3.6;
    QPolygonF head;
    head << tip << QPointF(tip.x() - half, tip.y() - direction * len)
         << QPointF(tip.x() + half, tip.y() - direction * len);
    p.drawPolygon(head);
}

void sideArrowHead(QPainter& p, QPointF tip, double direction)
{
    // direction +1 points right, -1 points left.
    const double len = 7.0;
    const double half = 3.6;
    QPolygonF head;
    head << tip << QPointF(tip.x() - direction * len, tip.y() - half)
         << QPointF(tip.x() - direction * len, tip.y() + half);
    p.drawPolygon(head);
}

}  // namespace

// The two ends may come in either order.
void verticalDimension(QPainter& p, double x, double yFrom, double yTo, const QString& letter)
{
    p.save();
    const QColor c = QColor::fromRgba(colour::dimension);
    const double top = std::min(yFrom, yTo);
    const double bottom = std::max(yFrom, yTo);
    p.setPen(QPen(c, 1.4));
    // The shaft stops 3 short of each end, where the arrow head is already wider than the stroke,
    // so the points stay sharp.
    p.drawLine(QPointF(x, top + 3.0), QPointF(x, bottom - 3.0));
    // Short ticks mark exactly where the measured distance starts and ends.
    p.drawLine(QPointF(x - 5.0, top), QPointF(x + 5.0, top));
    p.drawLine(QPointF(x - 5.0, bottom), QPointF(x + 5.0, bottom));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    arrowHead(p, QPointF(x, top), -1.0);
    arrowHead(p, QPointF(x, bottom), 1.0);
    p.restore();
    boxedText(p, QPointF(x, (top + bottom) / 2.0), letter, font(13, true), colour::dimension,
              colour::dimension);
}

void datumLine(QPainter& p, double width, double y, double markX, QPointF labelCentre)
{
    p.save();
    QPen pen(QColor::fromRgba(colour::datum), 2.0);
    // Scaled by the pen width of 2: 16 on, 6 off, 4 on, 6 off.
    pen.setDashPattern({8.0, 3.0, 2.0, 3.0});
    p.setPen(pen);
    p.drawLine(QPointF(0, y), QPointF(width, y));
    // Survey marker: a triangle standing with its tip on the datum line.
    QPolygonF mark;
    mark << QPointF(markX, y) << QPointF(markX - 6, y + 10) << QPointF(markX + 6, y + 10);
    p.setPen(QPen(QColor::fromRgba(colour::datum), 1.2));
    p.setBrush(QColor::fromRgba(colour::datum));
    p.drawPolygon(mark);
    p.restore();
    boxedText(p, labelCentre, QStringLiteral("Datum"), font(12, true), colour::datum, colour::datum);
}

void horizontalDimension(QPainter& p, double y, double xFrom, double xTo, const QString& text)
{
    p.save();
    const QColor c = QColor::fromRgba(colour::dimension);
    const double left = std::min(xFrom, xTo);
    const double right = std::max(xFrom, xTo);
    p.setPen(QPen(c, 1.4));
    p.drawLine(QPointF(left + 3.0, y), QPointF(right - 3.0, y));
    p.drawLine(QPointF(left, y - 5.0), QPointF(left, y + 5.0));
    p.drawLine(QPointF(right, y - 5.0), QPointF(right, y + 5.0));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    sideArrowHead(p, QPointF(left, y), -1.0);
    sideArrowHead(p, QPointF(right, y), 1.0);
    // Text is drawn with the pen, which was switched off for the arrow heads.
    p.setPen(c);
    const QFont f = font(11, true);
    p.setFont(f);
    const double h = QFontMetricsF(f).height();
    const double mid = (left + right) / 2.0;
    // Begins 1 below the ticks, which end at y + 5. The text must fit the 120 wide rectangle,
    // since drawText clips to it by default.
    p.drawText(QRectF(mid - 60.0, y + 6.0, 120.0, h), Qt::AlignHCenter | Qt::AlignTop, text);
    p.restore();
}

void boxedText(QPainter& p, QPointF centre, const QString& text, const QFont& f, QRgb textColour,
               QRgb frameColour)
{
    p.save();
    p.setFont(f);
    const QFontMetricsF fm(f);
    // Leaves 3 on each side of the text, and the height below adds 1 above and below.
    const double w = fm.horizontalAdvance(text) + 6.0;
    const double h = fm.ascent() + fm.descent() + 2.0;
    const QRectF box(centre.x() - w / 2.0, centre.y() - h / 2.0, w, h);
    // A frameColour of 0, the default, means no frame. Opaque black still gets one, as its alpha
    // byte makes the value nonzero.
    p.setPen(frameColour ? QPen(QColor::fromRgba(frameColour), 1.0) : QPen(Qt::NoPen));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(box, 3, 3);
    p.setPen(QColor::fromRgba(textColour));
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

void drawWaterAndBottom(QPainter& p, double width, double height, double surfaceY, double bottomY)
{
    const QPainterPath surface = wave(0, width, surfaceY, 2.2, 26.0);
    QLinearGradient depthShade(0, surfaceY, 0, bottomY);
    depthShade.setColorAt(0.0, QColor::fromRgba(colour::waterLight));
    depthShade.setColorAt(1.0, QColor::fromRgba(colour::waterDeep));
    p.setPen(Qt::NoPen);
    p.setBrush(depthShade);
    p.drawPath(waterBody(surface, bottomY));
    // Without this the open surface path would be filled as well as stroked.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgba(colour::surfaceLine), 1.8));
    p.drawPath(surface);
    // Drawn last so the ground's top edge covers the seam with the water. At height 330 and
    // bottomY 292 the band is 38 high.
    hatchedGround(p, QRectF(0, bottomY, width, height - bottomY), colour::ground, colour::groundHatch, 7.0);
}

}  // namespace halverd::draw
