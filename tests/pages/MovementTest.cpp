/*
 * Drives the Movement page through its widgets, as a user of the wizard would, and checks what it
 * shows, which message boxes it raises, what it stores and where the wizard goes next. The tests
 * follow one path: put values in the store, show the page, type or click, press Next, then
 * compare. The order matters, because the page takes its values from the store when it is shown.
 * The store, prompter and wizard position all live in one PageFixture, built new for each test
 * row, so no row sees what another left behind.
 */
#include "pages/Movement.h"
#include "app/Picture.h"
#include "pages/Depth.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestHelpers.h"
#include "support/PageTestMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

// Fields of a row, written "D=12;P=3": the letters of the site geometry.
static const std::map<QString, const char*> kFields{
    {"D", "wMaxDepth"},        {"P", "parkDepth"},   {"S", "safetyDistance"}, {"H", "winchHeight"},
    {"F", "refSondeDistance"}, {"R", "radarHeight"}, {"X", "datumDistance"},
};

class MovementTest : public QObject {
    Q_OBJECT
private:
    // Owns the application under test. Pages and widgets found through it may be used only until
    // cleanup() destroys it.
    std::unique_ptr<PageFixture> fx;

    // Shows the page for a bottom detection type, the rest of the store as given.
    Movement* open(int type, const QString& cable = {})
    {
        // The type must be in the store before show_frame(), since it decides which fields the
        // page has: 0 user defined, 1 depth sounder, 2 reference sonde, 3 radar.
        fx->state().PROFILERDEFS.set("PFL_BottomDepthType", std::to_string(type));
        // An empty cable keeps the default length of 50.00.
        if (!cable.isEmpty())
            fx->state().PROFILERDEFS.set("PFL_Cable_length", cable.toStdString());
        fx->state().pages.nextpage = halverd::Pages::Movement;
        fx->app->show_frame<Movement>();
        // The cast gives null when the page on show is of another class.
        return qobject_cast<Movement*>(fx->page());
    }
    // Null when the page has no such field. rebuildAfterTheTypeChanged() uses this to prove that a
    // field is absent.
    QLineEdit* entry(const char* name) { return fx->find<QLineEdit>(name); }
    QString prof(const char* key) { return QString::fromStdString(fx->prof(key)); }
    QString wiz(const char* key) { return QString::fromStdString(fx->wiz(key)); }
    // Types into the fields of "D=12;P=3"; the field must be on the page.
    void fill(const QString& fields) { fillEntries(*fx, kFields, fields, EntryCheck::Exists); }

private slots:
    // Qt Test calls init() and cleanup() around each data row, not just around each test function.
    void init() { fx = std::make_unique<PageFixture>(false); }
    void cleanup()
    {
        // Whatever the prompter noted as unexpected fails the row here, so a test need not look
        // for it itself.
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        // Destroyed here and not left to the next init(), because make_unique builds the new
        // fixture before the assignment drops the old one, and two would then exist at once.
        fx.reset();
    }

