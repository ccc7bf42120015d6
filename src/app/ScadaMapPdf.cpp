#include "app/ScadaMapPdf.h"

#include "app/GlyphRunText.h"
#include "app/PathQt.h"
#include "app/Product.h"
#include "app/Progress.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

using halverd::MapWriteOutcome;
using halverd::SCADAMap;

namespace {

// Page geometry in points (1/72 inch) on US letter.
constexpr double kPageWidth = 612.0;
constexpr double kPageHeight = 792.0;
constexpr double kMargin = 36.0;  // half an inch
constexpr double kFooterBaseline = kPageHeight * (1.0 - 0.5 / 8.5);
constexpr double kFooterLeft = kPageWidth * 0.14;
constexpr double kFooterSize = 8.0;
constexpr double kTableSize = 10.0;
constexpr double kPad = 2.5;  // text inset within a cell
constexpr double kGridWidth = 0.4;

QFont baseFont(double points)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // No shaping: no ligatures, so "fl" stays two letters that a search in
    // the document finds, and plain Latin text needs nothing more.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(points);
    return font;
}

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The eleven colours of a map, parsed once.
class Palette {
public:
    const QColor& operator()(std::string_view name)
    {
        for (const auto& entry : colours_)
            if (entry.first == name)
                return entry.second;
        colours_.emplace_back(name, QColor(fromView(name)));
        return colours_.back().second;
    }

private:
    std::vector<std::pair<std::string_view, QColor>> colours_;
};

// Where everything goes on a page, worked out once for the whole document.
struct Layout {
    QFont tableFont;
    QFont footerFont;
    double rowHeight = 0;
    double baseline = 0;  // from a row's top to its text's baseline
    double labelLeft = 0;
    double labelWidth = 0;
    std::vector<double> columnLeft;  // table columns; the last entry is the right edge
    double tableTop = kMargin;
};

double widest(const QFontMetricsF& metrics, const std::vector<QString>& texts)
{
    double w = 0;
    for (const QString& t : texts)
        w = std::max(w, metrics.horizontalAdvance(t));
    return w;
}

Layout layoutFor(const SCADAMap& map, QPaintDevice* device)
{
    Layout lay;
    lay.footerFont = baseFont(kFooterSize);
    const QFontMetricsF footerMetrics(lay.footerFont, device);
    const double footerTop = kFooterBaseline - footerMetrics.ascent() - 2 * footerMetrics.lineSpacing();
    const double tableBottom = footerTop - 6.0;
    lay.rowHeight = (tableBottom - lay.tableTop) / static_cast<double>(SCADAMap::rowsPerPage + 1);

    const auto names = map.columns();
    const auto fractions = map.columnFractions();
    std::vector<std::vector<QString>> texts(names.size());
    for (std::size_t c = 0; c < names.size(); ++c) {
        texts[c].push_back(fromView(names[c]));
        for (const std::string& t : map.columnTexts(c))
            texts[c].push_back(QString::fromUtf8(t));
    }
    const QString label = QString::fromUtf8(map.longestRowLabel());

    // The row-label column takes what its longest label needs; the table
    // columns share the rest of the width in their proportions. Shrinking the
    // font narrows the labels and so only widens the columns: one pass of
    // fitting, re-measured once, is enough.
    double size = kTableSize;
    for (int pass = 0; pass < 2; ++pass) {
        const QFontMetricsF m(baseFont(size), device);
        const double labelWidth = m.horizontalAdvance(label) + 2 * kPad;
        const double tableLeft = kMargin + labelWidth;
        const double tableWidth = kPageWidth - kMargin - tableLeft;
        double scale = 1.0;
        for (std::size_t c = 0; c < names.size(); ++c) {
            double need = widest(m, texts[c]);
            double room = fractions[c] * tableWidth - 2 * kPad;
            if (need > room && need > 0)
                scale = std::min(scale, room / need);
        }
        scale = std::min(scale, (lay.rowHeight - 1.0) / m.height());
        if (pass == 0 && scale < 1.0) {
            size = std::max(1.0, size * scale * 0.98);
            continue;
        }
        lay.labelLeft = kMargin;
        lay.labelWidth = labelWidth;
        lay.columnLeft.clear();
        double x = tableLeft;
        for (double f : fractions) {
            lay.columnLeft.push_back(x);
            x += f * tableWidth;
        }
        lay.columnLeft.push_back(kPageWidth - kMargin);
        break;
    }
    lay.tableFont = baseFont(size);
    const QFontMetricsF m(lay.tableFont, device);
    lay.baseline = (lay.rowHeight - m.height()) / 2 + m.ascent();
    return lay;
}

