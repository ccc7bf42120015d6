// Step diagrams of the constant-distance and user-defined steps pages. They share the
// site diagrams' scene (winch on a deck carried by a pile, water over a hatched
// bottom) but show the stops of one profile: the sonde at the first stop and a faint
// sonde at every further stop along its dashed path, with the distances the page
// asks for.
#include "paint.h"
#include "pictures.h"

#include <QLinearGradient>

#include <vector>

namespace halverd::draw {

namespace {

// Scene geometry in logical pixels, shared by the five diagrams so they line up when
// a page swaps one for another.
constexpr int kWidth = 200;
constexpr int kHeight = 330;
constexpr double kSurfaceY = 104.0;
constexpr double kBottomY = 292.0;
constexpr double kDeckTop = 56.0;
constexpr double kDeckLeft = 86.0;
constexpr double kDeckRight = 186.0;
constexpr double kPileX = 166.0;
constexpr double kPileWidth = 10.0;
constexpr double kDrumR = 9.0;
constexpr QPointF kDrum{100.0, 41.0};
constexpr double kCableX = kDrum.x() - kDrumR;
constexpr double kSondeW = 10.0;
constexpr double kSondeH = 28.0;

// Stops of a constant-distance profile: the same distance between each pair.
const std::vector<double> kEvenStops{146.0, 180.0, 214.0, 248.0};
// Stops of a user-defined profile: whatever depths the user lists.
const std::vector<double> kUnevenStops{138.0, 168.0, 216.0, 252.0};

enum class Measure { FromSurface, FromDatum, SurfaceAndBottom };

void drawWaterAndBottom(QPainter& p)
{
    draw::drawWaterAndBottom(p, kWidth, kHeight, kSurfaceY, kBottomY);
}

void drawStructure(QPainter& p)
{
    p.setPen(QPen(QColor::fromRgba(colour::ink), 1.1));
    p.setBrush(QColor::fromRgba(colour::steel));
    p.drawRect(QRectF(kPileX - kPileWidth / 2, kDeckTop + 6, kPileWidth, kBottomY + 12 - kDeckTop - 6));
    p.setBrush(QColor::fromRgba(colour::steelLight));
    p.drawRect(QRectF(kDeckLeft, kDeckTop, kDeckRight - kDeckLeft, 6));
    winch(p, kDrum, kDrumR, kDeckTop);
    p.setPen(QColor::fromRgba(colour::ink));
    p.setFont(font(11));
    p.drawText(QRectF(kDrum.x() - 30, kDrum.y() - kDrumR - 19, 60, 16), Qt::AlignCenter,
               QStringLiteral("Winch"));
}

// The cable down to the sonde at the first stop, the sonde's path on to the last stop
// and a faint sonde at each further stop.
void drawStops(QPainter& p, const std::vector<double>& stops)
{
    p.setPen(QPen(QColor::fromRgba(colour::cable), 1.3));
    p.drawLine(QPointF(kCableX, kDrum.y()), QPointF(kCableX, stops.front() - kSondeH / 2 + 2));
    QPen path(QColor::fromRgba(colour::cable), 1.0);
    path.setDashPattern({2.0, 3.0});
    p.setPen(path);
    for (std::size_t i = 1; i < stops.size(); ++i)
        p.drawLine(QPointF(kCableX, stops[i - 1] + kSondeH / 2 + 1), QPointF(kCableX, stops[i] - kSondeH / 2 - 1));
    for (std::size_t i = stops.size(); i-- > 1;) {
        p.save();
        p.setOpacity(0.38);
        sonde(p, QPointF(kCableX, stops[i]), kSondeW, kSondeH);
        p.restore();
    }
    sonde(p, QPointF(kCableX, stops.front()), kSondeW, kSondeH);
}

// Dashed line from a stop to the dimension at x, on the side of the stop that x is on.
void stopExtension(QPainter& p, double y, double x)
{
    const double side = x < kCableX ? -1.0 : 1.0;
    extensionLine(p, QPointF(kCableX + side * (kSondeW / 2 + 2), y), QPointF(x - side * 6, y));
}

QImage drawConstantSteps(Measure measure, qreal scale)
{
    QImage img = canvas(kWidth, kHeight, colour::paper, scale);
    QPainter p(&img);
    prepare(p);
    drawWaterAndBottom(p);
    if (measure == Measure::FromDatum)
        datumLine(p, kWidth, kBottomY, 130.0, QPointF(58.0, kBottomY + 20.0));
    drawStructure(p);
    drawStops(p, kEvenStops);

    const double top = kEvenStops.front();
    const double deep = kEvenStops.back();
    // (a) is the shallow end and (b) the deep end of the profile. Where both run
    // from the same line the longer one stands further out, so no extension line
    // crosses a dimension.
    switch (measure) {
    case Measure::FromSurface:
        stopExtension(p, top, 48.0);
        verticalDimension(p, 48.0, kSurfaceY, top, QStringLiteral("(a)"));
        stopExtension(p, deep, 22.0);
        verticalDimension(p, 22.0, kSurfaceY, deep, QStringLiteral("(b)"));
        break;
    case Measure::FromDatum:
        stopExtension(p, top, 22.0);
        verticalDimension(p, 22.0, kBottomY, top, QStringLiteral("(a)"));
        stopExtension(p, deep, 48.0);
        verticalDimension(p, 48.0, kBottomY, deep, QStringLiteral("(b)"));
        break;
    case Measure::SurfaceAndBottom:
        stopExtension(p, top, 40.0);
        verticalDimension(p, 40.0, kSurfaceY, top, QStringLiteral("(a)"));
        stopExtension(p, deep, 40.0);
        verticalDimension(p, 40.0, kBottomY, deep, QStringLiteral("(b)"));
        break;
    }
    // (c) the step distance, between two neighbouring stops.
    stopExtension(p, kEvenStops[1], 124.0);
    stopExtension(p, kEvenStops[2], 124.0);
    verticalDimension(p, 124.0, kEvenStops[1], kEvenStops[2], QStringLiteral("(c)"));
    p.end();
    return img;
}

// A bracket left of the stops with a tick at each, labelled "Steps": one entry of the
// page's list for each stop.
void drawStepBracket(QPainter& p, const std::vector<double>& stops)
{
    constexpr double x = 44.0;
    p.save();
    const QColor c = QColor::fromRgba(colour::dimension);
    p.setPen(QPen(c, 1.4));
    p.drawLine(QPointF(x, stops.front()), QPointF(x, stops.back()));
    for (double y : stops)
        p.drawLine(QPointF(x, y), QPointF(x + 7, y));
    p.restore();
    for (double y : stops)
        extensionLine(p, QPointF(x + 9, y), QPointF(kCableX - kSondeW / 2 - 2, y));
    boxedText(p, QPointF(x, (stops[1] + stops[2]) / 2.0), QStringLiteral("Steps"), font(12, true),
              colour::dimension, colour::dimension);
}

void drawReferenceSonde(QPainter& p, double y)
{
    constexpr double x = 146.0;
    p.setPen(QPen(QColor::fromRgba(colour::ink), 1.1));
    p.setBrush(QColor::fromRgba(colour::steelLight));
    p.drawRect(QRectF(x, y - 2.5, kPileX - kPileWidth / 2 - x, 5));
    sonde(p, QPointF(x, y), kSondeW, kSondeH);
}

QImage drawUserDefinedSteps(bool referenceSonde, qreal scale)
{
    QImage img = canvas(kWidth, kHeight, colour::paper, scale);
    QPainter p(&img);
    prepare(p);
    drawWaterAndBottom(p);
    drawStructure(p);
    drawStops(p, kUnevenStops);
    drawStepBracket(p, kUnevenStops);
    if (referenceSonde) {
        // (a) the reference sonde delta: how far the deepest stop lies below the
        // reference sonde (positive below it, negative above it).
        constexpr double refY = 200.0;
        constexpr double dimX = 122.0;
        drawReferenceSonde(p, refY);
        extensionLine(p, QPointF(146.0 - kSondeW / 2 - 2, refY), QPointF(dimX - 6, refY));
        stopExtension(p, kUnevenStops.back(), dimX);
        verticalDimension(p, dimX, refY, kUnevenStops.back(), QStringLiteral("(a)"));
    }
    p.end();
    return img;
}

}  // namespace

QSize stepDiagramSize() { return {kWidth, kHeight}; }

QImage drawStepDepthDiagram(qreal scale) { return drawConstantSteps(Measure::FromSurface, scale); }
QImage drawStepDepthDiagramWithDatum(qreal scale) { return drawConstantSteps(Measure::FromDatum, scale); }
QImage drawConstDepthDiagram(qreal scale) { return drawConstantSteps(Measure::SurfaceAndBottom, scale); }
QImage drawUserDefinedDepthDiagram(qreal scale) { return drawUserDefinedSteps(false, scale); }
QImage drawFixedRefUserDefinedDiagram(qreal scale) { return drawUserDefinedSteps(true, scale); }

}  // namespace halverd::draw
