/*
 * Runs the MET page through PageFixture: suites and sensor boxes are clicked, values typed and
 * "Next >" pressed, after which the shown groups, the prompter's boxes, the stored keys and the
 * page number are compared. Stored definitions and missing folders have to be arranged before
 * open(), since the page starts from them, and answers have to be queued before the press that
 * asks. Several keys are written while the page is built or a box is clicked, not only on "Next
 * >", so many tests look at the same key at more than one moment.
 */
#include "pages/MET.h"
#include "app/PathQt.h"
#include "app/PickMenu.h"
#include "store/WizDefs.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {

// Title and separator of most refusal boxes here; the tests add the message to it.
const QString kInvalid = u"Invalid Entry: "_s;
// Used as the title under which an answer is queued, so it has to match the start of
// solarQuestion().
const QString kSolarTitle = u"Possible invalid Solar Coefficient/Multiplier value"_s;
// Questions answered in order: the title each answer is for, and "Yes".
using Answers = QList<std::pair<QString, bool>>;

// The value has to be passed as the page prints it, not as it was typed: a typed 5 is asked about
// as "5.0".
QString solarQuestion(const QString& mult)
{
    return u"Possible invalid Solar Coefficient/Multiplier value: Is the value "_s + mult
           + u" correct?. Please verify if the number should be positive/negative."_s;
}

}  // namespace

class METTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    // Points into the fixture's window; set by open() and cleared before the fixture goes.
    MET* page = nullptr;

    // Gives null if another kind of page is showing. Calling it again in a test builds on the
    // state that is already there.
    MET* open()
    {
        fx->state().pages.nextpage = halverd::Pages::MET;
        fx->app->show_frame<MET>();
        page = qobject_cast<MET*>(fx->page());
        return page;
    }
    QString met(const char* key)
    {
        // A missing key yields "<absent>" and not an empty string, so a test can tell a key that
        // was not written from one stored empty.
        auto v = fx->state().METDEFS.find(key);
        return v ? QString::fromStdString(*v) : u"<absent>"_s;
    }
    QString wiz(const char* key) { return QString::fromStdString(fx->wiz(key)); }
    // The suite's button by its row of the suite table.
    QAbstractButton* suiteButton(int index)
    {
        // at() throws on an index outside the table. The name is a string_view, which need not end
        // in a null character, so its length is passed along.
        const std::string_view name = halverd::wizdefs::SUITES.at(std::size_t(index)).name;
        return button(page, QString::fromUtf8(name.data(), qsizetype(name.size())));
    }
    QString suiteShown() { return checkedText(group(page, u"Met Suite Type"_s)); }
    // A click goes through the button's signals as a user's would, so the page reacts to the
    // choice.
    void chooseSuite(int index) { suiteButton(index)->click(); }
    // isVisibleTo() asks whether the widget would show if the page did, so the answer does not
    // depend on the window being on screen.
    bool shown(QWidget* w) { return w->isVisibleTo(page); }
    // Fills the schedule and the calibrations with values that pass.
    void fillValid()
    {
        // The values are chosen to raise no box: 15 lies between 1 and 60, duration 2 is not above
        // it and offset 0 is below it. The two offset fields are found by object name, the rest by
        // caption.
        PageFixture::type(entry(page, u"Interval:"_s), u"15"_s);
        PageFixture::type(named<QLineEdit>(page, "wMetOffset"), u"0"_s);
        PageFixture::type(entry(page, u"Sample Duration:"_s), u"2"_s);
        PageFixture::type(entry(page, u"Cal Multiplier/Constant:"_s), u"5"_s);
        PageFixture::type(entry(page, u"Resistor Value:"_s), u"147"_s);
        PageFixture::type(entry(page, u"Coefficient:"_s), u"0.24"_s);
        PageFixture::type(named<QLineEdit>(page, "wBaroOffset"), u"1"_s);
    }

