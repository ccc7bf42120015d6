#include "pages/Depth.h"
#include "pages/Movement.h"
#include "pages/Start.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

// The first three pages as a user meets them without a mouse, through a
// screen reader, and at the font sizes of common desktops.
class KeyboardTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;

    Start* openStart()
    {
        fx = std::make_unique<PageFixture>();
        fx->app->show_frame<Start>();
        fx->app->activateWindow();
        if (!QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout))
            return nullptr;
        return qobject_cast<Start*>(fx->page());
    }
    int page() const { return fx->state().pages.currpage; }
    QWidget* focus() const { return QApplication::focusWidget(); }
    // Tab until `target` has the focus; false when it never does.
    bool tabTo(QWidget* target)
    {
        for (int i = 0; i < 40 && focus() != target; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        return focus() == target;
    }
    // Shows the Movement page for a bottom detection type and datum flag.
    Movement* openMovement(int type, bool datum)
    {
        fx->state().PROFILERDEFS.set("PFL_BottomDepthType", std::to_string(type));
        fx->state().PROFILERDEFS.set("PFL_DatumRefType", datum ? "1" : "0");
        fx->state().pages.nextpage = halverd::Pages::Movement;
        fx->app->show_frame<Movement>();
        return qobject_cast<Movement*>(fx->page());
    }
    static void wheel(QWidget* w, int notches)
    {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

private slots:
    void cleanup() { fx.reset(); }

    // Start to Movement and back with Tab, the arrows, Space and Return.
    void threePagesFromTheKeyboard()
    {
        Start* start = openStart();
        QVERIFY(start);
        QCOMPARE(focus(), button(start, u"Create new station"_s));
        // The operation group is one Tab stop: Tab goes on to the file button.
        pressKey(Qt::Key_Tab);
        QCOMPARE(focus(), named<QPushButton>(start, "fileButton"));
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"lake.hvd"_s));
        pressKey(Qt::Key_Space);
        QCOMPARE(named<QLabel>(start, "locationLabel")->text(), QDir::toNativeSeparators(fx->path(u"lake.hvd"_s)));
        pressKey(Qt::Key_Tab);
        QCOMPARE(focus(), button(start, u"CR6"_s));
        pressKey(Qt::Key_Left);
        QCOMPARE(checkedText(group(start, u"Logger Type"_s)), u"CR1000X"_s);
        pressKey(Qt::Key_Tab);
        QCOMPARE(focus(), input<QComboBox>(start, u"Version:"_s));
        pressKey(Qt::Key_Tab);
        QCOMPARE(focus(), button(start, u"Load Defaults from File"_s));
        pressKey(Qt::Key_Return);
        QCOMPARE(page(), int(halverd::Pages::Depth));
        QCOMPARE(fx->wiz("loggertype"), std::string(".cr1x"));

        auto* depth = qobject_cast<Depth*>(fx->page());
        QCOMPARE(focus(), named<QAbstractButton>(depth, "botType0"));
        pressKey(Qt::Key_Down);
        QCOMPARE(fx->prof("PFL_BottomDepthType"), std::string("1"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(focus(), button(depth, u"Constant Distance Steps"_s));
        pressKey(Qt::Key_Tab);
        QCOMPARE(focus(), button(depth, u"50 meters"_s));
        pressKey(Qt::Key_Return);
        QCOMPARE(page(), int(halverd::Pages::Movement));

        auto* movement = qobject_cast<Movement*>(fx->page());
        QCOMPARE(focus(), checkedChoice(group(movement, u"Profiling Direction"_s)));
        pressKey(Qt::Key_Tab);
        QCOMPARE(focus(), entry(movement, u"Maximum water depth:"_s));
        typeIntoFocus(u"10"_s);
        pressKey(Qt::Key_Tab);
        typeIntoFocus(u"2"_s);
        pressKey(Qt::Key_Tab);
        QCOMPARE(focus(), entry(movement, u"Safety Distance:"_s));
        typeIntoFocus(u"0.5"_s);
        pressKey(Qt::Key_Return);
        QCOMPARE(page(), int(halverd::Pages::ConstSteps));
        QCOMPARE(fx->prof("PFL_Park_Depth_X"), std::string("2.0"));

        // Back, page by page: Return on a focused "< Back" presses it.
        for (int expected : {int(halverd::Pages::Movement), int(halverd::Pages::Depth), int(halverd::Pages::Start)}) {
            QVERIFY(tabTo(fx->backButton()));
            pressKey(Qt::Key_Return);
            QCOMPARE(page(), expected);
        }
    }

    // Only a real pick of "Import" from the open menu starts an import; the
    // wheel and the arrows over the closed menu merely select, and Return
    // that confirms a version in the popup does not press "Next >".
    void versionMenuActsOnRealPicksOnly()
    {
        Start* start = openStart();
        QVERIFY(start);
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"lake.hvd"_s));
        named<QPushButton>(start, "fileButton")->click();
        const int last = input<QComboBox>(start, u"Version:"_s)->count() - 1;
        QVERIFY(last >= 2);

        wheel(input<QComboBox>(start, u"Version:"_s), 1);
        wheel(input<QComboBox>(start, u"Version:"_s), 1);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentIndex(), last - 2);
        input<QComboBox>(start, u"Version:"_s)->setFocus();
        QTest::keyClick(input<QComboBox>(start, u"Version:"_s), Qt::Key_Home);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentText(), u"Import"_s);
        QTest::keyClick(input<QComboBox>(start, u"Version:"_s), Qt::Key_Down);
        QTest::keyClick(input<QComboBox>(start, u"Version:"_s), Qt::Key_Up);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentText(), u"Import"_s);
        QVERIFY(fx->prompter.boxes.isEmpty() || fx->prompter.boxes.last().kind != ScriptedPrompter::Kind::Folder);

        PageFixture::pick(input<QComboBox>(start, u"Version:"_s), 1);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentIndex(), 1);
        QCOMPARE(page(), int(halverd::Pages::Start));

        fx->prompter.answerCancel(u"Select Version Folder"_s);
        PageFixture::pick(input<QComboBox>(start, u"Version:"_s), 0);
        QCOMPARE(fx->prompter.boxes.last().kind, ScriptedPrompter::Kind::Folder);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentText(), u"Import"_s);
        QCOMPARE(page(), int(halverd::Pages::Start));
    }

    // Every input of the three pages is announced by its caption.
    void inputsAreNamedByTheirCaptions()
    {
        Start* start = openStart();
        QVERIFY(start);
        checkInputsNamed(start);
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"lake.hvd"_s));
        named<QPushButton>(start, "fileButton")->click();
        fx->next();
        checkInputsNamed(fx->page());
        QCOMPARE(QAccessible::queryAccessibleInterface(fx->find<QWidget>("customCableLength"))->text(QAccessible::Name),
                 u"Other"_s);
        for (int type = 0; type < 4; ++type)
            for (bool datum : {false, true}) {
                checkInputsNamed(openMovement(type, datum));
                if (QTest::currentTestFailed())
                    qWarning("type %d, datum %d", type, int(datum));
            }
    }

    // The window takes the size a page needs as the page is shown, before
    // the event loop runs again: a busy machine can be slow to run it, and
    // the page would be seen cut off until then.
    void windowGrowsAsThePageIsShown()
    {
        DesktopFont font(u"DejaVu Sans"_s, 12);
        fx = std::make_unique<PageFixture>();
        fx->state().PROFILERDEFS.set("PFL_BottomDepthType", "3");
        fx->state().PROFILERDEFS.set("PFL_DatumRefType", "1");
        fx->state().pages.nextpage = halverd::Pages::Movement;
        fx->app->show_frame<Movement>();
        // No event has been processed since the page was built.
        const QSize need = fx->app->container->minimumSizeHint();
        QVERIFY2(need.height() > HalverdApp::kMinimumSize.height(), "the page fits the smallest window anyway");
        QVERIFY(fx->app->minimumSize().width() >= need.width());
        QVERIFY(fx->app->minimumSize().height() >= need.height());
    }

    // At the font sizes of common desktops nothing is cut off: the window
    // grows to what the pages need.
    void nothingClips_data() { addDesktopFontRows(); }
    void nothingClips()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        DesktopFont font(family, points);
        Start* start = openStart();
        QVERIFY(start);
        const QString shots = qEnvironmentVariable("HALVERD_SCREENSHOTS");
        auto shoot = [&](const QString& name) {
            QVERIFY2(fx->app->height() >= fx->app->minimumSizeHint().height()
                         && fx->app->width() >= fx->app->minimumSizeHint().width(),
                     qPrintable(u"%1x%2 < %3x%4"_s.arg(fx->app->width())
                                    .arg(fx->app->height())
                                    .arg(fx->app->minimumSizeHint().width())
                                    .arg(fx->app->minimumSizeHint().height())));
            if (!shots.isEmpty() && family == u"DejaVu Sans"_s) {
                QDir().mkpath(shots);
                const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s);
                fx->app->grab().save(QDir(shots).filePath(u"%1-%2pt-%3x.png"_s.arg(name).arg(points).arg(scale)));
            }
        };
        checkFitsOnPage(start);
        shoot(u"start"_s);
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"lake.hvd"_s));
        named<QPushButton>(start, "fileButton")->click();
        fx->next();
        checkFitsOnPage(fx->page());
        shoot(u"depth"_s);
        for (int type = 0; type < 4; ++type)
            for (bool datum : {false, true}) {
                auto* m = openMovement(type, datum);
                checkFitsOnPage(m);
                if (QTest::currentTestFailed())
                    qWarning("type %d, datum %d", type, int(datum));
                if (type >= 2)
                    shoot(u"movement-type%1%2"_s.arg(type).arg(datum ? u"-datum"_s : QString()));
            }
    }
};

HALVERD_PAGE_TEST(KeyboardTest)
#include "KeyboardTest.moc"