// What every page shares, worked out once for the document.
struct Document {
    const SCADAMap& map;
    Layout layout;
    Palette palette;
    std::vector<QString> headings;
    // The footer's lines with the start of their baselines.
    struct Line {
        QPointF at;
        QString text;
        std::string utf8;
    };
    std::vector<Line> footer;
    QFontMetricsF footerMetrics;
    // Set when texts go out as glyph runs: the table's cells and the
    // footer's lines (the page number, new on every page, is drawn as is).
    std::optional<GlyphRunText> cellText;
    std::optional<GlyphRunText> footerText;
    std::vector<QLineF> lines;  // a page's grid lines, reused

    Document(const SCADAMap& m, QPaintDevice* device, MapCellText text)
        : map(m), layout(layoutFor(m, device)), footerMetrics(layout.footerFont, device)
    {
        for (auto name : map.columns())
            headings.push_back(fromView(name));
        const QStringList footerLines = QString::fromUtf8(map.footer()).split(QLatin1Char('\n'));
        double y = kFooterBaseline - footerMetrics.lineSpacing() * static_cast<double>(footerLines.size() - 1);
        for (const QString& line : footerLines) {
            footer.push_back({QPointF(kFooterLeft, y), line, line.toStdString()});
            y += footerMetrics.lineSpacing();
        }
        if (text == MapCellText::GlyphRuns) {
            cellText.emplace(layout.tableFont, device);
            footerText.emplace(layout.footerFont, device);
        }
    }
};

void drawTable(QPainter& p, Document& doc, std::size_t first, std::size_t rows)
{
    const Layout& lay = doc.layout;
    const double left = lay.columnLeft.front();
    const double right = lay.columnLeft.back();
    const double top = lay.tableTop;
    const double bottom = top + lay.rowHeight * static_cast<double>(rows + 1);
    const QColor& grey = doc.palette("darkgrey");

    // Backgrounds: the heading row, the label column, then each row's colour.
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(left, top, right - left, lay.rowHeight), grey);
    p.fillRect(QRectF(lay.labelLeft, top + lay.rowHeight, lay.labelWidth, bottom - top - lay.rowHeight), grey);
    for (std::size_t i = 0; i < rows; ++i) {
        const double y = top + lay.rowHeight * static_cast<double>(i + 1);
        p.setBrush(doc.palette(doc.map.row(first + i).colour));
        p.drawRect(QRectF(left, y, right - left, lay.rowHeight));
    }
    p.setBrush(Qt::NoBrush);

    // The grid: one line per row, then one per column boundary. The lines
    // of each kind never touch one another, so each kind is one path.
    p.setPen(QPen(Qt::black, kGridWidth));
    std::vector<QLineF>& lines = doc.lines;
    lines.clear();
    for (std::size_t i = 0; i <= rows + 1; ++i) {
        const double y = top + lay.rowHeight * static_cast<double>(i);
        lines.emplace_back(QPointF(i == 0 ? left : lay.labelLeft, y), QPointF(right, y));
    }
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
    lines.clear();
    lines.emplace_back(QPointF(lay.labelLeft, top + lay.rowHeight), QPointF(lay.labelLeft, bottom));
    for (double x : lay.columnLeft)
        lines.emplace_back(QPointF(x, top), QPointF(x, bottom));
    p.drawLines(lines.data(), static_cast<int>(lines.size()));
}

