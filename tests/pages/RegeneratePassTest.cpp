/*
 * Takes one saved station down two routes and compares what each leaves in its `WizState`. For
 * each data row, `station` copies the file into the fixture's folder, the test works the Start
 * page's widgets and presses on towards Review, then a separate state loads the same copy and goes
 * through `passPages`. The checks at the end read the two states side by side, stores first and
 * `vars` fields after. Both routes must be given the same file path, work folder and version, or
 * they would differ for reasons unrelated to the pages.
 */
#include "app/PathQt.h"
#include "fleet/PagePass.h"
#include "pages/Start.h"
#include "programs/StationFile.h"
#include "support/PageFixture.h"
#include "support/PageTestMain.h"

#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include <memory>

// `halverd regenerate` passes a loaded station through the pages without the
// window (pagepass). Here the real pages are passed the same way, "Next >"
// on every page without a change, and the store and run state they leave
// must be exactly those of the pass: otherwise regenerate would write other
// files than "Finish".
class RegeneratePassTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PageFixture> fx;

    // Gives the test its own copy of the station file, so the one in the source tree is not the
    // file opened. Both routes use the returned path.
    QString station(const QString& name)
    {
        const QString from = QStringLiteral(HALVERD_EXAMPLES_DIR "/../tests/cli/stations/") + name;
        const QString to = fx->path(name);
        QFile::copy(from, to);
        return to;
    }

    // Compares by position, so the same pairs in another order count as a difference. QFAIL
    // returns from this helper only: the caller goes on, and each later store can still report its
    // own first difference.
    static void compare(const halverd::OrderedDict& pages, const halverd::OrderedDict& pass, const char* name)
    {
        std::vector<halverd::OrderedDict::Entry> a(pages.begin(), pages.end()), b(pass.begin(), pass.end());
        // Running to the longer length catches missing and extra entries: with 3 entries against
        // 2, index 2 compares a "key=value" with "(none)".
        for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
            const auto left = i < a.size() ? a[i].first + "=" + a[i].second : std::string("(none)");
            const auto right = i < b.size() ? b[i].first + "=" + b[i].second : std::string("(none)");
            if (left != right)
                QFAIL(qPrintable(QStringLiteral("%1 line %2: pages %3, regenerate %4")
                                     .arg(QString::fromLatin1(name))
                                     .arg(i)
                                     .arg(QString::fromStdString(left), QString::fromStdString(right))));
        }
    }

private slots:
    void init() { fx = std::make_unique<PageFixture>(); }
    void cleanup() { fx.reset(); }

    void pagesAndPassLeaveTheSameState_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("constant steps, depth sounder") << QStringLiteral("north.hvd");
        QTest::newRow("user steps, Modbus") << QStringLiteral("south.hvd");
        QTest::newRow("reference sonde, datum, Gill met, GOES") << QStringLiteral("east.hvd");
        QTest::newRow("radar, user steps bottom to top, custom reporting") << QStringLiteral("west.hvd");
    }

    void pagesAndPassLeaveTheSameState()
    {
        QFETCH(QString, file);
        const QString path = station(file);
        fx->app->show_frame<Start>();
        fx->find<QRadioButton>("modifyStation")->click();
        // The answer is queued before the click, because the click is what asks for the file.
        fx->prompter.answerFile(QStringLiteral("Select File"), path);
        fx->find<QAbstractButton>("fileButton")->click();
        auto* versions = fx->find<QComboBox>("versionMenu");
        // Must be the version handed to `passPages` below.
        versions->setCurrentIndex(versions->findText(QStringLiteral("V35.0")));
        // Stops once Review is current or next, so Review itself is never left by a press. The
        // limit of 12 ends the loop if a page stays put.
        for (int press = 0; press < 12 && fx->state().pages.currpage != halverd::Pages::Review
                            && fx->state().pages.nextpage != halverd::Pages::Review;
             ++press) {
            const int before = fx->state().pages.currpage;
            fx->next();
            // A box is accepted if the page still moved on; a box on a page that did not move
            // fails with the box's text.
            QVERIFY2(fx->prompter.boxes.isEmpty() || fx->state().pages.currpage != before,
                     qPrintable(fx->prompter.take().join(u'\n')));
        }
        // Tells arrival at Review from a loop that merely ran out of presses.
        QVERIFY(fx->state().pages.currpage == halverd::Pages::Review
                || fx->state().pages.nextpage == halverd::Pages::Review);

        // Starts from a fresh state that shares only the work folder, so nothing the pages set can
        // leak into the pass.
        halverd::WizState pass;
        pass.workdir = fx->state().workdir;
        QCOMPARE(halverd::loadfile(pass, pathqt::toPath(path)).msg, std::string());
        halverd::pagepass::passPages(pass, {pathqt::toPath(path), "V35.0", false}, {});

        const auto& s = fx->state();
        compare(s.WIZARDDEFS, pass.WIZARDDEFS, "WIZARDDEFS");
        compare(s.PROFILERDEFS, pass.PROFILERDEFS, "PROFILERDEFS");
        compare(s.LABVIEWDEFS, pass.LABVIEWDEFS, "LABVIEWDEFS");
        compare(s.METDEFS, pass.METDEFS, "METDEFS");
        compare(s.MODBUSDEFS, pass.MODBUSDEFS, "MODBUSDEFS");
        compare(s.GOESDEFS, pass.GOESDEFS, "GOESDEFS");
        QVERIFY(s.SONDEPARAMS == pass.SONDEPARAMS);
        // Unlike `compare`, a failing QCOMPARE here ends the test at once, so only the first
        // differing field is reported.
        const auto &v = s.vars, &w = pass.vars;
        QCOMPARE(v.fileloc, w.fileloc);
        QCOMPARE(v.path, w.path);
        QCOMPARE(v.PFLVer, w.PFLVer);
        QCOMPARE(v.BotDepthType, w.BotDepthType);
        QCOMPARE(v.StepType, w.StepType);
        QCOMPARE(v.ProfDir, w.ProfDir);
        QCOMPARE(v.hasDatum, w.hasDatum);
        QCOMPARE(v.ProfDur_NoStabDly, w.ProfDur_NoStabDly);
        QCOMPARE(v.ProfDur, w.ProfDur);
        QCOMPARE(v.hasMet, w.hasMet);
        QCOMPARE(v.hasModbus, w.hasModbus);
        QCOMPARE(v.CreateSCADAMap, w.CreateSCADAMap);
        QCOMPARE(v.hasGOES, w.hasGOES);
        QCOMPARE(v.Parkwipe, w.Parkwipe);
        QCOMPARE(v.Stepwipe, w.Stepwipe);
        QCOMPARE(v.ParkStabilize, w.ParkStabilize);
        QCOMPARE(v.StepStabilize, w.StepStabilize);
        QCOMPARE(v.ParamNames, w.ParamNames);
        QCOMPARE(v.telemetrytimes, w.telemetrytimes);
    }
};

HALVERD_PAGE_TEST(RegeneratePassTest)
#include "RegeneratePassTest.moc"
