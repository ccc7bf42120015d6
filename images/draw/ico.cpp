// Windows .ico container written by hand: an ICONDIR header, one ICONDIRENTRY per
// image, then each image as a complete PNG stream (valid since Windows Vista, and
// read by Qt's ico plugin).
#include "pictures.h"

#include <QBuffer>

#include <cstdint>
#include <stdexcept>

namespace halverd::draw {

namespace {

void putU16(QByteArray& out, std::uint16_t v)
{
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

void putU32(QByteArray& out, std::uint32_t v)
{
    putU16(out, static_cast<std::uint16_t>(v & 0xffff));
    putU16(out, static_cast<std::uint16_t>(v >> 16));
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

}  // namespace

QByteArray icoFile(const std::vector<QImage>& images)
{
    constexpr std::uint32_t headerSize = 6;
    constexpr std::uint32_t entrySize = 16;
    std::vector<QByteArray> streams;
    for (const QImage& image : images) {
        if (image.width() < 1 || image.width() > 256 || image.height() < 1 || image.height() > 256)
            throw std::invalid_argument("an icon image must be 1 to 256 pixels on each side");
        streams.push_back(png(image));
    }

    QByteArray out;
    putU16(out, 0);  // reserved
    putU16(out, 1);  // resource type: icon
    putU16(out, static_cast<std::uint16_t>(images.size()));
    std::uint32_t offset = headerSize + entrySize * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A dimension of 256 is stored as 0.
        out.append(static_cast<char>(images[i].width() & 0xff));
        out.append(static_cast<char>(images[i].height() & 0xff));
        out.append('\0');  // no palette
        out.append('\0');  // reserved
        putU16(out, 1);    // colour planes
        putU16(out, 32);   // bits per pixel
        putU32(out, static_cast<std::uint32_t>(streams[i].size()));
        putU32(out, offset);
        offset += static_cast<std::uint32_t>(streams[i].size());
    }
    for (const QByteArray& stream : streams)
        out.append(stream);
    return out;
}

}  // namespace halverd::draw