private slots:
    void init() { fx = std::make_unique<PageFixture>(); }
    void cleanup()
    {
        page = nullptr;
        fx.reset();
    }

    // With no suite chosen the page passes without a single box, and the press clears what an
    // earlier choice may have left.
    void newStationWithoutSuiteMovesOnWithoutChecks()
    {
        open();
        QCOMPARE(fx->state().pages.currpage, Pages::MET);
        QVERIFY(!shown(group(page, u"Met Schedule"_s)) && !shown(group(page, u"Logger Type"_s))
                && !shown(group(page, u"Solar Radiation"_s)) && !shown(group(page, u"Barometer"_s))
                && !shown(group(page, u"GMX"_s)) && !shown(group(page, u"RM Young Wind Gauge"_s))
                && !shown(group(page, u"Custom Program Selection"_s)));
        // Built with the barometer unticked: the neutral pair is written at once.
        QCOMPARE(met("MET_BarometerCoeff"), u"0.240"_s);
        // The flag is spelled "False" when the page is built or a box is unticked, and "0" or "1"
        // after "Next >"; a comparison has to know which write came last.
        QCOMPARE(met("MET_HasBaro"), u"False"_s);
        QCOMPARE(entry(page, u"Cal Multiplier/Constant:"_s)->text(), u"0.0"_s);
        QCOMPARE(entry(page, u"Resistor Value:"_s)->text(), u"147.0"_s);
        // Set to true on purpose, so that the check below proves the press turned it off again.
        fx->state().vars.hasMet = true;
        fx->next();
        QVERIFY(fx->prompter.take().isEmpty());
        QCOMPARE(met("MET_Mode"), u"0"_s);
        QCOMPARE(QString::fromStdString(fx->state().LABVIEWDEFS.at("hasMet")), u"0"_s);
        // All four sensor flags are written even though no suite is chosen.
        for (const char* key : {"MET_HasCompass", "MET_HasRain", "MET_hasSolar", "MET_HasBaro"})
            QCOMPARE(met(key), u"0"_s);
        QCOMPARE(wiz("metloggertype"), QString());
        QVERIFY(!fx->state().vars.hasMet);
        QCOMPARE(fx->state().pages.currpage, Pages::SpComms);
        QCOMPARE(fx->state().pages.prevpage.back(), Pages::MET);
    }

    // A sensor needs a suite: ticking one while none is chosen selects row 2, and the groups that
    // belong to it appear without a click on the suite itself.
    void sensorBoxUnderNoneChoosesRMYoung()
    {
        open();
        button(page, u"Barometer"_s)->click();
        QCOMPARE(suiteShown(), suiteButton(2)->text());
        QCOMPARE(wiz("metsuitetype"), u"2"_s);
        QVERIFY(shown(group(page, u"Met Schedule"_s)) && shown(group(page, u"Logger Type"_s))
                && shown(group(page, u"RM Young Wind Gauge"_s)) && shown(group(page, u"Barometer"_s)));
        QVERIFY(!shown(group(page, u"Solar Radiation"_s)) && !shown(group(page, u"GMX"_s))
                && !shown(group(page, u"Custom Program Selection"_s)));
    }

    void noneUnticksSolarAndBarometerOnly()
    {
        open();
        // The clicks start with no suite chosen; by the time all four are ticked the solar and
        // barometer groups are both showing.
        button(page, u"Dedicated Compass"_s)->click();
        button(page, u"Rain Tipping Bucket"_s)->click();
        button(page, u"Dedicated Solar Radiation Sensor"_s)->click();
        button(page, u"Barometer"_s)->click();
        QVERIFY(shown(group(page, u"Solar Radiation"_s)) && shown(group(page, u"Barometer"_s)));
        // Row 0 is the choice of no suite. It takes the ticks of the two sensors that have
        // calibration groups and leaves the compass and the rain gauge alone.
        chooseSuite(0);
        QVERIFY(!button(page, u"Dedicated Solar Radiation Sensor"_s)->isChecked()
                && !button(page, u"Barometer"_s)->isChecked());
        QVERIFY(button(page, u"Dedicated Compass"_s)->isChecked()
                && button(page, u"Rain Tipping Bucket"_s)->isChecked());
        QVERIFY(!shown(group(page, u"Solar Radiation"_s)) && !shown(group(page, u"Barometer"_s))
                && !shown(group(page, u"Met Schedule"_s)));
        QCOMPARE(wiz("metsuitetype"), u"0"_s);
        // Losing its tick this way has the same effect as unticking the barometer by hand: the
        // neutral coefficient is stored.
        QCOMPARE(met("MET_BarometerCoeff"), u"0.240"_s);
        fx->next();
        // The two boxes that stayed ticked are stored as present although no suite is chosen.
        QCOMPARE(met("MET_HasCompass"), u"1"_s);
        QCOMPARE(met("MET_HasRain"), u"1"_s);
        QCOMPARE(met("MET_HasBaro"), u"0"_s);
        // A ticked rain gauge stores its flag but no multiplier; that key first appears when the
        // box is unticked, below.
        QCOMPARE(met("MET_RainMulti"), u"<absent>"_s);
        // Unticking rain by hand writes its neutral pair.
        fx->back();
        button(page, u"Rain Tipping Bucket"_s)->click();
        QCOMPARE(met("MET_RainMulti"), u"0.098"_s);
        QCOMPARE(met("MET_HasRain"), u"False"_s);
    }

    // The full case tables of the page's checks run in the core
    // (METLogicTest); these rows prove that the typed fields reach them.
    void schedule_data()
    {
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QStringList>("boxes");
        // This box has a title of its own, so it is not built from kInvalid.
        const QString range = u"Invalid Interval: Entered Value for Sample Interval should be between 1 and 60"_s;
        const QString durLong =
            kInvalid + u"Entered Value for Sample Duration should not be greater than Sample Interval"_s;
        const QString period = kInvalid + u"Entered Value for Sample Offset should be less than Sample Interval"_s;
        // 60 is the upper end of the range and still passes.
        QTest::newRow("interval 60") << u"60"_s << u"0"_s << u"2"_s << QStringList{};
        // Three boxes from one press: a refused interval does not stop the later checks, and
        // offset 0 is not less than interval 0.
        QTest::newRow("interval 0") << u"0"_s << u"0"_s << u"0"_s << QStringList{range, durLong, period};
        // Interval and duration are accepted with their decimals cut; -1 is the one value refused,
        // and it is called no valid number rather than out of range.
        QTest::newRow("negative offset, decimal cut")
            << u"20.9"_s << u"-1"_s << u"19.5"_s
            << QStringList{kInvalid + u"Entered Value for Sample Offset is not a valid Number"_s};
    }
    void schedule()
    {
        QFETCH(QString, interval);
        QFETCH(QString, offset);
        QFETCH(QString, duration);
        QFETCH(QStringList, boxes);
        open();
        // Any suite but none would bring the schedule checks into play; without one the page moves
        // on unchecked.
        chooseSuite(3);
        PageFixture::type(entry(page, u"Interval:"_s), interval);
        PageFixture::type(named<QLineEdit>(page, "wMetOffset"), offset);
        PageFixture::type(entry(page, u"Sample Duration:"_s), duration);
        fx->next();
        QCOMPARE(fx->prompter.take(), boxes);
        QCOMPARE(fx->state().pages.currpage, boxes.isEmpty() ? Pages::SpComms : Pages::MET);
        // The suite's writes stand even when a check failed.
        QCOMPARE(met("MET_Mode"), u"1"_s);
        QCOMPARE(wiz("metloggertype"), u".cr1"_s);
        // Compared as text, so the stored interval has to be spelled as it was typed.
        if (boxes.isEmpty())
            QCOMPARE(met("MET_INTVL_Time"), interval);
        // This row is refused because of its offset, yet the duration that passed is stored, cut
        // from 19.5 to 19.
        if (interval == u"20.9"_s)
            QCOMPARE(met("MET_Duration"), u"19"_s);
    }

    void windUnits()
    {
        // Set before open(), so the page starts on suite 2 with a multiplier of its own.
        fx->state().WIZARDDEFS.set("metsuitetype", "2");
        fx->state().METDEFS.set("MET_WindSpdMulti", "0.5");
        open();
        QCOMPARE(input<QComboBox>(page, u"Wind Speed Units:"_s)->currentText(), u"m/s"_s);
        // The menu was not touched, so the stored 0.5 has to survive the press although the menu
        // reads m/s.
        fx->next();
        QCOMPARE(met("MET_WindSpdMulti"), u"0.5"_s);
        fx->back();
        // A real pick replaces the multiplier with the one for that unit.
        PageFixture::pick(input<QComboBox>(page, u"Wind Speed Units:"_s), 2);
        fx->next();
        QCOMPARE(met("MET_WindSpdMulti"), u"0.1904"_s);
        // The keys of the GMX suite must not appear under another suite.
        QCOMPARE(met("MET_GMXModel"), u"<absent>"_s);
    }

    void gillDefaults()
    {
        open();
        chooseSuite(1);
        QVERIFY(shown(group(page, u"GMX"_s)) && !shown(group(page, u"RM Young Wind Gauge"_s)));
        QVERIFY(entry(page, u"GMX Params:"_s)->isReadOnly());
        fx->next();
        QCOMPARE(met("MET_GMXModel"), u"600"_s);
        QCOMPARE(met("MET_GMXParams"), u"Auto"_s);
        QCOMPARE(met("MET_GMXhasSolar"), u"0"_s);
        // The reverse of the wind unit test: this suite stores its own keys and no wind
        // multiplier.
        QCOMPARE(met("MET_WindSpdMulti"), u"<absent>"_s);
    }

    void customNeedsAProgram()
    {
        open();
        // Ticked first, under no suite, so the page passes through suite 2 before suite 5 is
        // chosen; the barometer keeps its tick on the way.
        button(page, u"Barometer"_s)->click();
        chooseSuite(5);
        QVERIFY(shown(group(page, u"Custom Program Selection"_s)) && shown(group(page, u"Barometer"_s)));
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->itemText(1), u"Import"_s);
        // Fills everything else with passing values, so that the missing program is the only thing
        // left to refuse.
        fillValid();
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{kInvalid + u"Invalid Choice for Custom Met Suite"_s});
        QCOMPARE(wiz("CustomMetSuite"), QString());
        // The barometer's own checks passed and stored their values.
        QCOMPARE(met("MET_BarometerCoeff"), u"0.24"_s);
        // Found by text because the rows after "Import" come from the folders on disk.
        input<QComboBox>(page, u"Program:"_s)
            ->setCurrentIndex(input<QComboBox>(page, u"Program:"_s)->findText(u"4.1"_s));
        fx->next();
        QCOMPARE(wiz("CustomMetSuite"), u"4.1"_s);
        QCOMPARE(fx->state().pages.currpage, Pages::SpComms);
        // Another suite hides the menu and blanks its selection.
        fx->back();
        chooseSuite(3);
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->currentText(), QString());
        // Blanking the menu does not touch the stored choice.
        QCOMPARE(wiz("CustomMetSuite"), u"4.1"_s);
    }

    void barometer_data()
    {
        QTest::addColumn<QString>("coeff");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<int>("answer");  // -1 no question, 0 No, 1 Yes
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("stored");  // MET_BarometerCoeff afterwards
        // Takes the number as the page prints it: a typed 0 is asked about as "0.0" and 650 as
        // "650.0".
        const auto q = [](const char* v) {
            return u"Possible invalid Barometer Coefficient value: Is the value "_s + QString::fromLatin1(v)
                   + u" correct?"_s;
        };
        // The question is a warning, not a refusal: on Yes the odd value is stored and the page
        // moves on.
        QTest::newRow("0 confirmed") << u"0"_s << u"0"_s << 1 << QStringList{q("0.0")} << u"0.0"_s;
        // On No the neutral 0.240 from building the page remains. Its three decimals set it apart
        // from a typed 0.24, so the text alone shows which write stands.
        QTest::newRow("650 refused") << u"650"_s << u"0"_s << 0 << QStringList{q("650.0")} << u"0.240"_s;
        // The coefficient is stored before the offset is refused.
        QTest::newRow("offset x") << u"0.24"_s << u"x"_s << -1
                                  << QStringList{kInvalid
                                                 + u"Entered Value for Barometer Offset is not a valid Number"_s}
                                  << u"0.24"_s;
    }
    void barometer()
    {
        QFETCH(QString, coeff);
        QFETCH(QString, offset);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(QString, stored);
        open();
        button(page, u"Barometer"_s)->click();
        PageFixture::type(entry(page, u"Coefficient:"_s), coeff);
        PageFixture::type(named<QLineEdit>(page, "wBaroOffset"), offset);
        // Queued before the press, because the question is asked while "Next >" is being handled.
        if (answer >= 0)
            fx->prompter.answer(u"Possible invalid Barometer Coefficient value"_s, answer == 1);
        fx->next();
        QCOMPARE(fx->prompter.take(), boxes);
        // The flag is stored in refused rows too.
        QCOMPARE(met("MET_HasBaro"), u"1"_s);
        QCOMPARE(met("MET_BarometerCoeff"), stored);
        // Passing takes no refusal and no box beyond the answered question. "0 confirmed" has
        // answer 1 and one box, so it passes; "offset x" has answer -1 and one box where none is
        // allowed, so it stays; answer 0 stays in any case.
        const bool passes = answer != 0 && boxes.size() == (answer == 1 ? 1 : 0);
        QCOMPARE(fx->state().pages.currpage, passes ? Pages::SpComms : Pages::MET);
    }

    void solar_data()
    {
        QTest::addColumn<QString>("mult");
        QTest::addColumn<QString>("resistor");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("coeff");  // MET_solarRadiationCoeff afterwards
        // The expected coefficient equals 1000000 / (5 * 147), which is 1360.544218 to six
        // decimals.
        QTest::newRow("5") << u"5"_s << u"147"_s << Answers{} << QStringList{} << u"1360.544218"_s;
        // A negative multiplier is asked about, and on No no coefficient is stored at all.
        QTest::newRow("-12.5 refused") << u"-12.5"_s << u"147"_s << Answers{{kSolarTitle, false}}
                                       << QStringList{solarQuestion(u"-12.5"_s)} << u"<absent>"_s;
        // The S200X has no resistor: no division by zero, the coefficient
        // is 0.0 and its question stands.
        QTest::newRow("resistor 0") << u"5"_s << u"0"_s << Answers{{u"Pyronometer Type"_s, false}, {kSolarTitle, true}}
                                    << QStringList{u"Pyronometer Type: Is the pyronometer model: S200X"_s,
                                                   solarQuestion(u"5.0"_s)}
                                    << u"0.0"_s;
    }
    void solar()
    {
        QFETCH(QString, mult);
        QFETCH(QString, resistor);
        QFETCH(Answers, answers);
        QFETCH(QStringList, boxes);
        QFETCH(QString, coeff);
        open();
        button(page, u"Dedicated Solar Radiation Sensor"_s)->click();
        QVERIFY(shown(group(page, u"Solar Radiation"_s)));
        PageFixture::type(entry(page, u"Cal Multiplier/Constant:"_s), mult);
        PageFixture::type(entry(page, u"Resistor Value:"_s), resistor);
        // The answers go in as a queue, each under the title of the box it is meant for, in the
        // order in which the boxes come up.
        for (const auto& [title, yes] : answers)
            fx->prompter.answer(title, yes);
        fx->next();
        QCOMPARE(fx->prompter.take(), boxes);
        QCOMPARE(met("MET_solarRadiationCoeff"), coeff);
        // Ticking the sensor is stored even when its calibration is refused.
        QCOMPARE(met("MET_hasSolar"), u"1"_s);
        // Dividing by a zero resistor in floating point would give infinity, which would reach the
        // file as the text "inf".
        QVERIFY(!met("MET_solarRadiationCoeff").contains(u"inf"_s));
        if (resistor == u"0"_s)
            QCOMPARE(wiz("solarResistor"), u"0.0"_s);
    }

    // Compares the key list as a sequence, so writing the keys in another order fails even when
    // all values are right. The barometer coefficient and flag, already stored once the page is
    // built, stand ahead of the wind and solar keys, while the barometer offset comes last.
    void metKeyOrderOfANewStation()
    {
        open();
        chooseSuite(2);
        button(page, u"Dedicated Solar Radiation Sensor"_s)->click();
        button(page, u"Barometer"_s)->click();
        fillValid();
        fx->next();
        QVERIFY(fx->prompter.take().isEmpty());
        QCOMPARE(fx->state().pages.currpage, Pages::SpComms);
        const std::vector<std::string> expected{"COM_Mode",           "MET_Mode",         "MET_INTVL_Time",
                                                "MET_INTVL_Offset",   "MET_Duration",     "MET_BarometerCoeff",
                                                "MET_HasBaro",        "MET_WindSpdMulti", "MET_HasCompass",
                                                "MET_HasRain",        "MET_hasSolar",     "MET_solarRadiationCoeff",
                                                "MET_BarometerOffset"};
        QCOMPARE(fx->state().METDEFS.keys(), expected);
        // Stored with a decimal although typed as 1; the same holds for the multiplier below.
        QCOMPARE(met("MET_BarometerOffset"), u"1.0"_s);
        QCOMPARE(wiz("solarConstMult"), u"5.0"_s);
    }

    // A stored station has to come back as it was saved: ticks, groups, values and logger type.
    // The danger is the neutral pair written for an unticked barometer, which would wipe the
    // stored one if it were written here.
    void storedStationReopensTicked()
    {
        fx->state().WIZARDDEFS.set("metsuitetype", "4");
        fx->state().WIZARDDEFS.set("metloggertype", ".cr6");
        fx->state().METDEFS.set("MET_hasSolar", "1");
        fx->state().METDEFS.set("MET_HasBaro", "1");
        fx->state().METDEFS.set("MET_BarometerCoeff", "0.5");
        fx->state().METDEFS.set("MET_BarometerOffset", "2");
        open();
        QVERIFY(button(page, u"Dedicated Solar Radiation Sensor"_s)->isChecked()
                && button(page, u"Barometer"_s)->isChecked());
        QVERIFY(shown(group(page, u"Solar Radiation"_s)) && shown(group(page, u"Barometer"_s)));
        QCOMPARE(entry(page, u"Coefficient:"_s)->text(), u"0.5"_s);
        QCOMPARE(named<QLineEdit>(page, "wBaroOffset")->text(), u"2.0"_s);
        QCOMPARE(checkedText(group(page, u"Logger Type"_s)), u"CR6"_s);
        QCOMPARE(met("MET_HasBaro"), u"1"_s);  // not overwritten at build
    }

    // A missing custom program folder is offered for making once the page
    // is on screen, never while it is built; the menu is listed again after.
    void missingCustomFolderIsCreatedOnYes()
    {
        // Removed before any page is built, since the page looks for the folder itself.
        std::filesystem::remove_all(fx->state().codeLibrary() / "MET" / "Custom");
        // Built without a parent and not shown, so the pointer owns it. No answer is queued yet,
        // and a question asked during building would be caught by the next line.
        std::unique_ptr<MET> unshown(new MET(nullptr, *fx->app));
        QVERIFY(fx->prompter.boxes.isEmpty());
        unshown.reset();
        // Has to be in place before the page is shown, because the question may come as soon as
        // events are handled.
        fx->prompter.answer(u"Missing Files"_s, true);
        open();
        // The question comes after open() has returned, so QTRY_COMPARE keeps the event loop
        // running until it appears or the time is up.
        QTRY_COMPARE(fx->prompter.boxes.size(), 1);
        const QStringList asked = fx->prompter.take();
        QVERIFY(asked[0].startsWith(
            u"Missing Files: The wizard cannot locate the folder \"\\roredidezovo\\MET\\Custom\""_s));
        QVERIFY(std::filesystem::is_directory(fx->state().codeLibrary() / "MET" / "Custom"));
        // A newly made folder holds no programs, so the menu has just its first row and "Import".
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->count(), 2);
    }

    // Refusing the folder leaves the disk as it is, and the menu has the same two rows as after a
    // Yes with an empty folder.
    void missingCustomFolderOnNoStillOffersImport()
    {
        std::filesystem::remove_all(fx->state().codeLibrary() / "MET" / "Custom");
        fx->prompter.answer(u"Missing Files"_s, false);
        open();
        QTRY_COMPARE(fx->prompter.boxes.size(), 1);
        fx->prompter.take();
        QVERIFY(!std::filesystem::exists(fx->state().codeLibrary() / "MET" / "Custom"));
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->count(), 2);
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->itemText(1), u"Import"_s);
    }

    void importOnlyOnARealPick()
    {
        open();
        chooseSuite(5);
        // Moving over "Import" with the arrow keys selects it and imports nothing.
        input<QComboBox>(page, u"Program:"_s)->setFocus();
        // Starting from row 0 makes one Down land on "Import" in row 1.
        input<QComboBox>(page, u"Program:"_s)->setCurrentIndex(0);
        QTest::keyClick(input<QComboBox>(page, u"Program:"_s), Qt::Key_Down);
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->currentText(), u"Import"_s);
        QVERIFY(fx->prompter.boxes.isEmpty());
        fx->prompter.answerCancel(u"Select Version Folder"_s);
        // pick() stands for a real choice from the open menu and does open the folder dialog. Here
        // it is cancelled, and the three rows remain: the first, "Import" and 4.1.
        PageFixture::pick(input<QComboBox>(page, u"Program:"_s), 1);
        QCOMPARE(fx->prompter.take(), QStringList{});
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->count(), 3);

        // The files for the import are copied from the installed 4.1 program, under other names
        // and into a folder called "pick".
        const QString src = pathqt::toQString(fx->state().codeLibrary() / "MET/Custom/4.1");
        QDir(fx->path(u"pick"_s)).mkpath(u"."_s);
        QFile::copy(src + u"/LakeTelemetry.dlt"_s, fx->path(u"pick/Lake.dlt"_s));
        QFile::copy(src + u"/LakeTelemetry.dld"_s, fx->path(u"pick/Lake.dld"_s));
        // Deleted only after the copies are made. With the program gone from the library, the
        // entry selected below has to come from the import.
        std::filesystem::remove_all(fx->state().codeLibrary() / "MET/Custom/4.1");
        fx->prompter.answerFile(u"Select Version Folder"_s, fx->path(u"pick"_s));
        PageFixture::pick(input<QComboBox>(page, u"Program:"_s), 1);
        QVERIFY(fx->prompter.take().isEmpty());
        // Still three rows, so the import did not list 4.1 twice. Its name is taken neither from
        // the folder "pick" nor from the files called Lake.
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->count(), 3);
        QCOMPARE(input<QComboBox>(page, u"Program:"_s)->currentText(), u"4.1"_s);
    }

    void fitsAndNamesEveryInput_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("suite");
        // One row for each pairing of font and suite; the size comes from the suite table, so a
        // suite added there is covered without a change here.
        for (const auto& f : desktopFonts())
            for (int s = 0; s < int(halverd::wizdefs::SUITES.size()); ++s)
                QTest::addRow("%s, suite %d", f.name().constData(), s) << f.family << f.points << s;
    }
    void fitsAndNamesEveryInput()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(int, suite);
        // The font has to be set while no page exists, so the fixture from init() is dropped
        // before it and rebuilt after it.
        fx.reset();
        DesktopFont font(family, points);
        fx = std::make_unique<PageFixture>();
        open();
        chooseSuite(suite);
        // The sensors are ticked after the suite is chosen, because choosing none would untick two
        // of them. This brings in the calibration groups, the fullest form of the page. In the row
        // for suite 0 the ticks move the page on to another suite.
        button(page, u"Dedicated Solar Radiation Sensor"_s)->click();
        button(page, u"Barometer"_s)->click();
        button(page, u"Dedicated Compass"_s)->click();
        button(page, u"Rain Tipping Bucket"_s)->click();
        checkInputsNamed(page);
        checkFitsOnPage(page);
        if (points == 9) {
            // The page area of the smallest window holds the page.
            QVERIFY2(page->pg_frm->minimumSizeHint().width() <= 560 && page->pg_frm->minimumSizeHint().height() <= 480,
                     qPrintable(QStringLiteral("%1x%2")
                                    .arg(page->pg_frm->minimumSizeHint().width())
                                    .arg(page->pg_frm->minimumSizeHint().height())));
        }
        fx->prompter.clear();
        // Destroyed here and not left to cleanup(), so that the page is gone before the local font
        // object is.
        fx.reset();
    }

    // Goes from the first suite button to the next page without the mouse. Fields it tabs past
    // keep their defaults, which have to pass the checks for the last press to succeed.
    void keyboardAlone()
    {
        open();
        // Key presses go to the focused widget, and there is none until the window is active.
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        page->focusFirstField();
        QCOMPARE(QApplication::focusWidget(), suiteButton(0));
        // Right arrow twice: RM Young.
        pressKey(Qt::Key_Right);
        // The arrows choose within the suite group, from row 0 to row 2, while Tab leaves the
        // group as a whole.
        pressKey(Qt::Key_Right);
        QCOMPARE(suiteShown(), suiteButton(2)->text());
        // isVisible() can be used here because the window is really on screen.
        QVERIFY(group(page, u"RM Young Wind Gauge"_s)->isVisible());
        pressKey(Qt::Key_Tab);  // compass
        QCOMPARE(QApplication::focusWidget(), button(page, u"Dedicated Compass"_s));
        pressKey(Qt::Key_Tab);  // solar
        // Space ticks the box, and that puts the two solar entries into the Tab order used below.
        pressKey(Qt::Key_Space);
        QVERIFY(button(page, u"Dedicated Solar Radiation Sensor"_s)->isChecked()
                && group(page, u"Solar Radiation"_s)->isVisible());
        pressKey(Qt::Key_Tab);  // barometer
        pressKey(Qt::Key_Tab);  // rain
        pressKey(Qt::Key_Tab);  // cal multiplier
        QCOMPARE(QApplication::focusWidget(), entry(page, u"Cal Multiplier/Constant:"_s));
        typeIntoFocus(u"5"_s);
        pressKey(Qt::Key_Tab);  // resistor
        // The resistor is passed over with its default of 147.0, which leads to the coefficient
        // checked at the end.
        pressKey(Qt::Key_Tab);  // wind units
        QCOMPARE(QApplication::focusWidget(), input<QComboBox>(page, u"Wind Speed Units:"_s));
        pressKey(Qt::Key_Down);  // m/h
        pressKey(Qt::Key_Tab);   // logger
        pressKey(Qt::Key_Tab);   // interval
        QCOMPARE(QApplication::focusWidget(), entry(page, u"Interval:"_s));
        typeIntoFocus(u"30"_s);
        // Return in an entry acts as "Next >".
        pressKey(Qt::Key_Return);
        QVERIFY(fx->prompter.take().isEmpty());
        QCOMPARE(fx->state().pages.currpage, Pages::SpComms);
        QCOMPARE(QString::fromStdString(fx->state().METDEFS.at("MET_INTVL_Time")), u"30"_s);
        // The factor for m/h, one row below m/s; a wrong stop or a missed arrow key would leave
        // another value here.
        QCOMPARE(QString::fromStdString(fx->state().METDEFS.at("MET_WindSpdMulti")), u"0.2192"_s);
        QCOMPARE(QString::fromStdString(fx->state().METDEFS.at("MET_solarRadiationCoeff")), u"1360.544218"_s);
    }
};

HALVERD_PAGE_TEST(METTest)

#include "METTest.moc"
