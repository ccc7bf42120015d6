// Site diagrams of the Movement page. All six share one scene: a winch on a deck
// carried by a pile standing on the bottom, the cable down to the sonde at its park
// position, and the dimensions the page asks for.
#include "paint.h"
#include "pictures.h"

namespace halverd::draw {

namespace {

enum class BottomSensing { UserDepth, FixedReference, Radar };

// Scene geometry in pixels, shared by every diagram so they line up when the page
// swaps one for another.
constexpr int kWidth = 230;
constexpr int kHeight = 330;
constexpr double kSurfaceY = 122.0;
constexpr double kBottomY = 292.0;
constexpr double kDeckTop = 70.0;
constexpr double kDeckLeft = 106.0;
constexpr double kDeckRight = 203.0;
constexpr double kPileX = 180.0;          // pile centre
constexpr double kPileWidth = 10.0;
constexpr double kDrumR = 9.0;
constexpr QPointF kDrum{112.0, 55.0};
constexpr double kCableX = kDrum.x() - kDrumR;
constexpr double kParkY = 200.0;          // centre of the parked sonde
constexpr double kSondeW = 11.0;
constexpr double kSondeH = 34.0;
constexpr double kDimA = 22.0;            // x of each dimension arrow
constexpr double kDimB = 60.0;
constexpr double kDimC = 130.0;
constexpr double kDimD = 214.0;

void drawWaterAndBottom(QPainter& p)
{
    draw::drawWaterAndBottom(p, kWidth, kHeight, kSurfaceY, kBottomY);
}

void drawStructure(QPainter& p)
{
    const QColor outline = QColor::fromRgba(colour::ink);
    // Pile driven into the bottom.
    p.setPen(QPen(outline, 1.1));
    p.setBrush(QColor::fromRgba(colour::steel));
    p.drawRect(QRectF(kPileX - kPileWidth / 2, kDeckTop + 6, kPileWidth, kBottomY + 12 - kDeckTop - 6));
    // Deck.
    p.setBrush(QColor::fromRgba(colour::steelLight));
    p.drawRect(QRectF(kDeckLeft, kDeckTop, kDeckRight - kDeckLeft, 6));
    winch(p, kDrum, kDrumR, kDeckTop);
    p.setPen(QColor::fromRgba(colour::ink));
    p.setFont(font(11));
    p.drawText(QRectF(kDrum.x() - 30, kDrum.y() - kDrumR - 20, 60, 16), Qt::AlignCenter,
               QStringLiteral("Winch"));
}

void drawCableAndSonde(QPainter& p)
{
    p.setPen(QPen(QColor::fromRgba(colour::cable), 1.3));
    p.drawLine(QPointF(kCableX, kDrum.y()), QPointF(kCableX, kParkY - kSondeH / 2 + 2));
    sonde(p, QPointF(kCableX, kParkY), kSondeW, kSondeH);
}

void drawDatum(QPainter& p)
{
    datumLine(p, kWidth, kBottomY, 88.0, QPointF(46.0, kBottomY + 20.0));
}

void drawReferenceSonde(QPainter& p)
{
    const double y = 246.0;
    const double x = 152.0;
    // Bracket clamping the reference sonde to the pile.
    p.setPen(QPen(QColor::fromRgba(colour::ink), 1.1));
    p.setBrush(QColor::fromRgba(colour::steelLight));
    p.drawRect(QRectF(x, y - 2.5, kPileX - kPileWidth / 2 - x, 5));
    sonde(p, QPointF(x, y), kSondeW, kSondeH);
    extensionLine(p, QPointF(x - kSondeW / 2 - 2, y), QPointF(kDimC - 6, y));
    verticalDimension(p, kDimC, kBottomY, y, QStringLiteral("(c)"));
}

void drawRadar(QPainter& p)
{
    const double x = 152.0;
    // Hanger from the underside of the deck.
    p.setPen(QPen(QColor::fromRgba(colour::steel), 2.0));
    p.drawLine(QPointF(x, kDeckTop + 6), QPointF(x, kDeckTop + 12));
    const double face = radarSensor(p, QPointF(x, kDeckTop + 12), 16.0);
    // Beam down to the water surface.
    QPen beam(QColor::fromRgba(colour::radar), 1.0, Qt::DashLine);
    beam.setDashPattern({2.0, 2.0});
    p.setPen(beam);
    p.drawLine(QPointF(x - 5, face), QPointF(x - 14, kSurfaceY - 3));
    p.drawLine(QPointF(x + 5, face), QPointF(x + 14, kSurfaceY - 3));
    extensionLine(p, QPointF(x - 9, face), QPointF(kDimC - 6, face));
    verticalDimension(p, kDimC, kBottomY, face, QStringLiteral("(c)"));
}

QImage drawSite(BottomSensing sensing, bool datum, qreal scale)
{
    QImage img = canvas(kWidth, kHeight, colour::paper, scale);
    QPainter p(&img);
    prepare(p);
    drawWaterAndBottom(p);
    if (datum)
        drawDatum(p);
    drawStructure(p);
    drawCableAndSonde(p);

    // (a) maximum water depth, surface to bottom.
    verticalDimension(p, kDimA, kSurfaceY, kBottomY, QStringLiteral("(a)"));
    // (b) park depth: down from the surface, or up from the datum at the bottom.
    extensionLine(p, QPointF(kCableX - kSondeW / 2 - 2, kParkY), QPointF(kDimB - 6, kParkY));
    verticalDimension(p, kDimB, datum ? kBottomY : kSurfaceY, kParkY, QStringLiteral("(b)"));

    if (sensing == BottomSensing::FixedReference)
        drawReferenceSonde(p);
    if (sensing == BottomSensing::Radar)
        drawRadar(p);
    if (sensing != BottomSensing::UserDepth) {
        // (d) winch height above the bottom, measured to the drum axle.
        extensionLine(p, QPointF(kDrum.x() + kDrumR + 12, kDrum.y()), QPointF(kDimD + 6, kDrum.y()));
        verticalDimension(p, kDimD, kBottomY, kDrum.y(), QStringLiteral("(d)"));
    }
    p.end();
    return img;
}

}  // namespace

QSize siteDiagramSize() { return {kWidth, kHeight}; }

QImage drawUserDepthDiagram(qreal scale) { return drawSite(BottomSensing::UserDepth, false, scale); }
QImage drawUserDepthDiagramWithDatum(qreal scale) { return drawSite(BottomSensing::UserDepth, true, scale); }
QImage drawFixedRefDiagram(qreal scale) { return drawSite(BottomSensing::FixedReference, false, scale); }
QImage drawFixedRefDiagramWithDatum(qreal scale) { return drawSite(BottomSensing::FixedReference, true, scale); }
QImage drawRadarDiagram(qreal scale) { return drawSite(BottomSensing::Radar, false, scale); }
QImage drawRadarDiagramWithDatum(qreal scale) { return drawSite(BottomSensing::Radar, true, scale); }

}  // namespace halverd::draw
