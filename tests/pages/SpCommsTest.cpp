#include "pages/SpComms.h"
#include "app/PathQt.h"
#include "app/PickMenu.h"
#include "pages/GOES.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestMain.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kBlankQuestion =
    u"Blank CommMode: The CommMode field is blank, no features will be enabled. Do you wish to load the CommMode "
    "from the supplied file? If not, a blank will be set to 0"_s;
}

class SpCommsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    SpComms* page = nullptr;

    SpComms* open(bool hasMet = false)
    {
        fx->state().vars.hasMet = hasMet;
        fx->state().pages.nextpage = halverd::Pages::SpComms;
        fx->app->show_frame<SpComms>();
        page = qobject_cast<SpComms*>(fx->page());
        return page;
    }
    QString comMode()
    {
        const auto p = QString::fromStdString(fx->state().PROFILERDEFS.at("COM_Mode"));
        const auto m = QString::fromStdString(fx->state().METDEFS.at("COM_Mode"));
        return p == m ? p : p + u" vs "_s + m;
    }
    QString mb(const char* key) { return QString::fromStdString(fx->state().MODBUSDEFS.at(key)); }
    QString wiz(const char* key) { return QString::fromStdString(fx->wiz(key)); }
    bool shown(QWidget* w) { return w->isVisibleTo(page); }
    void choose(int mode) { page->hasSpComms->button(mode)->click(); }

