#pragma once

#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class QPaintDevice;
class QPainter;

// Texts of one font, gathered into one run of placed glyphs and drawn with a
// single call: a long table's thousands of short texts cost one text object
// in a PDF page instead of one each, and each distinct text is laid out once,
// not every time it is drawn.
//
// A text goes out as the very glyphs, at the very places, that
// QPainter::drawText(point, text) gives it: its glyphs and advances come from
// Qt's own layout of the text in this font on this device, positions are kept
// in the 1/64 units Qt places glyphs in, and a number is put together from
// the glyphs of its digits only after that has been checked against the
// layout of whole numbers. A text this cannot reproduce (glyphs from a
// fallback font, shaped text) is left to drawText, in the order it was added.
class GlyphRunText {
public:
    // `font` as set on a painter of `device`; the device gives the
    // resolution the glyphs are measured at.
    GlyphRunText(const QFont& font, QPaintDevice* device);

    // Adds `text` (UTF-8) with the start of its baseline at `origin`.
    void add(const std::string& text, QPointF origin);

    // Draws what was added, with the painter's pen, and starts afresh. The
    // painter's font is set to this font for the texts left to drawText.
    void draw(QPainter& painter);

private:
    // A text's glyphs and each glyph's offset from its start, in 1/64 units.
    struct Shaped {
        std::vector<quint32> glyphs;
        std::vector<int> offsets;
    };

    std::optional<Shaped> shape(const QString& text);
    Shaped digitsOf(std::string_view number) const;
    const Shaped* cached(const std::string& text);
    void place(const Shaped& shaped, QPointF origin);

    QFont font_;
    QPaintDevice* device_;
    QRawFont raw_;
    std::array<std::pair<quint32, int>, 10> digits_{};  // glyph and advance of '0' to '9'
    bool digitsChecked_ = false;
    // Texts seen so far, up to a bound, so that memory stays flat whatever
    // the texts are; null for a text left to drawText.
    std::unordered_map<std::string, std::optional<Shaped>> cache_;
    std::optional<Shaped> uncached_;  // the last text laid out once the cache is full
    std::vector<quint32> glyphs_;
    std::vector<QPointF> positions_;
    std::vector<std::pair<QPointF, QString>> alone_;
};
