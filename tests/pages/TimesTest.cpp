/*
 * Checks the Times page: its defaults, the entry checks on "Next >", the estimate of a profile's
 * duration, and the sentence that says when telemetry is off. open() reaches the page through the
 * Before page, so values that the page should start from must be put in the store before that
 * call. Tests then change the inputs with fill(), setText() or real key presses, move on, and
 * compare the boxes, the current page, PROFILERDEFS through expectStored(), and Vars. The key
 * press tests need an active window, because the sentence follows the focus.
 */
#include "pages/Times.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestHelpers.h"
#include "support/PageTestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {

// The sonde page's place: "Next >" comes to the times page, "< Back" goes here.
using Before = PageBefore<Pages::SondeParams, halverd::Pages::Times>;

// Follows from the default entries: 1440 minutes / 60 = 24.0 hours, and offset 1432 = 23 * 60 +
// 52, so 23:52, with the end one minute later.
const QString kDefaultSentence = u"Telemetry will be off for 1 minute every 24.0 hours (23:52-23:53)"_s;

QString invalid(const char* what)
{
    return u"Invalid Entry: Entered Value for "_s + QString::fromLatin1(what) + u" is not a valid Number"_s;
}

}  // namespace

class TimesTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    // Borrowed from the fixture and set by open(); null until then, and cleared again by
    // cleanup().
    Times* page = nullptr;

    void open()
    {
        // The Before page is shown only when the application has no SondeParams frame yet. In both
        // cases the step to Times is made by a press of "Next >", as in the running program.
        if (!fx->app->frame(Pages::SondeParams)) {
            fx->state().pages.nextpage = Pages::SondeParams;
            fx->app->show_frame<Before>();
        }
        fx->next();
        page = qobject_cast<Times*>(fx->page());
        QVERIFY(page);
    }
    // Searches by object name. It hides the helper that searches by label, which is why the tests
    // write ::entry(page, ...) for that one.
    QLineEdit* entry(const QString& name) { return fx->find<QLineEdit>(name.toLatin1().constData()); }
    QString prof(const char* key) { return QString::fromStdString(fx->prof(key)); }
    // "wSampleIntvl=abc;wStepStabilize=0": entries typed, boxes set.
    void fill(const QString& fields)
    {
        // Check boxes are tried first: "1" sets one, anything else clears it. Other names must be
        // line edits, or the check below fails. "wResetOffset=" gives an empty value and so
        // empties the entry. Neither ';' nor '=' can be part of a value.
        for (const auto& pair : fields.split(u';', Qt::SkipEmptyParts)) {
            const auto kv = pair.split(u'=');
            if (auto* box = fx->find<QCheckBox>(kv[0].toLatin1().constData())) {
                box->setChecked(kv.value(1) == u"1"_s);
                continue;
            }
            auto* e = entry(kv[0]);
            QVERIFY2(e, qPrintable(kv[0]));
            PageFixture::type(e, kv.value(1));
        }
    }
    // "KEY=value;..." in PROFILERDEFS.
    void expectStored(const QString& stored)
    {
        // The comparison gets nothing but a lookup by key, so keys left out of the string are not
        // looked at. A row can name just the values it is about.
        compareStored(stored, [this](const QString& key) { return prof(key.toLatin1().constData()); });
    }

