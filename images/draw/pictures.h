// Every picture Halverd ships, one function each, and the list of files they are
// written to.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace halverd::draw {

// Banner left of every page, 150 x 480.
QImage drawBanner();

// Window icon artwork at one square size.
QImage drawIcon(int size);

// Side views of the site for the Movement page, all of siteDiagramSize(). The letters
// (a) maximum water depth, (b) park depth, (c) reference sonde or radar height and
// (d) winch height match the page's labels. The _wdatum forms measure the park depth
// up from a datum at the bottom instead of down from the surface.
QSize siteDiagramSize();
QImage drawUserDepthDiagram();
QImage drawUserDepthDiagramWithDatum();
QImage drawFixedRefDiagram();
QImage drawFixedRefDiagramWithDatum();
QImage drawRadarDiagram();
QImage drawRadarDiagramWithDatum();

// Windows icon container holding each image as PNG, smallest first.
QByteArray icoFile(const std::vector<QImage>& images);

// One file of the images folder: its name and how its bytes are made.
struct PictureFile {
    QString fileName;
    std::function<QByteArray()> encode;
};

const std::vector<PictureFile>& pictureFiles();

}  // namespace halverd::draw
