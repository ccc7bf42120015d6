/*
 * Runs the Start page inside a test application and checks how a station file is opened, which
 * folder the file dialogs start in and which code version ends up chosen. init() builds a
 * PageFixture with the prompter and the temporary folder, and startAgain() puts a new application
 * on top of them, so a test can restart the program on the same data. Tests put files on disk with
 * station() and write(), act through openFromCommandLine() or the page's buttons, then compare
 * recorded boxes, widgets and state. Dialog answers have to be queued before the click that asks
 * for them, and cleanup() fails a test that leaves one over.
 */
#include "app/PathQt.h"
#include "support/PageFixture.h"
#include "support/PageTestMain.h"

#include "pages/Start.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray station(const QByteArray& codeid)
{
    // The tests read some of these values back: waterCol as "12.5", and loggertype ".cr1x" as the
    // checked choice "CR1000X". Change them together.
    return "[wizard]\ncodeid=" + codeid
           + "\npflType=0\nwaterCol=12.5\nloggertype=.cr1x\n[profiler]\n"
             "PFL_Park_Depth_X=4.5\nPFL_BottomDepthType=0\nPFL_StepType=0\ndepthList=\nfile=D:/sites/lake.cr1x\n"
             "[labview]\nProfileOrder=1,18,240\n";
}

}  // namespace

