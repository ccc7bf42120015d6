#include "app/GlyphRunText.h"

#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Distinct texts laid out and kept per document; beyond that a text is laid
// out each time it comes, so memory does not grow with the table.
constexpr std::size_t kCacheBound = 1024;

// Qt places glyphs in 1/64 units and turns a coordinate into them by
// truncation; positions made of whole units pass through unchanged.
int units(qreal value)
{
    return static_cast<int>(value * qreal(64));
}

qreal fromUnits(int value)
{
    return qreal(value) / qreal(64);
}

bool isNumber(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Numbers whose layout the digits' glyphs must reproduce before numbers are
// put together from them: every digit before and after every other, and
// lengths up to those of the largest register numbers.
constexpr const char* kNumberChecks[] = {"0123456789", "9876543210", "1000000000", "2468013579", "40001", "11"};

}  // namespace

GlyphRunText::GlyphRunText(const QFont& font, QPaintDevice* device) : font_(font), device_(device)
{
    const std::optional<Shaped> digits = shape(QStringLiteral("01234567890"));
    if (!digits)
        return;
    for (std::size_t d = 0; d < digits_.size(); ++d)
        digits_[d] = {digits->glyphs[d], digits->offsets[d + 1] - digits->offsets[d]};
    digitsChecked_ = true;
    for (const char* number : kNumberChecks) {
        const std::optional<Shaped> laidOut = shape(QString::fromLatin1(number));
        const Shaped composed = digitsOf(number);
        if (!laidOut || laidOut->glyphs != composed.glyphs || laidOut->offsets != composed.offsets) {
            digitsChecked_ = false;
            return;
        }
    }
}

std::optional<GlyphRunText::Shaped> GlyphRunText::shape(const QString& text)
{
    // Laid out as QPainter::drawText lays out a text: one line, no wrapping.
    QTextLayout layout(text, font_, device_);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return std::nullopt;
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() != 1)
        return std::nullopt;  // glyphs from more than one face
    const QGlyphRun& run = runs.front();
    // The first text laid out names the face; every other must use it.
    if (raw_.isValid() ? run.rawFont() != raw_ : !run.rawFont().isValid())
        return std::nullopt;
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // One glyph per character on the baseline: no shaping, nothing dropped.
    if (glyphs.isEmpty() || glyphs.size() != positions.size() || glyphs.size() != text.size())
        return std::nullopt;
    Shaped out;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QPointF& p = positions[i];
        const int x = units(p.x());
        if (p.y() != line.ascent() || fromUnits(x) != p.x())
            return std::nullopt;
        out.glyphs.push_back(glyphs[i]);
        out.offsets.push_back(x);
    }
    if (!raw_.isValid())
        raw_ = run.rawFont();
    return out;
}

GlyphRunText::Shaped GlyphRunText::digitsOf(std::string_view number) const
{
    Shaped out;
    int x = 0;
    for (char c : number) {
        const auto& [glyph, advance] = digits_[static_cast<std::size_t>(c - '0')];
        out.glyphs.push_back(glyph);
        out.offsets.push_back(x);
        x += advance;
    }
    return out;
}

const GlyphRunText::Shaped* GlyphRunText::cached(const std::string& text)
{
    auto it = cache_.find(text);
    if (it == cache_.end()) {
        std::optional<Shaped> shaped = shape(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        if (cache_.size() >= kCacheBound) {
            uncached_ = std::move(shaped);
            return uncached_ ? &*uncached_ : nullptr;
        }
        it = cache_.emplace(text, std::move(shaped)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void GlyphRunText::place(const Shaped& shaped, QPointF origin)
{
    const int x = units(origin.x());
    const qreal y = fromUnits(units(origin.y()));
    for (std::size_t i = 0; i < shaped.glyphs.size(); ++i) {
        glyphs_.push_back(shaped.glyphs[i]);
        positions_.emplace_back(fromUnits(x + shaped.offsets[i]), y);
    }
}

void GlyphRunText::add(const std::string& text, QPointF origin)
{
    if (text.empty())
        return;
    if (digitsChecked_ && isNumber(text)) {
        int x = units(origin.x());
        const qreal y = fromUnits(units(origin.y()));
        for (char c : text) {
            const auto& [glyph, advance] = digits_[static_cast<std::size_t>(c - '0')];
            glyphs_.push_back(glyph);
            positions_.emplace_back(fromUnits(x), y);
            x += advance;
        }
        return;
    }
    if (const Shaped* shaped = cached(text))
        place(*shaped, origin);
    else
        alone_.emplace_back(origin, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void GlyphRunText::draw(QPainter& painter)
{
    if (!glyphs_.empty()) {
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setRawData(glyphs_.data(), positions_.data(), static_cast<int>(glyphs_.size()));
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    if (!alone_.empty()) {
        painter.setFont(font_);
        for (const auto& [origin, text] : alone_)
            painter.drawText(origin, text);
    }
    glyphs_.clear();
    positions_.clear();
    alone_.clear();
}
