#include "FileManager.h"
#include "FileWriter.h"
#include "Finish.h"
#include "FinishStation.h"
#include "Overview.h"
#include "PageChecks.h"
#include "PageFixture.h"
#include "PageLayoutCheck.h"
#include "PageTestMain.h"
#include "Progress.h"
#include "Review.h"

#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Remembers which files the wizard asked to show.
class RecordingFileManager final : public FileManager {
public:
    void showFile(const QString& file) override { shown << file; }
    QStringList shown;
};

// Records the progress of the register map and cancels when told to.
class RecordingProgress final : public Progress {
public:
    void begin(const QString& label, int total) override
    {
        labels << label;
        this->total = total;
    }
    bool advance(int done) override
    {
        last = done;
        return !cancel;
    }
    void end() override { ++ended; }
    QStringList labels;
    int total = -1;
    int last = -1;
    int ended = 0;
    bool cancel = false;
};

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

class ReviewTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    RecordingFileManager files;
    RecordingProgress progress;
    int ticks = 0;

    fs::path out() const { return fs::path(fx->dir.path().toStdString()) / "out"; }

    // A station ready for review in the fixture's "out" folder (the one the
    // finish tests write). Each reading of the clock gives the next stamp
    // ("T1", "T2", ...).
    void prepare(halverd::WizState& s)
    {
        fs::create_directories(out());
        halverd::testing::stationReadyToFinish(s, out());
    }
    Review* show()
    {
        fx->state().pages.nextpage = halverd::Pages::Review;
        fx->app->show_frame<Review>();
        auto* page = qobject_cast<Review*>(fx->page());
        return page;
    }
    std::set<std::string> written() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(out()))
            names.insert(e.path().filename().string());
        return names;
    }
    bool ended() const { return !fx->app->isVisible(); }

