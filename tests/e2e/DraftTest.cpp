#include "app/PathQt.h"
#include "app/UiText.h"
#include "e2e/WizardRun.h"
#include "programs/StationDraft.h"
#include "support/PageChecks.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestMain.h"
#include "text/FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <climits>

using namespace Qt::Literals::StringLiterals;
using e2e::Station;

namespace {

// A lake station found by a fixed water depth, constant steps.
Station lake()
{
    Station s;
    s.file = u"lake-a.hvd"_s;
    s.movement = {{u"wMaxDepth"_s, u"12"_s}, {u"parkDepth"_s, u"1.5"_s}};
    s.steps = {{u"startDepth"_s, u"10"_s},
               {u"endDepth"_s, u"2"_s},
               {u"stepDistance"_s, u"0.5"_s},
               {u"profilesPerDay"_s, u"12"_s},
               {u"intervalOffset"_s, u"5"_s}};
    s.params = {QString::fromUtf8("Temp (°C)"), u"pH (pH)"_s, u"Depth (m)"_s};
    s.times = {{u"wSampleIntvl"_s, u"30"_s}, {u"wSampleOffset"_s, u"5"_s}};
    s.durationAnswers = 0;
    return s;
}

// The store and the run state, one line per value, to compare two runs.
QStringList runLines(const halverd::WizState& st)
{
    QStringList out;
    auto add = [&out](const char* name, const halverd::OrderedDict& d) {
        for (const auto& [k, v] : d)
            out << QString::fromLatin1(name) + u'/' + QString::fromStdString(k) + u'=' + uitext::fromLocal(v);
    };
    add("WIZARDDEFS", st.WIZARDDEFS);
    add("PROFILERDEFS", st.PROFILERDEFS);
    add("LABVIEWDEFS", st.LABVIEWDEFS);
    add("METDEFS", st.METDEFS);
    add("MODBUSDEFS", st.MODBUSDEFS);
    add("GOESDEFS", st.GOESDEFS);
    const auto& v = st.vars;
    out << u"fileloc="_s + pathqt::toQString(v.fileloc) << u"PFLVer="_s + QString::fromStdString(v.PFLVer)
        << u"ProfDur=%1 %2"_s.arg(v.ProfDur).arg(v.ProfDur_NoStabDly)
        << u"types=%1 %2 %3 %4"_s.arg(v.BotDepthType).arg(v.StepType).arg(v.ProfDir).arg(v.hasDatum)
        << u"ParamNames="_s + QString::fromStdString(v.ParamNames) << u"sonde=%1"_s.arg(st.SONDEPARAMS.size());
    QStringList history;
    for (int p : st.pages.prevpage)
        history << QString::number(p);
    out << u"page=%1 history=%2"_s.arg(st.pages.currpage).arg(history.join(u','));
    return out;
}

}  // namespace

