/*
 * Drives the page for user-defined steps through a whole application window and checks what a user
 * and the store would see. A test opens the page on prepared settings, types into its entries and
 * presses "Next >"; it then compares the message boxes, the stored values and the current page.
 * Answers to dialogs are queued on the fixture's prompter before the press, because the dialogs
 * come up while the press is being handled. The depth rules are touched here by single cases,
 * while loading, refreshing, layout and keyboard order have tests of their own.
 */
#include "pages/UserSteps.h"
#include "app/Picture.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestHelpers.h"
#include "support/PageTestMain.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <map>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {

// Fields of a row, written "n=48;o=0": profiles per day, offset, percentage, delta.
const std::map<QString, const char*> kFields{
    {"n", "profilesPerDay"}, {"o", "intervalOffset"}, {"p", "percentCheckDepth"}, {"d", "refSondeDelta"}};

// Title and text of the dialog, joined by ": " as in the other expected boxes. The part before the
// colon is also the title the answers are queued under. The choices count from 0 in the order the
// text names them: 0 reorders, 1 changes the direction, 2 cancels.
const QString kMismatch =
    u"Profile Direction Setup Mismatch: Entered direction and step order do not align or steps are not in "
    u"sequential order.\n\nSelect \"Reorder\" to automatically reorder the depths to match the\nprofile direction in "
    u"sequential order\n\nSelect \"Direction Change\" to automatically change profile direction\nand set step in "
    u"sequential order\n\nSelect \"Cancel\" to manually adjust settings\n"_s;

}  // namespace

class UserStepsTest : public QObject {
    Q_OBJECT
private:
    // Qt Test calls init() and cleanup() around each test function and each data row, so no row
    // sees the state another one left.
    std::unique_ptr<PageFixture> fx;

    // Shows the page on a known set of settings and returns it, or null when the fixture shows
    // some other page. Bottom type, step type and datum go to both places that hold them: as text
    // to PROFILERDEFS and as numbers to vars. The direction is set as text alone.
    UserSteps* open(int type, int datum, int dir, const QString& store = {})
    {
        auto& st = fx->state();
        st.PROFILERDEFS.set("PFL_BottomDepthType", std::to_string(type));
        st.PROFILERDEFS.set("PFL_StepType", "1");
        st.PROFILERDEFS.set("PFL_DatumRefType", std::to_string(datum));
        st.PROFILERDEFS.set("PFL_Direction", std::to_string(dir));
        st.vars.BotDepthType = type;
        st.vars.StepType = 1;
        st.vars.hasDatum = datum;
        st.WIZARDDEFS.set("waterCol", "10.0");
        st.PROFILERDEFS.set("PFL_Park_Depth_X", "1.0");
        // Comes after the defaults so that a test's own values win: "waterCol=45.0" replaces the
        // 10.0 set above.
        setStored(st, store);
        st.pages.nextpage = halverd::Pages::UserSteps;
        fx->app->show_frame<UserSteps>();
        return qobject_cast<UserSteps*>(fx->page());
    }
    UserSteps* page() { return qobject_cast<UserSteps*>(fx->page()); }
    QString stored(const QString& key) { return storedValue(fx->state(), key); }
    // The step entries in the order of the profile, "step1" on.
    static QList<QLineEdit*> steps(QWidget* p)
    {
        QList<QLineEdit*> out;
        // The count comes from the page, but each entry is looked up by its number, so the order
        // does not rest on how the widgets were created. The names start at 1 and the list at 0:
        // steps(p)[4] is step 5.
        const auto count = named(p, "stepLines")->findChildren<QLineEdit*>().size();
        for (qsizetype i = 1; i <= count; ++i)
            out << named<QLineEdit>(p, ("step" + QByteArray::number(i)).constData());
        return out;
    }
    // Writes to all the step entries, not just the given ones: value() yields an empty string past
    // the end of the list. With {"9", "5"}, steps 3 to 50 are typed empty.
    void enterSteps(UserSteps* p, const QStringList& depths)
    {
        const auto entries = steps(p);
        for (int i = 0; i < entries.size(); ++i)
            PageFixture::type(entries[i], depths.value(i));
    }
    QStringList entries(UserSteps* p, int count)
    {
        QStringList out;
        for (auto* e : steps(p).mid(0, count))
            out << e->text();
        return out;
    }
    // Answers in order: "ok", "cancel", "choice:<i>", "closed".
    void script(const QStringList& answers)
    {
        for (const auto& a : answers) {
            if (a == u"ok" || a == u"cancel")
                fx->prompter.answer(u"Profile Duration Conflict"_s, a == u"ok");
            else if (a == u"closed")
                fx->prompter.answerChoice(u"Profile Direction Setup Mismatch"_s, std::nullopt);
            else
                fx->prompter.answerChoice(u"Profile Direction Setup Mismatch"_s, a.mid(7).toInt());
        }
    }

private slots:
    void init() { fx = std::make_unique<PageFixture>(false); }
    void cleanup()
    {
        // Stands here so that each test fails on a box it did not expect without looking for it.
        // It has to run before the reset, as it reads the fixture. When it fails it returns at
        // once, and the next init() replaces the fixture instead.
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        fx.reset();
    }