    // Each type asks for its own fields, with its own titles and picture.
    void fieldsTitlesAndPicture_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("datum");
        QTest::addColumn<QStringList>("entries");  // shown, with the default store's values
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("parkTitle");
        // Every type shows these three. The rows add the type's own, so the reference sonde ends
        // up with six entries.
        const QStringList common{"wMaxDepth=1.0", "parkDepth=2.0", "datumDistance=0.0"};
        const QString surface = u"Distance from surface where sonde parks between profiles (b)"_s;
        const QString bottom = u"Distance from bottom where sonde parks between profiles (b)"_s;
        QTest::newRow("user defined") << 0 << false << common << "images/usrdpthdiag.png" << surface;
        QTest::newRow("user defined, datum") << 0 << true << common << "images/usrdpthdiag_wdatum.png" << bottom;
        QTest::newRow("depth sounder") << 1 << false << common + QStringList{"safetyDistance=0.5"}
                                       << "images/usrdpthdiag.png" << surface;
        QTest::newRow("reference sonde") << 2 << false
                                         << common
                                                + QStringList{"safetyDistance=0.5", "refSondeDistance=1.0",
                                                              "winchHeight=2.0"}
                                         << "images/fixedrefdiag.png" << surface;
        QTest::newRow("radar, datum") << 3 << true
                                      << common
                                             + QStringList{"safetyDistance=0.5", "radarHeight=0.0", "winchHeight=2.0"}
                                      << "images/radardiag_wdatum.png" << bottom;
    }
    void fieldsTitlesAndPicture()
    {
        QFETCH(int, type);
        QFETCH(bool, datum);
        QFETCH(QStringList, entries);
        QFETCH(QString, picture);
        QFETCH(QString, parkTitle);
        // Set before open(), so that this test covers the box as loaded from the store.
        // nextPress() clicks it instead.
        fx->state().PROFILERDEFS.set("PFL_DatumRefType", datum ? "1" : "0");
        auto* page = open(type);
        QVERIFY(page);
        QCOMPARE(fx->state().pages.currpage, Pages::Movement);
        QVERIFY(fx->state().pages.updateparams);
        QCOMPARE(fx->state().vars.BotDepthType, type);
        // The list is gathered from the page and compared whole, so a field too many fails just as
        // a field too few does.
        QStringList shown;
        for (auto* e : group(page, u"Depth Information"_s)->findChildren<QLineEdit*>())
            shown << e->objectName() + u'=' + e->text();
        // The datum entry lies outside the depth group and is added by hand. If it were inside, it
        // would be listed twice and the comparison would fail.
        shown << u"datumDistance="_s + named<QLineEdit>(page, "datumDistance")->text();
        // Both lists are sorted, as the order in which findChildren() returns the widgets is not
        // what is tested.
        shown.sort();
        entries.sort();
        QCOMPARE(shown, entries);
        QCOMPARE(named<QLineEdit>(page, "datumDistance")->isEnabled(), datum);
        QCOMPARE(named<PictureLabel>(page, "siteDiagram")->pictureName(), picture);
        // The right name does not prove that the picture was loaded: a pixmap that failed to load
        // is null.
        QVERIFY(!named<PictureLabel>(page, "siteDiagram")->pixmap().isNull());
        // A screen reader hears what the diagram shows, never a file name.
        QCOMPARE(named<PictureLabel>(page, "siteDiagram")->accessibleName(), pictureDescription(picture));
        QVERIFY(!named<PictureLabel>(page, "siteDiagram")->accessibleName().contains(u".png"_s));
        // isVisibleTo() tells whether the group would show along with the page, whatever the state
        // of the window around it.
        QCOMPARE(group(page, u" Radar Output Units "_s)->isVisibleTo(page), type == 3);
        QStringList titles;
        for (auto* l : group(page, u"Depth Information"_s)->findChildren<QLabel*>())
            titles << l->text();
        QVERIFY(titles.contains(parkTitle));
        checkFitsOnPage(page);
        // Ticking the datum box turns the titles and picture over at once.
        button(page, u"Bottom"_s)->click();
        // The click clears the box in the datum rows and ticks it in the others, so only a change
        // of picture is asked for, and the entry's state is compared with the opposite of datum.
        QVERIFY(named<PictureLabel>(page, "siteDiagram")->pictureName() != picture);
        QCOMPARE(named<QLineEdit>(page, "datumDistance")->isEnabled(), !datum);
        QVERIFY(fx->prompter.boxes.isEmpty());
    }

    // One press of "Next >": the boxes in order, what is stored, where the
    // wizard stands afterwards. The default store has C = 50.00, S = 0.5,
    // park depth "2.000000", winch height "2.00", radar multiplier "0.3048".
    void nextPress_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("datum");
        QTest::addColumn<QString>("cable");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("after");  // "key=value;..." in the store afterwards
        QTest::addColumn<int>("page");

        // The default has six decimals while a saved 2 reads "2.0". With P=2 typed, the format
        // alone shows whether the park depth was written.
        const QString noPark = u"PFL_Park_Depth_X=2.000000"_s;
        auto invalid = [](const char* what) {
            return u"Invalid Entry: Entered Value for "_s + QString::fromLatin1(what) + u" is not a valid Number"_s;
        };

        // The big table runs in the core (MovementLogicTest); these rows
        // prove that every entry, the datum box and the direction reach it.
        QTest::newRow("0: all good") << 0 << false << ""
                                     << "D=10;P=2;X=abc" << QStringList{}
                                     << "waterCol=10.0;DF_MaxWaterDepth=10.0;PFL_Park_Depth_X=2.0;"
                                        "PFL_DatumRefType=0;PFL_DatumDistance=0.00;PFL_Direction=1;"
                                        "PFL_Safety_Distance=0.5"
                                     << Pages::ConstSteps;
        // The limit itself is allowed. With the datum ticked, P counts from the bottom: 60 - 10
        // puts the sonde at 50, exactly the cable length. A negative datum distance is accepted
        // too.
        QTest::newRow("0: datum, P = D - C")
            << 0 << true << ""
            << "D=60;P=10;X=-1.5" << QStringList{} << "PFL_DatumRefType=1;PFL_DatumDistance=-1.5;PFL_Park_Depth_X=10.0"
            << Pages::ConstSteps;
        // -5 is refused as an entry but still takes part in the later checks: P=60 exceeds the
        // cable's 50 and also exceeds -5, so three boxes come from one press. The stored depth
        // stays as it was.
        QTest::newRow("0: three boxes, negative D still compared")
            << 0 << false << ""
            << "D=-5;P=60"
            << QStringList{invalid("Max Depth"),
                           "Invalid Park Depth: 50.0 meter cable is not long enough to reach park depth of 60.0 "
                           "meter(s)",
                           "Invalid Park Depth: Park depth of 60.0 meter(s) cannot exceed water maximum depth of "
                           "-5.0 meter(s)"}
            << "waterCol=1.00;DF_MaxWaterDepth=1.000000" << Pages::Movement;
        // One wrong S breaks two rules: 11 is not below D=10, and 10 - 11 = -1 is not greater than
        // P=2. The stored 0.5 stays.
        QTest::newRow("1: S > D, both boxes")
            << 1 << false << ""
            << "D=10;P=2;S=11"
            << QStringList{"Invalid Safety Distance: Safety distance of 11.0 meter(s) must be less than the maximum "
                           "depth of 10.0 meter(s)",
                           "Invalid Distances: Safety distance from Max Depth -1.0 meter(s) must be greater than the "
                           "Park depth of 2.0 meter(s)"}
            << "PFL_Safety_Distance=0.5" << Pages::Movement;
        // A refused press can still store part of the entries. S=0.7 passes, as 10 - 0.7 = 9.3 is
        // greater than P=2, and is written; then H=9 fails against D=10, and winch height, sonde
        // distance and park depth keep their old values.
        QTest::newRow("2: H < D, S stored already")
            << 2 << false << ""
            << "D=10;P=2;S=0.7;F=1;H=9"
            << QStringList{"Invalid Winch Height: Winch Height of 9.0 meter(s) must be greater than the maximum depth "
                           "of 10.0 meter(s)"}
            << "PFL_Safety_Distance=0.7;PFL_WinchHeight=2.00;PFL_FixedRefDistFromBottom=1.00;" + noPark
            << Pages::Movement;
        // H=12 is good here, yet it is not stored either, because F=11 lies beyond D=10.
        QTest::newRow("2: F > D")
            << 2 << false << ""
            << "D=10;P=2;S=0.5;F=11;H=12"
            << QStringList{"Invalid Fixed Reference Position: Fixed Reference Sonde Position of 11.0 meter(s) must be "
                           "less than the maximum depth of 10.0 meter(s)"}
            << "PFL_WinchHeight=2.00;PFL_FixedRefDistFromBottom=1.00" << Pages::Movement;
        // A radar height equal to D passes. No unit button is touched, so the multiplier stays at
        // feet.
        QTest::newRow("3: all good, R = D")
            << 3 << false << ""
            << "D=10;P=2;S=0.5;R=10;H=12" << QStringList{}
            << "RADAR_Height=10.0;PFL_WinchHeight=12.0;RADAR_Multiplyer=0.3048" << Pages::ConstSteps;
    }
    void nextPress()
    {
        QFETCH(int, type);
        QFETCH(bool, datum);
        QFETCH(QString, cable);
        QFETCH(QString, fields);
        QFETCH(QStringList, boxes);
        QFETCH(QString, after);
        QFETCH(int, page);
        auto* movement = open(type, cable);
        // The default store leaves the box clear, so one click ticks it. This proves that the box
        // itself, not a stored value, reaches the check and the store.
        if (datum)
            button(movement, u"Bottom"_s)->click();
        fill(fields);
        fx->next();
        // The whole list is compared, so the order of the boxes counts as well as their text.
        QCOMPARE(fx->prompter.take(), boxes);
        compareStored(fx->state(), after);
        QCOMPARE(fx->state().pages.currpage, page);
        // Only a press that left the page has added it to the way back and set hasDatum. Movement
        // stands alone there because open() showed it directly, with no page before it.
        if (page != Pages::Movement) {
            QCOMPARE(fx->state().pages.prevpage, std::vector<int>{Pages::Movement});
            QCOMPARE(fx->state().vars.hasDatum, datum ? 1 : 0);
        }
    }

    void radarUnits_data()
    {
        // The multiplier turns the radar's unit into meters: 0.3048 for feet, 1 for meters.
        QTest::addColumn<QString>("storedUnits");
        QTest::addColumn<QString>("checked");  // object name of the checked button, "" for none
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("result");
        QTest::newRow("feet stays feet") << "0.3048"
                                         << "radarFeet"
                                         << ""
                                         << "0.3048";
        QTest::newRow("feet to meters") << "0.3048"
                                        << "radarFeet"
                                        << "radarMeters"
                                        << "1.0";
        QTest::newRow("meters to feet") << "1"
                                        << "radarMeters"
                                        << "radarFeet"
                                        << "0.3048";
        // A valid number that fits neither button checks none of them and is saved unchanged, so a
        // custom factor survives a pass through the page.
        QTest::newRow("other number kept") << "0.5"
                                           << ""
                                           << ""
                                           << "0.5";
        // Text that is not a number counts as meters, and Next replaces it with "1.0".
        QTest::newRow("no number is meters") << "abc"
                                             << "radarMeters"
                                             << ""
                                             << "1.0";
    }
    void radarUnits()
    {
        QFETCH(QString, storedUnits);
        QFETCH(QString, checked);
        QFETCH(QString, click);
        QFETCH(QString, result);
        fx->state().PROFILERDEFS.set("RADAR_Multiplyer", storedUnits.toStdString());
        // Only type 3 shows the unit buttons.
        auto* page = open(3);
        auto* on = checkedChoice(group(page, u" Radar Output Units "_s));
        QCOMPARE(on ? on->objectName() : QString(), checked);
        if (!click.isEmpty())
            fx->find<QRadioButton>(click.toLatin1().constData())->click();
        // All entries must be valid, or Next would be refused and the result would say nothing
        // about saving the unit.
        fill(u"D=10;P=2;S=0.5;R=11;H=12"_s);
        fx->next();
        QVERIFY(fx->prompter.boxes.isEmpty());
        QCOMPARE(prof("RADAR_Multiplyer"), result);
    }

    // The direction shows as last stored; what was typed into the type's own
    // fields gives way to the store, while D and P keep what was typed.
    void showingAgainRefreshesFromTheStore()
    {
        fx->state().PROFILERDEFS.set("PFL_BottomDepthType", "1");
        // Starts one page earlier, so that Back has a page to return to and Next can show Movement
        // a second time.
        fx->state().pages.nextpage = halverd::Pages::Depth;
        fx->app->show_frame<Depth>();
        fx->next();
        auto* page = qobject_cast<Movement*>(fx->page());
        QVERIFY(page);
        QVERIFY(fx->find<QRadioButton>("dirTopToBottom")->isChecked());
        fx->find<QRadioButton>("dirBottomToTop")->click();
        fill(u"D=7;P=3;S=0.9"_s);
        button(page, u"Bottom"_s)->click();
        fx->back();
        QCOMPARE(fx->state().pages.currpage, Pages::Depth);
        // Changed while the page is away: 0.25 differs from the typed 0.9, so the text shown later
        // tells where it came from.
        fx->state().PROFILERDEFS.set("PFL_Safety_Distance", "0.25");
        // Cleared by hand, so that finding it true at the end proves that showing the page again
        // sets it.
        fx->state().pages.updateparams = false;
        fx->next();
        // The same page object comes back, which is how the typed D and P can survive.
        QCOMPARE(fx->page(), page);
        QVERIFY(fx->find<QRadioButton>("dirTopToBottom")->isChecked());
        QCOMPARE(entry("wMaxDepth")->text(), u"7"_s);
        QCOMPARE(entry("parkDepth")->text(), u"3"_s);
        QCOMPARE(entry("safetyDistance")->text(), u"0.25"_s);
        QVERIFY(button(page, u"Bottom"_s)->isChecked());  // the datum keeps what the user left
        QVERIFY(fx->state().pages.updateparams);
        QVERIFY(fx->prompter.boxes.isEmpty());
    }

    // Another bottom detection type chosen on the page before: the depth
    // group is built again with the stored D and P and the new type's fields.
    void rebuildAfterTheTypeChanged()
    {
        // Unlike both the default depth and the 12 typed below, so 8.5 in the field can only come
        // from the store.
        fx->state().WIZARDDEFS.set("waterCol", "8.5");
        fx->state().pages.nextpage = halverd::Pages::Depth;
        fx->app->show_frame<Depth>();
        fx->next();
        auto* page = qobject_cast<Movement*>(fx->page());
        QVERIFY(page);
        // The default type is user defined, which has no safety distance.
        QVERIFY(!entry("safetyDistance"));
        QCOMPARE(named<PictureLabel>(page, "siteDiagram")->pictureName(), u"images/usrdpthdiag.png"_s);
        fill(u"D=12;P=3"_s);
        fx->back();
        fx->find<QRadioButton>("botType3")->click();
        // Step type 1 makes Next lead to the user-defined steps instead of the constant ones.
        fx->find<QRadioButton>("stepType1")->click();
        fx->next();
        QCOMPARE(fx->page(), page);
        QCOMPARE(fx->state().vars.BotDepthType, 3);
        QCOMPARE(fx->state().vars.StepType, 1);
        // The rebuild drops the typed 12 and 3. When the type stays the same, they are kept.
        QCOMPARE(entry("wMaxDepth")->text(), u"8.5"_s);
        QCOMPARE(entry("parkDepth")->text(), u"2.0"_s);
        QVERIFY(entry("radarHeight"));
        QVERIFY(entry("winchHeight"));
        QVERIFY(entry("safetyDistance"));
        // findChildren() also returns hidden widgets, so a count of one proves that the old group
        // is gone and not merely out of sight.
        QCOMPARE(page->findChildren<QLineEdit*>(u"wMaxDepth"_s).size(), 1);
        QCOMPARE(named<PictureLabel>(page, "siteDiagram")->pictureName(), u"images/radardiag.png"_s);
        QVERIFY(group(page, u" Radar Output Units "_s)->isVisible());
        QStringList titles;
        for (auto* l : group(page, u"Depth Information"_s)->findChildren<QLabel*>())
            titles << l->text();
        QVERIFY(titles.contains(u"Radar Height:"_s));
        checkFitsOnPage(page);

        // User-defined steps follow.
        fill(u"D=10;P=2;S=0.5;R=11;H=12"_s);
        fx->next();
        QVERIFY(fx->prompter.boxes.isEmpty());
        QCOMPARE(fx->state().pages.currpage, Pages::UserSteps);
        QVERIFY(fx->nextButton()->isEnabled());  // the user-defined steps page
        // Going back and forward again leaves Depth on the list just once.
        QCOMPARE(fx->state().pages.prevpage, (std::vector<int>{Pages::Depth, Pages::Movement}));
    }

    // A direction the store does not know shows no button and must be chosen.
    void unknownDirectionMustBeChosen()
    {
        // The buttons stand for 0, bottom to top, and 1, top to bottom; 5 matches neither.
        fx->state().PROFILERDEFS.set("PFL_Direction", "5");
        auto* page = open(0);
        QCOMPARE(checkedChoice(group(page, u"Profiling Direction"_s)), nullptr);
        fill(u"D=10;P=2"_s);
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{u"Missing Choice: Choose the profiling direction"_s});
        // The refused press leaves the unknown value alone.
        QCOMPARE(prof("PFL_Direction"), u"5"_s);
        fx->find<QRadioButton>("dirBottomToTop")->click();
        // Emptied so that the next check sees only the boxes of the second press.
        fx->prompter.clear();
        fx->next();
        QVERIFY(fx->prompter.boxes.isEmpty());
        QCOMPARE(prof("PFL_Direction"), u"0"_s);
        QCOMPARE(fx->state().pages.currpage, Pages::ConstSteps);
    }
};

// The moc output is included after the class because a Q_OBJECT class declared in a .cpp file
// needs its meta-object code compiled in the same file.
HALVERD_PAGE_TEST(MovementTest)
#include "MovementTest.moc"
