// Every picture Halverd ships, one function each, and the list of files they are
// written to.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace halverd::draw {

// Every picture below is drawn in logical pixels at a scale: 1 for "name.png" and
// 2 for "name@2x.png", which has twice the pixels of the same drawing.

// Banner left of every page, 150 x 480.
QImage drawBanner(qreal scale);

// Window icon artwork at one square size.
QImage drawIcon(int size);

// Side views of the site for the Movement page, all of siteDiagramSize(). The letters
// (a) maximum water depth, (b) park depth, (c) reference sonde or radar height and
// (d) winch height match the page's labels. The _wdatum forms measure the park depth
// up from a datum at the bottom instead of down from the surface.
QSize siteDiagramSize();
QImage drawUserDepthDiagram(qreal scale);
QImage drawUserDepthDiagramWithDatum(qreal scale);
QImage drawFixedRefDiagram(qreal scale);
QImage drawFixedRefDiagramWithDatum(qreal scale);
QImage drawRadarDiagram(qreal scale);
QImage drawRadarDiagramWithDatum(qreal scale);

// Step diagrams of the two steps pages, all of stepDiagramSize(), in the site
// diagrams' style. Constant-distance steps: the shallow end (a), the deep end (b) and
// the step distance (c), both ends measured from the surface (stepdepthdiag), both up
// from a datum at the bottom (stepdepthdiag_wdatum), or (a) from the surface and (b)
// from the bottom the station detects (constdpthdiag). User-defined steps: stops at
// uneven depths (usrdefdepth), with the fixed reference sonde and its delta (a) down
// to the deepest stop (fixedref_usrdef).
QSize stepDiagramSize();
QImage drawStepDepthDiagram(qreal scale);
QImage drawStepDepthDiagramWithDatum(qreal scale);
QImage drawConstDepthDiagram(qreal scale);
QImage drawUserDefinedDepthDiagram(qreal scale);
QImage drawFixedRefUserDefinedDiagram(qreal scale);

// GOES self-timed transmissions: the station sending to the satellite, and a time
// line with the offset of the first window, the interval and the window.
QSize goesDiagramSize();
QImage drawGoesDiagram(qreal scale);

// Windows icon container holding each image as PNG, smallest first.
QByteArray icoFile(const std::vector<QImage>& images);

// One file of the images folder: its name and how its bytes are made.
struct PictureFile {
    QString fileName;
    std::function<QByteArray()> encode;
};

// Each PNG picture comes twice, "name.png" and "name@2x.png"; then the icon.
const std::vector<PictureFile>& pictureFiles();

}  // namespace halverd::draw