    // Entries from depthList: whole numbers as digits, others as their
    // shortest text, a piece that is no number as stored.
    void entriesFromTheStore()
    {
        auto* p = open(2, 0, 0, u"depthList=10,7.50,abc,10.0;profileNum=6;PFL_FixedRefSonde_Delta=0.00"_s);
        QVERIFY(p);
        QCOMPARE(fx->state().pages.currpage, Pages::UserSteps);
        // "10" and "10.0" are the same depth but keep their own form, while "7.50" loses its last
        // zero. The list has four pieces, so the fifth entry stays empty.
        QCOMPARE(entries(p, 5), (QStringList{"10", "7.5", "abc", "10.0", ""}));
        QCOMPARE(steps(p).size(), 50);
        // The caption is found through its buddy, the link that ties a label to its entry.
        // Comparing whole lists fails both when no label names the last entry and when two do.
        QStringList captions;
        for (auto* l : steps(p)[49]->parentWidget()->findChildren<QLabel*>())
            if (l->buddy() == steps(p)[49])
                captions << l->text();
        QCOMPARE(captions, QStringList{u"Step 50"_s});
        QCOMPARE(entry(p, u"Profiles per Day (1-24)"_s)->text(), u"6"_s);
        QCOMPARE(entry(p, u"Reference sonde delta:"_s)->text(), u"0.0"_s);
        QVERIFY(named<QGroupBox>(p, "referenceDelta")->isVisibleTo(p));
        QVERIFY(named<QGroupBox>(p, "bottomTracking")->isVisibleTo(p));
        QCOMPARE(named<PictureLabel>(p, "stepDiagram")->pictureName(), u"images/fixedref_usrdef.png"_s);
        // The fifty entries scroll inside a fixed height instead of stretching the page.
        QCOMPARE(named<QScrollArea>(p, "stepList")->height(), 150);
        checkInputsNamed(p);
        // The walk judges the stored text it could not read.
        fx->next();
        compareBoxes(*fx, {u"Invalid Depth Entry: Depths must be greater than 0.4"_s});
        QCOMPARE(fx->state().pages.currpage, Pages::UserSteps);
    }

