/*
 * Drives the page for constant distance steps in an application window and judges it by what it
 * shows and by what reaches the store. The usual path sets store values, shows the page, types
 * entries, queues answers for the coming boxes, presses "Next >" and then compares boxes, stored
 * values and current page. The order matters: the page takes its first values from the store when
 * it is shown, and the boxes ask during the press. Tables cover single presses and layouts, while
 * the other tests cover sequences such as cancel and retry, showing the page again, or working by
 * keyboard.
 */
#include "pages/ConstSteps.h"
#include "app/Picture.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestHelpers.h"
#include "support/PageTestMain.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <map>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {

// Fields of a row, written "s=10;e=2": start, end, step, profiles per day,
// offset, percentage.
const std::map<QString, const char*> kFields{
    {"s", "startDepth"},     {"e", "endDepth"},       {"c", "stepDistance"},
    {"n", "profilesPerDay"}, {"o", "intervalOffset"}, {"p", "percentCheckDepth"},
};

// Expected boxes are written as one string, the title, a colon and the message; this is the title
// part.
const QString kInvalidDepths = u"Invalid Depth(s): "_s;

// Questions answered in order: the title each answer is for, and "OK".
using Answers = QList<std::pair<QString, bool>>;

}  // namespace

// QTest runs the private slots as tests and pairs a slot with its _data slot by name. It calls
// init and cleanup around every data row, so no row sees what another one stored.
class ConstStepsTest : public QObject {
    Q_OBJECT
private:
    // Owns the window, the state and the prompter. A page pointer got from it must not be used
    // after a reset.
    std::unique_ptr<PageFixture> fx;

    // Shows the page for a type, datum and direction; `store` is
    // "key=value;..." set beforehand (WIZARDDEFS or PROFILERDEFS, where the key lives).
    ConstSteps* open(int type, int datum, int dir, const QString& store = {})
    {
        // Type and datum go both to the store and to vars. The direction goes to the store alone,
        // since the page itself copies it to vars.ProfDir, as refreshRules checks.
        auto& st = fx->state();
        st.PROFILERDEFS.set("PFL_BottomDepthType", std::to_string(type));
        st.PROFILERDEFS.set("PFL_DatumRefType", std::to_string(datum));
        st.PROFILERDEFS.set("PFL_Direction", std::to_string(dir));
        st.vars.BotDepthType = type;
        st.vars.hasDatum = datum;
        // Applied after the keys above and before the page is shown, so that the page is filled
        // with these values.
        setStored(st, store);
        st.pages.nextpage = halverd::Pages::ConstSteps;
        fx->app->show_frame<ConstSteps>();
        // Null when another page is showing, which is why callers check the result before they use
        // it.
        return qobject_cast<ConstSteps*>(fx->page());
    }
    // The entry of the (a) row, the upper of the two depths of "Distance
    // Data", and of the (b) row below it.
    static QLineEdit* depthRow(QWidget* page, bool upper)
    {
        // Works only while both depth entries sit directly in the grid layout of this group, as
        // the row is looked up there.
        auto* grid = qobject_cast<QGridLayout*>(group(page, u"Distance Data"_s)->layout());
        auto rowOf = [grid](QWidget* w) {
            int row = -1, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
            return row;
        };
        QLineEdit* start = named<QLineEdit>(page, "startDepth");
        QLineEdit* end = named<QLineEdit>(page, "endDepth");
        // Picks by position and not by name, because the direction swaps the rows. With the end
        // depth on top, the comparison is false: asking for the upper entry gives false == true,
        // so the end entry is returned, and asking for the lower one gives the start entry.
        return (rowOf(start) < rowOf(end)) == upper ? start : end;
    }
    static QLineEdit* aEntry(QWidget* page) { return depthRow(page, true); }
    static QLineEdit* bEntry(QWidget* page) { return depthRow(page, false); }

private slots:
    void init() { fx = std::make_unique<PageFixture>(false); }
    void cleanup()
    {
        // Fails a test that left something in the unexpected list even if its own checks passed.
        // It has to come before the reset, which destroys the prompter.
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        fx.reset();
    }