private slots:
    void init()
    {
        fx = std::make_unique<PageFixture>();
        files.shown.clear();
        progress = RecordingProgress{};
        ticks = 0;
        prepare(fx->state());
        fx->app->setFileManager(&files);
        fx->app->setProgress(&progress);
        fx->app->setClock([this] { return "T" + std::to_string(++ticks); });
    }
    void cleanup() { fx.reset(); }

    // What the page shows: the overview of the store as it stands, in a box
    // that cannot be edited and does not wrap, and "Finish" for "Next >".
    void showsTheOverviewReadOnly()
    {
        Review* page = show();
        QVERIFY(page);
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::Review);
        const std::string expected = halverd::createoverview(fx->state(), fx->state().vars, [] { return "T1"s; });
        QCOMPARE(page->overview(), expected);
        QCOMPARE(page->summary->toPlainText(), QString::fromStdString(expected));
        QVERIFY(page->summary->isReadOnly());
        QTest::keyClicks(page->summary, u"xyz"_s);
        QCOMPARE(page->summary->toPlainText(), QString::fromStdString(expected));
        QCOMPARE(page->summary->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(page->summary->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(page->summary->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(page->summary->font().pointSize(), 9);
        // Calibri where the system has it, else a family that exists.
        QVERIFY(QFontDatabase::hasFamily(page->summary->font().family()));
        QCOMPARE(page->intro->text(),
                 u"Please review the settings below. If you need to make changes, press the back button\nto "
                 "navigate to the section requiring changes. When you are satisfied with the profile setup,\npress "
                 "the Finish button to finalize the settings and create the appropriate files."_s);
        QCOMPARE(page->saveOverview->text(), u"Save Overview file?"_s);
        QVERIFY(!page->saveOverview->isChecked());
        QCOMPARE(page->btn_next->text(), u"Finish"_s);
        QVERIFY(page->btn_back->isEnabled());
        checkInputsNamed(page);
    }

    // "Finish" writes the station's files, shows the station file and ends
    // the run; the overview file only when it was asked for.
    void finishWritesShowsAndEnds_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("expected");
        const QStringList three{"lake1.cr6", "lake1.hvd", "Vantrel_Quarn_V35.0.dld"};
        QTest::newRow("overview not ticked") << false << three;
        QTest::newRow("overview ticked") << true << three + QStringList{"lake1_Overview.txt"};
    }
    void finishWritesShowsAndEnds()
    {
        QFETCH(bool, save);
        QFETCH(QStringList, expected);
        Review* page = show();
        page->saveOverview->setChecked(save);
        QVERIFY(fx->finish());
        std::set<std::string> want;
        for (const auto& f : expected)
            want.insert(f.toStdString());
        QCOMPARE(written(), want);
        QCOMPARE(files.shown, QStringList{QString::fromStdString((out() / "lake1.hvd").string())});
        QVERIFY(ended());
        QCOMPARE(fx->wiz("showSondeIntro"), "0"s);
        QCOMPARE(fx->wiz("templateType"), "1"s);
    }

    // The overview saved is the one on screen, taken when the page was
    // built; a page built again (back and forward) shows the store's changes.
    void savedOverviewIsTheOneShown()
    {
        show();
        fx->state().PROFILERDEFS.set("PFL_INTVL_Time", "120");
        Review* page = show();  // a fresh page: the clock's second reading
        QVERIFY(page->overview().find("T2") != std::string::npos);
        QCOMPARE(fx->app->frames.count(halverd::Pages::Review), std::size_t(1));
        page->saveOverview->setChecked(true);
        QVERIFY(fx->finish());  // the profile program takes the third reading
        const auto lines = halverd::overviewFileLines(page->overview());
        std::string expected;
        for (const auto& line : lines)
            expected += line + std::string(halverd::kSystemLineEnd);
        QCOMPARE(readFile(out() / "lake1_Overview.txt"), expected);
        QVERIFY(readFile(out() / "lake1.cr6").find("T3") != std::string::npos);
        QVERIFY(ended());
    }

    // A profile as long as the interval or longer asks first; "Cancel" keeps
    // the page and writes nothing, "OK" finishes.
    void durationQuestion_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("answer");  // -1: no question expected, 0 Cancel, 1 OK
        QTest::addColumn<QString>("daily");
        QTest::newRow("fits") << 95 << "96" << -1 << "";
        QTest::newRow("equal, cancel") << 96 << "96" << 0 << "15.0";
        QTest::newRow("longer, ok") << 300 << "206" << 1 << "6.990291262135922";
    }
    void durationQuestion()
    {
        QFETCH(int, duration);
        QFETCH(QString, interval);
        QFETCH(int, answer);
        QFETCH(QString, daily);
        fx->state().vars.ProfDur = duration;
        fx->state().PROFILERDEFS.set("PFL_INTVL_Time", interval.toStdString());
        fx->state().WIZARDDEFS.set("showSondeIntro", "1");
        Review* page = show();
        if (answer >= 0)
            fx->prompter.answer(u"Profile Duration Conflict"_s, answer == 1);
        QVERIFY(fx->finish());
        if (answer >= 0) {
            QCOMPARE(fx->prompter.boxes.size(), 1);
            QCOMPARE(fx->prompter.boxes[0].title, u"Profile Duration Conflict"_s);
            QCOMPARE(fx->prompter.boxes[0].message,
                     u"All "_s + daily + u" daily profiles may not occur. With the entered settings, each profile is "
                     "estimated to take "_s + QString::number(duration)
                         + u" minutes to complete, which is longer than profiling interval.Press \"OK\" to proceed "
                           "and finish\n\nPress \"Cancel\" to go back and change settings"_s);
        } else {
            QVERIFY(fx->prompter.boxes.isEmpty());
        }
        if (answer == 0) {
            QVERIFY(written().empty());
            QVERIFY(!ended());
            QCOMPARE(fx->page(), page);
            QCOMPARE(fx->wiz("showSondeIntro"), "1"s);  // the store is as it was
            QVERIFY(files.shown.isEmpty());
        } else {
            QVERIFY(written().count("lake1.hvd"));
            QVERIFY(ended());
        }
    }

    // A station that cannot be composed writes nothing, says why and stays.
    void missingTemplateWritesNothing()
    {
        fs::remove(fs::path(fx->dir.path().toStdString()) / "roredidezovo" / "Profiler" / "V35.0" / "Flt1000.dlt");
        Review* page = show();
        QVERIFY(fx->finish());
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(u"Finish Failed: No file was written."_s), qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains(u"Flt1000.dlt"_s), qPrintable(boxes[0]));
        QVERIFY(written().empty());
        QVERIFY(!ended());
        QCOMPARE(fx->page(), page);
        QVERIFY(files.shown.isEmpty());
    }

    // A write that fails half way names what was written and what was not,
    // and the engineer can fix the cause and press "Finish" again.
    void writeFailureHalfWayIsReported()
    {
        fs::create_directories(out() / "lake1.hvd");  // the station file cannot be written over a folder
        show();
        QVERIFY(fx->finish());
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(u"Finish Failed: "_s), qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains(u"Written:\n  "_s + QString::fromStdString((out() / "lake1.cr6").string())),
                 qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains(u"Not written:\n  "_s + QString::fromStdString((out() / "lake1.hvd").string())),
                 qPrintable(boxes[0]));
        QVERIFY(!ended());
        QVERIFY(files.shown.isEmpty());

        fs::remove(out() / "lake1.hvd");
        QVERIFY(fx->finish());
        QVERIFY(written().count("lake1.hvd"));
        QVERIFY(ended());
    }

    // A store the report cannot read is explained in the box; "Finish"
    // refuses it with the same reason.
    void unreadableStoreIsExplained()
    {
        fx->state().WIZARDDEFS.set("stepNum", "5");  // but three depths listed
        Review* page = show();
        QVERIFY(page->overview().empty());
        QVERIFY(!page->overviewError().isEmpty());
        QVERIFY(page->summary->toPlainText().startsWith(u"The overview cannot be shown:\n"_s));
        QVERIFY(page->summary->toPlainText().contains(u"depthList"_s));
        page->saveOverview->setChecked(true);
        QVERIFY(fx->finish());
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(u"Finish Failed: No file was written."_s), qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains(u"depthList"_s), qPrintable(boxes[0]));
        QVERIFY(written().empty());
        QVERIFY(!ended());
    }

    // The register map is drawn with the app's progress display; a cancel
    // leaves no map and no later file, and says so.
    void registerMap_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("drawn") << false;
        QTest::newRow("cancelled") << true;
    }
    void registerMap()
    {
        QFETCH(bool, cancel);
        halverd::testing::withModbusMap(fx->state());
        progress.cancel = cancel;
        Review* page = show();
        page->saveOverview->setChecked(true);
        QVERIFY(fx->finish());
        QCOMPARE(progress.labels.size(), 1);
        QVERIFY(progress.total >= 1);
        QCOMPARE(progress.ended, 1);
        const fs::path map = out() / "lake1_SCADAMap.pdf";
        if (cancel) {
            const QStringList boxes = fx->prompter.take();
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes[0].startsWith(u"Register Map Cancelled: "_s), qPrintable(boxes[0]));
            QVERIFY(!fs::exists(map));
            QVERIFY(!fs::exists(out() / "lake1_Overview.txt"));
            QVERIFY(fs::exists(out() / "lake1.hvd"));
            QVERIFY(!ended());
        } else {
            QCOMPARE(readFile(map).substr(0, 5), "%PDF-"s);
            QVERIFY(fs::exists(out() / "lake1_Overview.txt"));
            QVERIFY(ended());
        }
    }

    // The files a large-map station has before its map, all of them whole.
    std::set<std::string> beforeTheMap() const
    {
        return {"lake1.cr6", "lake1.hvd", "Vantrel_Quarn_V35.0.dld", "lake1_MET.cr6", "Vantrel_MET_SpComms_2.3.dld"};
    }
    Review* pressFinishOnLargeMap()
    {
        halverd::testing::withModbusMap(fx->state());
        halverd::testing::withLargeRegisterMap(fx->state(), 59, 1000);
        Review* page = show();
        page->saveOverview->setChecked(true);
        fx->next();
        return page;
    }

    // A map of some 1,200 pages is drawn while the window lives: the event
    // loop runs (a timer keeps firing, the progress moves), "Finish", "< Back"
    // and the check box are off, and the page's "Cancel", from the keyboard,
    // stops the drawing. The files before the map stay; no map, no later file
    // and no temporary file remain; the page works again.
    void largeMapKeepsTheWindowLiveAndCancels()
    {
        int ticks = 0;
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start();
        Review* page = pressFinishOnLargeMap();
        QVERIFY(page->finishing());
        QVERIFY(!page->btn_next->isEnabled());
        QVERIFY(!page->btn_back->isEnabled());
        QVERIFY(!page->saveOverview->isEnabled());
        QVERIFY(page->btn_cancel->isEnabled());
        fx->next();  // a second press while it runs starts nothing

        QTRY_VERIFY(progress.last >= 1);
        const int seen = progress.last;
        const int before = ticks;
        QTRY_VERIFY(ticks > before + 5 && progress.last > seen);
        QVERIFY2(page->finishing(), "the map was complete before the test could cancel it");
        QCOMPARE(progress.labels.size(), 1);
        QTest::keyClick(page->btn_cancel, Qt::Key_Space);
        QTRY_VERIFY(!page->finishing());

        QVERIFY(progress.last < progress.total);
        QCOMPARE(progress.ended, 1);
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(u"Register Map Cancelled: "_s), qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains(u"Not written:"_s), qPrintable(boxes[0]));
        QCOMPARE(written(), beforeTheMap());
        QVERIFY(!ended());
        QCOMPARE(fx->page(), page);
        QVERIFY(page->btn_next->isEnabled());
        QVERIFY(page->btn_back->isEnabled());
        QVERIFY(files.shown.isEmpty());
    }

    // The window closed, or gone altogether, while the map is drawn: the
    // drawing stops, no box opens and nothing half-written stays.
    void closingWhileFinishing_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("window closed") << false;
        QTest::newRow("window destroyed") << true;
    }
    void closingWhileFinishing()
    {
        QFETCH(bool, destroy);
        const QPointer<Review> page = pressFinishOnLargeMap();
        QTRY_VERIFY(progress.last >= 1);
        QVERIFY(page->finishing());
        if (destroy) {
            fx->app.reset();
            QVERIFY(!page);
        } else {
            fx->app->close();
            QTRY_VERIFY(!page->finishing());
            QVERIFY(fx->prompter.boxes.isEmpty());
            QVERIFY(files.shown.isEmpty());
        }
        QCOMPARE(written(), beforeTheMap());
    }

    // "Cancel" on the Review page ends the run and writes nothing.
    void cancelWritesNothing()
    {
        show();
        fx->page()->btn_cancel->click();
        QVERIFY(ended());
        QVERIFY(written().empty());
        QVERIFY(files.shown.isEmpty());
    }

    // The keyboard alone: the summary has the focus, Tab reaches the check
    // box, Space ticks it and Return finishes.
    void keyboardOnly()
    {
        show();
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        auto* page = qobject_cast<Review*>(fx->page());
        QCOMPARE(QApplication::focusWidget(), page->summary);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->saveOverview);
        pressKey(Qt::Key_Space);
        QVERIFY(page->saveOverview->isChecked());
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!page->finishing());
        QVERIFY(fs::exists(out() / "lake1_Overview.txt"));
        QVERIFY(ended());
    }

    // The whole window shows the page without clipping at 9 and 11 point.
    void fitsAtDesktopFonts_data() { addDesktopFontRows(); }
    void fitsAtDesktopFonts()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        fx.reset();
        DesktopFont font(family, points);
        init();
        Review* page = show();
        checkFitsOnPage(page);
        checkInputsNamed(page);
        // Nothing lost: the box may scroll, but it is not squeezed shut.
        QVERIFY(page->summary->viewport()->height() > 5 * page->summary->fontMetrics().lineSpacing());
        if (points == 9)
            QCOMPARE(fx->app->size(), HalverdApp::kMinimumSize);
        fx.reset();
    }
};

HALVERD_PAGE_TEST(ReviewTest)
#include "ReviewTest.moc"