private slots:
    void init() { fx = std::make_unique<PageFixture>(); }
    void cleanup()
    {
        page = nullptr;
        fx.reset();
    }

    void noneWithoutMetGoesToReview()
    {
        fx->state().WIZARDDEFS.set("metloggertype", ".cr1");
        open();
        QCOMPARE(fx->state().pages.currpage, Pages::SpComms);
        QVERIFY(!shown(page->loggerGroup) && !shown(page->modbusGroup) && !shown(page->commModeGroup)
                && !shown(page->customGroup) && !shown(page->customNote));
        fx->next();
        QCOMPARE(comMode(), u"0"_s);
        QCOMPARE(wiz("metloggertype"), QString());
        QCOMPARE(fx->state().pages.nextpage, Pages::Review);
        QCOMPARE(fx->state().pages.prevpage.back(), Pages::SpComms);
        QVERIFY(!fx->state().vars.hasModbus && !fx->state().vars.hasGOES);
    }

    void goesStoresTwoAndTheLogger()
    {
        open();
        choose(2);
        QVERIFY(shown(page->loggerGroup));
        QCOMPARE(page->wMetLogtype->checkedId(), 2);  // CR6 when none is stored
        page->wMetLogtype->button(1)->click();
        fx->next();
        QCOMPARE(comMode(), u"2"_s);
        QCOMPARE(wiz("metloggertype"), u".cr1x"_s);
        QVERIFY(fx->state().vars.hasGOES);
        QCOMPARE(fx->state().pages.currpage, Pages::GOES);
        QVERIFY(qobject_cast<GOES*>(fx->page()));
    }

    // The full table of slave IDs runs in the core (SpCommsLogicTest).
    void slaveId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("stored");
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
        PageFixture::type(page->wMBadrs, typed);
        fx->next();
        QCOMPARE(fx->prompter.take(), box.isEmpty() ? QStringList{} : QStringList{box});
        QCOMPARE(mb("MB_SlaveID"), stored);
        // COM_Mode is written only when the page is left.
        QCOMPARE(comMode(), box.isEmpty() ? u"1"_s : u"0"_s);
        QVERIFY(fx->state().vars.hasModbus);
    }

    void modbusDefaults()
    {
        open();
        choose(1);
        QVERIFY(shown(page->modbusGroup) && !shown(page->wMBBaud));  // TCP/IP: no baud row
        page->wModbustype->button(0)->click();
        QVERIFY(shown(page->wMBBaud));
        page->wModbustype->button(1)->click();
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
        fx->state().MODBUSDEFS.set("MB_Use_Map", "0");
        open();
        choose(1);
        QVERIFY(shown(page->wMBBaud));  // opens with RTU stored
        QCOMPARE(page->wMBUseMap->checkedId(), 0);
        page->wCreateSCADAMap->click();
        fx->next();
        QVERIFY(fx->state().vars.CreateSCADAMap);
        QCOMPARE(mb("MB_Use_Map"), u"False"_s);
        fx->back();
        // "Create Register Map", then "None": no map.
        fx->state().vars.CreateSCADAMap = false;
        page->wCreateSCADAMap->setChecked(true);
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
        QVERIFY(shown(page->commModeGroup) && shown(page->customNote));
        QVERIFY(!shown(page->customGroup) && !shown(page->loggerGroup));
        QCOMPARE(page->wCommMode->text(), u"0"_s);
        fx->prompter.answer(u"Blank CommMode"_s, false);
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{kBlankQuestion});
        QCOMPARE(comMode(), u"&H0000"_s);
        QCOMPARE(page->wCommMode->text(), u"&H0000"_s);
    }

    void modbusStationSwitchedToCustom()
    {
        fx->state().PROFILERDEFS.set("COM_Mode", "1");
        open(true);
        QCOMPARE(page->hasSpComms->checkedId(), 1);
        choose(5);
        fx->next();
        QCOMPARE(comMode(), u"&H1"_s);
    }

    void customModeFromAStationFile()
    {
        fx->state().PROFILERDEFS.set("COM_Mode", "&H0012");
        fx->state().WIZARDDEFS.set("CustomMetSuite", "4.1");
        open();
        QCOMPARE(page->hasSpComms->checkedId(), 5);
        QCOMPARE(page->wCommMode->text(), u"&H0012"_s);
        QVERIFY(shown(page->customGroup) && shown(page->loggerGroup) && !shown(page->customNote));
        QCOMPARE(page->wMetVer->currentText(), u"4.1"_s);
        fx->next();
        QCOMPARE(comMode(), u"&H0012"_s);
        QCOMPARE(wiz("CustomMetSuite"), u"4.1"_s);
    }

    void blankCommModeLoadedFromTheTemplate()
    {
        open();
        choose(5);
        page->wMetVer->setCurrentIndex(page->wMetVer->findText(u"4.1"_s));
        PageFixture::type(page->wCommMode, QString());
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
            std::filesystem::remove(tpl);
        } else {
            QFile f(pathqt::toQString(tpl));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Const progVersion = 4.1\n");
        }
        open();
        choose(5);
        page->wMetVer->setCurrentIndex(page->wMetVer->findText(u"4.1"_s));
        fx->prompter.answer(u"Blank CommMode"_s, true);
        fx->next();
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0], kBlankQuestion);
        QVERIFY2(boxes[1].startsWith(u"CommMode Not Loaded: "_s), qPrintable(boxes[1]));
        QVERIFY2(boxes[1].contains(removeTemplate ? u"4.1"_s : u"LakeTelemetry.dlt"_s), qPrintable(boxes[1]));
        QVERIFY(boxes[1].contains(u"&H0000"_s));
        QCOMPARE(comMode(), u"&H0000"_s);
        QCOMPARE(fx->state().pages.nextpage, Pages::Review);
    }

    void customWithoutProgramStillCompletesCommMode()
    {
        open();
        choose(5);
        PageFixture::type(page->wCommMode, u"1F"_s);
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{u"Invalid Entry: Invalid Choice for Custom Met Suite"_s});
        QCOMPARE(page->wCommMode->text(), u"&H1F"_s);
        QCOMPARE(comMode(), u"0"_s);
        QCOMPARE(fx->state().pages.currpage, Pages::SpComms);
    }

    void fitsAndNamesEveryInput_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("met");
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
        fx.reset();
        DesktopFont font(family, points);
        fx = std::make_unique<PageFixture>();
        fx->state().MODBUSDEFS.set("MB_Type", "0");
        open(met);
        choose(mode);
        checkInputsNamed(page);
        checkFitsOnPage(page);
        if (mode == 5) {
            // Shown and announced as "&H", not as a mnemonic on "H".
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(page->wCommMode);
            QCOMPARE(field->text(QAccessible::Name), u"CommMode (&H)"_s);
            auto* caption = page->commModeGroup->findChild<QLabel*>();
            QCOMPARE(shownText(caption), u"CommMode (&H)"_s);
        }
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
        for (int mode : {1, 2, 5, 1}) {
            choose(mode);
            pagelayout::sendLayoutRequests();
            QVERIFY(QTest::qWaitFor([&] { return pagelayout::windowSettled(fx->app.get()); }, kWindowTimeout));
            QVERIFY(page->loggerGroup->isVisibleTo(page));
            xs << page->loggerGroup->mapTo(page, QPoint(0, 0)).x();
        }
        QVERIFY2(xs == QList<int>(xs.size(), xs.front()),
                 qPrintable(u"Logger Type at x "_s + QString::number(xs[0]) + u", "_s + QString::number(xs[1]) + u", "_s
                            + QString::number(xs[2]) + u", "_s + QString::number(xs[3])));
    }

    void keyboardAlone()
    {
        open();
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        page->focusFirstField();
        QCOMPARE(QApplication::focusWidget(), page->hasSpComms->button(0));
        pressKey(Qt::Key_Right);  // Has Modbus
        QCOMPARE(page->mode(), 1);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->wMBadrs);
        typeIntoFocus(u"7"_s);
        pressKey(Qt::Key_Tab);   // Modbus type
        pressKey(Qt::Key_Left);  // RTU
        QVERIFY(page->wMBBaud->isVisible());
        pressKey(Qt::Key_Tab);  // data type
        pressKey(Qt::Key_Tab);  // baud
        QCOMPARE(QApplication::focusWidget(), page->wMBBaud);
        pressKey(Qt::Key_Up);   // 57600
        pressKey(Qt::Key_Tab);  // grouping
        pressKey(Qt::Key_Tab);  // register map
        QCOMPARE(QApplication::focusWidget(), page->wCreateSCADAMap);
        pressKey(Qt::Key_Space);
        pressKey(Qt::Key_Tab);  // logger
        QCOMPARE(QApplication::focusWidget(), page->wMetLogtype->checkedButton());
        pressKey(Qt::Key_Up);  // CR1000X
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

HALVERD_PAGE_TEST(SpCommsTest)

#include "SpCommsTest.moc"