    // Rows, captions, picture and initial values by type, datum and direction.
    void rowsAndPicture_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("datum");
        QTest::addColumn<int>("dir");
        QTest::addColumn<QStringList>("texts");  // a title, a caption, b title, b caption
        QTest::addColumn<QString>("aName");      // the value in the (a) row
        QTest::addColumn<QString>("picture");
        // Bottom to top, the profile ends near the surface, so the end depth takes the (a) row;
        // top to bottom, the start depth does. The second text of each list is therefore also the
        // accessible name expected of the (a) entry.
        QTest::newRow("0, surface, bottom to top")
            << 0 << 0 << 0
            << QStringList{"Distance from Surface (a)", "End Depth:", "Max depth from water surface (b)",
                           "User Defined Start Depth:"}
            << "endDepth"
            << "images/stepdepthdiag.png";
        QTest::newRow("0, datum, top to bottom")
            << 0 << 1 << 1
            << QStringList{"Distance from Bottom (a)", "Start Depth:", "Distance from Bottom (b)", "End Depth:"}
            << "startDepth"
            << "images/stepdepthdiag_wdatum.png";
        QTest::newRow("2, datum, bottom to top")
            << 2 << 1 << 0
            << QStringList{"Distance from Surface (a)", "End Depth:", "Distance from Bottom (b)", "Start Depth:"}
            << "endDepth"
            << "images/constdpthdiag.png";
    }
    void rowsAndPicture()
    {
        QFETCH(int, type);
        QFETCH(int, datum);
        QFETCH(int, dir);
        QFETCH(QStringList, texts);
        QFETCH(QString, aName);
        QFETCH(QString, picture);
        // An interval of 206 minutes does not divide the day: 1440 / 206 = 6.99, and the expected
        // 6 shows that the count is cut off, not rounded to 7.
        auto* page = open(type, datum, dir, u"PFL_INTVL_Time=206;PFL_Start_Depth_X=3.000000"_s);
        QVERIFY(page);
        QCOMPARE(fx->state().pages.currpage, Pages::ConstSteps);
        QStringList shown;
        for (auto* l : group(page, u"Distance Data"_s)->findChildren<QLabel*>())
            if (texts.contains(l->text()))
                shown << l->text();
        // Both lists are sorted because findChildren does not promise the order seen on screen. A
        // caption that is absent or appears twice still fails; the (a) row is checked by position
        // below.
        shown.sort();
        QStringList expected = texts;
        expected.sort();
        QCOMPARE(shown, expected);
        QCOMPARE(aEntry(page)->objectName(), aName);
        QCOMPARE(aEntry(page)->accessibleName(), texts[1]);
        QCOMPARE(named<PictureLabel>(page, "stepDiagram")->pictureName(), picture);
        QVERIFY(!named<PictureLabel>(page, "stepDiagram")->accessibleName().isEmpty());
        // Decimals show their shortest text; an interval of 206 shows 6 per day.
        QCOMPARE(fx->find<QLineEdit>("startDepth")->text(), u"3.0"_s);
        QCOMPARE(entry(page, u"Step Distance:"_s)->text(), u"1.0"_s);
        QCOMPARE(entry(page, u"Profiles per Day (1-24)"_s)->text(), u"6"_s);
        // isVisibleTo asks whether the box would show with its page, so the answer does not depend
        // on the state of the window.
        QCOMPARE(named<QGroupBox>(page, "bottomTracking")->isVisibleTo(page), type >= 1);
        checkInputsNamed(page);
    }

    // One press of "Next >": the typed entries reach the core's checks and
    // the page moves on by its answer. The core's tables hold the cases
    // (ConstStepsLogicTest). The default store: cable 50.00, winch 2.00,
    // reference sonde 1.00, safety 0.5, interval 1440, percentage 80.
    void nextPress_data()
    {
        // In the overlap row, 10.0 m of water less the safety distance of 0.5 leaves 9.5 m. The
        // distances 5 and 4.6 add up to 9.6, just 0.1 too much, so the row sits close to the
        // limit.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("datum");
        QTest::addColumn<int>("dir");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("after");  // "key=value;..."; M is ProfDur_NoStabDly
        QTest::addColumn<int>("page");

        const QString lake = u"waterCol=10.0;PFL_Park_Depth_X=1.0"_s;
        // From 10 m to 2 m in steps of 1 m gives 8 / 1 + 1 = 9 stops, as both ends count. 48
        // profiles a day leave 1440 / 48 = 30 minutes each, well above the duration of 229.4 s,
        // stored as 4 minutes, so no conflict is asked about.
        const QString good = u"s=10;e=2;c=1;n=48;o=0"_s;
        const QString n1to24 = u"Invalid Entry: Please Enter a Number Between 1 and 24 for Profiles per day"_s;
        const QString conflict = u"Profile Duration Conflict: The previously set number of daily profiles*"_s;

        // The user defined depth example: 8 m of profile, 9 steps, 229.4 s.
        QTest::newRow("48 per day, every key stored")
            << 0 << 0 << 0 << lake << good << Answers{} << QStringList{}
            << "PFL_INTVL_Time=30;profileNum=48;PFL_INTVL_Offset=0;PFL_Start_Depth_X=10.0;PFL_End_Depth_X=2.0;"
               "PFL_Step_Distance=1.0;stepDist=1.0;stepNum=9;PFL_MaxStepNum=9;PFL_NO_DFinder_Depth=2.0;M=4"
            << Pages::SondeParams;
        // One press reports all five bad entries, in the order of the checks and not of the rows
        // on the page. A negative depth and "nan" get the same refusal as letters. The offset
        // limit named is the stored interval of 1440, as the count typed here gives no new one.
        QTest::newRow("every stage 1 box") << 0 << 0 << 0 << lake << "s=-1;e=x;c=nan;n=x;o=x" << Answers{}
                                           << QStringList{n1to24,
                                                          "Invalid Profile Offset Interval: Please Enter an offset "
                                                          "that will be less than interval time of 1440 mins",
                                                          "Invalid Entry: Entered Value for End Depth is not a valid "
                                                          "Number",
                                                          "Invalid Entry: Entered Value for Start Depth is not a "
                                                          "valid Number",
                                                          "Invalid Entry: Entered Value for Step Distance is not a "
                                                          "valid Number"}
                                           << "PFL_NO_DFinder_Depth=0.000000;M=999" << Pages::ConstSteps;
        // Top to bottom the (a) row holds the start depth.
        QTest::newRow("1: overlapping depths")
            << 1 << 0 << 1 << "waterCol=10.0"
            << "s=5;e=4.6;c=1;n=1;o=0" << Answers{}
            << QStringList{kInvalidDepths
                           + u"Distance (a) or (b) was entered incorrectly as they are overlapping. "
                             u"Max availble water is 9.5 meters."_s}
            << "" << Pages::ConstSteps;
        // The reference sonde stands 1.0 above the bottom and the end depth is 3, so the delta is
        // 1.0 - 3 = -2.0. Taking the start depth of 2 instead would give -1.0, so the row tells
        // the two apart.
        QTest::newRow("2: delta by direction, not by wDir")
            << 2 << 1 << 1 << "waterCol=10.0;PFL_FixedRefDistFromBottom=1.0"
            << "s=2;e=3;c=1;n=1;o=0;p=60" << Answers{} << QStringList{}
            << "PFL_FixedRefSonde_Delta=-2.0;PFL_PercentCheckDepth=60" << Pages::SondeParams;
        // 10 m in steps of 0.001 m is 10000 steps, and the stop at the start makes 10001.
        const QString many = u"Large Number of Steps: A Step Distance of 0.001 meters gives 10001 steps*"_s;
        // The resulting 2502 minutes exceed the 1440 that one profile a day allows, so accepting
        // the first question leads straight to the second.
        QTest::newRow("many steps, kept, then the conflict")
            << 0 << 0 << 0 << lake << "s=10;e=0;c=0.001;n=1;o=0"
            << Answers{{u"Large Number of Steps"_s, true}, {u"Profile Duration Conflict"_s, true}}
            << QStringList{many, conflict} << "stepNum=10001;PFL_Step_Distance=0.001;M=2502" << Pages::SondeParams;
    }
    void nextPress()
    {
        QFETCH(int, type);
        QFETCH(int, datum);
        QFETCH(int, dir);
        QFETCH(QString, store);
        QFETCH(QString, fields);
        QFETCH(Answers, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QString, after);
        QFETCH(int, page);
        QVERIFY(open(type, datum, dir, store));
        // Typed after the page is shown, because showing it fills the entries from the store.
        fillEntries(*fx, kFields, fields);
        // Queued before the press, since the questions come up while it is being handled.
        for (const auto& [title, ok] : answers)
            fx->prompter.answer(title, ok);
        fx->next();
        compareBoxes(*fx, boxes);
        compareStored(fx->state(), after);
        QCOMPARE(fx->state().pages.currpage, page);
        // Having moved on, the page must also have left itself on top of prevpage, the trail that
        // "< Back" relies on.
        if (page == Pages::SondeParams) {
            QCOMPARE(fx->state().pages.nextpage, Pages::SondeParams);
            QCOMPARE(fx->state().pages.prevpage.back(), Pages::ConstSteps);
        }
    }

    // The many-steps question suspects a typing slip: its Return presses
    // "Cancel". The duration question that follows keeps "OK" as default.
    void manyStepsQuestionDefaultsToCancel()
    {
        QVERIFY(open(0, 0, 0, u"waterCol=10.0;PFL_Park_Depth_X=1.0"_s));
        fillEntries(*fx, kFields, u"s=10;e=0;c=0.001;n=1;o=0"_s);
        // Both questions are accepted so that the second one appears at all; which button is the
        // default is read from the recorded boxes afterwards.
        fx->prompter.answer(u"Large Number of Steps"_s, true);
        fx->prompter.answer(u"Profile Duration Conflict"_s, true);
        fx->next();
        QCOMPARE(fx->prompter.boxes.size(), 2);
        QCOMPARE(fx->prompter.boxes[0].title, u"Large Number of Steps"_s);
        QVERIFY(fx->prompter.boxes[0].cancelIsDefault);
        QVERIFY(!fx->prompter.boxes[1].cancelIsDefault);
        fx->prompter.take();
    }

    // "Cancel" to the duration question keeps the page; the next press asks again.
    void cancelThenAskAgain()
    {
        QVERIFY(open(0, 0, 0, u"waterCol=10.0;PFL_Park_Depth_X=1.0"_s));
        // 480 profiles a day leave 1440 / 480 = 3 minutes each, while this profile takes 4, as in
        // the first row of nextPress_data.
        fillEntries(*fx, kFields, u"s=10;e=2;c=1;n=480;o=0"_s);
        fx->prompter.answer(u"Profile Duration Conflict"_s, false);
        fx->next();
        // take also empties the list of boxes, so the count of 1 after the second press means that
        // one new question was asked.
        QCOMPARE(fx->prompter.take().size(), 1);
        QCOMPARE(fx->state().pages.currpage, Pages::ConstSteps);
        fx->prompter.answer(u"Profile Duration Conflict"_s, true);
        fx->next();
        QCOMPARE(fx->prompter.take().size(), 1);
        QCOMPARE(fx->state().pages.currpage, Pages::SondeParams);
    }

    // Shown again after the Movement page or with another direction, the
    // distance data comes from the store; the profile interval keeps what was typed.
    void refreshRules()
    {
        auto* page = open(0, 0, 0, u"PFL_Start_Depth_X=4.0"_s);
        // Typed without pressing "Next >", so the store still holds 4.0 while the entry says 9.
        // The two values show later which source the page used.
        fillEntries(*fx, kFields, u"s=9;n=12;o=5"_s);
        // Does not go through open, which would write type, datum and direction again and so hide
        // the changes made here.
        auto reshow = [this] {
            fx->state().pages.nextpage = halverd::Pages::ConstSteps;
            fx->app->show_frame<ConstSteps>();
        };
        reshow();  // nothing changed: the edits stay
        QCOMPARE(fx->find<QLineEdit>("startDepth")->text(), u"9"_s);

        fx->state().PROFILERDEFS.set("PFL_Direction", "1");
        fx->state().PROFILERDEFS.set("PFL_BottomDepthType", "1");
        fx->state().vars.BotDepthType = 1;
        reshow();
        // The stored direction has reached vars, and the start depth has moved up to the (a) row
        // with its stored 4.0 in place of the typed 9.
        QCOMPARE(fx->state().vars.ProfDir, 1);
        QCOMPARE(aEntry(page)->objectName(), u"startDepth"_s);
        QCOMPARE(aEntry(page)->text(), u"4.0"_s);
        QCOMPARE(aEntry(page)->accessibleName(), u"Start Depth:"_s);
        QCOMPARE(named<PictureLabel>(page, "stepDiagram")->pictureName(), u"images/constdpthdiag.png"_s);
        QVERIFY(named<QGroupBox>(page, "bottomTracking")->isVisibleTo(page));
        QCOMPARE(entry(page, u"Profiles per Day (1-24)"_s)->text(), u"12"_s);
        QCOMPARE(entry(page, u"Interval Offset"_s)->text(), u"5"_s);

        fillEntries(*fx, kFields, u"s=7"_s);
        // A request for one refresh: with type and direction unchanged, it alone makes the page
        // drop the typed 7, and showing the page clears it.
        fx->state().pages.updateparams = true;
        reshow();
        QCOMPARE(aEntry(page)->text(), u"4.0"_s);
        QVERIFY(!fx->state().pages.updateparams);
        QVERIFY(fx->prompter.boxes.isEmpty());
    }

    void fitsAtDesktopFonts_data() { addDesktopFontRowsByTypeAndDatum(); }
    void fitsAtDesktopFonts()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(int, type);
        QFETCH(int, datum);
        // The window from init was built with another font. It goes first, then the font is set,
        // and a new window is built under it; the font object must live until the checks are done.
        fx.reset();
        DesktopFont font(family, points);
        fx = std::make_unique<PageFixture>(false);
        auto* page = open(type, datum, 0);
        QVERIFY(page);
        // The fixed limits of 480 by 560 hold for 9 points only; other sizes are judged by
        // checkFitsOnPage alone.
        if (points == 9) {
            QVERIFY2(page->pg_frm->minimumSizeHint().height() <= 480,
                     qPrintable(QString::number(page->pg_frm->minimumSizeHint().height())));
            QVERIFY2(page->pg_frm->minimumSizeHint().width() <= 560,
                     qPrintable(QString::number(page->pg_frm->minimumSizeHint().width())));
        }
        checkFitsOnPage(page);
        checkInputsNamed(page);
        // The Profile Interval entries stand in the column of the Distance
        // Data entries.
        const int column = rectInWindow(entry(page, u"Step Distance:"_s)).left();
        // The entries lie in different group boxes, so their own x values have different origins;
        // only window coordinates can be compared.
        for (QWidget* e : QList<QWidget*>{aEntry(page), bEntry(page), entry(page, u"Profiles per Day (1-24)"_s),
                                          entry(page, u"Interval Offset"_s)})
            QVERIFY2(rectInWindow(e).left() == column,
                     qPrintable(e->objectName() + u" at "_s + QString::number(rectInWindow(e).left()) + u", not "_s
                                + QString::number(column)));
    }

    // Depth sounder, from the keyboard alone: the fields in order, Return presses "Next >".
    void keyboardAlone()
    {
        auto* page = open(1, 0, 0, u"waterCol=10.0;PFL_Park_Depth_X=2.0"_s);
        // Without an active window no widget has the keyboard focus, and the checks below would
        // fail for that reason alone.
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        QCOMPARE(QApplication::focusWidget(), aEntry(page));
        typeIntoFocus(u"1"_s);
        // The Tab order follows the rows on screen, so the (b) entry comes second whichever depth
        // it holds. Type 1 is used because the last field belongs to the bottom tracking box,
        // hidden for type 0.
        for (auto [field, text] : {std::pair{bEntry(page), u"1"_s},
                                   {entry(page, u"Step Distance:"_s), u"1"_s},
                                   {entry(page, u"Profiles per Day (1-24)"_s), u"2"_s},
                                   {entry(page, u"Interval Offset"_s), u"15"_s},
                                   {entry(page, u"Start updating bottom depth at:"_s), u"60"_s}}) {
            pressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), field);
            typeIntoFocus(text);
        }
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fx->backButton());
        // Steps back into the last entry, so that Return is pressed there and not on "< Back".
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        pressKey(Qt::Key_Return);
        QCOMPARE(fx->state().pages.currpage, Pages::SondeParams);
        // Two profiles a day give 1440 / 2 = 720 minutes. Of 10.0 m of water, 0.5 is safety and 1
        // is kept at each end, which leaves 7.5 m: 7 whole steps of 1 m, so 8 stops.
        compareStored(fx->state(), u"PFL_INTVL_Time=720;PFL_INTVL_Offset=15;PFL_PercentCheckDepth=60;stepNum=8"_s);
    }
};

HALVERD_PAGE_TEST(ConstStepsTest)
#include "ConstStepsTest.moc"