    // One press of "Next >": the typed entries reach the core's checks and
    // the page moves on by its answer. The core's tables hold the cases
    // (UserStepsLogicTest).
    void nextPress_data()
    {
        // The first four columns go to open(), "depths" and "fields" are typed, and "answers" are
        // queued for the dialogs. The last three are what the press must lead to. "store" and
        // "after" are written "key=value;key=value", since a depth list has commas of its own;
        // "depthList=" expects an empty value.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("datum");
        QTest::addColumn<int>("dir");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QStringList>("depths");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("page");

        // Direction 0 runs from the bottom up, so the depths must fall. One profile a day gives an
        // interval of 1440 / 1 = 1440 minutes, and the last step, 5, becomes PFL_NO_DFinder_Depth.
        QTest::newRow("accepted list") << 0 << 0 << 0 << "" << QStringList{"10", "7.5", "5"} << "n=1;o=0"
                                       << QStringList{} << QStringList{}
                                       << "stepNum=3;PFL_MaxStepNum=3;depthList=10,7.5,5;PFL_NO_DFinder_Depth=5;"
                                          "PFL_Start_Depth_X=0.0;PFL_End_Depth_X=0.0;PFL_INTVL_Time=1440"
                                       << Pages::SondeParams;
        // The count of 2 is stored even though the dialog is cancelled; the list and the direction
        // stay as they were.
        QTest::newRow("bottom to top, rising: dialog, cancel")
            << 0 << 0 << 0 << "" << QStringList{"5", "10"} << "" << QStringList{"choice:2"} << QStringList{kMismatch}
            << "stepNum=2;PFL_MaxStepNum=2;depthList=;PFL_Direction=0" << Pages::UserSteps;
        // 42 lies within the water column of 45.0 but beyond the 40.0 of cable. The list is stored
        // although the page does not move on.
        QTest::newRow("deepest step beyond the cable")
            << 0 << 0 << 0 << "waterCol=45.0;PFL_Cable_length=40.00" << QStringList{"42", "20", "5"} << ""
            << QStringList{}
            << QStringList{u"Invalid Depth(s): Cable length (40.0 m) is not long enough to reach Start Depth (b) of "
                           u"42.0 meters"_s}
            << "depthList=42,20,5;PFL_Start_Depth_X=1.000000" << Pages::UserSteps;
        // Direction 1 takes the steps from the shallowest down, so the deepest one stands last.
        QTest::newRow("deepest step at the usable cable of a winch")
            << 2 << 0 << 1 << "waterCol=45.0;PFL_Cable_length=50.00;PFL_WinchHeight=56.0"
            << QStringList{"5", "20", "38.5"} << "" << QStringList{} << QStringList{}
            << "depthList=5,20,38.5;PFL_Start_Depth_X=0.0" << Pages::SondeParams;
        // The interval is 1440 / 48 = 30 minutes and the offset must be less than that, so 30
        // itself is refused. Interval and count are stored all the same.
        QTest::newRow("48 per day, offset equal")
            << 0 << 0 << 0 << "" << QStringList{"10", "5"} << "n=48;o=30" << QStringList{}
            << QStringList{u"Invalid Profile Offset Interval: Please Enter an "
                           u"offset that will be less than interval time of 30 "
                           u"mins"_s}
            << "PFL_INTVL_Time=30;profileNum=48" << Pages::UserSteps;
        // The fraction is dropped without a box: 50.5 is stored as 50.
        QTest::newRow("percentage 50.5") << 3 << 0 << 0 << "" << QStringList{"9", "5"} << "p=50.5" << QStringList{}
                                         << QStringList{} << "PFL_PercentCheckDepth=50" << Pages::SondeParams;
        // The refused text does not reach the store, which holds 0.00.
        QTest::newRow("delta abc") << 2 << 0 << 0 << "" << QStringList{"9", "5"} << "d=abc" << QStringList{}
                                   << QStringList{u"Invalid Delta Value: Sonde Reference Delta abc is not valid"_s}
                                   << "PFL_FixedRefSonde_Delta=0.00" << Pages::UserSteps;
    }
    void nextPress()
    {
        QFETCH(int, type);
        QFETCH(int, datum);
        QFETCH(int, dir);
        QFETCH(QString, store);
        QFETCH(QStringList, depths);
        QFETCH(QString, fields);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QString, after);
        QFETCH(int, page);
        auto* p = open(type, datum, dir, store);
        QVERIFY(p);
        enterSteps(p, depths);
        fillEntries(*fx, kFields, fields);
        // Must come before the press: the dialogs ask for their answers while next() runs.
        script(answers);
        fx->next();
        compareBoxes(*fx, boxes);
        compareStored(fx->state(), after);
        QCOMPARE(fx->state().pages.currpage, page);
        // Having moved on, the page must be the last one in the history.
        if (page == Pages::SondeParams)
            QCOMPARE(fx->state().pages.prevpage.back(), Pages::UserSteps);
    }

    // The dialog's two sorts rewrite the entries and depthList at once;
    // the next press walks the list again and moves on.
    void reorderAndDirectionChange_data()
    {
        QTest::addColumn<int>("datum");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<QString>("direction");
        // "Reorder" keeps direction 0 and sorts 3, 7, 5 to fall; "Direction Change" in the next
        // row sets direction 1 and sorts them to rise. Both write the depths back with a decimal,
        // so "3" becomes "3.0".
        QTest::newRow("reorder, bottom to top") << 0 << 0 << QStringList{"7.0", "5.0", "3.0"} << "0";
        QTest::newRow("direction change") << 0 << 1 << QStringList{"3.0", "5.0", "7.0"} << "1";
    }
    void reorderAndDirectionChange()
    {
        QFETCH(int, datum);
        QFETCH(int, choice);
        QFETCH(QStringList, sorted);
        QFETCH(QString, direction);
        auto* p = open(0, datum, 0);
        enterSteps(p, {"3", "7", "5"});
        // An order the dialog fixes in one way or the other: "3, 7, 5" fits neither.
        fx->prompter.answerChoice(u"Profile Direction Setup Mismatch"_s, choice);
        fx->next();
        compareBoxes(*fx, {kMismatch});
        QCOMPARE(entries(p, 5), sorted + QStringList({"", ""}));
        QCOMPARE(stored(u"depthList"_s), sorted.join(u','));
        QCOMPARE(stored(u"PFL_NO_DFinder_Depth"_s), sorted.last());
        QCOMPARE(stored(u"PFL_Direction"_s), direction);
        // The direction is kept twice, as stored text and as a number in vars, and the dialog has
        // to change both.
        QCOMPARE(fx->state().vars.ProfDir, direction.toInt());
        QCOMPARE(fx->state().pages.currpage, Pages::UserSteps);

        fx->next();
        // No answer is queued for this press: the sorted list has to pass without the dialog.
        QVERIFY(fx->prompter.take().isEmpty());
        QCOMPARE(fx->state().pages.currpage, Pages::SondeParams);
        QCOMPARE(stored(u"depthList"_s), sorted.join(u','));
        QCOMPARE(stored(u"stepNum"_s), u"3"_s);
    }

    // Ten steps typed, then step 5 emptied: "Next >" names the gap instead of
    // profiling four steps; the steps after it still show, nothing is stored
    // and the page stays until the list is whole again.
    void emptiedStepStopsThePress()
    {
        auto* p = open(0, 0, 0, u"waterCol=12.0"_s);
        enterSteps(p, {"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"});
        PageFixture::type(steps(p)[4], QString());
        fx->next();
        compareBoxes(*fx, {u"Invalid Depth List: Step 5 is empty: the steps after it (6 to 10) would not be used. "
                           u"Fill in step 5 or clear the steps after it."_s});
        QCOMPARE(fx->state().pages.currpage, Pages::UserSteps);
        QCOMPARE(stored(u"depthList"_s), QString());
        // This refusal comes before the count is stored, unlike the cancelled dialog in
        // nextPress_data(), which leaves the new count behind.
        QCOMPARE(stored(u"stepNum"_s), u"39"_s);
        QCOMPARE(entries(p, 10), (QStringList{"10", "9", "8", "7", "", "5", "4", "3", "2", "1"}));

        PageFixture::type(steps(p)[4], u"6"_s);
        fx->next();
        QVERIFY(fx->prompter.take().isEmpty());
        QCOMPARE(fx->state().pages.currpage, Pages::SondeParams);
        QCOMPARE(stored(u"depthList"_s), u"10,9,8,7,6,5,4,3,2,1"_s);
        QCOMPARE(stored(u"stepNum"_s), u"10"_s);
    }

    void allFiftyEntries()
    {
        // The water column is raised from the default 10.0 because the first step lies at 50.
        auto* p = open(0, 0, 0, u"waterCol=60.0"_s);
        QStringList depths;
        for (int i = 50; i >= 1; --i)
            depths << QString::number(i);
        enterSteps(p, depths);
        fx->prompter.answer(u"Profile Duration Conflict"_s, true);  // 50 wake-ups and 49 m take longer than a minute
        // 1440 profiles a day leave 1440 / 1440 = 1 minute for each, which brings up the duration
        // question answered above.
        PageFixture::type(entry(p, u"Profiles per Day (1-24)"_s), u"1440"_s);
        fx->next();
        QCOMPARE(fx->prompter.take().size(), 1);
        QCOMPARE(stored(u"stepNum"_s), u"50"_s);
        QCOMPARE(stored(u"PFL_MaxStepNum"_s), u"50"_s);
        QCOMPARE(fx->state().pages.currpage, Pages::SondeParams);
    }

    // Shown again after the Movement page: the bottom tracking, delta and
    // picture follow the type; the steps and the interval keep what was typed.
    void refreshRules()
    {
        auto* p = open(0, 0, 0);
        PageFixture::type(steps(p)[0], u"8"_s);
        PageFixture::type(entry(p, u"Profiles per Day (1-24)"_s), u"12"_s);
        QVERIFY(!named<QGroupBox>(p, "referenceDelta")->isVisibleTo(p));
        // Changed in vars alone, while PROFILERDEFS still says type 0: the page has to follow the
        // number in vars.
        fx->state().vars.BotDepthType = 2;
        fx->state().PROFILERDEFS.set("PFL_FixedRefSonde_Delta", "0.5");
        // Asks the page to read its settings again when shown; the page clears the flag once it
        // has done so, as the last check confirms.
        fx->state().pages.updateparams = true;
        fx->state().pages.nextpage = halverd::Pages::UserSteps;
        fx->app->show_frame<UserSteps>();
        QVERIFY(named<QGroupBox>(p, "referenceDelta")->isVisibleTo(p));
        QVERIFY(named<QGroupBox>(p, "bottomTracking")->isVisibleTo(p));
        QCOMPARE(entry(p, u"Reference sonde delta:"_s)->text(), u"0.5"_s);
        QCOMPARE(named<PictureLabel>(p, "stepDiagram")->pictureName(), u"images/fixedref_usrdef.png"_s);
        QCOMPARE(steps(p)[0]->text(), u"8"_s);
        QCOMPARE(entry(p, u"Profiles per Day (1-24)"_s)->text(), u"12"_s);
        QVERIFY(!fx->state().pages.updateparams);
    }

    // Two families at four sizes, with four types and two datums, make 8 * 4 * 2 = 64 rows.
    void fitsAtDesktopFonts_data() { addDesktopFontRowsByTypeAndDatum(); }
    void fitsAtDesktopFonts()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(int, type);
        QFETCH(int, datum);
        // init() has already built a fixture in the usual font. It is dropped and built again
        // after the font is set, so that the widgets are created and measured in that font. The
        // font object needs its name: a temporary would put the old font back at once.
        fx.reset();
        DesktopFont font(family, points);
        fx = std::make_unique<PageFixture>(false);
        auto* p = open(type, datum, 0);
        QVERIFY(p);
        // The limit of 560 by 480 pixels holds at 9 points; larger sizes are left to the general
        // check below.
        if (points == 9) {
            const QSize need = p->pg_frm->minimumSizeHint();
            QVERIFY2(need.height() <= 480 && need.width() <= 560,
                     qPrintable(QString::number(need.width()) + u'x' + QString::number(need.height())));
        }
        checkFitsOnPage(p);
        checkInputsNamed(p);
    }

    // From the keyboard alone: "Profiles per Day" and the offset first, then
    // (past the delta and percentage, where shown) the steps in order; the
    // last step hands on to the navigation bar; Return presses "Next >".
    void keyboardAlone()
    {
        auto* p = open(0, 0, 0);
        fx->app->activateWindow();
        // Qt reports no focus widget until the window is active, so the focus checks have to wait
        // for it.
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        QCOMPARE(QApplication::focusWidget(), entry(p, u"Profiles per Day (1-24)"_s));
        typeIntoFocus(u"4"_s);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), entry(p, u"Interval Offset"_s));
        typeIntoFocus(u"10"_s);
        int presses = 0;
        // The limit of 10 makes a broken tab order fail at the next check instead of looping for
        // ever.
        for (; presses < 10 && QApplication::focusWidget() != steps(p)[0]; ++presses)
            pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), steps(p)[0]);
        // Three presses at most: one each for the delta and the percentage if they are shown, and
        // one to arrive at step 1.
        QVERIFY2(presses <= 3, "only the delta and the percentage stand between the offset and the steps");
        typeIntoFocus(u"9"_s);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), steps(p)[1]);
        typeIntoFocus(u"4"_s);
        // Jumps to the last step rather than tabbing through all fifty.
        steps(p).back()->setFocus();
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fx->backButton());
        steps(p)[1]->setFocus();
        pressKey(Qt::Key_Return);
        QCOMPARE(fx->state().pages.currpage, Pages::SondeParams);
        QCOMPARE(stored(u"depthList"_s), u"9,4"_s);
        // 1440 / 4 = 360 minutes, which shows that the typed 4 reached the store.
        QCOMPARE(stored(u"PFL_INTVL_Time"_s), u"360"_s);
    }
};

HALVERD_PAGE_TEST(UserStepsTest)
#include "UserStepsTest.moc"
