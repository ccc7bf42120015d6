/*
 * Drives the GOES page as a user would: fields are found by their captions, filled in, and "Next
 * >" is pressed. The outcome is then read in three places: the boxes collected by the prompter,
 * the keys in GOESDEFS and the page numbers in the wizard state. Definitions a test wants the page
 * to start from have to be set before open(), which shows the page. A new fixture for each test
 * keeps one station's values out of the next.
 */
#include "pages/GOES.h"
#include "app/Picture.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {
// The expected boxes are written as prompter.take() returns them, title and message in one string,
// so a changed title fails a test just as a changed message does.
const QString kId = u"Invalid Entry: ID must be 8 characters long"_s;
const QString kIntvl = u"Invalid Entry: Entry for Self-Timed Interval is not a valid date/time"_s;
const QString kOffset = u"Invalid Entry: Entry for Self-Timed Offset is not a valid date/time"_s;
// The two adjacent literals form one string, and the prefix and suffix apply to the whole. This
// box is about a channel that is a number but does not suit the rate; text that is no number gets
// kChannel.
const QString kBaudCh = u"Invalid Self-Timed Channel or Baud Rate: Please ensure the channel is correct for selected "
                        "Baud Rate.\nChannels for 1200 Baud are normally between 0-133."_s;
const QString kChannel = u"Invalid Entry: Entry for Self-Timed Channel is not a valid number"_s;
const QString kWindow = u"Invalid Entry: Entry for Self-Timed Window is not a valid number"_s;
}  // namespace

class GOESTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    // Borrowed from the fixture's window, not owned; cleanup() clears it before the fixture is
    // destroyed.
    GOES* page = nullptr;

    // Returns null when the page on screen is not a GOES page, as qobject_cast does.
    GOES* open()
    {
        fx->state().pages.nextpage = halverd::Pages::GOES;
        fx->app->show_frame<GOES>();
        page = qobject_cast<GOES*>(fx->page());
        return page;
    }
    // Converts to QString because QCOMPARE wants the same type on both sides.
    QString goes(const char* key) { return QString::fromStdString(fx->state().GOESDEFS.at(key)); }

