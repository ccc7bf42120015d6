/*
 * Checks the page where bottom detection, step type and cable length are chosen, mainly when each
 * choice reaches the store. Clicks on the buttons write at once, while the typed cable length is
 * checked and stored only by "Next >". Each test sets store values first and then calls open,
 * which builds the page from them by way of a small page standing in front of it; later steps
 * click, type and move on or back. The prompter records the boxes, and the state tells which page
 * is current.
 */
#include "pages/Depth.h"
#include "pages/Movement.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestMain.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {

// The page before this one.
using Before = PageBefore<Pages::Start, halverd::Pages::Depth>;

}  // namespace

// Buttons are found by object name, where the number in botType and stepType is the value stored
// for that choice.
class DepthTest : public QObject {
    Q_OBJECT
private:
    // Made anew for every test and data row, so each starts from the default store.
    std::unique_ptr<PageFixture> fx;

    // Builds the page from the store as it stands, coming from the page before.
    Depth* open()
    {
        // The page is reached by a real "Next >" press, so the trail of previous pages is filled
        // as in use. Store values set after this call come too late for the first build.
        fx->app->show_frame<Before>();
        fx->next();
        return qobject_cast<Depth*>(fx->page());
    }
    QLineEdit* custom() { return fx->find<QLineEdit>("customCableLength"); }
    QRadioButton* radio(const char* name) { return fx->find<QRadioButton>(name); }
    // Reads a key of PROFILERDEFS as text, so that tests compare the exact stored form: "50.00"
    // and "50.0" differ. wiz does the same for WIZARDDEFS.
    QString prof(const char* key) { return QString::fromStdString(fx->prof(key)); }
    QString wiz(const char* key) { return QString::fromStdString(fx->wiz(key)); }

private slots:
    void init() { fx = std::make_unique<PageFixture>(false); }
    void cleanup()
    {
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        fx.reset();
    }

    void buildsFromTheDefaultStore()
    {
        auto* page = open();
        QVERIFY(page);
        QCOMPARE(fx->state().pages.currpage, Pages::Depth);
        QVERIFY(radio("botType0")->isChecked());
        QVERIFY(radio("stepType0")->isChecked());
        QVERIFY(radio("cable50m")->isChecked());
        QCOMPARE(custom()->text(), QStringLiteral("50.0"));
        // The entry shows a length but stays locked until the choice for another length is
        // clicked.
        QVERIFY(!custom()->isEnabled());
        // Two columns: a type's value modulo 2 gives its line, the first two
        // types fill the first column.
        QCOMPARE(radio("botType0")->x(), radio("botType1")->x());
        QVERIFY(radio("botType0")->y() < radio("botType1")->y());
        QCOMPARE(radio("botType0")->y(), radio("botType2")->y());
        QVERIFY(radio("botType2")->x() > radio("botType0")->x());
        QCOMPARE(radio("botType3")->y(), radio("botType1")->y());
        checkFitsOnPage(page);
        QVERIFY(fx->prompter.boxes.isEmpty());
    }

