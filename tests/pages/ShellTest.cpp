/*
 * Drives the wizard window through four small pages and checks how it moves between them, which
 * pages it keeps or rebuilds, and how it handles closing, the Return key and dialogs. Before each
 * test init() makes a new fixture, registers makeTestPage and shows the Start page. A press on
 * "Next >" goes to the page's NextPage(), which names the next page by number through moveTo(),
 * and the shown page then reports itself in updatevars(). The tests compare the page history in
 * the shared state with two file-level records, builds and shown, which init() must clear first.
 */
#include "app/Resources.h"
#include "pagelogic/PageOrder.h"
#include "support/PageFixture.h"
#include "support/PageTestMain.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using halverd::Pages;

// Small pages that live only here, to drive the shell on its own.
namespace {

// Counts constructions, not showings, so a page that is merely raised again leaves it unchanged.
int builds = 0;
// Page names in the order of showing, with repeats.
QStringList shown;

class TestPage : public PageFrm {
public:
    TestPage(QWidget* parent, HalverdApp& c, int number) : PageFrm(parent, c), number_(number)
    {
        ++builds;
        state().pages.currpage = number;
        entry = new QLineEdit(pg_frm);
        entry->setObjectName(QStringLiteral("entry%1").arg(number));
        // A virtual call made during construction does not reach a derived class, so this runs
        // PageFrm's nav() even when a StartPage is being built.
        nav();
    }
    // Runs at each showing, the first included, whereas the constructor runs once per build. This
    // difference lets a test tell a raised page from a rebuilt one.
    void updatevars() override
    {
        state().pages.currpage = number_;
        shown << QString::fromUtf8(halverd::pageorder::pageName(number_));
    }
    QLineEdit* entry;

private:
    int number_;
};

class ReviewPage;
// "Next >" leads from Start to Depth, Movement and Review in that order. Review has no NextPage()
// of its own, so the chain ends there.
class MovementPage : public TestPage {
public:
    MovementPage(QWidget* p, HalverdApp& c) : TestPage(p, c, Pages::Movement) {}
    void NextPage() override;
};
class DepthPage : public TestPage {
public:
    DepthPage(QWidget* p, HalverdApp& c) : TestPage(p, c, Pages::Depth) {}
    void NextPage() override { moveTo(Pages::Movement); }
};
class StartPage : public TestPage {
public:
    StartPage(QWidget* p, HalverdApp& c) : TestPage(p, c, Pages::Start) {}
    void nav() override { btn_back->setEnabled(false); }
    void NextPage() override { moveTo(Pages::Depth); }
};
// The summary is read once, in the constructor. A later change to the store can show up only if
// the shell builds a new ReviewPage.
class ReviewPage : public TestPage {
public:
    ReviewPage(QWidget* p, HalverdApp& c) : TestPage(p, c, Pages::Review)
    {
        // What a summary page would show: the store as it is now.
        summary = QString::fromStdString(state().WIZARDDEFS.at("waterCol"));
    }
    QString summary;
};
void MovementPage::NextPage()
{
    moveTo(Pages::Review);
}

// The window builds these pages by their numbers.
PageFrm* makeTestPage(int number, QWidget* parent, HalverdApp& controller)
{
    switch (number) {
    case Pages::Start:
        return new StartPage(parent, controller);
    case Pages::Depth:
        return new DepthPage(parent, controller);
    case Pages::Movement:
        return new MovementPage(parent, controller);
    case Pages::Review:
        return new ReviewPage(parent, controller);
    // Numbers with no page here give null. ConstSteps is one of them, and
    // backSkipsAPageThatWasNeverBuilt() relies on it having no page.
    default:
        return nullptr;
    }
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Reset before show_frame(), because showing Start already counts: each test begins with
        // builds at 1 and shown holding "Start".
        builds = 0;
        shown.clear();
        fx = std::make_unique<PageFixture>(false);
        // Must be set before a test presses "Next >", since moveTo() passes only a number and the
        // window needs this function to turn it into a page.
        fx->app->setPageMaker(makeTestPage);
        fx->app->show_frame<StartPage>();
    }
    // The fixture fails the test on a box nobody expected, an answer
    // nobody used, or a window left open.
    void cleanup() { fx.reset(); }