// How a station comes to the Start page: from the command line (the file
// manager's "Open With"), through the dialogs that remember the last
// station's folder, with the code version it was finished with.
class StationOpeningTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    // Borrowed from the current application's page, so it goes stale when the application is
    // replaced; startAgain() sets it anew.
    Start* start = nullptr;

    // Returns the full path, or an empty string if the file cannot be opened for writing. The
    // content is on disk once the call is over, because the QFile closes as it goes out of scope.
    QString write(const QString& name, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(fx->path(name)).absolutePath());
        QFile f(fx->path(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(content);
        return f.fileName();
    }
    // The program started again on the same folders.
    void startAgain()
    {
        halverd::WizState st;
        st.workdir = pathqt::toPath(fx->dir.path());
        fx->app = std::make_unique<TestHalverdApp>(fx->prompter, std::move(st));
        // The same folder at each start: what one run remembers, such as the last station's
        // folder, is there for the next.
        fx->app->setDataFolder(fx->path(u"data"_s));
        fx->app->setPageMaker(makePage);
        fx->app->show();
        fx->app->showPage(halverd::Pages::Start);
        start = qobject_cast<Start*>(fx->page());
    }

private slots:
    void init()
    {
        fx = std::make_unique<PageFixture>();
        // Drops the fixture's own application first, so that it is gone before startAgain() builds
        // the one under test.
        fx->app.reset();
        startAgain();
    }
    void cleanup()
    {
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        QCOMPARE(fx->prompter.pendingAnswers(), 0);
        fx.reset();
    }

    void stationArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{u"halverd"_s} << QString();
        QTest::newRow("a file") << QStringList{u"halverd"_s, u"lake-a.hvd"_s} << u"lake-a.hvd"_s;
        QTest::newRow("after a Qt option")
            << QStringList{u"halverd"_s, u"-reverse"_s, u"/s/lake a.hvd"_s} << u"/s/lake a.hvd"_s;
        // After "--" a name that begins with a dash counts as a file, not as an option.
        QTest::newRow("after --") << QStringList{u"halverd"_s, u"--"_s, u"-odd.hvd"_s} << u"-odd.hvd"_s;
    }
    void stationArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        // The leading :: is needed, since this slot has the same name as the function under test
        // and hides it.
        QCOMPARE(::stationArgument(arguments), file);
    }

    // "halverd STATION.hvd" opens the station as "Open" of "Modify existing
    // station" does; the location shows with the system's separators.
    void commandLineOpensTheStation()
    {
        const QString file = write(u"sites/lake-a.hvd"_s, station(""));
        QVERIFY(openFromCommandLine(*fx->app, {u"halverd"_s, file}));
        QCOMPARE(fx->prompter.take(), QStringList{});
        QVERIFY(button(start, u"Modify existing station"_s)->isChecked());
        QVERIFY(!button(start, u"Create new station"_s)->isEnabled());
        QCOMPARE(named<QPushButton>(start, "fileButton")->text(), u" Save As "_s);
        QCOMPARE(checkedText(group(start, u"Logger Type"_s)), u"CR1000X"_s);
        QCOMPARE(fx->wiz("waterCol"), std::string("12.5"));
        // The state keeps the location as a path; the separators are changed for the label alone.
        QCOMPARE(fx->state().vars.fileloc, pathqt::toPath(file));
        QCOMPARE(named<QLabel>(start, "locationLabel")->text(), QDir::toNativeSeparators(file));
#ifdef Q_OS_WIN
        // Checks the literal backslashes too, so the result does not rest on toNativeSeparators()
        // alone.
        QVERIFY2(named<QLabel>(start, "locationLabel")->text().contains(u"\\sites\\lake-a.hvd"_s),
                 qPrintable(named<QLabel>(start, "locationLabel")->text()));
        QVERIFY(!named<QLabel>(start, "locationLabel")->text().contains(u'/'));
#endif
        QVERIFY(fx->nextButton()->isEnabled());
    }

    void commandLineFileThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // A null QByteArray, unlike an empty one, tells the test not to write the file at all.
        QTest::newRow("missing") << u"absent.hvd"_s << QByteArray() << u"File loading error: File cannot be opened"_s;
        QTest::newRow("not a station file")
            << u"notes.hvd"_s << QByteArray("lake a\n") << u"File loading error: The station file \""_s;
    }
    void commandLineFileThatCannotBeRead()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        if (!content.isNull())
            write(name, content);
        QVERIFY(!openFromCommandLine(*fx->app, {u"halverd"_s, fx->path(name)}));
        const QStringList boxes = fx->prompter.take();
        // The size is checked before first(), which must not be called on an empty list.
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(message), qPrintable(boxes.first()));
        // After a failed load the page stands as before: no location, no way on, and the button
        // still offers " New ".
        QVERIFY(fx->state().vars.fileloc.empty());
        QVERIFY(!fx->nextButton()->isEnabled());
        QCOMPARE(named<QPushButton>(start, "fileButton")->text(), u" New "_s);
    }

    // "New" and "Open" start in the folder of the last station created or
    // opened, also after the program was started again.
    void dialogsStartInTheLastStationsFolder()
    {
        QCOMPARE(fx->app->stationFolder(), QString());
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"north/lake-n.hvd"_s));
        QDir().mkpath(fx->path(u"north"_s));
        named<QPushButton>(start, "fileButton")->click();
        // For a file dialog the recorded message is the folder it started in. With no folder
        // remembered yet, that is the home folder.
        QCOMPARE(fx->prompter.boxes.last().message, QDir::homePath());

        startAgain();
        fx->prompter.answerCancel(u"Save Station File"_s);
        named<QPushButton>(start, "fileButton")->click();
        QCOMPARE(fx->prompter.boxes.last().message, fx->path(u"north"_s));

        const QString opened = write(u"south/lake-s.hvd"_s, station(""));
        button(start, u"Modify existing station"_s)->click();
        fx->prompter.answerFile(u"Select File"_s, opened);
        named<QPushButton>(start, "fileButton")->click();
        // Still north: the dialog starts before the choice is made, so opening the southern
        // station shows its effect at the next dialog.
        QCOMPARE(fx->prompter.boxes.last().message, fx->path(u"north"_s));

        startAgain();
        button(start, u"Modify existing station"_s)->click();
        fx->prompter.answerCancel(u"Select File"_s);
        named<QPushButton>(start, "fileButton")->click();
        QCOMPARE(fx->prompter.boxes.last().kind, ScriptedPrompter::Kind::OpenFile);
        QCOMPARE(fx->prompter.boxes.last().message, fx->path(u"south"_s));
        fx->prompter.take();
    }

    // A reopened station chooses the version it was finished with when the
    // library holds it, and says so when it does not.
    void reopenedStationChoosesItsVersion()
    {
        // The page begins with V35.0, so V34.2 further down can come only from the station file.
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentText(), u"V35.0"_s);
        QVERIFY(openFromCommandLine(*fx->app, {u"halverd"_s, write(u"a.hvd"_s, station("V34.2"))}));
        QCOMPARE(fx->prompter.take(), QStringList{});
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentText(), u"V34.2"_s);
        fx->next();
        QCOMPARE(fx->state().vars.PFLVer, std::string("V34.2"));
        QCOMPARE(fx->wiz("codeid"), std::string("V34.2"));
    }

    void reopenedStationWithAVersionTheLibraryLacks()
    {
        // A version the library lacks is a notice, not a failure: the station opens, the call
        // returns true and the choice stays at V35.0.
        QVERIFY(openFromCommandLine(*fx->app, {u"halverd"_s, write(u"a.hvd"_s, station("V12.0"))}));
        QCOMPARE(fx->prompter.take(),
                 QStringList{u"Profile Code Version: The station was last finished with profile code version "
                             "\"V12.0\", which the code library does not hold. Version \"V35.0\" is chosen; choose "
                             "another under Profile Code Version if the station needs it."_s});
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentText(), u"V35.0"_s);
    }
};

// The Q_OBJECT class lives in a .cpp file, so moc's output has to be included after it; without
// that the test would not link.
HALVERD_PAGE_TEST(StationOpeningTest)
#include "StationOpeningTest.moc"