private slots:
    void init()
    {
        fx = std::make_unique<PageFixture>();
        // A profile that fits well into the interval unless a test says otherwise.
        fx->state().vars.ProfDur_NoStabDly = 20;
    }
    void cleanup()
    {
        page = nullptr;
        // fitsAtDesktopFonts() drops the fixture itself, so there may be nothing left to check
        // here.
        if (!fx)
            return;
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        fx.reset();
    }

    void defaultsPassAndStore()
    {
        open();
        QCOMPARE(fx->state().pages.currpage, Pages::Times);
        QCOMPARE(entry(u"wSampleIntvl"_s)->text(), u"60"_s);
        QCOMPARE(entry(u"wSampleOffset"_s)->text(), u"55"_s);
        QCOMPARE(entry(u"wStabilzeDly"_s)->text(), u"60"_s);
        QCOMPARE(entry(u"wResetIntvl"_s)->text(), u"1440"_s);
        QCOMPARE(entry(u"wResetOffset"_s)->text(), u"1432"_s);
        QVERIFY(button(page, u"Wipe sonde before each parked reading?"_s)->isChecked()
                && !button(page, u"Wipe sonde on every profile step?"_s)->isChecked());
        QVERIFY(button(page, u"Stabilize sonde before parked reading?"_s)->isChecked()
                && button(page, u"Stabilize sonde before each step reading?"_s)->isChecked());
        QCOMPARE(named<QLabel>(page, "telemetrytimes")->text(), kDefaultSentence);
        checkInputsNamed(page);
        // Nothing is stored before "Next >".
        fx->state().PROFILERDEFS.set("SDI_HR_INTVL_Time", "x");
        // The "x" just put in the store must give way to the entry's 60. That shows the page
        // writes its values at this press and not when it was opened.
        fx->next();
        QVERIFY(fx->prompter.boxes.isEmpty());
        // The two flags add up the boxes: 1 for the step box, 2 for the park box. Wiping is on for
        // park alone, so 2; stabilizing is on for both, so 3.
        expectStored(u"SDI_HR_INTVL_Time=60;SDI_HR_INTVL_Offset=55;PFL_StabDelay=60;MODEM_ResetInterval=1440;"
                     "MODEM_ResetOffset=1432;PFL_WipeSonde=2;PFL_StabilizeSonde=3"_s);
        const auto& vars = fx->state().vars;
        QVERIFY(vars.Parkwipe && !vars.Stepwipe && vars.ParkStabilize && vars.StepStabilize);
        QCOMPARE(vars.ProfDur, 61);  // 39 steps of 60 s, 20 min of travel, 2 min of measuring
        QCOMPARE(QString::fromStdString(vars.telemetrytimes), kDefaultSentence);
        // With no box in the way the page leads on to MET and puts itself on the history.
        QCOMPARE(fx->state().pages.nextpage, Pages::MET);
        QCOMPARE(fx->state().pages.prevpage.back(), Pages::Times);
    }

    // One press of "Next >": the boxes, where the page stands, the store.
    // The cases of every check are in the core's table.
    void nextPress_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<QString>("stored");
        QTest::newRow("step boxes only") << "wParkwipe=0;wStepwipe=1;wParkStabilize=0;wStepStabilize=1" << QStringList{}
                                         << true << "PFL_WipeSonde=1;PFL_StabilizeSonde=1";
        // Decimals are cut toward zero, not rounded: 12.7 is stored as 12 and -0.5 as 0. The
        // offset 5 is still below the cut interval 12, so the page is left.
        QTest::newRow("decimal cut") << "wSampleIntvl=12.7;wSampleOffset=5;wStabilzeDly=-0.5" << QStringList{} << true
                                     << "SDI_HR_INTVL_Time=12;SDI_HR_INTVL_Offset=5;PFL_StabDelay=0";
        // Both value boxes on one press; the period checks do not run, and
        // the values that passed are stored, the flags not.
        QTest::newRow("abc and empty")
            << "wSampleIntvl=abc;wResetOffset=;wSampleOffset=70;wParkwipe=0"
            << QStringList{invalid("Sample Interval"), invalid("Telemetry Reset Offset")} << false
            << "SDI_HR_INTVL_Time=60;SDI_HR_INTVL_Offset=70;MODEM_ResetOffset=1432;PFL_WipeSonde=2";
        // An offset must be below its interval, and equal is already too large: 60 is not less
        // than 60, nor 1440 less than 1440. Both pairs are reported on one press. The page stays,
        // yet the numbers themselves were valid and are stored, as the 1440 shows.
        QTest::newRow("offsets equal to intervals")
            << "wSampleOffset=60;wResetOffset=1440"
            << QStringList{u"Invalid Entry: Entered Value for Sample Offset should be less than Sample Interval"_s,
                           u"Invalid Entry: Entered Value for Telemetry Reset Offset should be less than Telemetry "
                           "Reset Interval"_s}
            << false << "MODEM_ResetOffset=1440";
    }
    void nextPress()
    {
        QFETCH(QString, fields);
        QFETCH(QStringList, boxes);
        QFETCH(bool, leaves);
        QFETCH(QString, stored);
        open();
        fill(fields);
        fx->next();
        // The boxes are compared as a whole list, so their order and an extra box count too.
        QCOMPARE(fx->prompter.take(), boxes);
        QCOMPARE(fx->state().pages.currpage, leaves ? Pages::MET : Pages::Times);
        expectStored(stored);
    }

    // Two presses of "Next >" on one page: the first runs into the duration question and is
    // cancelled, the second has shorter settings and passes.
    void durationEstimate()
    {
        // Chosen to equal the estimate for the defaults, 39 + 20 + 2 = 61 minutes. A day of 1440
        // minutes holds 23 whole intervals of 61, the number in the message.
        fx->state().PROFILERDEFS.set("PFL_INTVL_Time", "61");
        open();
        // Equal to the interval: asked. Cancel keeps the page.
        fx->prompter.answer(u"Profile Duration Conflict"_s, false);
        fx->next();
        QCOMPARE(fx->prompter.boxes.size(), 1);
        const auto box = fx->prompter.boxes.first();
        QCOMPARE(box.kind, ScriptedPrompter::Kind::OkCancel);
        QCOMPARE(box.title, u"Profile Duration Conflict"_s);
        QCOMPARE(box.message,
                 u"The previously set number of daily profiles(23) has a profiling interval of 61 minutes, which is "
                 "less than estimated Profiling Duration of 61 minutes. Leaving as is may result in missing planned "
                 "Profiles. It is recommended that either the number of daily profiles is decreased, step size is "
                 "decreased, start and end depths are placed closer to eachother, or Stabilization Delay is "
                 "decreased.\n\nPress \"OK\" to proceed anyway\n\nPress \"Cancel\" to go back and change settings"_s);
        fx->prompter.boxes.clear();
        // The estimate is kept in Vars even though the question was cancelled; only the move to
        // the next page is held back.
        QCOMPARE(fx->state().vars.ProfDur, 61);
        QCOMPARE(fx->state().pages.currpage, Pages::Times);
        QCOMPARE(prof("PFL_WipeSonde"), u"2"_s);
        // 150 s of stabilisation in all rounds to 2 minutes (half to even).
        fx->state().WIZARDDEFS.set("stepNum", "5");
        // 5 steps of 30 s make the 150 s. The new estimate of 22 minutes is well below the
        // interval of 61, so this press asks nothing and leaves the page.
        fill(u"wStabilzeDly=30"_s);
        fx->next();
        QCOMPARE(fx->state().vars.ProfDur, 22);  // 2 + 20 + 0
        QCOMPARE(fx->state().pages.currpage, Pages::MET);
    }

    void telemetrySentence_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("sentence");  // empty: none shown, Vars keeps the last one
        const QString lead = u"Telemetry will be off for 1 minute every "_s;
        // Above 1440 minutes the interval is given in days: 2880 / 1440 = 2.0. At 1440 itself it
        // is still given in hours, as "24.0 hours".
        QTest::newRow("two days") << "2880"
                                  << "1432" << lead + u"2.0 days (23:52-23:53)"_s;
        // The first whole minute past the limit, 1441 / 1440. The quotient is shown with its full
        // digits, not rounded for display.
        QTest::newRow("a minute over a day") << "1441"
                                             << "1432" << lead + u"1.0006944444444446 days (23:52-23:53)"_s;
        // 65 minutes are 1 hour and 5 minutes. Hours and minutes carry no leading zero, so the
        // text is "1:5".
        QTest::newRow("offset 65") << "1440"
                                   << "65" << lead + u"24.0 hours (1:5-1:6)"_s;
        QTest::newRow("offset 59") << "1440"
                                   << "59" << lead + u"24.0 hours (0:59-0:60)"_s;
        // The interval is cut to 90 before it is divided: 90 / 60 = 1.5, whereas 90.9 / 60 would
        // give 1.515.
        QTest::newRow("interval cut") << "90.9"
                                      << "0" << lead + u"1.5 hours (0:0-0:1)"_s;
        QTest::newRow("negative offset") << "1440"
                                         << "-115" << QString();
        QTest::newRow("negative interval") << "-60"
                                           << "10" << QString();
        QTest::newRow("offset no number") << "1440"
                                          << "abc" << QString();
    }
    void telemetrySentence()
    {
        QFETCH(QString, interval);
        QFETCH(QString, offset);
        QFETCH(QString, sentence);
        open();
        fx->app->activateWindow();
        // Focus changes reach the entries only in the active window. Without this wait the Tab
        // presses might not trigger the sentence.
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        // The sentence follows when an entry loses the focus.
        ::entry(page, u"Reset Interval:"_s)->setFocus();
        typeIntoFocus(interval);
        // Leaving the interval entry refreshes the sentence and moves on to the offset entry. The
        // text is read here so that the check after typing has something to compare with.
        pressKey(Qt::Key_Tab);
        const QString shown = named<QLabel>(page, "telemetrytimes")->text();
        typeIntoFocus(offset);
        QCOMPARE(named<QLabel>(page, "telemetrytimes")->text(), shown);  // not while typing
        pressKey(Qt::Key_Tab);
        QCOMPARE(named<QLabel>(page, "telemetrytimes")->text(), sentence);
        // When the entries give no sentence the label is emptied, but Vars still holds the one
        // from the defaults.
        QCOMPARE(QString::fromStdString(fx->state().vars.telemetrytimes),
                 sentence.isEmpty() ? kDefaultSentence : sentence);
    }

    // Typed values stay on the page when the engineer goes back and returns;
    // a value typed last and sent with Return still reaches the sentence.
    void keyboardAloneAndBack()
    {
        open();
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        // The page must put the focus on its first entry by itself, since the key presses below
        // start from there.
        QCOMPARE(QApplication::focusWidget(), ::entry(page, u"Sample Interval:"_s));
        typeIntoFocus(u"30"_s);
        pressKey(Qt::Key_Tab);
        typeIntoFocus(u"25"_s);
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Space);  // park wipe off
        // Two Tabs, as one other control lies between the park wipe and step wipe boxes.
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Space);  // step wipe on
        fx->back();
        QCOMPARE(fx->state().pages.currpage, Pages::SondeParams);
        fx->next();
        // page is not fetched again after going back, so this relies on the same Times object
        // being shown a second time.
        QCOMPARE(::entry(page, u"Sample Interval:"_s)->text(), u"30"_s);
        QVERIFY(!button(page, u"Wipe sonde before each parked reading?"_s)->isChecked()
                && button(page, u"Wipe sonde on every profile step?"_s)->isChecked());
        // The number of Tabs follows the tab order. A control added on the way to Reset Offset
        // needs one more press here.
        for (int i = 0; i < 8; ++i)
            pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ::entry(page, u"Reset Offset:"_s));
        typeIntoFocus(u"600"_s);
        // Return acts as "Next >" while the offset entry still has the focus. The typed 600 must
        // therefore be taken up by the press itself: 600 / 60 = 10, so 10:0.
        pressKey(Qt::Key_Return);
        QVERIFY(fx->prompter.boxes.isEmpty());
        QCOMPARE(fx->state().pages.currpage, Pages::MET);
        // The Space presses turned park wipe off and step wipe on, which leaves the step box's 1
        // in PFL_WipeSonde.
        expectStored(u"SDI_HR_INTVL_Time=30;SDI_HR_INTVL_Offset=25;MODEM_ResetOffset=600;PFL_WipeSonde=1"_s);
        QCOMPARE(QString::fromStdString(fx->state().vars.telemetrytimes),
                 u"Telemetry will be off for 1 minute every 24.0 hours (10:0-10:1)"_s);
    }

    // The sentence kept for the overview is that of the stored values, even
    // when the entry changed last never had the focus to lose.
    void sentenceOfTheStoredValues()
    {
        // setText() moves no focus and counts as no finished edit, so the sentence has to be
        // worked out at the press: 2880 / 1440 = 2.0 days, and 600 minutes is 10:0.
        open();
        ::entry(page, u"Reset Interval:"_s)->setText(u"2880"_s);
        ::entry(page, u"Reset Offset:"_s)->setText(u"600"_s);
        fx->nextButton()->click();
        QCOMPARE(fx->state().pages.currpage, Pages::MET);
        QCOMPARE(QString::fromStdString(fx->state().vars.telemetrytimes),
                 u"Telemetry will be off for 1 minute every 2.0 days (10:0-10:1)"_s);
    }

    // Store values that are no whole number are shown as they are.
    void storedTextNotWhole()
    {
        // Set before open(), because the page fills its inputs from the store when it is built.
        fx->state().PROFILERDEFS.set("PFL_StabDelay", "60.0");
        fx->state().PROFILERDEFS.set("MODEM_ResetOffset", "soon");
        fx->state().PROFILERDEFS.set("PFL_WipeSonde", "x");
        open();
        QCOMPARE(::entry(page, u"Stabilization Delay:"_s)->text(), u"60.0"_s);
        QCOMPARE(::entry(page, u"Reset Offset:"_s)->text(), u"soon"_s);
        // "soon" gives no time of day, so there is no sentence to show.
        QCOMPARE(named<QLabel>(page, "telemetrytimes")->text(), QString());
        QVERIFY(!button(page, u"Wipe sonde before each parked reading?"_s)->isChecked()
                && !button(page, u"Wipe sonde on every profile step?"_s)->isChecked());
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{invalid("Telemetry Reset Offset")});
        // The delay passed its check and is stored as the whole number 60, although the reset
        // offset on the same press was refused.
        QCOMPARE(prof("PFL_StabDelay"), u"60"_s);
    }

    void fitsAtDesktopFonts_data() { addDesktopFontRows(); }
    void fitsAtDesktopFonts()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        // init() has already built a window in the usual font. It is dropped so that the one
        // measured here is made while the row's font is in place.
        fx.reset();
        DesktopFont font(family, points);
        fx = std::make_unique<PageFixture>();
        open();
        checkFitsOnPage(page);
        // At 9 point the page fits the window's smallest size.
        if (points == 9)
            QCOMPARE(fx->app->size(), HalverdApp::kMinimumSize);
        // The fixture is a member and would outlive the local font object, so the window is taken
        // down while that object still exists.
        fx.reset();
    }
};

HALVERD_PAGE_TEST(TimesTest)
#include "TimesTest.moc"
