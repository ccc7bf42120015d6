#include "app/PathQt.h"
#include "support/PageTestMain.h"

#include "app/FileManager.h"
#include "app/Progress.h"
#include "app/ScadaMapPdf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using halverd::MapWriteOutcome;
using halverd::SCADAMap;
using halverd::WizState;

namespace {

// Builds the map from settings alone, without a station file. When names is empty the parameter
// list is taken from the first params entries of TAVROPARAMS, so params must not exceed that
// table's size. When names is given it is a comma-separated list used as it stands, and params
// should equal the number of names in it.
SCADAMap mapOf(int params, int steps, bool sixteenBit, bool met, const std::string& names = {})
{
    WizState s;
    s.SONDEPARAMS.assign(halverd::wizdefs::TAVROPARAMS.begin(), halverd::wizdefs::TAVROPARAMS.end());
    std::string list = names;
    // The names.empty() test sits in the loop condition, so a given list skips the loop entirely.
    // With params 3 the loop yields the first three table names joined by two commas.
    for (int k = 0; names.empty() && k < params; ++k)
        list.append(k ? "," : "").append(halverd::wizdefs::TAVROPARAMS[static_cast<std::size_t>(k)].name);
    s.vars.ParamNames = list;
    s.PROFILERDEFS.set("SDI_Output_Num", std::to_string(params));
    s.PROFILERDEFS.set("PFL_MaxStepNum", std::to_string(steps));
    // The footer checks depend on these settings: slave ID 7 is expected as "Modbuss Address: 7",
    // and sixteenBit as "Data Size: 16 bit".
    s.MODBUSDEFS.set("MB_Use_Map", "True");
    s.MODBUSDEFS.set("MB_DataType", sixteenBit ? "1" : "0");
    s.MODBUSDEFS.set("MB_Type", "0");
    s.MODBUSDEFS.set("MB_SlaveID", "7");
    s.METDEFS.set("MET_Mode", met ? "1" : "0");
    return SCADAMap::createdatatable(s, s.vars);
}

// Returns the program's standard output, or a text starting with "<" that holds its error output.
// A program that cannot start, crashes, exits with a nonzero code or runs longer than 60 seconds
// ends up in the second case, so a failure shows in the message of the test that compares the
// text.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The document's structure, read in-process so that the check runs where no
// PDF tool is installed (the Windows run): a complete file ("%PDF-" to
// "%%EOF" with its cross-reference table) and the size of each page in points.
struct PdfPages {
    // Stays false when the file cannot be opened, which pageCount turns into -1.
    bool complete = false;
    QList<QSizeF> sizes;
};

// Searches the raw bytes with a regular expression instead of parsing objects, so it relies on
// page dictionaries being stored uncompressed with /Type ahead of /MediaBox. A file that cannot be
// opened gives an incomplete result with no sizes.
PdfPages pagesOf(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    PdfPages out;
    // The newline before "xref" matters: the "startxref" keyword near the end of a PDF would
    // otherwise satisfy the search without any table. The trim allows for a line break after
    // "%%EOF".
    out.complete = bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF") && bytes.contains("\nxref");
    // Page objects carry "/Type /Page" (the page tree is "/Type /Pages"),
    // each with its own media box.
    static const QRegularExpression page(
        QStringLiteral("/Type\\s*/Page(?![a-zA-Z])[^>]*?/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    // Latin-1 maps one byte to one character, so compressed streams in between cannot make the
    // conversion fail or lose bytes.
    const QString text = QString::fromLatin1(bytes);
    for (auto it = page.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.sizes.push_back(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return out;
}

// Gives -1 for an incomplete file, so a truncated PDF cannot pass as one with the expected number
// of pages.
int pageCount(const QString& pdf)
{
    const PdfPages pages = pagesOf(pdf);
    return pages.complete ? int(pages.sizes.size()) : -1;
}

// The pages' words are read with poppler's pdftotext, a Linux tool; where it
// is missing (the Windows run) the text checks are left to the Linux run.
#ifdef Q_OS_WIN
#define REQUIRE_PDF_TEXT_TOOL() QSKIP("the pages' text is read with poppler's pdftotext, checked by the Linux run")
#else
// Expands to nothing here because initTestCase has already required pdftotext. The QSKIP variant
// returns from the function it stands in, so the macro belongs directly in a test slot, after the
// checks that need no tool.
#define REQUIRE_PDF_TEXT_TOOL()
#endif

// Pages count from 1. Passing the same number as first and last page limits the output to that
// page, and the final "-" sends the text to standard output instead of a file.
QString pageText(const QString& pdf, int page)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                             QString::number(page), pdf, QStringLiteral("-")});
}

// A word of `pdftotext -bbox`: its text and box in points.
struct Word {
    // A box's y values grow downwards from the top of the page, so yMax is the lower edge. The
    // text is kept as it stands in the HTML, with entities such as &amp; not decoded.
    QString text;
    double xMin, yMin, xMax, yMax;
};

// A failed run gives an empty list, since the error text contains no word elements. Callers
// therefore have to check that the words they need were found.
QList<Word> wordsOfPage(const QString& pdf, int page)
{
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        out.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                       m.captured(4).toDouble()});
    }
    return out;
}

