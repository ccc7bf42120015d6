/*
 * Drives the wizard's first page, where a station file is created or opened, a logger and program
 * version are chosen and defaults may be loaded. init() shows a fresh page in a PageFixture; tests
 * queue answers for the file dialogs and boxes, press the file button or Next, and compare the
 * page's widgets with the shared stores. cleanup() fails a test that met a box it had not scripted
 * or left an answer unused, so the queued answers must match the dialogs exactly. Snapshot lets
 * the failure tests compare the page and stores before and after a refused load.
 */
#include "app/PathQt.h"
#include "app/Prompter.h"
#include "support/AccessRefused.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageTestMain.h"

#include "pages/Start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>

#include <fstream>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {

// A station file as the wizard writes it, with a few values that differ from
// the defaults so that loading is visible.
QByteArray stationText(const QByteArray& pflType, const QByteArray& loggertype)
{
    // Only the two values that decide how a load turns out are passed in. The text ends with a
    // line end, which the "no line end" row chops off to make a broken file.
    return "[wizard]\npflType=" + pflType + "\ncableLen=3\nwaterCol=12.5\nloggertype=" + loggertype
           + "\n[profiler]\nPFL_Park_Depth_X=4.5\nPFL_BottomDepthType=0\nPFL_StepType=0\ndepthList=\n"
             "file=D:/sites/lake.cr1\n[labview]\nProfileOrder=1,18,240\n";
}

// Copies what a failed load could disturb: the three stores, the station location and the visible
// state of the page. The dictionaries are held by value, so later changes to the stores do not
// reach the snapshot.
struct Snapshot {
    explicit Snapshot(PageFixture& fx)
        : wizard(fx.state().WIZARDDEFS), profiler(fx.state().PROFILERDEFS), labview(fx.state().LABVIEWDEFS),
          fileloc(fx.state().vars.fileloc), path(fx.state().vars.path)
    {
        // The page on show must be Start, or the cast gives null.
        auto* start = dynamic_cast<Start*>(fx.page());
        // The file button's caption names the wizard operation.
        caption = named<QPushButton>(start, "fileButton")->text();
        next = fx.nextButton()->isEnabled();
        location = named<QLabel>(start, "locationLabel")->text();
        logger = checkedText(group(start, u"Logger Type"_s));
        // A successful load disables this radio button, so its state shows whether a load went
        // through.
        radios = button(start, u"Create new station"_s)->isEnabled();
    }
    // A field added to the struct must be compared here too, or a change in it goes unnoticed.
    bool operator==(const Snapshot& o) const
    {
        return wizard == o.wizard && profiler == o.profiler && labview == o.labview && fileloc == o.fileloc
               && path == o.path && caption == o.caption && next == o.next && location == o.location
               && logger == o.logger && radios == o.radios;
    }
    halverd::OrderedDict wizard, profiler, labview;
    std::filesystem::path fileloc, path;
    QString logger, caption, location;
    bool next, radios;
};

}  // namespace

class StartTest : public QObject {
    Q_OBJECT
private slots:
    // Also called by folderNotFoundBoxAsShown() to build the page again after the font has
    // changed.
    void init()
    {
        fx = std::make_unique<PageFixture>();
        fx->app->show_frame<Start>();
        start = dynamic_cast<Start*>(fx->page());
    }
    void cleanup()
    {
        // Checked after each test, so a test need not look for stray boxes itself. Both checks
        // need the fixture and so come before it is reset.
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        QCOMPARE(fx->prompter.pendingAnswers(), 0);
        fx.reset();
    }

