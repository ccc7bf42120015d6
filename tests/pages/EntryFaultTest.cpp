#include "e2e/WizardRun.h"
#include "support/PageTestMain.h"

using namespace Qt::Literals::StringLiterals;

// After an error box about one entry, that entry has the focus with its text
// selected, so that the engineer types the value again at once; a decimal
// comma is refused with a sentence that says a point is expected.
class EntryFaultTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;

    void toMovement()
    {
        fx->app->showPage(halverd::Pages::Start);
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"lake.hvd"_s));
        button(fx->page(), u" New "_s)->click();
        e2e::nextTo(*fx, halverd::Pages::Depth);
        named<QAbstractButton>(fx->page(), "botType1")->click();  // a depth sounder: a safety distance
        button(fx->page(), u"Constant Distance Steps"_s)->click();
        button(fx->page(), u"50 meters"_s)->click();
        e2e::nextTo(*fx, halverd::Pages::Movement);
    }
    // "Next >" pressed as with the mouse: the button takes the focus first,
    // so that a focused entry afterwards is the box's doing.
    void pressNext()
    {
        fx->nextButton()->setFocus(Qt::MouseFocusReason);
        QVERIFY(fx->nextButton()->hasFocus());
        fx->next();
    }
    QLineEdit* entry(const char* name) { return fx->page()->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    void expectFocusOn(const char* name, const QString& text)
    {
        QLineEdit* e = entry(name);
        QVERIFY(e);
        QTRY_VERIFY_WITH_TIMEOUT(e->hasFocus(), kWindowTimeout);
        QCOMPARE(e->text(), text);
        QCOMPARE(e->selectedText(), text);
    }

private slots:
    void init()
    {
        fx = std::make_unique<PageFixture>();
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
    }
    void cleanup()
    {
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        fx.reset();
    }

    void decimalCommaIsRefusedWithAHintAndFocused()
    {
        toMovement();
        if (QTest::currentTestFailed())
            return;
        PageFixture::type(entry("wMaxDepth"), u"12,5"_s);
        PageFixture::type(entry("parkDepth"), u"2"_s);
        PageFixture::type(entry("safetyDistance"), u"1"_s);
        pressNext();
        QCOMPARE(fx->prompter.take(),
                 QStringList{u"Invalid Entry: Entered Value for Max Depth is not a valid Number. Use a point as the "
                             "decimal separator, for example 0.5."_s});
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::Movement);
        QCOMPARE(fx->prof("DF_MaxWaterDepth"), std::string("1.000000"));  // never taken silently
        expectFocusOn("wMaxDepth", u"12,5"_s);

        // Two refused entries: the first box's entry has the focus. A text
        // that is no number with a point either gets no hint.
        PageFixture::type(entry("wMaxDepth"), u"x"_s);
        PageFixture::type(entry("parkDepth"), u"1,5"_s);
        pressNext();
        QCOMPARE(fx->prompter.take(),
                 (QStringList{u"Invalid Entry: Entered Value for Max Depth is not a valid Number"_s,
                              u"Invalid Entry: Entered Value for Park Depth is not a valid Number. Use a point as the "
                              "decimal separator, for example 0.5."_s}));
        expectFocusOn("wMaxDepth", u"x"_s);

        PageFixture::type(entry("wMaxDepth"), u"15"_s);
        PageFixture::type(entry("parkDepth"), u"2"_s);
        PageFixture::type(entry("safetyDistance"), u"1"_s);
        e2e::nextTo(*fx, halverd::Pages::ConstSteps);
        if (QTest::currentTestFailed())
            return;
        // The example of a step distance typed with a comma.
        PageFixture::type(entry("startDepth"), u"2"_s);
        PageFixture::type(entry("endDepth"), u"1"_s);
        PageFixture::type(entry("stepDistance"), u"0,5"_s);
        pressNext();
        QCOMPARE(fx->prompter.take(),
                 QStringList{u"Invalid Entry: Entered Value for Step Distance is not a valid Number. Use a point as "
                             "the decimal separator, for example 0.5."_s});
        expectFocusOn("stepDistance", u"0,5"_s);
    }

    // The sampling times and the met schedule: whole-number entries.
    void laterPagesFocusTheirEntries()
    {
        e2e::Station s;
        s.file = u"lake.hvd"_s;
        s.movement = {{u"wMaxDepth"_s, u"12"_s}, {u"parkDepth"_s, u"1"_s}};
        s.steps = {{u"startDepth"_s, u"10"_s},
                   {u"endDepth"_s, u"2"_s},
                   {u"stepDistance"_s, u"2"_s},
                   {u"profilesPerDay"_s, u"24"_s},
                   {u"intervalOffset"_s, u"0"_s}};
        s.params = {QString::fromUtf8("Temp (°C)"), u"pH (pH)"_s, u"Depth (m)"_s};
        s.metSuite = 2;
        s.met = {{u"wMetIntvl"_s, u"15"_s}, {u"wMetOffset"_s, u"0"_s}, {u"wMetDur"_s, u"2"_s}};
        fx->app->showPage(halverd::Pages::Start);
        e2e::driveToReview(*fx, s);
        if (QTest::currentTestFailed())
            return;
        fx->back();
        fx->back();
        fx->back();
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::Times);
        PageFixture::type(entry("wSampleOffset"), u"1,5"_s);
        pressNext();
        QCOMPARE(fx->prompter.take(),
                 QStringList{u"Invalid Entry: Entered Value for Sample Offset is not a valid Number. Use a point as "
                             "the decimal separator, for example 0.5."_s});
        expectFocusOn("wSampleOffset", u"1,5"_s);
        PageFixture::type(entry("wSampleOffset"), u"0"_s);
        e2e::nextTo(*fx, halverd::Pages::MET);
        if (QTest::currentTestFailed())
            return;
        PageFixture::type(entry("wMetIntvl"), u"90"_s);
        pressNext();
        QCOMPARE(fx->prompter.take(),
                 QStringList{u"Invalid Interval: Entered Value for Sample Interval should be between 1 and 60"_s});
        expectFocusOn("wMetIntvl", u"90"_s);
    }
};

HALVERD_PAGE_TEST(EntryFaultTest)
#include "EntryFaultTest.moc"