// Compares whole words, so "48" is not found inside a longer number. The result is the first match
// and points into the list, which must outlive it and stay unchanged; null means no match.
const Word* find(const QList<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The pages of a PDF as poppler draws them, at 100 dots per inch, in
// page order; empty when pdftoppm failed. (Not at 72: there the glyphs'
// places, whole 1/64 points, fall on poppler's quarter-pixel steps, and which
// step a glyph takes depends on the rounding of poppler's decimal reader
// over the moves that lead to it, not on the place itself.)
QList<QImage> renderedPages(const QString& pdf, const QString& prefix)
{
    // With a prefix given, pdftoppm writes its images to files, so a leading "<" on standard
    // output can only come from run's failure text.
    if (run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdf, prefix})
            .startsWith(QLatin1Char('<')))
        return {};
    // The images are named after the prefix, for example runs-1.png, and name order is page order.
    // An image left behind with the same prefix would be counted as an extra page, which the
    // cleanup between data rows prevents.
    const QFileInfo base(prefix);
    QStringList files =
        QDir(base.path()).entryList({base.fileName() + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
    QList<QImage> out;
    // A common pixel format is needed because QImage's comparison also looks at the format, and
    // RGB32 leaves the alpha byte out of it.
    for (const QString& f : files)
        out.push_back(QImage(QDir(base.path()).filePath(f)).convertToFormat(QImage::Format_RGB32));
    return out;
}

// Records what a drawing reports and cancels after a number of pages.
class RecordingProgress final : public Progress {
public:
    void begin(const QString& label, int total) override
    {
        began = true;
        this->label = label;
        this->total = total;
    }
    bool advance(int done) override
    {
        last = done;
        ++calls;
        // Returning false asks the drawing to stop. With cancelAfter 1 the call advance(1) already
        // cancels, since 1 < 1 is false; the default of -1 lets the drawing run to its end.
        return cancelAfter < 0 || done < cancelAfter;
    }
    void end() override { ended = true; }

    bool began = false, ended = false;
    QString label;
    int total = 0, last = 0, calls = 0, cancelAfter = -1;
};

}  // namespace