    void windowLooksRight()
    {
        QCOMPARE(fx->app->windowTitle(), QStringLiteral(HALVERD_TEST_PRODUCT_TITLE));
        // A main window, so that screen readers present it as the
        // application's window, of 720 by 546 at the default font.
        QVERIFY(qobject_cast<QMainWindow*>(fx->app.get()));
        QCOMPARE(fx->app->size(), QSize(720, 546));
        QCOMPARE(fx->app->minimumSize(), QSize(720, 546));
        // The icon is decoded once the window has first been painted.
        fx->app->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx->app.get(), kWindowTimeout));
        // The icon arrives from the event loop some time after exposure, so this polls until it is
        // there or the timeout ends.
        QTRY_VERIFY_WITH_TIMEOUT(!fx->app->windowIcon().isNull(), kWindowTimeout);
        auto* page = fx->page();
        QVERIFY(!page->banner_imglbl->pixmap().isNull());
        // "< Back", "Next >", "Cancel" from left to right, at the right end.
        QCOMPARE(fx->backButton()->text(), QStringLiteral("< Back"));
        QCOMPARE(fx->nextButton()->text(), QStringLiteral("Next >"));
        QCOMPARE(fx->cancelButton()->text(), QStringLiteral("Cancel"));
        QVERIFY(fx->backButton()->x() < fx->nextButton()->x());
        QVERIFY(fx->nextButton()->x() < fx->cancelButton()->x());
        // The right edge of "Cancel" must lie within about 20 pixels of the frame's end: in a
        // frame 700 wide, beyond x = 680.
        QVERIFY(fx->cancelButton()->geometry().right() > page->navframe->width() - 20);
        QVERIFY(page->banner_imglbl->x() < page->pg_frm->x());
        QVERIFY(page->pg_frm->width() >= 560);
        QVERIFY(page->pg_frm->height() >= 480);
    }

    void picturesLoadByTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        // The same icon is listed with a backslash and with a slash, as resource_path() has to
        // accept both separators.
        for (const char* n : {"images/stdpflbg.png", "images\\water-wave.ico", "images/water-wave.ico",
                              "images/usrdpthdiag.png", "images/usrdpthdiag_wdatum.png", "images/fixedrefdiag.png",
                              "images/fixedrefdiag_wdatum.png", "images/radardiag.png", "images/radardiag_wdatum.png"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void picturesLoadByTheirNames()
    {
        QFETCH(QString, name);
        // QImage is null both when the file is missing and when it cannot be decoded, so this
        // covers finding and reading the picture.
        QVERIFY(!QImage(resource_path(name)).isNull());
    }

    void forwardAndBackWalksTheHistory()
    {
        // A reference, so the later checks see each move without fetching the state again.
        auto& pages = fx->state().pages;
        QCOMPARE(pages.currpage, Pages::Start);
        dynamic_cast<TestPage*>(fx->page())->entry->setText(QStringLiteral("one"));
        fx->next();
        QCOMPARE(pages.currpage, Pages::Depth);
        depthEntry()->setText(QStringLiteral("typed on Depth"));
        fx->next();
        QCOMPARE(pages.currpage, Pages::Movement);
        // The history holds the pages behind the current one, oldest first. "Next >" appends the
        // page being left and "< Back" takes the last entry off.
        QCOMPARE(pages.prevpage, (std::vector<int>{Pages::Start, Pages::Depth}));
        QCOMPARE(builds, 3);

        fx->back();
        QCOMPARE(pages.currpage, Pages::Depth);
        QCOMPARE(pages.prevpage, (std::vector<int>{Pages::Start}));
        fx->back();
        QCOMPARE(pages.currpage, Pages::Start);
        QVERIFY(pages.prevpage.empty());
        // Five showings from three builds: both steps back raised existing pages. The Depth page
        // goes by the name "General Information".
        QCOMPARE(shown, QStringList({"Start", "General Information", "Movement", "General Information", "Start"}));

        // Pages are kept: going forward again raises them with what was typed.
        fx->next();
        QCOMPARE(builds, 3);
        QCOMPARE(depthEntry()->text(), QStringLiteral("typed on Depth"));
        QCOMPARE(shown.last(), QStringLiteral("General Information"));
    }

    void reviewIsBuiltAfreshOnEveryShowing()
    {
        fx->next();
        fx->next();
        // Set while Movement is still showing, because the next press builds Review and reads the
        // value at that moment.
        fx->state().WIZARDDEFS.set("waterCol", "12.0");
        fx->next();
        auto* first = dynamic_cast<ReviewPage*>(fx->page());
        QVERIFY(first);
        QCOMPARE(first->summary, QStringLiteral("12.0"));
        fx->back();
        fx->state().WIZARDDEFS.set("waterCol", "30.5");
        fx->next();
        auto* second = dynamic_cast<ReviewPage*>(fx->page());
        QCOMPARE(second->summary, QStringLiteral("30.5"));
        // Start, Depth and Movement were built once and Review twice, which makes 5. The frame
        // table still has 4 entries, so the second Review took the place of the first.
        QCOMPARE(builds, 5);
        QCOMPARE(fx->app->frames.size(), size_t(4));
    }

    void backSkipsAPageThatWasNeverBuilt()
    {
        fx->next();
        fx->next();
        auto& pages = fx->state().pages;
        // A press that pushed Movement failed before the steps page was
        // built, then the user pressed it again from Movement: the history
        // holds Start, Depth, Movement, ConstSteps.
        pages.prevpage = {Pages::Start, Pages::Depth, Pages::ConstSteps};
        // One press uses up two entries: ConstSteps is dropped because no such page exists, then
        // Depth is taken and shown, which leaves only Start.
        fx->back();
        QCOMPARE(pages.currpage, Pages::Depth);
        QCOMPARE(pages.prevpage, (std::vector<int>{Pages::Start}));
    }

    void cancelClosesWithoutQuestion()
    {
        fx->cancelButton()->click();
        QVERIFY(!fx->app->isVisible());
        QVERIFY(fx->prompter.boxes.isEmpty());
    }

    void enterPressesNext()
    {
        // Keyboard focus needs an active window, so activation is awaited before the entry gets
        // the focus and the key.
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        auto* entry = dynamic_cast<TestPage*>(fx->page())->entry;
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(fx->state().pages.currpage, Pages::Depth);
    }

    void checkentryAndErrorwindow()
    {
        QVERIFY(PageFrm::checkentry(QStringLiteral(" 2.5 ")));
        QVERIFY(!PageFrm::checkentry(QStringLiteral("-1")));
        fx->page()->errorwindow(QStringLiteral("Invalid Entry"), QStringLiteral("bad"));
        // take() also empties the record. Without it the fixture would report an untaken box at
        // cleanup.
        QCOMPARE(fx->prompter.take(), QStringList{QStringLiteral("Invalid Entry: bad")});
    }

    void dialogsStartAtHomeThenTheLastFolder()
    {
        fx->prompter.answerFile(QStringLiteral("Save"), fx->path(QStringLiteral("sub/site.hvd")));
        fx->prompter.answerCancel(QStringLiteral("Select File"));
        fx->prompter.saveFile(nullptr, QStringLiteral("Save"), {QStringLiteral("Halverd (*.hvd)")},
                              QStringLiteral("hvd"));
        fx->prompter.openFile(nullptr, QStringLiteral("Select File"), {});
        // For file dialogs the recorded message is the folder the dialog starts in. The save
        // begins at home, and its answer "sub/site.hvd" makes "sub" the start for the open dialog,
        // so both kinds share one remembered folder.
        QCOMPARE(fx->prompter.boxes[0].message, QDir::homePath());
        QCOMPARE(fx->prompter.boxes[1].message, fx->path(QStringLiteral("sub")));
    }

    // The desktop's OK/Cancel box: Return presses the default button the
    // question asks for ("OK" unless it says "Cancel").
    void realQuestionReturnPressesItsDefault_data()
    {
        QTest::addColumn<bool>("cancelIsDefault");
        QTest::addColumn<bool>("answer");
        QTest::newRow("OK by default") << false << true;
        QTest::newRow("Cancel by default") << true << false;
    }
    void realQuestionReturnPressesItsDefault()
    {
        QFETCH(bool, cancelIsDefault);
        QFETCH(bool, answer);
        QtPrompter real;
        // Presses Return in the box once it is open.
        QTimer press;
        // askOkCancel() blocks until the box closes, so the key has to come from a timer running
        // in the box's own event loop. It repeats because the box may not be open at the first
        // tick.
        press.setInterval(10);
        bool pressed = false;
        connect(&press, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Stopped before the key is sent, so that no further tick presses Return again.
                press.stop();
                pressed = true;
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        press.start();
        const bool ok =
            real.askOkCancel(fx->app.get(), QStringLiteral("Large Number of Steps"), QStringLiteral("keep?"),
                             cancelIsDefault ? Prompter::Default::Cancel : Prompter::Default::Ok);
        // Shows that the answer came from the key press and not from a box that closed, or never
        // opened, for another reason.
        QVERIFY(pressed);
        QCOMPARE(ok, answer);
    }

    // The strict script: each of these is a fault the fixture reports.
    void scriptProblemsAreReported()
    {
        // A separate prompter, so the faults provoked here are not in the fixture's own record
        // when cleanup() runs.
        ScriptedPrompter p;
        p.failAtOnce = false;  // the unanswered question below is meant
        QVERIFY(p.problems().isEmpty());
        p.error(nullptr, QStringLiteral("Invalid Entry"), QStringLiteral("bad"));
        QCOMPARE(p.problems(), QStringList{QStringLiteral("box nobody expected: Invalid Entry: bad")});
        QCOMPARE(p.take(), QStringList{QStringLiteral("Invalid Entry: bad")});
        QVERIFY(p.problems().isEmpty());
        // A question without a scripted answer counts as "Cancel", hence false.
        QVERIFY(!p.askOkCancel(nullptr, QStringLiteral("Q"), QStringLiteral("go on?")));
        QCOMPARE(p.problems(), QStringList{QStringLiteral("question nobody answered: Q: go on?")});
        p.clear();
        p.answer(QStringLiteral("Q"), true);
        QCOMPARE(p.problems(), QStringList{QStringLiteral("1 scripted answer(s) never asked for")});
        p.clear();
        // Answers for the same title are used in the order they were scripted: first index 1,
        // which is button "B", then nullopt for a box closed without a choice.
        p.answerChoice(QStringLiteral("T"), 1);
        p.answerChoice(QStringLiteral("T"), std::nullopt);
        const QStringList buttons{QStringLiteral("A"), QStringLiteral("B")};
        QCOMPARE(p.askChoice(nullptr, QStringLiteral("T"), QStringLiteral("m"), buttons), std::optional<int>(1));
        QCOMPARE(p.askChoice(nullptr, QStringLiteral("T"), QStringLiteral("m"), buttons), std::optional<int>());
        QVERIFY(p.problems().isEmpty());
    }

    // The fixture itself fails a test that leaves a window open or a box
    // untaken.
    void fixtureFailsOnStrayWindowsAndBoxes_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("window left open") << true;
        QTest::newRow("box nobody took") << false;
    }
    void fixtureFailsOnStrayWindowsAndBoxes()
    {
        QFETCH(bool, window);
        // Declared in the test body so that it outlives fx.reset() below and is still open when
        // the fixture looks for windows.
        QWidget stray;
        if (window)
            stray.show();
        else
            fx->page()->errorwindow(QStringLiteral("Invalid Entry"), QStringLiteral("bad"));
        // Applies to the next check made, which is the one inside the fixture's destructor, so it
        // has to stand before the reset. If that check passed, Qt would fail the test. The reset
        // in cleanup() then finds an empty pointer and does nothing.
        QEXPECT_FAIL("", "the fixture reports it", Continue);
        fx.reset();
    }

private:
    // Looks the page up by number, so it works while another page is showing, but only once Depth
    // has been built.
    QLineEdit* depthEntry() const { return dynamic_cast<TestPage*>(fx->app->frame(Pages::Depth))->entry; }

    std::unique_ptr<PageFixture> fx;
};

HALVERD_PAGE_TEST(ShellTest)
#include "ShellTest.moc"
