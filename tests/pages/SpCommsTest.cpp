/*
 * Drives the page that picks a station's specialized data output and checks what pressing Next
 * writes to the shared settings stores. init() builds a fresh PageFixture, a test may seed its
 * stores, and open() then shows the page, so seeding has to come before open(). Tests pick a mode
 * with choose(), press Next or Back through the fixture and read the result back with comMode(),
 * mb() and wiz(). Answers to message boxes are queued on the fixture's prompter before the step
 * that raises them, and take() returns the boxes that came up.
 */
#include "pages/SpComms.h"
#include "app/PathQt.h"
#include "app/PickMenu.h"
#include "pages/GOES.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <map>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {
// The prompter records a box as title, colon and message, so the part before the first colon is
// the title that answer() is given. The tests compare the full text, so rewording the box means
// changing it here too.
const QString kBlankQuestion =
    u"Blank CommMode: The CommMode field is blank, no features will be enabled. Do you wish to load the CommMode "
    "from the supplied file? If not, a blank will be set to 0"_s;
}

// Qt Test runs init() before and cleanup() after each test and each data row, and a slot ending in
// _data fills the table for the slot of the same name. The helpers above the slots work on the
// page last opened.
class SpCommsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    // Borrowed from fx, not owned. It is stale once fx is reset, until open() is called again.
    SpComms* page = nullptr;

    // Goes straight to the page without walking through the earlier ones, so it sets by hand what
    // they would leave behind. Both values are set before show_frame() so that the page finds them
    // when it comes up; changing hasMet later would not test the same thing.
    SpComms* open(bool hasMet = false)
    {
        fx->state().vars.hasMet = hasMet;
        fx->state().pages.nextpage = halverd::Pages::SpComms;
        fx->app->show_frame<SpComms>();
        page = qobject_cast<SpComms*>(fx->page());
        return page;
    }
    // The mode is kept in two stores. When they differ the result reads like "0 vs 1", which
    // matches no expected value, so each comparison with comMode() also checks that both copies
    // agree.
    QString comMode()
    {
        const auto p = QString::fromStdString(fx->state().PROFILERDEFS.at("COM_Mode"));
        const auto m = QString::fromStdString(fx->state().METDEFS.at("COM_Mode"));
        return p == m ? p : p + u" vs "_s + m;
    }
    QString mb(const char* key) { return QString::fromStdString(fx->state().MODBUSDEFS.at(key)); }
    QString wiz(const char* key) { return QString::fromStdString(fx->wiz(key)); }
    // Asks whether the widget would show if the page did, so the answer does not depend on the
    // window being on screen, and a widget inside a hidden group still counts as hidden.
    bool shown(QWidget* w) { return w->isVisibleTo(page); }
    // The mode buttons by the mode's number: 0 None, 1 Modbus, 2 GOES, 5
    // custom reporting.
    QAbstractButton* modeButton(int mode)
    {
        // For 0, 1 and 2 the number is also what COM_Mode stores; custom reporting stores hex text
        // such as "&H0012" instead. A number not in the map makes at() throw.
        static const std::map<int, QString> texts{
            {0, u"None"_s}, {1, u"Has Modbus"_s}, {2, u"Has GOES"_s}, {5, u"Custom Reporting"_s}};
        return button(page, texts.at(mode));
    }
    QString modeShown() { return checkedText(group(page, u"Specialized Data Output"_s)); }
    // click() also emits clicked(), which setChecked() does not, so the page reacts as it does to
    // a user.
    void choose(int mode) { modeButton(mode)->click(); }

