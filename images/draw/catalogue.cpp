// The files of the images folder, each tied to the function that draws it.
#include "pictures.h"

#include <QBuffer>

#include <stdexcept>

namespace halverd::draw {

namespace {

// Encodes in memory, without touching the disk; an image that can't be encoded throws rather than
// yielding an empty file.
QByteArray pngFile(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

// "name.png" drawn at 1x and "name@2x.png" drawn at 2x from the same drawing.
void addPng(std::vector<PictureFile>& files, const QString& name, QImage (*draw)(qreal))
{
    // Nothing is drawn here: the entry keeps a function that draws and encodes when called. It
    // captures the `draw` pointer by value, so it stays usable after addPng returns.
    files.push_back({name + QStringLiteral(".png"), [draw] { return pngFile(draw(1.0)); }});
    files.push_back({name + QStringLiteral("@2x.png"), [draw] { return pngFile(draw(2.0)); }});
}

// Thirteen drawings give two PNG entries each, and with the icon the list has 27 entries.
std::vector<PictureFile> makeFiles()
{
    std::vector<PictureFile> files;
    addPng(files, QStringLiteral("stdpflbg"), drawBanner);
    addPng(files, QStringLiteral("usrdpthdiag"), drawUserDepthDiagram);
    addPng(files, QStringLiteral("usrdpthdiag_wdatum"), drawUserDepthDiagramWithDatum);
    addPng(files, QStringLiteral("fixedrefdiag"), drawFixedRefDiagram);
    addPng(files, QStringLiteral("fixedrefdiag_wdatum"), drawFixedRefDiagramWithDatum);
    addPng(files, QStringLiteral("radardiag"), drawRadarDiagram);
    addPng(files, QStringLiteral("radardiag_wdatum"), drawRadarDiagramWithDatum);
    addPng(files, QStringLiteral("stepdepthdiag"), drawStepDepthDiagram);
    addPng(files, QStringLiteral("stepdepthdiag_wdatum"), drawStepDepthDiagramWithDatum);
    addPng(files, QStringLiteral("constdpthdiag"), drawConstDepthDiagram);
    addPng(files, QStringLiteral("usrdefdepth"), drawUserDefinedDepthDiagram);
    addPng(files, QStringLiteral("fixedref_usrdef"), drawFixedRefUserDefinedDiagram);
    addPng(files, QStringLiteral("GOESdiag"), drawGoesDiagram);
    // The icon has no @2x twin, as one file holds all four sizes, each drawn for itself.
    files.push_back({QStringLiteral("water-wave.ico"),
                     [] { return icoFile({drawIcon(16), drawIcon(32), drawIcon(48), drawIcon(256)}); }});
    return files;
}

}  // namespace

const std::vector<PictureFile>& pictureFiles()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const std::vector<PictureFile> files = makeFiles();
    return files;
}

}  // namespace halverd::draw