private slots:
    void init() { fx = std::make_unique<PageFixture>(false); }
    void cleanup()
    {
        page = nullptr;
        fx.reset();
    }

    void newStationNeedsOnlyAnId()
    {
        open();
        QCOMPARE(fx->state().pages.currpage, Pages::GOES);
        QCOMPARE(entry(page, u"Platform ID:"_s)->text(), QString());
        QCOMPARE(entry(page, u"Window:"_s)->text(), u"10"_s);
        QCOMPARE(entry(page, u"Channel:"_s)->text(), u"0"_s);
        QCOMPARE(input<QComboBox>(page, u"Baud:"_s)->currentText(), u"300"_s);
        QCOMPARE(entry(page, u"Interval:"_s)->text(), u"00:01:00:00"_s);
        QCOMPARE(entry(page, u"Offset:"_s)->text(), u"00:00:00"_s);
        QCOMPARE(input<QComboBox>(page, u"Data Format:"_s)->currentText(), u"ASCII space"_s);
        QCOMPARE(named<PictureLabel>(page, "goesDiagram")->pictureName(), u"images\\GOESdiag.png"_s);
        QVERIFY(!named<PictureLabel>(page, "goesDiagram")->pixmap().isNull());
        // With the ID still empty this press is refused, and the single box shows that the other
        // defaults pass their checks.
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{kId});
        // The checks that passed wrote their keys; the baud rate waits.
        QCOMPARE(goes("GOES_ST_Intvl"), u"00:01:00:00"_s);
        QCOMPARE(goes("GOES_ST_Offset"), u"00:00:00"_s);
        // Row 1 is 1200. The ID is still missing, so the second press is refused too and the
        // stored rate has to stay at 300.
        input<QComboBox>(page, u"Baud:"_s)->setCurrentIndex(1);
        fx->next();
        fx->prompter.take();
        QCOMPARE(goes("GOES_ST_Baud"), u"300"_s);
        QCOMPARE(fx->state().pages.currpage, Pages::GOES);
    }

    // Typed fields reach the press and its boxes; the cases of every check
    // are in the core's table.
    void press_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("baud");  // menu row: 0 "300", 1 "1200"
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("offset");
        // An empty list means that the press must succeed; press() derives the expected page and
        // keys from that.
        QTest::addColumn<QStringList>("boxes");
        const QString id = u"ABCD1234"_s;
        const QString i = u"00:01:00:00"_s;
        const QString o = u"00:00:00"_s;
        QTest::newRow("valid") << id << u"10"_s << u"0"_s << 0 << i << o << QStringList{};
        // Nine characters, one more than the ID may have.
        QTest::newRow("id 9") << u"ABCD12345"_s << u"10"_s << u"0"_s << 0 << i << o << QStringList{kId};
        // 134 is one above the range the message names for 1200 baud.
        QTest::newRow("134 at 1200") << id << u"10"_s << u"134"_s << 1 << i << o << QStringList{kBaudCh};
        // The checks do not stop at the first failure, and the list fixes their order: ID, window,
        // channel, interval, offset. The baud box is absent because "y" is no number to hold
        // against the rate.
        QTest::newRow("no numbers, all reported")
            << u""_s << u"x"_s << u"y"_s << 1 << u""_s << u""_s << QStringList{kId, kWindow, kChannel, kIntvl, kOffset};
    }
    void press()
    {
        QFETCH(QString, id);
        QFETCH(QString, window);
        QFETCH(QString, channel);
        QFETCH(int, baud);
        QFETCH(QString, interval);
        QFETCH(QString, offset);
        QFETCH(QStringList, boxes);
        open();
        PageFixture::type(entry(page, u"Platform ID:"_s), id);
        PageFixture::type(entry(page, u"Window:"_s), window);
        PageFixture::type(entry(page, u"Channel:"_s), channel);
        input<QComboBox>(page, u"Baud:"_s)->setCurrentIndex(baud);
        PageFixture::type(entry(page, u"Interval:"_s), interval);
        PageFixture::type(entry(page, u"Offset:"_s), offset);
        fx->next();
        QCOMPARE(fx->prompter.take(), boxes);
        const auto& pages = fx->state().pages;
        // A refused press leaves nextpage on this page, where open() had put it.
        QCOMPARE(pages.nextpage, boxes.isEmpty() ? Pages::Review : Pages::GOES);
        if (boxes.isEmpty()) {
            QCOMPARE(goes("GOES_ID"), id);
            QCOMPARE(goes("GOES_ST_Intvl"), interval);
            QCOMPARE(goes("GOES_ST_Offset"), offset);
            QCOMPARE(goes("GOES_ST_Channel"), channel);
            QCOMPARE(goes("GOES_ST_Baud"), baud ? u"1200"_s : u"300"_s);
            QCOMPARE(pages.prevpage.back(), Pages::GOES);
        } else {
            // In the "134 at 1200" row the menu shows 1200 while the stored rate is still 300, so
            // a refused press does not write the choice.
            QCOMPARE(goes("GOES_ST_Baud"), u"300"_s);
        }
    }

    // Values in the other spellings are read into the fields and rewritten on "Next >": rate "0"
    // becomes 1200, "0_1_0_0" becomes 00:01:00:00 and "0_30_0" becomes 00:30:00.
    void stationFileForms()
    {
        fx->state().GOESDEFS.set("GOES_ST_Baud", "0");
        fx->state().GOESDEFS.set("GOES_ST_Intvl", "0_1_0_0");
        fx->state().GOESDEFS.set("GOES_ST_Offset", "0_30_0");
        fx->state().GOESDEFS.set("GOES_ID", "ABCD1234");
        open();
        QCOMPARE(input<QComboBox>(page, u"Baud:"_s)->currentText(), u"1200"_s);
        QCOMPARE(entry(page, u"Interval:"_s)->text(), u"00:01:00:00"_s);
        QCOMPARE(entry(page, u"Offset:"_s)->text(), u"00:30:00"_s);
        // The row is looked up by its text, so the test does not depend on the order of the menu.
        input<QComboBox>(page, u"Data Format:"_s)
            ->setCurrentIndex(input<QComboBox>(page, u"Data Format:"_s)->findText(u"Pseudo Binary"_s));
        fx->next();
        QVERIFY(fx->prompter.take().isEmpty());
        QCOMPARE(goes("GOES_ST_Baud"), u"1200"_s);
        QCOMPARE(goes("GOES_ST_Intvl"), u"00:01:00:00"_s);
        QCOMPARE(goes("GOES_ST_Offset"), u"00:30:00"_s);
        QCOMPARE(goes("GOES_TX_Type"), u"4"_s);
    }

    void fitsAndNamesEveryInput_data() { addDesktopFontRows(); }
    void fitsAndNamesEveryInput()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        // The fixture from init() was built before the font was set. It goes first, then the font
        // is set, then a new one is built, so that the page is laid out in the font under test.
        fx.reset();
        DesktopFont font(family, points);
        fx = std::make_unique<PageFixture>(false);
        open();
        checkInputsNamed(page);
        checkFitsOnPage(page);
        saveScreenshot(fx->app.get(), u"goes"_s, family, points);
        QVERIFY(!named<PictureLabel>(page, "goesDiagram")->accessibleName().isEmpty());
        // Each unit right after its entry, whatever the widths of the others.
        for (QWidget* e :
             QList<QWidget*>{entry(page, u"Window:"_s), entry(page, u"Interval:"_s), entry(page, u"Offset:"_s)}) {
            // The unit label is tied to its entry by object name: the entry's name followed by
            // "Unit".
            auto* unit = page->findChild<QLabel*>(e->objectName() + u"Unit"_s);
            QVERIFY2(unit, qPrintable(e->objectName()));
            QVERIFY2(standsRightAfter(e, unit),
                     qPrintable(e->objectName() + u": entry "_s + QString::number(rectInWindow(e).right())
                                + u", unit "_s + QString::number(rectInWindow(unit).left())));
        }
        // The 560 by 480 limit is held against the 9 point rows only; larger fonts may need more
        // room.
        const QSize need = page->pg_frm->minimumSizeHint();
        if (points == 9)
            QVERIFY2(need.width() <= 560 && need.height() <= 480,
                     qPrintable(u"%1x%2"_s.arg(need.width()).arg(need.height())));
    }

    // Walks the page in Tab order, where the baud menu comes between interval and offset. Channel
    // 101 suits 1200 baud, so the final press raises no box.
    void keyboardAlone()
    {
        open();
        // Without an active window QApplication::focusWidget() is null and the focus checks below
        // could not work.
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        page->focusFirstField();
        QCOMPARE(QApplication::focusWidget(), entry(page, u"Platform ID:"_s));
        typeIntoFocus(u"ABCD1234"_s);
        pressKey(Qt::Key_Tab);  // window
        pressKey(Qt::Key_Tab);  // channel
        typeIntoFocus(u"101"_s);
        pressKey(Qt::Key_Tab);  // interval
        QCOMPARE(QApplication::focusWidget(), entry(page, u"Interval:"_s));
        typeIntoFocus(u"00:03:00:00"_s);
        pressKey(Qt::Key_Tab);   // baud
        pressKey(Qt::Key_Down);  // 1200
        pressKey(Qt::Key_Tab);   // offset
        pressKey(Qt::Key_Tab);   // data format
        QCOMPARE(QApplication::focusWidget(), input<QComboBox>(page, u"Data Format:"_s));
        pressKey(Qt::Key_Up);  // CS 7byte, above ASCII space
        // Return is pressed while the menu has the focus and still acts as "Next >".
        pressKey(Qt::Key_Return);
        QVERIFY(fx->prompter.take().isEmpty());
        QCOMPARE(goes("GOES_ST_Channel"), u"101"_s);
        QCOMPARE(goes("GOES_ST_Intvl"), u"00:03:00:00"_s);
        QCOMPARE(goes("GOES_ST_Baud"), u"1200"_s);
        QCOMPARE(goes("GOES_TX_Type"), u"1"_s);
        QCOMPARE(fx->state().pages.nextpage, Pages::Review);
    }
};

HALVERD_PAGE_TEST(GOESTest)

#include "GOESTest.moc"