private slots:
    void init() { fx = std::make_unique<PageFixture>(); }
    void cleanup()
    {
        // Cleared before its owner goes, so no test can start with a pointer to a destroyed page.
        page = nullptr;
        fx.reset();
    }

    void noneWithoutMetGoesToReview()
    {
        // Seeded so that the empty value after Next proves the page cleared it, not that it was
        // never set.
        fx->state().WIZARDDEFS.set("metloggertype", ".cr1");
        open();
        QCOMPARE(fx->state().pages.currpage, Pages::SpComms);
        QVERIFY(!shown(group(page, u"Logger Type"_s)) && !shown(named<QGroupBox>(page, "modbus"))
                && !shown(group(page, u"Custom CommMode"_s)) && !shown(group(page, u"Custom Program Selection"_s))
                && !shown(named<QLabel>(page, "customNote")));
        fx->next();
        QCOMPARE(comMode(), u"0"_s);
        QCOMPARE(wiz("metloggertype"), QString());
        QCOMPARE(fx->state().pages.nextpage, Pages::Review);
        QCOMPARE(fx->state().pages.prevpage.back(), Pages::SpComms);
        QVERIFY(!fx->state().vars.hasModbus && !fx->state().vars.hasGOES);
    }

    // With no logger stored the page offers its default, and the button picked instead is stored
    // as its file suffix, ".cr1x". Next leads to the GOES page here, where the other modes go to
    // Review.
    void goesStoresTwoAndTheLogger()
    {
        open();
        choose(2);
        QVERIFY(shown(group(page, u"Logger Type"_s)));
        QCOMPARE(checkedText(group(page, u"Logger Type"_s)), u"CR6"_s);  // CR6 when none is stored
        button(page, u"CR1000X"_s)->click();
        fx->next();
        QCOMPARE(comMode(), u"2"_s);
        QCOMPARE(wiz("metloggertype"), u".cr1x"_s);
        QVERIFY(fx->state().vars.hasGOES);
        QCOMPARE(fx->state().pages.currpage, Pages::GOES);
        // currpage is only a number; the cast checks that the widget now on show really is that
        // page.
        QVERIFY(qobject_cast<GOES*>(fx->page()));
    }

    // The full table of slave IDs runs in the core (SpCommsLogicTest).
    void slaveId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");
        // "0" is an integer but out of range, "abc" is no integer, and "12.9" is accepted and cut
        // to 12 without a box. A refused entry leaves the 100 that modbusDefaults() finds when
        // nothing is typed.
        const QString range = u"Invalid Entry: Entered Value for Slave ID should be between 1-255"_s;
        const QString notInt = u"Invalid Entry: Entered Value for Slave ID is not a valid Integer"_s;
        QTest::newRow("0") << u"0"_s << range << u"100"_s;
        QTest::newRow("abc") << u"abc"_s << notInt << u"100"_s;
        QTest::newRow("12.9") << u"12.9"_s << QString() << u"12"_s;
    }
    void slaveId()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, stored);
        open();
        choose(1);
        PageFixture::type(entry(page, u"Slave ID:"_s), typed);
        fx->next();
        QCOMPARE(fx->prompter.take(), box.isEmpty() ? QStringList{} : QStringList{box});
        QCOMPARE(mb("MB_SlaveID"), stored);
        // COM_Mode is written only when the page is left.
        QCOMPARE(comMode(), box.isEmpty() ? u"1"_s : u"0"_s);
        // Checked for refused entries as well: the flag is set even when Next does not leave the
        // page.
        QVERIFY(fx->state().vars.hasModbus);
    }

    // MB_Type "1" is TCP/IP and "0" is RTU. The baud row shows only for RTU, yet MB_Baud must
    // still hold a value after Next with TCP/IP chosen.
    void modbusDefaults()
    {
        open();
        choose(1);
        QVERIFY(shown(named<QGroupBox>(page, "modbus"))
                && !shown(input<QComboBox>(page, u"Baud:"_s)));  // TCP/IP: no baud row
        button(page, u"RTU"_s)->click();
        QVERIFY(shown(input<QComboBox>(page, u"Baud:"_s)));
        button(page, u"TCP/IP"_s)->click();
        fx->next();
        QCOMPARE(mb("MB_SlaveID"), u"100"_s);
        QCOMPARE(mb("MB_Type"), u"1"_s);
        QCOMPARE(mb("MB_DataType"), u"1"_s);
        QCOMPARE(mb("MB_Baud"), u"115200"_s);
        QCOMPARE(mb("MB_Use_Map"), u"True"_s);
        QCOMPARE(comMode(), u"1"_s);
        QCOMPARE(fx->state().pages.nextpage, Pages::Review);
    }

    void registerMapFollowsTheMode()
    {
        fx->state().MODBUSDEFS.set("MB_Type", "0");
        // The stored "0" opens the page with Steps Shared checked, and after Next the store holds
        // the word "False" instead.
        fx->state().MODBUSDEFS.set("MB_Use_Map", "0");
        open();
        choose(1);
        QVERIFY(shown(input<QComboBox>(page, u"Baud:"_s)));  // opens with RTU stored
        QVERIFY(button(page, u"Steps Shared"_s)->isChecked());
        button(page, u"Create Register Map"_s)->click();
        fx->next();
        QVERIFY(fx->state().vars.CreateSCADAMap);
        QCOMPARE(mb("MB_Use_Map"), u"False"_s);
        // The test goes on using the same page pointer after Next and Back, so it relies on the
        // page being kept and not rebuilt.
        fx->back();
        // "Create Register Map", then "None": no map.
        fx->state().vars.CreateSCADAMap = false;
        // setChecked() ticks the box without a click. Going through Modbus and then None runs the
        // page's mode handling with the box ticked, and the flag must be clear both at once and
        // after Next.
        button(page, u"Create Register Map"_s)->setChecked(true);
        choose(1);
        choose(0);
        QVERIFY(!fx->state().vars.CreateSCADAMap);
        fx->next();
        QVERIFY(!fx->state().vars.CreateSCADAMap);
        QCOMPARE(comMode(), u"0"_s);
    }

    void blankCommModeAnsweredNo()
    {
        open(true);
        choose(5);
        QVERIFY(shown(group(page, u"Custom CommMode"_s)) && shown(named<QLabel>(page, "customNote")));
        QVERIFY(!shown(group(page, u"Custom Program Selection"_s)) && !shown(group(page, u"Logger Type"_s)));
        // A bare "0" counts as blank, so Next asks the question even though the field is not
        // empty. Answering no turns it into "&H0000" in both the field and the stores.
        QCOMPARE(entry(page, u"CommMode (&H)"_s)->text(), u"0"_s);
        fx->prompter.answer(u"Blank CommMode"_s, false);
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{kBlankQuestion});
        QCOMPARE(comMode(), u"&H0000"_s);
        QCOMPARE(entry(page, u"CommMode (&H)"_s)->text(), u"&H0000"_s);
    }

    // A plain number carried over to custom reporting becomes hex text without padding: "1" gives
    // "&H1", not "&H0001". Only one store is seeded, so comMode() also shows that both were
    // written.
    void modbusStationSwitchedToCustom()
    {
        fx->state().PROFILERDEFS.set("COM_Mode", "1");
        open(true);
        QCOMPARE(modeShown(), modeButton(1)->text());
        choose(5);
        fx->next();
        QCOMPARE(comMode(), u"&H1"_s);
    }

    // A stored value in the "&H" form opens the page in custom reporting and must pass through
    // Next unchanged. Without met the program and logger groups show and the note is hidden, the
    // reverse of blankCommModeAnsweredNo().
    void customModeFromAStationFile()
    {
        fx->state().PROFILERDEFS.set("COM_Mode", "&H0012");
        fx->state().WIZARDDEFS.set("CustomMetSuite", "4.1");
        open();
        QCOMPARE(modeShown(), modeButton(5)->text());
        QCOMPARE(entry(page, u"CommMode (&H)"_s)->text(), u"&H0012"_s);
        QVERIFY(shown(group(page, u"Custom Program Selection"_s)) && shown(group(page, u"Logger Type"_s))
                && !shown(named<QLabel>(page, "customNote")));
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->currentText(), u"4.1"_s);
        fx->next();
        QCOMPARE(comMode(), u"&H0012"_s);
        QCOMPARE(wiz("CustomMetSuite"), u"4.1"_s);
    }

    void blankCommModeLoadedFromTheTemplate()
    {
        open();
        choose(5);
        // If the list had no such entry, findText() would give -1 and the combo box would be left
        // with no choice, which Next refuses.
        input<QComboBox>(page, u"Program:"_s)
            ->setCurrentIndex(input<QComboBox>(page, u"Program:"_s)->findText(u"4.1"_s));
        // Empties the field, the other way besides "0" to get the question. Answering yes takes
        // the value from the template of the chosen program, "&H0012" for 4.1.
        PageFixture::type(entry(page, u"CommMode (&H)"_s), QString());
        fx->prompter.answer(u"Blank CommMode"_s, true);
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{kBlankQuestion});
        QCOMPARE(comMode(), u"&H0012"_s);
    }

    void unreadableCustomTemplate_data()
    {
        QTest::addColumn<bool>("removeTemplate");
        QTest::newRow("no template") << true;
        QTest::newRow("no CommMode constant") << false;
    }
    void unreadableCustomTemplate()
    {
        QFETCH(bool, removeTemplate);
        const auto tpl = fx->state().codeLibrary() / "MET/Custom/4.1/LakeTelemetry.dlt";
        if (removeTemplate) {
            // Only the file goes. The 4.1 folder stays, and the program must still be found in the
            // list below.
            std::filesystem::remove(tpl);
        } else {
            QFile f(pathqt::toQString(tpl));
            // Opening for writing empties the existing template, so only the version line is left
            // and no CommMode can be read. The file is closed at the end of this block, before the
            // page reads it.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Const progVersion = 4.1\n");
        }
        open();
        choose(5);
        input<QComboBox>(page, u"Program:"_s)
            ->setCurrentIndex(input<QComboBox>(page, u"Program:"_s)->findText(u"4.1"_s));
        fx->prompter.answer(u"Blank CommMode"_s, true);
        fx->next();
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0], kBlankQuestion);
        QVERIFY2(boxes[1].startsWith(u"CommMode Not Loaded: "_s), qPrintable(boxes[1]));
        // The failure box names the program when there is no template, and the template file when
        // it lacks the constant. Either way the value falls back to "&H0000" and Next still goes
        // on to Review.
        QVERIFY2(boxes[1].contains(removeTemplate ? u"4.1"_s : u"LakeTelemetry.dlt"_s), qPrintable(boxes[1]));
        QVERIFY(boxes[1].contains(u"&H0000"_s));
        QCOMPARE(comMode(), u"&H0000"_s);
        QCOMPARE(fx->state().pages.nextpage, Pages::Review);
    }

    // The field is completed from "1F" to "&H1F" before the missing program stops Next. The
    // refusal keeps the page open and leaves COM_Mode at "0".
    void customWithoutProgramStillCompletesCommMode()
    {
        open();
        choose(5);
        PageFixture::type(entry(page, u"CommMode (&H)"_s), u"1F"_s);
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{u"Invalid Entry: Invalid Choice for Custom Met Suite"_s});
        QCOMPARE(entry(page, u"CommMode (&H)"_s)->text(), u"&H1F"_s);
        QCOMPARE(comMode(), u"0"_s);
        QCOMPARE(fx->state().pages.currpage, Pages::SpComms);
    }

    void fitsAndNamesEveryInput_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("met");
        // Eight rows for each font: four modes, each with and without met, since met changes which
        // groups are shown.
        for (const auto& f : desktopFonts())
            for (bool met : {false, true}) {
                const char* with = met ? ", with met" : "";
                QTest::addRow("%s, none%s", f.name().constData(), with) << f.family << f.points << 0 << met;
                QTest::addRow("%s, Modbus%s", f.name().constData(), with) << f.family << f.points << 1 << met;
                QTest::addRow("%s, GOES%s", f.name().constData(), with) << f.family << f.points << 2 << met;
                QTest::addRow("%s, custom%s", f.name().constData(), with) << f.family << f.points << 5 << met;
            }
    }
    void fitsAndNamesEveryInput()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(int, mode);
        QFETCH(bool, met);
        // init() has already built a window in the earlier font, so it is dropped and built again
        // once the test font is in place.
        fx.reset();
        DesktopFont font(family, points);
        fx = std::make_unique<PageFixture>();
        // RTU makes the Modbus rows include the baud row, so the fuller layout is the one
        // measured.
        fx->state().MODBUSDEFS.set("MB_Type", "0");
        open(met);
        choose(mode);
        checkInputsNamed(page);
        checkFitsOnPage(page);
        if (mode == 5) {
            // Shown and announced as "&H", not as a mnemonic on "H".
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(entry(page, u"CommMode (&H)"_s));
            QCOMPARE(field->text(QAccessible::Name), u"CommMode (&H)"_s);
            auto* caption = group(page, u"Custom CommMode"_s)->findChild<QLabel*>();
            QCOMPARE(shownText(caption), u"CommMode (&H)"_s);
        }
        // The fixed size limit holds for 9 point only; larger fonts are covered by
        // checkFitsOnPage().
        if (points == 9)
            QVERIFY(page->pg_frm->minimumSizeHint().width() <= 560 && page->pg_frm->minimumSizeHint().height() <= 480);
    }

    // The Logger Type group keeps its place whichever mode shows it.
    void loggerGroupStaysPutAcrossModes_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        for (const auto& f : desktopFonts())
            QTest::addRow("%s", f.name().constData()) << f.family << f.points;
    }
    void loggerGroupStaysPutAcrossModes()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        fx.reset();
        DesktopFont font(family, points);
        fx = std::make_unique<PageFixture>();
        open(false);
        QList<int> xs;
        // None is left out because it hides the group when there is no met. Modbus comes twice to
        // catch a shift that appears only on the way back.
        for (int mode : {1, 2, 5, 1}) {
            choose(mode);
            // Layout changes are handled later as events, so without this and the wait below the
            // position could be read from the old layout.
            pagelayout::sendLayoutRequests();
            QVERIFY(QTest::qWaitFor([&] { return pagelayout::windowSettled(fx->app.get()); }, kWindowTimeout));
            QVERIFY(group(page, u"Logger Type"_s)->isVisibleTo(page));
            xs << group(page, u"Logger Type"_s)->mapTo(page, QPoint(0, 0)).x();
        }
        // Compares the positions with a list that repeats the first one. The message reads four
        // entries, so it must change along with the list of modes.
        QVERIFY2(xs == QList<int>(xs.size(), xs.front()),
                 qPrintable(u"Logger Type at x "_s + QString::number(xs[0]) + u", "_s + QString::number(xs[1]) + u", "_s
                            + QString::number(xs[2]) + u", "_s + QString::number(xs[3])));
    }

    // Fills in and leaves the page without the mouse. The key sequence depends on the Tab order,
    // so moving, adding or hiding a field changes which one the later keys reach.
    void keyboardAlone()
    {
        open();
        // Focus is only given in an active window; without this focusWidget() could be null.
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        page->focusFirstField();
        QCOMPARE(QApplication::focusWidget(), modeButton(0));
        // Arrow keys move and check within a radio group, while Tab leaves it, so one Tab takes
        // the focus from the mode buttons to the slave ID.
        pressKey(Qt::Key_Right);  // Has Modbus
        QCOMPARE(modeShown(), modeButton(1)->text());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), entry(page, u"Slave ID:"_s));
        typeIntoFocus(u"7"_s);
        pressKey(Qt::Key_Tab);   // Modbus type
        // Choosing RTU shows the baud row, which adds one more Tab stop further down.
        pressKey(Qt::Key_Left);  // RTU
        QVERIFY(input<QComboBox>(page, u"Baud:"_s)->isVisible());
        pressKey(Qt::Key_Tab);  // data type
        pressKey(Qt::Key_Tab);  // baud
        QCOMPARE(QApplication::focusWidget(), input<QComboBox>(page, u"Baud:"_s));
        pressKey(Qt::Key_Up);   // 57600
        pressKey(Qt::Key_Tab);  // grouping
        pressKey(Qt::Key_Tab);  // register map
        QCOMPARE(QApplication::focusWidget(), button(page, u"Create Register Map"_s));
        pressKey(Qt::Key_Space);
        pressKey(Qt::Key_Tab);  // logger
        QCOMPARE(QApplication::focusWidget(), checkedChoice(group(page, u"Logger Type"_s)));
        pressKey(Qt::Key_Up);  // CR1000X
        // Return works as Next here: the stores checked below are filled by it.
        pressKey(Qt::Key_Return);
        QVERIFY(fx->prompter.take().isEmpty());
        QCOMPARE(mb("MB_SlaveID"), u"7"_s);
        QCOMPARE(mb("MB_Type"), u"0"_s);
        QCOMPARE(mb("MB_Baud"), u"57600"_s);
        QVERIFY(fx->state().vars.CreateSCADAMap);
        QCOMPARE(wiz("metloggertype"), u".cr1x"_s);
        QCOMPARE(comMode(), u"1"_s);
    }
};

// The test class is declared in a source file, so its moc output is included after it; without
// that its meta-object would be missing at link time.
HALVERD_PAGE_TEST(SpCommsTest)

#include "SpCommsTest.moc"
