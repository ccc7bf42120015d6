// The files of the images folder, each tied to the function that draws it.
#include "pictures.h"

#include <QBuffer>

#include <stdexcept>

namespace halverd::draw {

namespace {

QByteArray pngFile(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

std::function<QByteArray()> asPng(QImage (*draw)())
{
    return [draw] { return pngFile(draw()); };
}

}  // namespace

const std::vector<PictureFile>& pictureFiles()
{
    static const std::vector<PictureFile> files{
        {QStringLiteral("stdpflbg.png"), asPng(drawBanner)},
        {QStringLiteral("water-wave.ico"),
         [] { return icoFile({drawIcon(16), drawIcon(32), drawIcon(48), drawIcon(256)}); }},
        {QStringLiteral("usrdpthdiag.png"), asPng(drawUserDepthDiagram)},
        {QStringLiteral("usrdpthdiag_wdatum.png"), asPng(drawUserDepthDiagramWithDatum)},
        {QStringLiteral("fixedrefdiag.png"), asPng(drawFixedRefDiagram)},
        {QStringLiteral("fixedrefdiag_wdatum.png"), asPng(drawFixedRefDiagramWithDatum)},
        {QStringLiteral("radardiag.png"), asPng(drawRadarDiagram)},
        {QStringLiteral("radardiag_wdatum.png"), asPng(drawRadarDiagramWithDatum)},
    };
    return files;
}

}  // namespace halverd::draw