// All tests share one temporary folder, which is removed together with this object. Helpers take
// plain file names and path() places them in that folder.
class ScadaMapPdfTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/halverd-pdf-XXXXXX")};
    QString path(const QString& name) const { return dir.filePath(name); }
    // Hidden files are included so that a temporary file left by the writer shows up too.
    // Subfolders are not searched.
    QStringList leftovers() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase()
    {
        // A failure in this slot keeps Qt Test from running the tests, so a missing folder or tool
        // is reported once instead of in test after test.
        QVERIFY(dir.isValid());
#ifndef Q_OS_WIN
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext comes with poppler-utils: run scripts/install-deps.sh");
#endif
    }
    // Qt Test calls this after each test function and after each data row, also when one fails, so
    // file names can be reused freely.
    void cleanup()
    {
        for (const QString& f : leftovers())
            QFile::remove(path(f));
    }

    void fivePagesOfLetterWithCellsAndFooter()
    {
        const QString pdf = path(QStringLiteral("lake1_SCADAMap.pdf"));
        // This map has 245 rows, which at 49 rows a page fill exactly five pages.
        MapWriteOutcome out = writeScadaMapPdf(mapOf(10, 20, true, true), pdf);
        QCOMPARE(int(out.kind), int(MapWriteOutcome::Kind::Written));
        const PdfPages pages = pagesOf(pdf);
        QVERIFY(pages.complete);
        QCOMPARE(pages.sizes.size(), 5);
        for (const QSizeF& size : pages.sizes)
            QCOMPARE(size, QSizeF(612, 792));  // letter
        // Besides the right name, this shows that the writer left no temporary file next to its
        // result.
        QVERIFY(leftovers() == QStringList{QStringLiteral("lake1_SCADAMap.pdf")});
        REQUIRE_PDF_TEXT_TOOL();

        // The creator is the product with the project's version.
        QVERIFY2(run(QStringLiteral("pdfinfo"), {pdf})
                     .contains(QRegularExpression(
                         QStringLiteral("^Creator: +%1$")
                             .arg(QRegularExpression::escape(QStringLiteral(HALVERD_TEST_PRODUCT_TITLE))),
                         QRegularExpression::MultilineOption)),
                 qPrintable(run(QStringLiteral("pdfinfo"), {pdf})));

        const QString first = pageText(pdf, 1);
        for (const char* text :
             {"Register", "Data Type", "Description", "Step Number", "Multiplier", "40001", "System Battery", "Status",
              "Modbus Protocol: RTU", "Modbuss Address: 7", "Data Size: 16 bit", "Page-1/5"})
            QVERIFY2(first.contains(QLatin1String(text)), text);
        // Rows count from 0, so page five starts at row 4 * 49 = 196 and ends at row 244, whose
        // register is 40001 + 244 = 40245. The check that 40001 is absent shows that the rows are
        // divided over the pages and not repeated.
        const QString last = pageText(pdf, 5);
        for (const char* text : {"40245", "WindDir", "Meteorlogical", "Met", "244", "196", "Page-5/5"})
            QVERIFY2(last.contains(QLatin1String(text)), text);
        QVERIFY(!last.contains(QLatin1String("40001")));

        // Footer at 14 % of the width, page number centred, both near the
        // bottom; the table inside the page's margins, its text at 10 pt.
        const QList<Word> words = wordsOfPage(pdf, 1);
        const Word* modbus = find(words, QStringLiteral("Modbus"));
        const Word* number = find(words, QStringLiteral("Page-1/5"));
        const Word* heading = find(words, QStringLiteral("Register"));
        QVERIFY(modbus && number && heading);
        // 14 % of 612 points is 85.68, and half the page width is 306. The footer's lower edge is
        // expected at 792 * (1 - 0.5 / 8.5), about 745.4 points from the top.
        QVERIFY(qAbs(modbus->xMin - 612 * 0.14) < 1.0);
        QVERIFY(qAbs((number->xMin + number->xMax) / 2 - 306) < 1.0);
        QVERIFY(qAbs(number->yMax - 792 * (1 - 0.5 / 8.5)) < 3.0);
        QVERIFY(heading->yMin > 30 && heading->yMin < 60);
        // pdftotext splits at spaces, so "System Battery" has to be looked up by one of its words.
        // The expected box height is 11.6 points, and the tolerance accepts 10.1 to 13.1.
        const Word* battery = find(words, QStringLiteral("Battery"));
        QVERIFY(battery);
        QVERIFY2(qAbs((battery->yMax - battery->yMin) - 10.0 * 1.16) < 1.5,
                 qPrintable(QString::number(battery->yMax - battery->yMin)));
        // The margins are 36 points, half an inch, on both sides: 612 - 36 = 576. Half a point of
        // slack absorbs rounding.
        for (const Word& w : words)
            QVERIFY2(w.xMin >= 36 - 0.5 && w.xMax <= 576 + 0.5, qPrintable(w.text));
        QVERIFY(leftovers() == QStringList{QStringLiteral("lake1_SCADAMap.pdf")});
    }

    // Covers both sides of the page break. The second map has a single row more than fits, so its
    // last page holds just row 49, counted from 0, while row 48 must have stayed on page one. A
    // map of one page carries no page number.
    void fortyNineRowsOnePageFiftyRowsTwo()
    {
        const QString one = path(QStringLiteral("one.pdf"));
        QCOMPARE(int(writeScadaMapPdf(mapOf(7, 2, true, false), one).kind), int(MapWriteOutcome::Kind::Written));
        QCOMPARE(pageCount(one), 1);
        const QString two = path(QStringLiteral("two.pdf"));
        QCOMPARE(int(writeScadaMapPdf(mapOf(1, 14, true, true), two).kind), int(MapWriteOutcome::Kind::Written));
        QCOMPARE(pageCount(two), 2);

        REQUIRE_PDF_TEXT_TOOL();
        QVERIFY(!pageText(one, 1).contains(QLatin1String("Page-")));
        QVERIFY(pageText(two, 1).contains(QLatin1String("Page-1/2")));
        const QList<Word> second = wordsOfPage(two, 2);
        QVERIFY(find(second, QStringLiteral("Page-2/2")));
        QVERIFY(find(second, QStringLiteral("49")));
        QVERIFY(find(second, QStringLiteral("WindDir")));
        QVERIFY(!find(second, QStringLiteral("48")));
    }

    void longTextsShrinkTheWholeTableToFit()
    {
        // A name far wider than the description column at 10 pt.
        const std::string longName = "Chlorophyll_relative_fluorescence_units_from_the_second_optical_port";
        // The name contains no spaces, so pdftotext reports it as one word and its box spans the
        // full width.
        const QString pdf = path(QStringLiteral("long.pdf"));
        QCOMPARE(int(writeScadaMapPdf(mapOf(1, 1, false, false, longName), pdf).kind),
                 int(MapWriteOutcome::Kind::Written));
        QCOMPARE(pageCount(pdf), 1);
        REQUIRE_PDF_TEXT_TOOL();
        const QList<Word> words = wordsOfPage(pdf, 1);
        const Word* name = find(words, QString::fromStdString(longName));
        const Word* battery = find(words, QStringLiteral("Battery"));
        QVERIFY2(name && battery, qPrintable(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})));
        // The next text on the name's line (its step number) starts after it.
        const Word* next = nullptr;
        // Picks the nearest word to the right on the same line. Comparing addresses works because
        // name points into this same list.
        for (const Word& w : words)
            if (&w != name && qAbs(w.yMin - name->yMin) < 0.5 && w.xMin > name->xMin && (!next || w.xMin < next->xMin))
                next = &w;
        QVERIFY(next);
        QCOMPARE(next->text, QStringLiteral("1"));
        QVERIFY2(name->xMax < next->xMin, "the long name runs into the next column");
        // At normal size this box is about 11.6 points high. The battery row does not contain the
        // long name, so a smaller box there shows that the whole table shrank and not just the
        // wide cell.
        QVERIFY2(battery->yMax - battery->yMin < 10.0, "the text size was not reduced");
    }

    // The cell texts go out as glyph runs; the pages must look exactly as
    // when every cell is drawn as a text of its own, and read the same.
    void glyphRunsDrawThePagesOfEachCellDrawnAlone_data()
    {
        QTest::addColumn<int>("params");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("sixteenBit");
        QTest::addColumn<bool>("met");
        QTest::addColumn<QString>("names");
        // An empty names column makes mapOf take the parameter names from its table.
        QTest::newRow("16 bit with met, four pages") << 10 << 16 << true << true << QString();
        QTest::newRow("32 bit, no met") << 6 << 9 << false << false << QString();
        // Letters outside ASCII, one the table font lacks (drawn from another
        // face, so on its own), and a name long enough to shrink the table.
        QTest::newRow("other letters, shrunk")
            << 3 << 2 << false << false
            << QStringLiteral("Température °C,Leitfähigkeit µS/cm 水温,"
                              "Chlorophyll_relative_fluorescence_units_from_the_second_optical_port");
    }
    void glyphRunsDrawThePagesOfEachCellDrawnAlone()
    {
        QFETCH(int, params);
        QFETCH(int, steps);
        QFETCH(bool, sixteenBit);
        QFETCH(bool, met);
        QFETCH(QString, names);
        const SCADAMap map = mapOf(params, steps, sixteenBit, met, names.toStdString());
        const QString runs = path(QStringLiteral("runs.pdf"));
        const QString cells = path(QStringLiteral("cells.pdf"));
        QCOMPARE(int(writeScadaMapPdf(map, runs).kind), int(MapWriteOutcome::Kind::Written));
        // The same map is written a second time with a text for each cell, as the reference. The
        // empty third argument means no progress callback.
        QCOMPARE(int(writeScadaMapPdf(map, cells, {}, MapCellText::EachCell).kind),
                 int(MapWriteOutcome::Kind::Written));
        // One text object a page instead of one a cell: a smaller file.
        QVERIFY2(QFileInfo(runs).size() < QFileInfo(cells).size(),
                 qPrintable(QStringLiteral("%1 bytes, each cell alone %2")
                                .arg(QFileInfo(runs).size())
                                .arg(QFileInfo(cells).size())));
        REQUIRE_PDF_TEXT_TOOL();
        const QList<QImage> drawn = renderedPages(runs, path(QStringLiteral("runs")));
        const QList<QImage> reference = renderedPages(cells, path(QStringLiteral("cells")));
        // renderedPages returns an empty list on failure. Without these two size checks, two
        // failed renderings would compare as equal and the loop below would check nothing.
        QCOMPARE(drawn.size(), int(map.pageCount()));
        QCOMPARE(reference.size(), drawn.size());
        for (qsizetype page = 0; page < drawn.size(); ++page)
            QVERIFY2(drawn[page] == reference[page], qPrintable(QStringLiteral("page %1 differs").arg(page + 1)));
        // Equal pixels do not show that the text can still be extracted in the same order and
        // places, so the words are compared as well. The size check comes first because the loop
        // indexes both lists with the same i.
        for (int page = 1; page <= int(map.pageCount()); ++page) {
            const QList<Word> a = wordsOfPage(runs, page);
            const QList<Word> b = wordsOfPage(cells, page);
            QCOMPARE(a.size(), b.size());
            for (qsizetype i = 0; i < a.size(); ++i) {
                QCOMPARE(a[i].text, b[i].text);
                QCOMPARE(a[i].xMin, b[i].xMin);
                QCOMPARE(a[i].yMax, b[i].yMax);
            }
        }
    }

    void cancelLeavesNoFileAndKeepsTheOldOne()
    {
        // An earlier map already stands under the target name. The inner scope closes the file, so
        // its content is on disk before the writer starts.
        const QString pdf = path(QStringLiteral("lake1_SCADAMap.pdf"));
        {
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old map");
        }
        int pages = 0;
        MapWriteOutcome out =
            writeScadaMapPdf(mapOf(10, 20, true, true), pdf, [&](std::size_t done, std::size_t total) {
                pages = int(done);
                // Returning false at page 2 of 5 cancels in the middle of the drawing. That pages
                // is still 2 afterwards shows that no further page was reported.
                return !(done == 2 && total == 5);
            });
        QCOMPARE(int(out.kind), int(MapWriteOutcome::Kind::Cancelled));
        QCOMPARE(pages, 2);
        QCOMPARE(leftovers(), QStringList{QStringLiteral("lake1_SCADAMap.pdf")});
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old map"));
    }

    void unwritableLocationIsReportedNotThrown()
    {
        // The parent folder does not exist, so the file cannot be created. The outcome has to say
        // so and name the file in its message, without an exception leaving the writer.
        const QString pdf = path(QStringLiteral("no such folder/lake1_SCADAMap.pdf"));
        MapWriteOutcome out = writeScadaMapPdf(mapOf(3, 2, true, false), pdf);
        QCOMPARE(int(out.kind), int(MapWriteOutcome::Kind::Failed));
        QVERIFY2(QString::fromStdString(out.message).contains(QLatin1String("lake1_SCADAMap.pdf")),
                 out.message.c_str());
    }

    void finishWriterReportsPagesAndCancels()
    {
        // The writer reports into this object, so it has to live at least as long as the writer is
        // in use.
        RecordingProgress progress;
        auto writer = scadaMapWriter(progress);
        const SCADAMap map = mapOf(10, 20, true, true);
        MapWriteOutcome out = writer(map, pathqt::toPath(path(QStringLiteral("w.pdf"))));
        QCOMPARE(int(out.kind), int(MapWriteOutcome::Kind::Written));
        QCOMPARE(pageCount(path(QStringLiteral("w.pdf"))), 5);
        QVERIFY(progress.began && progress.ended);
        QCOMPARE(progress.total, 5);
        QCOMPARE(progress.last, 5);

        RecordingProgress cancelling;
        // The first page's report already cancels. end() must be called on this path as well, or a
        // progress display would stay open after a cancelled drawing.
        cancelling.cancelAfter = 1;
        auto cancelWriter = scadaMapWriter(cancelling);
        out = cancelWriter(map, pathqt::toPath(path(QStringLiteral("c.pdf"))));
        QCOMPARE(int(out.kind), int(MapWriteOutcome::Kind::Cancelled));
        QVERIFY(cancelling.ended);
        QVERIFY(!QFile::exists(path(QStringLiteral("c.pdf"))));
    }

    void dialogProgressCancels()
    {
        DialogProgress progress(nullptr);
        progress.begin(QStringLiteral("Drawing"), 10);
        QVERIFY(progress.advance(1));
        // The dialog is reached through the application's list of top-level widgets, which works
        // because it has been created by the time advance has returned.
        const auto windows = QApplication::topLevelWidgets();
        QProgressDialog* shown = nullptr;
        for (QWidget* w : windows)
            if (auto* p = qobject_cast<QProgressDialog*>(w))
                shown = p;
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral(HALVERD_TEST_PRODUCT_TITLE));
        // Has the same effect as pressing the dialog's cancel button; the next advance must then
        // return false.
        shown->cancel();
        QVERIFY(!progress.advance(2));
        progress.end();
    }

    void explorerGetsSelectAndTheNativePathApart()
    {
#ifdef Q_OS_WIN
        const QString root = QStringLiteral("C:");  // an absolute path has its drive there
#else
        const QString root;
#endif
        const QStringList args = explorerSelectArguments(root + QStringLiteral("/sites/./a/../lake 1.hvd"));
        QCOMPARE(args.size(), 2);
        QCOMPARE(args[0], QStringLiteral("/select,"));
        QCOMPARE(args[1], QDir::toNativeSeparators(root + QStringLiteral("/sites/lake 1.hvd")));
        QCOMPARE(fileUrlText(root + QStringLiteral("/sites/lake 1.hvd")),
                 QStringLiteral("file://") + (root.isEmpty() ? QString() : QStringLiteral("/")) + root
                     + QStringLiteral("/sites/lake%201.hvd"));
    }

    // On Windows "Finish" shows the station file in Explorer: the program is
    // explorer, "/select," and the native path are its two arguments, and a
    // folder name with spaces and characters outside the code page stays whole.
    void explorerIsStartedWithTheSelectArguments()
    {
#ifdef Q_OS_WIN
        QString program;
        QStringList arguments;
        int calls = 0;
        // The callback takes the place of starting a process, so nothing is launched and the
        // program and arguments can be compared exactly.
        DesktopFileManager manager([&](const QString& p, const QStringList& a) {
            program = p;
            arguments = a;
            ++calls;
            return true;
        });
        const QString file = QStringLiteral("C:/Målestation Øresund – Süd/./lake 1.hvd");
        manager.showFile(file);
        QCOMPARE(calls, 1);
        QCOMPARE(program, QStringLiteral("explorer"));
        QCOMPARE(arguments, QStringList({QStringLiteral("/select,"),
                                         QStringLiteral("C:\\Målestation Øresund – Süd\\lake 1.hvd")}));
#else
        QSKIP("Explorer is the Windows file manager");
#endif
    }

    // Elsewhere the folder is opened only when the desktop has a program for
    // folders: without one xdg-open starts and shows nothing, so the call
    // must fail and the wizard name the folder itself.
    void folderOpenedOnlyWithAProgramForFolders()
    {
#ifdef Q_OS_WIN
        QSKIP("Explorer always shows the folder on Windows");
#else
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("a desktop session bus may show the file over D-Bus first");
        // With no handler showFile must return false and start nothing. With one it must start
        // xdg-open on the folder that holds the file, /srv/sites, not on the file itself.
        for (const QString& handler : {QString(), QStringLiteral("org.example.Files.desktop")}) {
            QStringList calls;
            DesktopFileManager manager(
                [&](const QString& p, const QStringList& a) {
                    calls << p + QLatin1Char(' ') + a.join(QLatin1Char(' '));
                    return true;
                },
                [&] { return handler; });
            const bool shown = manager.showFile(QStringLiteral("/srv/sites/lake 1.hvd"));
            QCOMPARE(shown, !handler.isEmpty());
            QCOMPARE(calls, handler.isEmpty() ? QStringList() : QStringList{QStringLiteral("xdg-open /srv/sites")});
        }
        // A program named for folders but no longer installed opens nothing.
        QTemporaryDir data;
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        const QByteArray savedDirs = qgetenv("XDG_DATA_DIRS");
        // Both variables point at an empty folder, so no desktop entry for a folder program can be
        // found through them.
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
        QCOMPARE(registeredFolderHandler(), QString());
        for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", saved}, std::pair{"XDG_DATA_DIRS", savedDirs}}) {
            // qgetenv returns a null array for an unset variable and an empty one for a variable
            // set to nothing. Keeping the two apart restores the environment exactly for whatever
            // runs later in this process.
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
#endif
    }
};

// The generated moc file has to be included at the end because the Q_OBJECT class is defined in
// this source file and not in a header.
HALVERD_PAGE_TEST(ScadaMapPdfTest)
#include "ScadaMapPdfTest.moc"