    void pageAsBuilt()
    {
        QVERIFY(!fx->backButton()->isEnabled());
        QVERIFY(!fx->nextButton()->isEnabled());
        QCOMPARE(named<QPushButton>(start, "fileButton")->text(), QStringLiteral(" New "));
        QCOMPARE(checkedText(group(start, u"Logger Type"_s)), u"CR6"_s);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->itemText(0), QStringLiteral("Import"));
        // Import stands first, followed by the two versions in the fixture's library. The last one
        // is preselected, which lets other tests press Next without choosing a version.
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->count(), 3);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentIndex(), 2);
        QVERIFY(!button(start, u"Load Defaults from File"_s)->isChecked());
        button(start, u"Modify existing station"_s)->click();
        QCOMPARE(named<QPushButton>(start, "fileButton")->text(), QStringLiteral(" Open "));
        button(start, u"Create new station"_s)->click();
        QCOMPARE(named<QPushButton>(start, "fileButton")->text(), QStringLiteral(" New "));
    }

    // A new location sets two paths: fileloc keeps the full name, and path drops ".hvd" to become
    // the base for the program file. Choosing it also resets the logger, so the order of logger
    // and location matters.
    void newStationLocationSetsBasePathAndCr6()
    {
        button(start, u"CR1000"_s)->click();
        // The folder has to exist already, or the page would ask whether to create it.
        QVERIFY(QDir(fx->dir.path()).mkpath(u"x"_s));
        fx->prompter.answerFile(QStringLiteral("Save Station File"), fx->path(u"x/site.hvd"_s));
        named<QPushButton>(start, "fileButton")->click();
        // Refers into the prompter's own list, so it is read before any further box is raised or
        // taken.
        const auto& box = fx->prompter.boxes.last();
        QCOMPARE(box.kind, ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(box.filters, QStringList({"Halverd (*.hvd)", "All Files (*.*)"}));
        QCOMPARE(box.suffix, QStringLiteral("hvd"));
        QCOMPARE(fx->state().vars.fileloc, pathqt::toPath(fx->path(u"x/site.hvd"_s)));
        QCOMPARE(fx->state().vars.path, pathqt::toPath(fx->path(u"x/site"_s)));
        QCOMPARE(fx->wiz("loggertype"), std::string(".cr6"));
        QCOMPARE(checkedText(group(start, u"Logger Type"_s)), u"CR6"_s);  // the earlier CR1000 choice is reset
        QVERIFY(fx->nextButton()->isEnabled());
        QCOMPARE(named<QLabel>(start, "locationLabel")->text(), QDir::toNativeSeparators(fx->path(u"x/site.hvd"_s)));

        // Choosing the logger after the location keeps it.
        button(start, u"CR1000X"_s)->click();
        fx->next();
        QCOMPARE(fx->wiz("loggertype"), std::string(".cr1x"));
        QCOMPARE(fx->wiz("metloggertype"), std::string(".cr1x"));
        // Built from the base path and the logger's suffix: "x/site" and ".cr1x" give
        // "x/site.cr1x".
        QCOMPARE(fx->prof("file"), fx->path(u"x/site.cr1x"_s).toStdString());
        QCOMPARE(fx->state().vars.PFLVer, input<QComboBox>(start, u"Version:"_s)->itemText(2).toStdString());
        QCOMPARE(fx->state().pages.currpage, Pages::Depth);
        QCOMPARE(fx->state().pages.prevpage, std::vector<int>{Pages::Start});
        // Once Next has succeeded, defaults can no longer be loaded over the station's values,
        // even though the box was never ticked.
        QVERIFY(!button(start, u"Load Defaults from File"_s)->isEnabled());
    }

    // A new station's folder is checked as soon as it is chosen: a folder
    // that does not exist yet is made on request, or another location is
    // chosen; a location that cannot be written is said at once and the
    // dialog opens again.
    void newStationFolderCheckedAtOnce()
    {
        const QString missing = fx->path(u"stations/lake-a/lake-a.hvd"_s);
        const QString folder = QDir::toNativeSeparators(fx->path(u"stations/lake-a"_s));
        // "Choose Another...": the dialog again; then "Create Folder".
        fx->prompter.answerFile(u"Save Station File"_s, missing);
        // The number is the button's position: 0 creates the folder, 1 chooses another location, 2
        // cancels. Choice 1 opens the file dialog again, so a second file answer is queued, and
        // that round ends with 0.
        fx->prompter.answerChoice(u"Folder Not Found"_s, 1);
        fx->prompter.answerFile(u"Save Station File"_s, missing);
        fx->prompter.answerChoice(u"Folder Not Found"_s, 0);
        named<QPushButton>(start, "fileButton")->click();
        // Two copies of the same text, one for each round. take() leaves the file dialogs out and
        // returns only the message and choice boxes.
        QCOMPARE(
            fx->prompter.take(),
            QStringList(2, u"Folder Not Found: The folder \""_s + folder
                               + u"\" does not exist yet. Create it for the station, or choose another location."_s));
        QVERIFY(QFileInfo(fx->path(u"stations/lake-a"_s)).isDir());
        QCOMPARE(fx->state().vars.fileloc, pathqt::toPath(missing));
        QVERIFY(fx->nextButton()->isEnabled());

        // "Cancel" keeps the location chosen before and makes nothing.
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"elsewhere/b.hvd"_s));
        fx->prompter.answerChoice(u"Folder Not Found"_s, 2);
        named<QPushButton>(start, "fileButton")->click();
        fx->prompter.take();
        QVERIFY(!QFileInfo::exists(fx->path(u"elsewhere"_s)));
        QCOMPARE(fx->state().vars.fileloc, pathqt::toPath(missing));

        // A file where the folder should be: said at once, the dialog again.
        QFile blocker(fx->path(u"plain"_s));
        // Puts a plain file where "plain/c.hvd" needs a folder.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"plain/c.hvd"_s));
        // Answers the dialog that opens again after the box. Without it that dialog would be
        // unscripted and cleanup() would fail the test.
        fx->prompter.answerCancel(u"Save Station File"_s);
        named<QPushButton>(start, "fileButton")->click();
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(u"Location Cannot Be Written: The file \""_s), qPrintable(boxes[0]));
        QVERIFY2(boxes[0].endsWith(u"does not exist or is not a folder. Choose another location."_s),
                 qPrintable(boxes[0]));
        // The refused location must not replace the good one chosen earlier.
        QCOMPARE(fx->state().vars.fileloc, pathqt::toPath(missing));
    }

    // The box as the desktop shows it (the desktop Prompter's own box), at 9
    // and 11 point: its buttons, and Escape answering "Cancel".
    void folderNotFoundBoxAsShown_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        for (const auto& f : desktopFonts())
            QTest::newRow(f.name().constData()) << f.family << f.points;
    }
    // First lets the page ask through the scripted prompter to get its real title, message and
    // buttons, then shows the same question in the desktop prompter's own box. The wording
    // therefore stays the page's and is not repeated here.
    void folderNotFoundBoxAsShown()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        fx.reset();
        DesktopFont font(family, points);
        init();
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"stations/lake-a/lake-a.hvd"_s));
        fx->prompter.answerChoice(u"Folder Not Found"_s, 2);
        named<QPushButton>(start, "fileButton")->click();
        // A copy, since take() on the next line empties the list it comes from.
        const auto asked = fx->prompter.boxes.last();
        fx->prompter.take();
        // For a choice box the recorded filters hold the button texts, in the order of the answer
        // numbers.
        QCOMPARE(asked.filters, (QStringList{u"Create Folder"_s, u"Choose Another..."_s, u"Cancel"_s}));

        QtPrompter desktop;
        // A failed check inside the lambda only returns from the lambda, so this flag tells the
        // test whether it got through to the end.
        bool seen = false;
        // askChoice() blocks in the box's own event loop, so the code that inspects and closes the
        // box has to be queued before the call. The timer fires inside that loop.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QStringList texts;
            for (QAbstractButton* b : box->buttons())
                texts << b->text();
            QCOMPARE(texts.size(), 3);
            QTRY_VERIFY(box->isVisible() && box->width() >= box->minimumSizeHint().width());
            saveScreenshot(box, u"start-folder-not-found"_s, family, points);
            seen = true;
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const auto answer = desktop.askChoice(fx->app.get(), asked.title, asked.message, asked.filters);
        QVERIFY(seen);
        // Escape must give the position of "Cancel", the same answer as clicking it.
        QCOMPARE(answer, std::optional<int>(2));
    }

    void newStationFolderThatCannotBeWritten()
    {
        // Permission bits do not stop every account, for example root on Unix, so the test is
        // skipped where a refusal cannot be produced.
        if (!halverd::testing::AccessRefused::works(pathqt::toPath(fx->dir.path())))
            QSKIP("this system cannot refuse access by permission bits here");
        QVERIFY(QDir(fx->dir.path()).mkpath(u"locked"_s));
        // Read and execute without write: the folder exists and can be entered, but no file can be
        // made in it.
        std::filesystem::permissions(pathqt::toPath(fx->path(u"locked"_s)),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"locked/d.hvd"_s));
        fx->prompter.answerCancel(u"Save Station File"_s);
        {
            // Refusal lasts for the click alone, so the permission change below is made after it
            // has ended.
            halverd::testing::AccessRefused refuse;
            named<QPushButton>(start, "fileButton")->click();
        }
        // Given back before the checks, because a failing check returns at once and would leave
        // the folder locked.
        std::filesystem::permissions(pathqt::toPath(fx->path(u"locked"_s)), std::filesystem::perms::owner_all);
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains(u"does not let a file be made in it (Permission denied)"_s), qPrintable(boxes[0]));
        // No location had been chosen before, so after the refusal there is still none and Next
        // stays disabled.
        QVERIFY(fx->state().vars.fileloc.empty());
        QVERIFY(!fx->nextButton()->isEnabled());
    }

    // Only ".hvd" is removed to get the base path. "lake1" has none, so the whole name is kept and
    // the logger's suffix is added to it, giving "lake1.cr6".
    void locationWithoutHvdIsItsOwnBasePath()
    {
        fx->prompter.answerFile(QStringLiteral("Save Station File"), fx->path(u"lake1"_s));
        named<QPushButton>(start, "fileButton")->click();
        fx->next();
        QCOMPARE(fx->prof("file"), fx->path(u"lake1.cr6"_s).toStdString());
    }

    void nextWithImportSelectedStillStoresTheLogger()
    {
        fx->prompter.answerFile(QStringLiteral("Save Station File"), fx->path(u"site.hvd"_s));
        named<QPushButton>(start, "fileButton")->click();
        // Selects Import without acting as a user's pick, so no folder dialog opens here;
        // importFromTheMenu() uses pick() for that.
        input<QComboBox>(start, u"Version:"_s)->setCurrentIndex(0);
        // Set to another value so that the "1" found later shows Next wrote it. The logger, file
        // and sonde values are stored before the version is refused, while PFLVer stays empty and
        // the page stays open.
        fx->state().PROFILERDEFS.set("PFL_SondeType", "0");
        fx->next();
        QCOMPARE(fx->prompter.take(), QStringList{"Invalid Entry: Invalid Choice for Profile Version"});
        QCOMPARE(fx->wiz("loggertype"), std::string(".cr6"));
        QCOMPARE(fx->wiz("metloggertype"), std::string(".cr6"));
        QCOMPARE(fx->prof("file"), fx->path(u"site.cr6"_s).toStdString());
        QCOMPARE(fx->prof("PFL_SondeType"), std::string("1"));
        QCOMPARE(fx->state().pages.currpage, Pages::Start);
        QVERIFY(fx->state().vars.PFLVer.empty());
    }

    // A station with pflType 68 loads with a notice and has its PFL_BottomDepthType changed from 0
    // to 1, while other values such as waterCol come through as stored. After loading, the page is
    // fixed to this station: the create and modify choices and the defaults box are disabled.
    void openLegacyStation()
    {
        QFile f(fx->path("lake.hvd"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stationText("68", ".cr1"));
        // Closed so that the text is on disk before the page opens the file.
        f.close();
        button(start, u"Modify existing station"_s)->click();
        fx->prompter.answerFile(QStringLiteral("Select File"), f.fileName());
        named<QPushButton>(start, "fileButton")->click();
        // Read before take(), which empties the list. The file dialog is box 0 and the notice
        // follows it.
        QCOMPARE(fx->prompter.boxes[0].title, QStringLiteral("Select File"));
        const QStringList msgs = fx->prompter.take();
        QCOMPARE(msgs.size(), 1);
        QVERIFY(msgs[0].startsWith("Legacy .hvd loaded: A wizard file from a previous version"));
        QCOMPARE(fx->prof("PFL_BottomDepthType"), std::string("1"));
        QCOMPARE(fx->wiz("waterCol"), std::string("12.5"));
        QCOMPARE(fx->state().vars.path, pathqt::toPath(fx->path("lake")));
        QVERIFY(!button(start, u"Create new station"_s)->isEnabled());
        QVERIFY(!button(start, u"Modify existing station"_s)->isEnabled());
        QVERIFY(!button(start, u"Load Defaults from File"_s)->isEnabled());
        QCOMPARE(named<QPushButton>(start, "fileButton")->text(), QStringLiteral(" Save As "));
        QCOMPARE(checkedText(group(start, u"Logger Type"_s)), u"CR1000"_s);
        QVERIFY(fx->nextButton()->isEnabled());

        // Save As: a cancelled dialog keeps the opened location.
        fx->prompter.answerCancel(QStringLiteral("Save Station File"));
        named<QPushButton>(start, "fileButton")->click();
        QCOMPARE(fx->state().vars.path, pathqt::toPath(fx->path("lake")));
        QVERIFY(QDir(fx->dir.path()).mkpath(u"new"_s));
        // Save As moves the station to the new base path but keeps the logger of the opened file,
        // ".cr1". Choosing the location of a new station resets it to ".cr6" instead.
        fx->prompter.answerFile(QStringLiteral("Save Station File"), fx->path(u"new/copy.hvd"_s));
        named<QPushButton>(start, "fileButton")->click();
        QCOMPARE(fx->state().vars.path, pathqt::toPath(fx->path(u"new/copy"_s)));
        QCOMPARE(fx->wiz("loggertype"), std::string(".cr1"));
    }

    // A suffix the page does not know loads without any message and selects CR1000, not the CR6
    // that a new page starts with.
    void unknownLoggerSelectsCr1000()
    {
        QFile f(fx->path("odd.hvd"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(stationText("0", ".cr9"));
        f.close();
        button(start, u"Modify existing station"_s)->click();
        fx->prompter.answerFile(QStringLiteral("Select File"), f.fileName());
        named<QPushButton>(start, "fileButton")->click();
        QVERIFY(fx->prompter.take().isEmpty());
        QCOMPARE(checkedText(group(start, u"Logger Type"_s)), u"CR1000"_s);
    }

    // A refused file (missing, or not a station file by its name) clears the
    // earlier location so that it cannot be carried on; a file that is not
    // laid out as a station file leaves the page as it was. The store never
    // changes.
    void loadingFailuresLeavePageAndStoreUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("refused");
        // A null QByteArray means that no file is written, so the page is given a name that does
        // not exist.
        QTest::newRow("missing") << "absent.hvd" << QByteArray() << "File loading error: File cannot be opened" << true;
        QTest::newRow("wrong type") << "lake.TXT" << stationText("0", ".cr6")
                                    << "File loading error: File type not supported: .TXT" << true;
        // chopped(1) takes off the final line end and nothing else, so the missing line end is the
        // only thing wrong with the file.
        QTest::newRow("no line end") << "cut.hvd" << stationText("0", ".cr6").chopped(1)
                                     << "File loading error: The station file \"" << false;
        QTest::newRow("empty line") << "gap.hvd"
                                    << QByteArray("[wizard]\n\ncableLen=2\n[profiler]\na=1\n[labview]\nb=2\n")
                                    << "File loading error: The station file \"" << false;
        // Here the layout is sound and only the value is bad: "x4" is not a number.
        QTest::newRow("bad pflType") << "flags.hvd" << stationText("x4", ".cr6")
                                     << "File loading error: The station file \"" << false;
    }
    void loadingFailuresLeavePageAndStoreUnchanged()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(bool, refused);
        // Gives the page a location and a logger that is not the default, so that losing either
        // would show in the comparison.
        fx->prompter.answerFile(QStringLiteral("Save Station File"), fx->path(u"site.hvd"_s));
        named<QPushButton>(start, "fileButton")->click();
        button(start, u"CR1000X"_s)->click();
        // Tests for null and not for empty, to tell "no file" from a file without text. The file
        // closes at the end of the block, before it is loaded.
        if (!content.isNull()) {
            QFile f(fx->path(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // Taken while "Create new station" is selected. The test switches back to that choice
        // after the load, since the caption of the file button follows the radio buttons and would
        // differ otherwise.
        Snapshot before(*fx);
        button(start, u"Modify existing station"_s)->click();
        fx->prompter.answerFile(QStringLiteral("Select File"), fx->path(name));
        named<QPushButton>(start, "fileButton")->click();
        button(start, u"Create new station"_s)->click();
        const QStringList msgs = fx->prompter.take();
        QCOMPARE(msgs.size(), 1);
        QVERIFY2(msgs[0].startsWith(message), qPrintable(msgs[0]));
        // A refused file is expected to clear the location, its label and the Next button, so the
        // expected snapshot is changed to match. The base path is not cleared and is still
        // compared with its earlier value.
        if (refused) {
            QVERIFY(fx->state().vars.fileloc.empty());
            QVERIFY(named<QLabel>(start, "locationLabel")->text().isEmpty());
            QVERIFY(!fx->nextButton()->isEnabled());
            before.fileloc.clear();
            before.location.clear();
            before.next = false;
        }
        QVERIFY(Snapshot(*fx) == before);
    }

    // The line without an equals sign must be quoted in the message, so that the user can find it
    // in the file.
    void malformedFileNamesTheLine()
    {
        QFile f(fx->path("bad.hvd"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[wizard]\ncableLen=2\n[profiler]\nno equals here\n[labview]\nb=2\n");
        f.close();
        button(start, u"Modify existing station"_s)->click();
        fx->prompter.answerFile(QStringLiteral("Select File"), f.fileName());
        named<QPushButton>(start, "fileButton")->click();
        const QStringList msgs = fx->prompter.take();
        QCOMPARE(msgs.size(), 1);
        QVERIFY2(msgs[0].contains("no equals here"), qPrintable(msgs[0]));
    }

    // The first Next reads 75 from the V34.2 program. The value is then changed to 60 to stand for
    // a later edit, and a second Next after Back must leave it alone instead of loading 75 again.
    void defaultsLoadedOnceOnly()
    {
        fx->prompter.answerFile(QStringLiteral("Save Station File"), fx->path(u"site.hvd"_s));
        named<QPushButton>(start, "fileButton")->click();
        input<QComboBox>(start, u"Version:"_s)->setCurrentText(QStringLiteral("V34.2"));
        button(start, u"Load Defaults from File"_s)->setChecked(true);
        fx->next();
        QVERIFY(!button(start, u"Load Defaults from File"_s)->isEnabled());
        QCOMPARE(fx->prof("PFL_PercentCheckDepth"), std::string("75"));
        fx->state().PROFILERDEFS.set("PFL_PercentCheckDepth", "60");
        fx->back();
        QVERIFY(!button(start, u"Load Defaults from File"_s)->isEnabled());
        fx->next();
        QCOMPARE(fx->prof("PFL_PercentCheckDepth"), std::string("60"));
    }

    void failedDefaultsKeepThePageAndTheBox()
    {
        // Appends a constant without a value, so the rest of the program stays readable and the
        // load fails on this line. The temporary stream closes at the end of the statement, before
        // Next reads the file.
        std::ofstream(fx->state().workdir / "roredidezovo/Profiler/V34.2/Flt1000.dlt", std::ios::app)
            << "Const PFL_Broken '#PFL_Broken#\n";
        fx->prompter.answerFile(QStringLiteral("Save Station File"), fx->path(u"site.hvd"_s));
        named<QPushButton>(start, "fileButton")->click();
        input<QComboBox>(start, u"Version:"_s)->setCurrentText(QStringLiteral("V34.2"));
        button(start, u"Load Defaults from File"_s)->setChecked(true);
        fx->next();
        const QStringList msgs = fx->prompter.take();
        QCOMPARE(msgs.size(), 1);
        QVERIFY(msgs[0].startsWith("Load Defaults Failed: "));
        QVERIFY2(msgs[0].contains("PFL_Broken"), qPrintable(msgs[0]));
        QCOMPARE(fx->state().pages.currpage, Pages::Start);
        // After a successful load the box is disabled, as defaultsLoadedOnceOnly() checks; after a
        // failure it must stay usable.
        QVERIFY(button(start, u"Load Defaults from File"_s)->isEnabled());
        // Not marked as loaded: the next press tries again.
        fx->next();
        // A second box proves that the load ran again. Had the first attempt been marked as done,
        // Next would have left the page with no message.
        QCOMPARE(fx->prompter.take().size(), 1);
        QCOMPARE(fx->state().pages.currpage, Pages::Start);
    }

    void importFromTheMenu()
    {
        fx->prompter.answerCancel(QStringLiteral("Select Version Folder"));
        input<QComboBox>(start, u"Version:"_s)->setCurrentIndex(0);
        // Import is already the current entry, so the index does not change; picking it again must
        // still open the folder dialog. Cancelling that leaves the list and the selection as they
        // were.
        PageFixture::pick(input<QComboBox>(start, u"Version:"_s), 0);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->count(), 3);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentText(), QStringLiteral("Import"));

        QDir(fx->path("pick")).mkpath(".");
        // Copies a version's two files aside and then removes its folder from the library, so the
        // import has to create the folder again.
        QFile::copy(pathqt::toQString(fx->state().workdir / "roredidezovo/Profiler/V35.0/Flt1000.dlt"),
                    fx->path("pick/Flt1000.dlt"));
        QFile::copy(pathqt::toQString(fx->state().workdir / "roredidezovo/Profiler/V35.0/Fltbin.dld"),
                    fx->path("pick/Fltbin.dld"));
        std::filesystem::remove_all(fx->state().workdir / "roredidezovo/Profiler/V35.0");
        fx->prompter.answerFile(QStringLiteral("Select Version Folder"), fx->path("pick"));
        PageFixture::pick(input<QComboBox>(start, u"Version:"_s), 0);
        QVERIFY(fx->prompter.take().isEmpty());
        // The list showed V35.0 before the import, so the count stays at three: the version must
        // not be listed twice. It is also selected, at position 2.
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->count(), 3);
        QCOMPARE(input<QComboBox>(start, u"Version:"_s)->currentIndex(), 2);
        QVERIFY(std::filesystem::exists(fx->state().workdir / "roredidezovo/Profiler/V35.0/Fltbin.dld"));
    }

private:
    std::unique_ptr<PageFixture> fx;
    // Borrowed from fx and set anew by init(). It must not be used after fx is reset.
    Start* start = nullptr;
};

HALVERD_PAGE_TEST(StartTest)
#include "StartTest.moc"