// Drafts of unfinished stations: kept as the pages are left, offered at the
// next start with "Resume" and "Discard", removed by "Finish".
class DraftTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    e2e::RecordingFileManager files;
    e2e::SilentProgress progress;

    QString data() const { return fx->path(u"data"_s); }
    QString draftsFolder() const { return data() + u"/drafts"_s; }
    QStringList draftFiles() const { return QDir(draftsFolder()).entryList(QDir::Files, QDir::Name); }

    // The program started again on the same working folder and data folder,
    // as after "Cancel", a closed window or a crash.
    void startAgain()
    {
        if (fx->app)
            fx->app.reset();
        halverd::WizState st;
        st.workdir = pathqt::toPath(fx->dir.path());
        fx->app = std::make_unique<TestHalverdApp>(fx->prompter, std::move(st));
        fx->app->setDataFolder(data());
        fx->app->setPageMaker(makePage);
        fx->app->setFileManager(&files);
        fx->app->setProgress(&progress);
        fx->app->show();
        fx->app->showPage(halverd::Pages::Start);
    }
    QList<QPushButton*> buttons(const char* name)
    {
        QList<QPushButton*> out;
        for (auto* b : fx->app->findChildren<QPushButton*>(QString::fromLatin1(name)))
            if (b->isVisibleTo(fx->app.get()))
                out << b;
        return out;
    }
    // The Start page's offer, once it has been read after the first paint.
    QStringList offered()
    {
        QStringList out;
        auto* box = fx->find<QGroupBox>("draftsBox");
        if (!box || !box->isVisibleTo(fx->app.get()))
            return out;
        for (auto* l : box->findChildren<QLabel*>())
            if (l->isVisibleTo(box))
                out << l->text();
        return out;
    }
    // Lets the Start page read the drafts (queued after its first paint).
    void settle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(fx->page() && fx->page()->isVisible(), kWindowTimeout);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        fx = std::make_unique<PageFixture>(true, u"drafts"_s);
        fx->app.reset();
        startAgain();
    }
    void cleanup()
    {
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        fx.reset();
    }

    // Several pages filled, "Cancel", a new start, "Resume": every answer is
    // back, on the page where it was left, with the pages before it built,
    // and Finish goes on from there and removes the draft.
    void cancelledRunResumes()
    {
        const Station s = lake();
        e2e::driveToReview(*fx, s);
        if (QTest::currentTestFailed())
            return;
        // Back to the sampling times: the draft follows "< Back" too.
        fx->back();
        fx->back();
        fx->back();
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::Times);
        const QStringList before = runLines(fx->state());
        QCOMPARE(draftFiles().size(), 1);
        fx->cancelButton()->click();
        QVERIFY(!fx->app->isVisible());

        startAgain();
        QTRY_COMPARE_WITH_TIMEOUT(offered().size(), 1, kWindowTimeout);
        QVERIFY2(QRegularExpression(u"^Resume the unfinished station lake-a \\(last changed \\d\\d:\\d\\d\\)$"_s)
                     .match(offered().first())
                     .hasMatch(),
                 qPrintable(offered().first()));
        buttons("resumeDraft").first()->click();
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::Times);
        QCOMPARE(runLines(fx->state()), before);
        QCOMPARE(fx->page()->findChild<QLineEdit*>(u"wSampleIntvl"_s)->text(), u"30"_s);

        // "< Back" walks the pages before, each showing its answers.
        fx->back();
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::SondeParams);
        fx->back();
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::ConstSteps);
        QCOMPARE(fx->page()->findChild<QLineEdit*>(u"stepDistance"_s)->text(), u"0.5"_s);
        fx->back();
        QCOMPARE(fx->page()->findChild<QLineEdit*>(u"parkDepth"_s)->text(), u"1.5"_s);
        fx->back();
        fx->back();
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::Start);
        auto* start = qobject_cast<Start*>(fx->page());
        QCOMPARE(named<QLabel>(start, "locationLabel")->text(), QDir::toNativeSeparators(fx->path(s.file)));
        QVERIFY(fx->nextButton()->isEnabled());
        QVERIFY(!button(start, u"Load Defaults from File"_s)->isEnabled());

        for (int page :
             {halverd::Pages::Depth, halverd::Pages::Movement, halverd::Pages::ConstSteps, halverd::Pages::SondeParams,
              halverd::Pages::Times, halverd::Pages::MET, halverd::Pages::SpComms, halverd::Pages::Review}) {
            e2e::nextTo(*fx, page);
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(fx->finish());
        QCOMPARE(files.shown, QStringList{fx->path(s.file)});
        QVERIFY(QFileInfo::exists(fx->path(u"lake-a.cr6"_s)));
        QCOMPARE(draftFiles(), QStringList{});
    }

    // Where no file manager can be opened, a box names the folder and the
    // files written before the program ends.
    void finishWithoutFileManagerNamesTheFiles()
    {
        e2e::driveToReview(*fx, lake());
        if (QTest::currentTestFailed())
            return;
        files.opens = false;
        QVERIFY(fx->finish());
        QVERIFY(!fx->app->isVisible());
        QCOMPARE(draftFiles(), QStringList{});
        QCOMPARE(fx->prompter.boxes.size(), 1);
        const auto box = fx->prompter.boxes.first();
        fx->prompter.take();
        QCOMPARE(box.kind, ScriptedPrompter::Kind::Information);
        QCOMPARE(box.title, u"Station Files Written"_s);
        QStringList lines = box.message.split(u'\n');
        QCOMPARE(lines.value(0), u"The station's files were written to the folder"_s);
        QCOMPARE(lines.value(1), QDir::toNativeSeparators(fx->dir.path()));
        lines = lines.mid(3);
        lines.sort();
        // Every file in the folder is one Finish wrote, and each is named.
        QStringList expected = QDir(fx->dir.path()).entryList(QDir::Files);
        expected.sort();
        QVERIFY(expected.contains(u"lake-a.hvd"_s) && expected.contains(u"lake-a.cr6"_s));
        QCOMPARE(lines, expected);
    }

    void discardRemovesTheDraft()
    {
        e2e::driveToReview(*fx, lake());
        if (QTest::currentTestFailed())
            return;
        fx->cancelButton()->click();
        startAgain();
        QTRY_COMPARE_WITH_TIMEOUT(offered().size(), 1, kWindowTimeout);
        buttons("discardDraft").first()->click();
        QCOMPARE(draftFiles(), QStringList{});
        QTRY_COMPARE_WITH_TIMEOUT(offered(), QStringList{}, kWindowTimeout);
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::Start);

        startAgain();
        settle();
        QCOMPARE(offered(), QStringList{});
    }

    // A draft that cannot be read is reported once, set aside, and the
    // wizard starts as ever; a good draft beside it is still offered.
    void damagedDraftIsReportedOnceAndSetAside()
    {
        e2e::driveToReview(*fx, lake());
        if (QTest::currentTestFailed())
            return;
        fx->cancelButton()->click();
        QFile damaged(draftsFolder() + u"/new-0123456789abcdef.hvdraft"_s);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("[draft]\nkind=new\npage=");
        damaged.close();

        startAgain();
        QTRY_COMPARE_WITH_TIMEOUT(offered().size(), 1, kWindowTimeout);
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(u"Unfinished Station: The unfinished station in"_s),
                 qPrintable(boxes.first()));
        QVERIFY2(boxes.first().contains(u"was set aside"_s), qPrintable(boxes.first()));
        QVERIFY(QFileInfo::exists(damaged.fileName() + u".damaged"_s));
        QVERIFY(!damaged.exists());

        startAgain();
        QTRY_COMPARE_WITH_TIMEOUT(offered().size(), 1, kWindowTimeout);
        QCOMPARE(fx->prompter.take(), QStringList{});
    }

    // A new station and a reopened one at the same location keep a draft
    // each; resuming the reopened one brings back "Modify existing station".
    void newAndReopenedDraftsAreKeptApart()
    {
        const QString location = fx->path(u"lake-a.hvd"_s);
        auto* start = qobject_cast<Start*>(fx->page());
        fx->prompter.answerFile(u"Save Station File"_s, location);
        button(start, u" New "_s)->click();
        e2e::nextTo(*fx, halverd::Pages::Depth);
        fx->cancelButton()->click();

        QVERIFY(QFile::copy(QStringLiteral(HALVERD_TEST_STATIONS) + u"/north.hvd"_s, location));
        startAgain();
        settle();
        start = qobject_cast<Start*>(fx->page());
        button(start, u"Modify existing station"_s)->click();
        fx->prompter.answerFile(u"Select File"_s, location);
        button(start, u" Open "_s)->click();
        e2e::nextTo(*fx, halverd::Pages::Depth);
        const QStringList reopened = runLines(fx->state());
        fx->cancelButton()->click();
        QCOMPARE(draftFiles().size(), 2);

        startAgain();
        QTRY_COMPARE_WITH_TIMEOUT(offered().size(), 2, kWindowTimeout);
        const QStringList texts = offered();
        const int row = texts.indexOf(QRegularExpression(u"^Resume the unfinished changes to station lake-a .*"_s));
        QVERIFY2(row >= 0, qPrintable(texts.join(u" | ")));
        QVERIFY(texts.indexOf(QRegularExpression(u"^Resume the unfinished station lake-a .*"_s)) >= 0);
        buttons("resumeDraft").at(row)->click();
        QCOMPARE(runLines(fx->state()), reopened);
        fx->back();
        start = qobject_cast<Start*>(fx->page());
        QCOMPARE(named<QPushButton>(start, "fileButton")->text(), u" Save As "_s);
        QVERIFY(button(start, u"Modify existing station"_s)->isChecked());
        QVERIFY(!button(start, u"Create new station"_s)->isEnabled());
    }

    // The offer of two drafts, one of a station with a long name, fits on
    // the Start page at every desktop font, and is reached with Tab.
    void offerFitsAtDesktopFonts_data() { addDesktopFontRows(); }
    void offerFitsAtDesktopFonts()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        DesktopFont font(family, points);
        QDir().mkpath(draftsFolder());
        for (const QString& name : {u"lake-a"_s, u"Reservoir Nordhang Staumauer Messstelle Ost 2"_s}) {
            halverd::WizState st;
            st.vars.fileloc = pathqt::toPath(fx->path(name + u".hvd"_s));
            st.pages.currpage = halverd::Pages::Depth;
            st.pages.prevpage = {halverd::Pages::Start};
            const auto kind = name == u"lake-a"_s ? halverd::draft::Kind::New : halverd::draft::Kind::Reopened;
            halverd::writeTextFile(pathqt::toPath(draftsFolder()) / halverd::draft::fileName(kind, st.vars.fileloc),
                                   halverd::draft::draftLines(st, kind));
        }
        startAgain();
        QTRY_COMPARE_WITH_TIMEOUT(offered().size(), 2, kWindowTimeout);
        checkFitsOnPage(fx->page());
        if (const QString shots = qEnvironmentVariable("HALVERD_SCREENSHOTS");
            !shots.isEmpty() && family == u"DejaVu Sans"_s) {
            QDir().mkpath(shots);
            fx->app->grab().save(QDir(shots).filePath(u"start-drafts-%1pt.png"_s.arg(points)));
        }
        auto* start = qobject_cast<Start*>(fx->page());
        QCOMPARE(button(start, u"Load Defaults from File"_s)->nextInFocusChain(), buttons("resumeDraft").first());
    }

    // The child of crashKeepsTheDraft: a run that stops on the sampling
    // times page and waits to be killed. Skipped in an ordinary run.
    void childRun()
    {
        const QString folder = qEnvironmentVariable("HALVERD_DRAFT_CHILD");
        if (folder.isEmpty())
            QSKIP("runs only as the child of crashKeepsTheDraft");
        fx->app.reset();
        halverd::WizState st;
        st.workdir = pathqt::toPath(folder);
        fx->app = std::make_unique<TestHalverdApp>(fx->prompter, std::move(st));
        fx->app->setDataFolder(folder + u"/data"_s);
        fx->app->setPageMaker(makePage);
        fx->app->show();
        fx->app->showPage(halverd::Pages::Start);
        Station s = lake();
        s.file = folder + u"/lake-a.hvd"_s;
        e2e::driveToReview(*fx, s);
        if (QTest::currentTestFailed())
            return;
        fx->back();
        fx->back();
        fx->back();
        std::printf("on page %d\n", fx->state().pages.currpage);
        std::fflush(stdout);
        // Killed here; nothing else ends the wait.
        (void)QTest::qWaitFor([] { return false; }, INT_MAX);
    }

    // A run killed (SIGKILL) in the middle of the wizard is offered at the
    // next start, on the page where it was.
    void crashKeepsTheDraft()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HALVERD_DRAFT_CHILD"_s, fx->dir.path());
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(), {u"DraftTest"_s, u"childRun"_s});
        QVERIFY(child.waitForStarted(kWindowTimeout));
        QByteArray out;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         child.waitForReadyRead(100);
                         out += child.readAllStandardOutput();
                         return out.contains("on page") || child.state() == QProcess::NotRunning;
                     },
                     120000),
                 out.constData());
        QVERIFY2(out.contains("on page " + QByteArray::number(halverd::Pages::Times)),
                 (out + child.readAllStandardError()).constData());
        child.kill();  // SIGKILL: no handler, no clean-up runs
        QVERIFY(child.waitForFinished(kWindowTimeout));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        startAgain();
        QTRY_COMPARE_WITH_TIMEOUT(offered().size(), 1, kWindowTimeout);
        buttons("resumeDraft").first()->click();
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::Times);
        QCOMPARE(fx->state().PROFILERDEFS.at("PFL_Step_Distance"), "0.5");
        QCOMPARE(fx->state().vars.fileloc, pathqt::toPath(fx->path(u"lake-a.hvd"_s)));
    }
};

HALVERD_PAGE_TEST(DraftTest)
#include "DraftTest.moc"