void drawTexts(QPainter& p, Document& doc, std::size_t page, std::size_t first, std::size_t rows)
{
    const Layout& lay = doc.layout;
    const double top = lay.tableTop;
    p.setFont(lay.tableFont);
    for (std::size_t c = 0; c < doc.headings.size(); ++c)
        p.drawText(QRectF(lay.columnLeft[c], top, lay.columnLeft[c + 1] - lay.columnLeft[c], lay.rowHeight),
                   Qt::AlignCenter | Qt::TextDontClip, doc.headings[c]);
    GlyphRunText* runs = doc.cellText ? &*doc.cellText : nullptr;
    for (std::size_t i = 0; i < rows; ++i) {
        const double y = top + lay.rowHeight * static_cast<double>(i + 1) + lay.baseline;
        const auto cells = doc.map.cells(doc.map.row(first + i));
        if (runs) {
            char digits[24];
            const auto label = std::to_chars(std::begin(digits), std::end(digits), first + i);
            runs->add(std::string(digits, label.ptr), QPointF(lay.labelLeft + kPad, y));
            for (std::size_t c = 0; c < cells.size(); ++c)
                runs->add(cells[c], QPointF(lay.columnLeft[c] + kPad, y));
            continue;
        }
        p.drawText(QPointF(lay.labelLeft + kPad, y), QString::number(static_cast<qulonglong>(first + i)));
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (!cells[c].empty())
                p.drawText(QPointF(lay.columnLeft[c] + kPad, y), QString::fromUtf8(cells[c]));
    }
    if (runs)
        runs->draw(p);

    // Footer and page number share a baseline near the bottom edge.
    const QString number = QString::fromUtf8(doc.map.pageNumberText(page));
    const QPointF numberAt(kPageWidth / 2 - doc.footerMetrics.horizontalAdvance(number) / 2, kFooterBaseline);
    p.setFont(lay.footerFont);
    if (doc.footerText) {
        for (const auto& line : doc.footer)
            doc.footerText->add(line.utf8, line.at);
        doc.footerText->draw(p);
    } else {
        for (const auto& line : doc.footer)
            p.drawText(line.at, line.text);
    }
    if (!number.isEmpty())
        p.drawText(numberAt, number);
}

void drawPage(QPainter& p, Document& doc, std::size_t page)
{
    const std::size_t first = doc.map.pageFirstRow(page);
    const std::size_t rows = doc.map.pageEndRow(page) - first;
    drawTable(p, doc, first, rows);
    drawTexts(p, doc, page, first, rows);
}

// The PDF engine compresses every page with a fresh zlib stream whose few
// hundred kilobytes of tables glibc would map and unmap page after page; on a
// map of a thousand pages that churn costs as much as the drawing. Keeping
// such blocks in the heap lets each page reuse the last one's memory.
void keepPageBuffersInTheHeap()
{
#if defined(__GLIBC__)
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)once;
#endif
}

QString failure(const QString& file, const QString& reason)
{
    return QStringLiteral("The register map \"%1\" could not be written: %2.").arg(file, reason);
}

}  // namespace

MapWriteOutcome writeScadaMapPdf(const SCADAMap& map, const QString& file, const PdfPageProgress& progress,
                                 MapCellText cellText)
{
    using Kind = MapWriteOutcome::Kind;
    keepPageBuffersInTheHeap();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {Kind::Failed, failure(file, out.errorString()).toLocal8Bit().toStdString()};

    QPdfWriter writer(&out);
    // One device unit per point: the page is drawn in points directly, with
    // no transform written before every item of the page.
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QStringLiteral("Modbus register map"));
    writer.setCreator(product::title());

    QPainter painter;
    if (!painter.begin(&writer)) {
        out.cancelWriting();
        return {Kind::Failed,
                failure(file, QStringLiteral("the PDF could not be started")).toLocal8Bit().toStdString()};
    }

    Document doc(map, &writer, cellText);
    const std::size_t pages = map.pageCount();
    for (std::size_t page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        drawPage(painter, doc, page);
        if (progress && !progress(page + 1, pages)) {
            painter.end();
            out.cancelWriting();
            return {Kind::Cancelled, {}};
        }
    }
    painter.end();
    if (!out.commit())
        return {Kind::Failed, failure(file, out.errorString()).toLocal8Bit().toStdString()};
    return {};
}

halverd::RegisterMapWriter scadaMapWriter(Progress& progress)
{
    return [&progress](const SCADAMap& map, const std::filesystem::path& file) {
        const std::size_t pages = map.pageCount();
        const int total = static_cast<int>(std::min<std::size_t>(pages, std::numeric_limits<int>::max()));
        progress.begin(QStringLiteral("Drawing the register map (%1 pages)...").arg(pages), total);
        MapWriteOutcome outcome = writeScadaMapPdf(map, pathqt::toQString(file), [&](std::size_t done, std::size_t) {
            return progress.advance(static_cast<int>(std::min<std::size_t>(done, std::numeric_limits<int>::max())));
        });
        progress.end();
        return outcome;
    };
}