    void customCableLength_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // "" when the box is expected
        QTest::newRow("whole") << "75"
                               << "75.0";
        // Blanks around the number are dropped, and the stored text is the number's own form, not
        // what was typed.
        QTest::newRow("blanks around") << " 2.5 "
                                       << "2.5";
        QTest::newRow("letters") << "abc"
                                 << "";
        // Number parsers commonly accept "inf", but a cable needs a finite length, so it is
        // refused like letters.
        QTest::newRow("infinity") << "inf"
                                  << "";
    }
    void customCableLength()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        open();
        radio("cableOther")->click();
        QVERIFY(custom()->isEnabled());
        // The click stores row 4 and the placeholder 999.99 right away; the typed length replaces
        // the placeholder only when "Next >" accepts it.
        QCOMPARE(wiz("cableLen"), u"4"_s);
        QCOMPARE(prof("PFL_Cable_length"), u"999.99"_s);
        PageFixture::type(custom(), typed);
        fx->next();
        if (stored.isEmpty()) {
            QCOMPARE(fx->prompter.take(),
                     QStringList{"Invalid Entry: Entered Value for Cable Length is not a valid Number"});
            // A refused entry leaves the placeholder in the store and the page where it was.
            QCOMPARE(prof("PFL_Cable_length"), u"999.99"_s);
            QCOMPARE(fx->state().pages.currpage, Pages::Depth);
        } else {
            QVERIFY(fx->prompter.boxes.isEmpty());
            QCOMPARE(prof("PFL_Cable_length"), stored);
            QCOMPARE(fx->state().pages.currpage, Pages::Movement);
            QCOMPARE(fx->state().pages.prevpage, (std::vector<int>{Pages::Start, Pages::Depth}));
        }
    }

    // Rows 15 and 30 meters are no longer offered, but an older station file
    // may name them: they stay the choice, with no visible button.
    void storedRowWithoutButton_data()
    {
        QTest::addColumn<QString>("cableLen");
        QTest::addColumn<QString>("length");
        QTest::newRow("15 meters") << "0"
                                   << "15.00";
        QTest::newRow("30 meters") << "1"
                                   << "30.00";
    }
    void storedRowWithoutButton()
    {
        QFETCH(QString, cableLen);
        QFETCH(QString, length);
        // Set before open, because the row is read when the page is built.
        fx->state().WIZARDDEFS.set("cableLen", cableLen.toStdString());
        auto* page = open();
        // No button is checked, yet the length of the row is in the store after the build. "Next
        // >" then passes without asking for a choice, so a known stored row counts as chosen even
        // without a button.
        QCOMPARE(checkedChoice(group(page, u"Cable Length"_s)), nullptr);
        QCOMPARE(prof("PFL_Cable_length"), length);
        QVERIFY(!custom()->isEnabled());
        fx->next();
        QVERIFY(fx->prompter.boxes.isEmpty());
        QCOMPARE(fx->state().pages.currpage, Pages::Movement);
        QCOMPARE(prof("PFL_Cable_length"), length);
        QCOMPARE(wiz("cableLen"), cableLen);
    }

    // Clicks reach the store at once; "< Back" neither validates nor undoes.
    void clicksWriteAtOnce()
    {
        // The stored length disagrees with the chosen row of 50 meters. The entry takes up 75.5,
        // and the store is then set to the length of the row, so the old value survives only as
        // text in the locked entry.
        fx->state().PROFILERDEFS.set("PFL_Cable_length", "75.5");
        open();
        QCOMPARE(custom()->text(), QStringLiteral("75.5"));
        QCOMPARE(prof("PFL_Cable_length"), u"50.00"_s);  // the chosen row's length at build
        radio("botType3")->click();
        radio("stepType1")->click();
        radio("cableOther")->click();
        PageFixture::type(custom(), QStringLiteral("-3"));
        fx->back();
        QCOMPARE(fx->state().pages.currpage, Pages::Start);
        QCOMPARE(prof("PFL_BottomDepthType"), u"3"_s);
        QCOMPARE(prof("PFL_StepType"), u"1"_s);
        QCOMPARE(wiz("cableLen"), u"4"_s);
        // The typed -3 was never stored, as going back reads no entry; the placeholder from the
        // click is still there.
        QCOMPARE(prof("PFL_Cable_length"), u"999.99"_s);
        QVERIFY(fx->prompter.boxes.isEmpty());

        // Forward again: the page is kept as it was left.
        fx->next();
        QCOMPARE(fx->state().pages.currpage, Pages::Depth);
        QCOMPARE(custom()->text(), QStringLiteral("-3"));
        // Choosing a fixed row locks the entry but keeps its text. The later "Next >" raises no
        // box, so the -3 is not checked while a fixed length is chosen.
        radio("cable50m")->click();
        QCOMPARE(prof("PFL_Cable_length"), u"50.00"_s);
        QCOMPARE(wiz("cableLen"), u"2"_s);
        QVERIFY(!custom()->isEnabled());
        QCOMPARE(custom()->text(), QStringLiteral("-3"));
        radio("cable100m")->click();
        QCOMPARE(prof("PFL_Cable_length"), u"100.00"_s);
        fx->next();
        QVERIFY(fx->prompter.boxes.isEmpty());
        QCOMPARE(fx->state().pages.currpage, Pages::Movement);
    }

    // A type or cable row the store does not know (a damaged station file)
    // selects nothing; the page asks for a choice instead of passing on a
    // value that the site pages cannot use.
    void unknownStoredChoicesMustBeChosen()
    {
        // Three kinds of damage: a number outside the types, a text that is no number, and a cable
        // row that does not exist.
        fx->state().PROFILERDEFS.set("PFL_BottomDepthType", "7");
        fx->state().PROFILERDEFS.set("PFL_StepType", "abc");
        fx->state().WIZARDDEFS.set("cableLen", "9");
        auto* page = open();
        QCOMPARE(checkedChoice(group(page, u" Bottom Depth Detection "_s)), nullptr);
        QCOMPARE(checkedChoice(group(page, u" Profile Step Type "_s)), nullptr);
        // An unknown row has no length to write, so the default of 50.00 stays. That value alone
        // does not count as a choice, as the third box shows.
        QCOMPARE(prof("PFL_Cable_length"), u"50.00"_s);
        fx->next();
        // One press names all three gaps, so the user can mend them together.
        QCOMPARE(fx->prompter.take(), QStringList({"Missing Choice: Choose how the system measures bottom depth",
                                                   "Missing Choice: Choose how the system determines the "
                                                   "profile steps",
                                                   "Missing Choice: Choose the length of the winch cable"}));
        QCOMPARE(fx->state().pages.currpage, Pages::Depth);
        // A click on each group replaces the bad value in the store, which is all the next press
        // needs to go through.
        radio("botType2")->click();
        radio("stepType0")->click();
        radio("cable100m")->click();
        fx->prompter.clear();
        fx->next();
        QVERIFY(fx->prompter.boxes.isEmpty());
        QCOMPARE(fx->state().pages.currpage, Pages::Movement);
        QCOMPARE(prof("PFL_BottomDepthType"), u"2"_s);
    }
};

HALVERD_PAGE_TEST(DepthTest)
#include "DepthTest.moc"
