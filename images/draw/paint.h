// Shared drawing vocabulary of Halverd's pictures: colours, water, ground,
// the winch, the sonde and dimension arrows. Every picture is built from these
// so that the banner, the icon and the site diagrams look like one family.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace halverd::draw {

// Muted, professional palette (ARGB).
namespace colour {
constexpr QRgb paper = 0xffffffff;
constexpr QRgb ink = 0xff26323d;          // outlines and text
constexpr QRgb cable = 0xff1e2a33;
constexpr QRgb steel = 0xff7b8792;        // piles, deck, brackets
constexpr QRgb steelLight = 0xffb7c1ca;
constexpr QRgb winchBody = 0xff3f5566;
constexpr QRgb sondeBody = 0xffe2ad3c;
constexpr QRgb sondeGuard = 0xff5d6870;
constexpr QRgb waterLight = 0xffdcedf8;
constexpr QRgb waterDeep = 0xffb4d6ec;
constexpr QRgb surfaceLine = 0xff2f78ab;
constexpr QRgb ground = 0xffc9ae83;
constexpr QRgb groundHatch = 0xff86683f;
constexpr QRgb dimension = 0xffa3322a;    // dimension arrows and their letters
constexpr QRgb datum = 0xff2e7d4f;
constexpr QRgb radar = 0xff4a5d8a;
}  // namespace colour

// A fresh ARGB canvas filled with one colour, width x height in logical pixels and
// scale times as many device pixels. A painter on it draws in logical pixels and Qt
// scales every line, shape and glyph, so the 2x picture is drawn, not enlarged.
QImage canvas(int width, int height, QRgb fill, qreal scale = 1.0);

// Antialiased painting of lines, shapes and text.
void prepare(QPainter& p);

// DejaVu Sans at a pixel size; pixel sizes keep text the same on every screen.
QFont font(int pixelSize, bool bold = false);

// A horizontal sine-shaped line from x0 to x1 around height y.
QPainterPath wave(double x0, double x1, double y, double amplitude, double wavelength,
                  double phase = 0.0);

// The area under a surface wave down to the height bottomY, closed.
QPainterPath waterBody(const QPainterPath& surface, double bottomY);

// A sediment band filled with a colour and diagonal hatching, clipped to area.
void hatchedGround(QPainter& p, const QRectF& area, QRgb fill, QRgb hatch, double spacing);

// The water column of a diagram `width` by `height`: a shaded body from the
// wavy surface at `surfaceY` down to the bottom at `bottomY`, the surface
// line, and the hatched ground below.
void drawWaterAndBottom(QPainter& p, double width, double height, double surfaceY, double bottomY);

// Winch seen from the side: a stand standing on standY, the cable drum centred on
// drumCentre with radius r, and a motor housing behind it.
void winch(QPainter& p, QPointF drumCentre, double r, double standY);

// A multi-parameter sonde hanging upright: body, cap with its eye on top and the
// slotted sensor guard below. centre is the middle of the whole instrument.
void sonde(QPainter& p, QPointF centre, double width, double height);

// Radar level sensor looking down: a housing with a horn below; returns the y of the
// horn's face.
double radarSensor(QPainter& p, QPointF top, double width);

// Thin dashed line that carries a feature out to its dimension arrow.
void extensionLine(QPainter& p, QPointF from, QPointF to);

// Vertical dimension with arrow heads at both ends and its letter in a white box in
// the middle of the shaft.
void verticalDimension(QPainter& p, double x, double yFrom, double yTo, const QString& letter);

// Datum at the bottom: a dash-dot line across the picture at height y, a survey
// marker standing on it at markX and the word "Datum" boxed at labelCentre.
void datumLine(QPainter& p, double width, double y, double markX, QPointF labelCentre);

// Horizontal dimension with arrow heads at both ends, and its text centred below the
// shaft (a time span is often too short to carry its label inside).
void horizontalDimension(QPainter& p, double y, double xFrom, double xTo, const QString& text);

// Text centred on a point over a white rounded box, so it stays readable over any
// background.
void boxedText(QPainter& p, QPointF centre, const QString& text, const QFont& f, QRgb textColour,
               QRgb frameColour = 0);

}  // namespace halverd::draw
