/*
 * Opens pages one at a time in a PageFixture and asks each for the widget behind a list of field
 * ids; a missing widget, or one that is not a line edit, fails the test. Control runs from a test
 * slot through open(), which prepares the wizard state and shows the page, into expectEntries(),
 * which does the looking up. The fixture carries the state from one open() to the next within a
 * slot, so a slot that needs untouched state rebuilds it halfway.
 */
#include "pagelogic/ConstStepsLogic.h"
#include "pagelogic/DepthLogic.h"
#include "pagelogic/GOESLogic.h"
#include "pagelogic/METLogic.h"
#include "pagelogic/MovementLogic.h"
#include "pagelogic/ProfileInterval.h"
#include "pagelogic/SpCommsLogic.h"
#include "pagelogic/Steps.h"
#include "pagelogic/TimesLogic.h"
#include "pages/ConstSteps.h"
#include "pages/Depth.h"
#include "pages/GOES.h"
#include "pages/MET.h"
#include "pages/Movement.h"
#include "pages/SpComms.h"
#include "pages/Times.h"
#include "pages/UserSteps.h"
#include "support/PageFixture.h"
#include "support/PageTestMain.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <vector>

using namespace halverd;
using pagelogic::fieldId;
using pagelogic::FieldId;

// Every field a page's logic can refuse is an entry of that page: a box that
// names a field the page does not map would leave the focus where it was, and
// the engineer would have to look for the value the box is about.
class FieldMapTest : public QObject {
    Q_OBJECT
private:
    // Replaced for each test by init() and, in some slots, again between two pages; a PageFrm
    // pointer from open() dies with the fixture it came from.
    std::unique_ptr<PageFixture> fx;

    // The caller must pass the number that belongs to Page: the template argument picks the class
    // and the number goes into the state, and nothing here compares the two.
    template <class Page>
    PageFrm* open(int number, const std::function<void(WizState&)>& setUp = {})
    {
        // The state is edited before show_frame(), so that the page comes up with these settings
        // and not with those of a new station.
        if (setUp)
            setUp(fx->state());
        fx->state().pages.nextpage = number;
        fx->app->show_frame<Page>();
        return fx->page();
    }
    // A failing QVERIFY returns from this helper only, not from the calling slot, so later
    // expectEntries() calls of the same slot still run.
    static void expectEntries(PageFrm* page, const std::vector<FieldId>& fields)
    {
        QVERIFY(page);
        for (const FieldId& field : fields) {
            QWidget* widget = page->fieldWidget(field);
            QVERIFY2(widget, qPrintable(QStringLiteral("%1: field %2 has no widget")
                                            .arg(QString::fromLatin1(page->metaObject()->className()))
                                            .arg(field.value)));
            // A widget of another kind, such as a combo box, would pass the check above and fail
            // here.
            QVERIFY2(qobject_cast<QLineEdit*>(widget), qPrintable(widget->objectName()));
        }
        // A field of another kind of page is none of this page's.
        QCOMPARE(page->fieldWidget(FieldId{}), nullptr);
    }

private slots:
    void init() { fx = std::make_unique<PageFixture>(); }
    void cleanup()
    {
        // Read before the reset below, since the prompter belongs to the fixture.
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        fx.reset();
    }

    void sitePagesMapTheirFields()
    {
        using pagelogic::DepthField;
        using pagelogic::MovementField;
        expectEntries(open<Depth>(Pages::Depth), {fieldId(DepthField::CableLength)});
        // The reference sonde and the radar each bring fields of their own.
        for (const int type : {2, 3}) {
            // The reset comes first so that the old fixture is gone before the new one is built;
            // assigning alone would have both alive for a moment.
            fx.reset();
            fx = std::make_unique<PageFixture>();
            PageFrm* page = open<Movement>(Pages::Movement, [type](WizState& s) {
                // The bottom type is kept as text in the definitions and as a number in vars; both
                // are set so that they agree.
                s.PROFILERDEFS.set("PFL_BottomDepthType", std::to_string(type));
                s.vars.BotDepthType = type;
            });
            std::vector<FieldId> fields{fieldId(MovementField::MaxDepth), fieldId(MovementField::ParkDepth),
                                        fieldId(MovementField::DatumDistance), fieldId(MovementField::SafetyDistance),
                                        fieldId(MovementField::WinchHeight)};
            // Type 2 ends the list with RefSondeDistance and type 3 with RadarHeight, after the
            // five fields common to both.
            fields.push_back(fieldId(type == 2 ? MovementField::RefSondeDistance : MovementField::RadarHeight));
            expectEntries(page, fields);
        }
    }

    void stepPagesMapTheirFields()
    {
        using pagelogic::ConstStepsField;
        using profileinterval::IntervalField;
        using steps::StepsField;
        // Handed to both step pages, so that they are opened under the same bottom type 2.
        auto referenceSonde = [](WizState& s) {
            s.PROFILERDEFS.set("PFL_BottomDepthType", "2");
            s.vars.BotDepthType = 2;
        };
        expectEntries(open<ConstSteps>(Pages::ConstSteps, referenceSonde),
                      {fieldId(ConstStepsField::StartDepth), fieldId(ConstStepsField::EndDepth),
                       fieldId(ConstStepsField::StepDistance), fieldId(IntervalField::ProfilesPerDay),
                       fieldId(IntervalField::Offset), fieldId(StepsField::PercentCheckDepth)});
        fx.reset();
        fx = std::make_unique<PageFixture>();
        expectEntries(open<UserSteps>(Pages::UserSteps, referenceSonde),
                      {fieldId(IntervalField::ProfilesPerDay), fieldId(IntervalField::Offset),
                       fieldId(StepsField::PercentCheckDepth), fieldId(StepsField::RefSondeDelta)});
    }

    void laterPagesMapTheirFields()
    {
        using pagelogic::GOESField;
        using pagelogic::METField;
        using pagelogic::SpCommsField;
        using pagelogic::TimesField;
        // These four pages are opened in one fixture with no setup of their own, so each sees the
        // state the earlier ones left.
        expectEntries(open<Times>(Pages::Times),
                      {fieldId(TimesField::SampleInterval), fieldId(TimesField::SampleOffset),
                       fieldId(TimesField::StabilizeDelay), fieldId(TimesField::ResetInterval),
                       fieldId(TimesField::ResetOffset)});
        expectEntries(open<MET>(Pages::MET),
                      {fieldId(METField::Interval), fieldId(METField::Offset), fieldId(METField::Duration),
                       fieldId(METField::SolarConst), fieldId(METField::SolarResistor), fieldId(METField::BaroCoeff),
                       fieldId(METField::BaroOffset)});
        expectEntries(open<SpComms>(Pages::SpComms), {fieldId(SpCommsField::SlaveId)});
        expectEntries(open<GOES>(Pages::GOES),
                      {fieldId(GOESField::Id), fieldId(GOESField::Window), fieldId(GOESField::Channel),
                       fieldId(GOESField::Interval), fieldId(GOESField::Offset)});
    }
};

HALVERD_PAGE_TEST(FieldMapTest)
#include "FieldMapTest.moc"
