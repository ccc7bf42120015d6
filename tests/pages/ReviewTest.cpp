#include "pages/Review.h"
#include "app/ChangesDialog.h"
#include "app/FileManager.h"
#include "app/HistoryDialog.h"
#include "app/PathQt.h"
#include "app/Progress.h"
#include "app/ScadaMapPdf.h"
#include "app/StationHistory.h"
#include "app/UiText.h"
#include "core/finish/FinishStation.h"
#include "finish/Finish.h"
#include "reports/Overview.h"
#include "support/AccessRefused.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestMain.h"
#include "text/FileWriter.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Remembers which files the wizard asked to show.
class RecordingFileManager final : public FileManager {
public:
    bool showFile(const QString& file) override
    {
        shown << file;
        return opens;
    }
    QStringList shown;
    bool opens = true;  // false: as a desktop without a file manager
};

// Records the progress of the register map and cancels when told to.
class RecordingProgress final : public Progress {
public:
    void begin(const QString& label, int total) override
    {
        labels << label;
        this->total = total;
    }
    bool advance(int done) override
    {
        last = done;
        return !cancel;
    }
    void end() override { ++ended; }
    QStringList labels;
    int total = -1;
    int last = -1;
    int ended = 0;
    bool cancel = false;
};

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The page's list of the files Finish will write, and the overview box.
QListWidget* fileList(QWidget* page)
{
    return input<QListWidget>(page, u"Files that Finish will write:"_s);
}
QPlainTextEdit* overviewBox(QWidget* page)
{
    return named<QPlainTextEdit>(page, "summary");
}
// The view of a file's changed lines that the page opened (null when none
// is open, or once a closed one is gone).
ChangesDialog* changesView(QWidget* page)
{
    return page->findChild<ChangesDialog*>();
}

// The rows of the list of files as it shows them: file name to its mark.
std::map<QString, QString> fileRows(QWidget* page)
{
    std::map<QString, QString> rows;
    for (int k = 0; k < fileList(page)->count(); ++k) {
        const QListWidgetItem* item = fileList(page)->item(k);
        if (item->isHidden())
            continue;
        const qsizetype colon = item->text().indexOf(u": "_s);
        rows[item->text().left(colon)] = item->text().mid(colon + 2);
    }
    return rows;
}

// The row of a file in the list as it shows (the overview's write row and
// its kept row have one name; one of them is hidden).
int rowOf(QWidget* page, const QString& name)
{
    for (int k = 0; k < fileList(page)->count(); ++k)
        if (!fileList(page)->item(k)->isHidden() && fileList(page)->item(k)->text().startsWith(name + u": "_s))
            return k;
    return -1;
}

}  // namespace

class ReviewTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    RecordingFileManager files;
    RecordingProgress progress;
    int ticks = 0;

    fs::path out() const { return pathqt::toPath(fx->dir.path()) / "out"; }

    // A station ready for review in the fixture's "out" folder (the one the
    // finish tests write). Each reading of the clock gives the next stamp
    // ("T1", "T2", ...).
    void prepare(halverd::WizState& s)
    {
        fs::create_directories(out());
        halverd::testing::stationReadyToFinish(s, out());
    }
    Review* show()
    {
        fx->state().pages.nextpage = halverd::Pages::Review;
        fx->app->show_frame<Review>();
        auto* page = qobject_cast<Review*>(fx->page());
        return page;
    }
    std::set<std::string> written() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(out()))
            names.insert(e.path().filename().string());
        return names;
    }
    bool ended() const { return !fx->app->isVisible(); }

    // The station as a Finish at a fixed time left it on disk (the overview
    // too when asked), written by the core on a copy of the store.
    void finishOnDisk(bool overview)
    {
        halverd::WizState copy = fx->state();
        halverd::FinishRequest r;
        r.saveOverview = overview;
        r.now = [] { return "2024/05/01 07:30:00"s; };
        r.overviewText = halverd::createoverview(copy, copy.vars, r.now);
        r.askDuration = [](const std::string&, const std::string&) { return true; };
        // A Modbus station's map: its data file is what the list compares.
        r.writeRegisterMap = [](const halverd::SCADAMap&, const fs::path& file) {
            halverd::writeFileAtomically(file, "%PDF-1.4 stand-in");
            return halverd::MapWriteOutcome{};
        };
        const halverd::FinishResult done = halverd::finishStation(copy, r);
        QVERIFY2(done.finished(), done.report().c_str());
    }

private slots:
    void init()
    {
        fx = std::make_unique<PageFixture>();
        files.shown.clear();
        progress = RecordingProgress{};
        ticks = 0;
        prepare(fx->state());
        fx->app->setFileManager(&files);
        fx->app->setProgress(&progress);
        fx->app->setClock([this] { return std::string("T").append(std::to_string(++ticks)); });
    }
    void cleanup() { fx.reset(); }

    // A program edited by hand after Finish: Review names the edit, Finish
    // asks once before replacing it ("Cancel" writes nothing), and the entry
    // it adds carries the reason typed on the page; "History..." shows the
    // entries newest first.
    void programEditedByHandIsNamedAndAskedAbout()
    {
        {
            halverd::WizState copy = fx->state();
            halverd::applyFinishWrites(copy);
            halverd::PlanRequest planned;
            planned.history = stationhistory::context("Finish");
            halverd::FinishRequest r;
            r.now = [] { return "2024/05/01 07:30:00"s; };
            const halverd::FinishResult done = halverd::carryOutPlan(halverd::prepareFinish(copy, planned), r);
            QVERIFY2(done.finished(), done.report().c_str());
        }
        const fs::path program = out() / "lake1.cr6";
        halverd::writeFileAtomically(program, readFile(program) + "' an extra sensor line\n");
        const std::string edited = readFile(program);
        const fs::path history = out() / "lake1_History.csv";
        const auto first = halverd::history::parseHistory(readFile(history), "history");
        QCOMPARE(first.size(), std::size_t(1));

        Review* page = show();
        const QString mark = fileRows(page)[u"lake1.cr6"_s];
        QCOMPARE(mark, u"changed; edited outside Halverd since "_s + QString::fromStdString(first[0].time));
        QCOMPARE(fileRows(page)[u"lake1_History.csv"_s], u"entry added"_s);
        QLineEdit* reason = entry(page, u"Reason for the change:"_s);
        QTest::keyClicks(reason, u"Second sonde"_s);
        QCOMPARE(fx->state().vars.changeReason, "Second sonde"s);

        fx->prompter.answer(u"Files Edited Outside Halverd"_s, false);
        QVERIFY(fx->finish());
        QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains(u"lake1.cr6 (edited outside Halverd since"_s), qPrintable(boxes[0]));
        QCOMPARE(readFile(program), edited);
        QVERIFY(!ended());

        fx->prompter.answer(u"Files Edited Outside Halverd"_s, true);
        QVERIFY(fx->finish());
        QCOMPARE(fx->prompter.take().size(), 1);
        QVERIFY(readFile(program) != edited);
        const auto entries = halverd::history::parseHistory(readFile(history), "history");
        QCOMPARE(entries.size(), std::size_t(2));
        QCOMPARE(entries[1].reason, "Second sonde"s);
        QCOMPARE(entries[1].writtenBy, "Finish"s);
        for (const auto& item : entries[1].items)
            if (item.kind == halverd::history::Item::Kind::File)
                QCOMPARE(item.sha256, stationhistory::sha256(readFile(out() / item.name)));
    }

    void historyDialogListsNewestFirstFromTheKeyboard()
    {
        std::vector<halverd::history::Entry> entries(2);
        for (int k = 0; k < 2; ++k) {
            entries[std::size_t(k)].number = k + 1;
            entries[std::size_t(k)].time = "2024-05-0" + std::to_string(k + 1) + "T07:30:00Z";
            halverd::history::Item item;
            item.name = "lake1.cr6";
            item.sha256 = "ab";
            entries[std::size_t(k)].items = {item};
        }
        HistoryDialog dialog(nullptr, entries, QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* table = dialog.table();
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 1)->text(), u"2024-05-02T07:30:00Z"_s);
        QCOMPARE(QApplication::focusWidget(), table);
        QCOMPARE(table->item(0, 9)->data(Qt::AccessibleTextRole).toString(), u"Name: lake1.cr6"_s);
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentRow(), 1);
        QTest::keyClick(table, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
    }

    // What the page shows: the overview of the store as it stands, in a box
    // that cannot be edited and does not wrap, and "Finish" for "Next >".
    void showsTheOverviewReadOnly()
    {
        Review* page = show();
        QVERIFY(page);
        QCOMPARE(fx->state().pages.currpage, halverd::Pages::Review);
        const std::string expected = halverd::createoverview(fx->state(), fx->state().vars, [] { return "T1"s; });
        QCOMPARE(page->overview(), expected);
        QCOMPARE(overviewBox(page)->toPlainText(), QString::fromStdString(expected));
        QVERIFY(overviewBox(page)->isReadOnly());
        QTest::keyClicks(overviewBox(page), u"xyz"_s);
        QCOMPARE(overviewBox(page)->toPlainText(), QString::fromStdString(expected));
        QCOMPARE(overviewBox(page)->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(overviewBox(page)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(overviewBox(page)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(overviewBox(page)->font().pointSize(), 9);
        // A fixed-pitch family that exists.
        QVERIFY(QFontDatabase::hasFamily(overviewBox(page)->font().family()));
        QVERIFY(QFontInfo(overviewBox(page)->font()).fixedPitch());
        QCOMPARE(named<QLabel>(page, "intro")->text(),
                 u"Please review the settings below. If you need to make changes, press the back button to "
                 "navigate to the section requiring changes. When you are satisfied with the profile setup, press "
                 "the Finish button to finalize the settings and create the appropriate files."_s);
        QVERIFY(named<QLabel>(page, "intro")->wordWrap());
        QCOMPARE(button(page, u"Save Overview file?"_s)->text(), u"Save Overview file?"_s);
        QVERIFY(!button(page, u"Save Overview file?"_s)->isChecked());
        QCOMPARE(fx->nextButton()->text(), u"Finish"_s);
        QVERIFY(fx->backButton()->isEnabled());
        checkInputsNamed(page);
    }

    // "Finish" writes the station's files, shows the station file and ends
    // the run; the overview file only when it was asked for.
    void finishWritesShowsAndEnds_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QStringList>("expected");
        // The station's history gains its first entry with them.
        const QStringList three{"lake1.cr6", "lake1.hvd", "Vantrel_Quarn_V35.0.dld", "lake1_History.csv"};
        QTest::newRow("overview not ticked") << false << three;
        QTest::newRow("overview ticked") << true << three + QStringList{"lake1_Overview.txt"};
    }
    void finishWritesShowsAndEnds()
    {
        QFETCH(bool, save);
        QFETCH(QStringList, expected);
        Review* page = show();
        button(page, u"Save Overview file?"_s)->setChecked(save);
        QVERIFY(fx->finish());
        std::set<std::string> want;
        for (const auto& f : expected)
            want.insert(f.toStdString());
        QCOMPARE(written(), want);
        QCOMPARE(files.shown, QStringList{pathqt::toQString(out() / "lake1.hvd")});
        QVERIFY(ended());
        QCOMPARE(fx->wiz("showSondeIntro"), "0"s);
        QCOMPARE(fx->wiz("templateType"), "1"s);
    }

    // The overview saved is the one on screen, taken when the page was
    // built; a page built again (back and forward) shows the store's changes.
    void savedOverviewIsTheOneShown()
    {
        show();
        fx->state().PROFILERDEFS.set("PFL_INTVL_Time", "120");
        Review* page = show();  // a fresh page: the clock's second reading
        QVERIFY(page->overview().find("T2") != std::string::npos);
        QCOMPARE(fx->app->frames.count(halverd::Pages::Review), std::size_t(1));
        button(page, u"Save Overview file?"_s)->setChecked(true);
        QVERIFY(fx->finish());  // the profile program takes the third reading
        const auto lines = halverd::overviewFileLines(page->overview());
        std::string expected;
        for (const auto& line : lines)
            expected += line + std::string(halverd::kSystemLineEnd);
        QCOMPARE(readFile(out() / "lake1_Overview.txt"), expected);
        QVERIFY(readFile(out() / "lake1.cr6").find("T3") != std::string::npos);
        QVERIFY(ended());
    }

    // A profile as long as the interval or longer asks first; "Cancel" keeps
    // the page and writes nothing, "OK" finishes.
    void durationQuestion_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<int>("answer");  // -1: no question expected, 0 Cancel, 1 OK
        QTest::addColumn<QString>("daily");
        QTest::newRow("fits") << 95 << "96" << -1 << "";
        QTest::newRow("equal, cancel") << 96 << "96" << 0 << "15.0";
        QTest::newRow("longer, ok") << 300 << "206" << 1 << "6.990291262135922";
    }
    void durationQuestion()
    {
        QFETCH(int, duration);
        QFETCH(QString, interval);
        QFETCH(int, answer);
        QFETCH(QString, daily);
        fx->state().vars.ProfDur = duration;
        fx->state().PROFILERDEFS.set("PFL_INTVL_Time", interval.toStdString());
        fx->state().WIZARDDEFS.set("showSondeIntro", "1");
        Review* page = show();
        if (answer >= 0)
            fx->prompter.answer(u"Profile Duration Conflict"_s, answer == 1);
        QVERIFY(fx->finish());
        if (answer >= 0) {
            QCOMPARE(fx->prompter.boxes.size(), 1);
            QCOMPARE(fx->prompter.boxes[0].title, u"Profile Duration Conflict"_s);
            QCOMPARE(fx->prompter.boxes[0].message,
                     u"All "_s + daily
                         + u" daily profiles may not occur. With the entered settings, each profile is "
                           "estimated to take "_s
                         + QString::number(duration)
                         + u" minutes to complete, which is longer than profiling interval.Press \"OK\" to proceed "
                           "and finish\n\nPress \"Cancel\" to go back and change settings"_s);
        } else {
            QVERIFY(fx->prompter.boxes.isEmpty());
        }
        if (answer == 0) {
            QVERIFY(written().empty());
            QVERIFY(!ended());
            QCOMPARE(fx->page(), page);
            QCOMPARE(fx->wiz("showSondeIntro"), "1"s);  // the store is as it was
            QVERIFY(files.shown.isEmpty());
        } else {
            QVERIFY(written().count("lake1.hvd"));
            QVERIFY(ended());
        }
    }

    // Whatever would make Finish refuse is on the list before it is pressed:
    // the file's row says "will be refused" and why (under the list when the
    // row is selected), the top of the page says that Finish writes nothing
    // and why, and Finish's box gives the same reason.
    // Nothing is written; once the cause is gone, Finish writes the files.
    void refusalShownAndGiven_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("template missing")
            << u"template missing"_s << u"lake1.cr6"_s << u"Flt1000.dlt\" is missing from the code library."_s;
        QTest::newRow("template is a folder") << u"template is a folder"_s << u"lake1.cr6"_s
                                              << u"Flt1000.dlt\" cannot be opened: it is a folder, not a file."_s;
        QTest::newRow("folder in the place of a file")
            << u"folder in place"_s << u"lake1.hvd"_s << u"a folder of that name is in the way"_s;
        QTest::newRow("folder missing") << u"folder missing"_s << u"lake1.cr6"_s
                                        << u"does not exist or is not a folder"_s;
        QTest::newRow("folder not writable")
            << u"folder not writable"_s << u"lake1.cr6"_s << u"does not let a file be made in it (Permission denied)"_s;
        QTest::newRow("library not readable") << u"library not readable"_s << u"Vantrel_Quarn_V35.0.dld"_s
                                              << u"Fltbin.dld\" cannot be opened: Permission denied."_s;
    }
    void refusalShownAndGiven()
    {
        QFETCH(QString, fault);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        const fs::path version = pathqt::toPath(fx->dir.path()) / "roredidezovo" / "Profiler" / "V35.0";
        const bool accessControl = fault == u"folder not writable"_s || fault == u"library not readable"_s;
        if (accessControl && !halverd::testing::AccessRefused::works(out()))
            QSKIP("this system cannot refuse access by permission bits here");
        std::function<void()> undo;
        if (fault == u"template missing"_s) {
            const std::string text = readFile(version / "Flt1000.dlt");
            fs::remove(version / "Flt1000.dlt");
            undo = [=] { halverd::writeFileAtomically(version / "Flt1000.dlt", text); };
        } else if (fault == u"template is a folder"_s) {
            const std::string text = readFile(version / "Flt1000.dlt");
            fs::remove(version / "Flt1000.dlt");
            fs::create_directories(version / "Flt1000.dlt");
            undo = [=] {
                fs::remove(version / "Flt1000.dlt");
                halverd::writeFileAtomically(version / "Flt1000.dlt", text);
            };
        } else if (fault == u"folder in place"_s) {
            fs::create_directories(out() / "lake1.hvd");
            undo = [this] { fs::remove(out() / "lake1.hvd"); };
        } else if (fault == u"folder missing"_s) {
            fs::remove_all(out());
            undo = [this] { fs::create_directories(out()); };
        } else if (fault == u"folder not writable"_s) {
            fs::permissions(out(), fs::perms::owner_read | fs::perms::owner_exec);
            undo = [this] { fs::permissions(out(), fs::perms::owner_all); };
        } else {
            fs::permissions(version / "Fltbin.dld", fs::perms::none);
            undo = [=] { fs::permissions(version / "Fltbin.dld", fs::perms::owner_read | fs::perms::owner_write); };
        }
        std::optional<halverd::testing::AccessRefused> refuse;
        if (accessControl)
            refuse.emplace();

        Review* page = show();
        QCOMPARE(fileRows(page)[file], u"will be refused"_s);
        const QListWidgetItem* item = fileList(page)->item(rowOf(page, file));
        QVERIFY2(item->toolTip().contains(reason), qPrintable(item->toolTip()));
        QVERIFY2(item->data(Qt::AccessibleDescriptionRole).toString().contains(reason),
                 qPrintable(item->data(Qt::AccessibleDescriptionRole).toString()));
        QVERIFY(named<QLabel>(page, "nothingWritten")->isVisibleTo(page));
        QVERIFY2(named<QLabel>(page, "nothingWritten")->text().startsWith(u"Finish will write nothing: "_s)
                     && named<QLabel>(page, "nothingWritten")->text().contains(reason),
                 qPrintable(named<QLabel>(page, "nothingWritten")->text()));
        fileList(page)->setCurrentRow(rowOf(page, file));
        QVERIFY(named<QLabel>(page, "refusal")->isVisibleTo(page));
        QVERIFY2(named<QLabel>(page, "refusal")->text().contains(reason),
                 qPrintable(named<QLabel>(page, "refusal")->text()));

        QVERIFY(fx->finish());
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(u"Finish Failed: No file was written. "_s), qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains(reason), qPrintable(boxes[0]));
        // The box's reason is the row's, word for word.
        QVERIFY2(boxes[0].endsWith(uitext::fromLocal(page->plan().refusal(false))), qPrintable(boxes[0]));
        if (fs::exists(out())) {
            refuse.reset();
            std::set<std::string> expected;
            if (fault == u"folder in place"_s)
                expected.insert("lake1.hvd");
            QCOMPARE(written(), expected);
        }
        QVERIFY(!ended());
        QCOMPARE(fx->page(), page);
        QVERIFY(files.shown.isEmpty());

        // The cause removed, the page shown again lists the files as new and
        // Finish writes them.
        refuse.reset();
        undo();
        page = show();
        QCOMPARE(fileRows(page)[file], u"new"_s);
        QVERIFY(!named<QLabel>(page, "nothingWritten")->isVisibleTo(page));
        QVERIFY(fx->finish());
        QVERIFY(written().count(file.toStdString()));
        QVERIFY(ended());
    }

    // A refused station that Finish left on disk before: the page's first
    // words say that Finish will write nothing, and why; no row reads as a
    // write (refused rows stay refused, the kept overview stays kept), and
    // so it stays as "Save Overview file?" is ticked and cleared.
    void refusedPlanPromisesNoWrite()
    {
        finishOnDisk(true);
        fs::remove(pathqt::toPath(fx->dir.path()) / "roredidezovo" / "Profiler" / "V35.0" / "Flt1000.dlt");
        Review* page = show();
        const QString reason = uitext::fromLocal(page->plan().refusal(false));
        QVERIFY2(reason.contains(u"Flt1000.dlt"_s), qPrintable(reason));
        const QStringList writes{u"new"_s, u"changed"_s, u"unchanged"_s, u"unchanged apart from the creation time"_s,
                                 u"drawn again"_s};
        for (bool ticked : {false, true, false}) {
            button(page, u"Save Overview file?"_s)->setChecked(ticked);
            // At the very top, above the text that introduces the page.
            QVERIFY(named<QLabel>(page, "nothingWritten")->isVisibleTo(page));
            QCOMPARE(named<QLabel>(page, "nothingWritten")->text(), u"Finish will write nothing: "_s + reason);
            QCOMPARE(qobject_cast<QVBoxLayout*>(page->pg_frm->layout())->indexOf(named<QLabel>(page, "nothingWritten")),
                     0);
            QVERIFY(named<QLabel>(page, "nothingWritten")->wordWrap());
            QVERIFY(named<QLabel>(page, "nothingWritten")->textInteractionFlags() & Qt::TextSelectableByMouse);
            std::map<QString, QString> rows{{u"lake1.cr6"_s, u"will be refused"_s},
                                            {u"lake1.hvd"_s, u"will be refused"_s},
                                            {u"Vantrel_Quarn_V35.0.dld"_s, u"not written"_s},
                                            {u"lake1_Overview.txt"_s, u"kept, still current"_s},
                                            {u"lake1_History.csv"_s, u"not written"_s}};
            if (ticked)
                rows[u"lake1_Overview.txt"_s] = u"not written"_s;
            QCOMPARE(fileRows(page), rows);
            for (int k = 0; k < fileList(page)->count(); ++k) {
                const QListWidgetItem* item = fileList(page)->item(k);
                const QString read = item->data(Qt::AccessibleTextRole).toString();
                for (const QString& mark : writes)
                    QVERIFY2(!read.contains(u": "_s + mark), qPrintable(read));
            }
            QCOMPARE(fileList(page)
                         ->item(rowOf(page, u"Vantrel_Quarn_V35.0.dld"_s))
                         ->data(Qt::AccessibleTextRole)
                         .toString(),
                     u"Vantrel_Quarn_V35.0.dld: not written"_s);
        }
        checkFitsOnPage(page);
        // Finish's own box is as before, and nothing is written.
        const std::string program = readFile(out() / "lake1.cr6");
        QVERIFY(fx->finish());
        QCOMPARE(fx->prompter.take(), QStringList{u"Finish Failed: No file was written. "_s + reason});
        QCOMPARE(readFile(out() / "lake1.cr6"), program);
        QVERIFY(!ended());
    }

    // Only the overview refused (a folder in its place): the refusal, the top
    // words and the marks come and go with the tick of "Save Overview file?".
    void overviewRefusalFollowsTheTick()
    {
        fs::create_directories(out() / "lake1_Overview.txt");
        Review* page = show();
        for (bool ticked : {false, true, false}) {
            button(page, u"Save Overview file?"_s)->setChecked(ticked);
            QCOMPARE(named<QLabel>(page, "nothingWritten")->isVisibleTo(page), ticked);
            const QString program = ticked ? u"not written"_s : u"new"_s;
            QCOMPARE(fileRows(page)[u"lake1.cr6"_s], program);
            QCOMPARE(fileList(page)->item(rowOf(page, u"lake1.cr6"_s))->data(Qt::AccessibleTextRole).toString(),
                     u"lake1.cr6: "_s + program);
            QCOMPARE(fileRows(page).count(u"lake1_Overview.txt"_s), std::size_t(ticked ? 1 : 0));
            if (ticked) {
                QCOMPARE(fileRows(page)[u"lake1_Overview.txt"_s], u"will be refused"_s);
                QVERIFY2(
                    named<QLabel>(page, "nothingWritten")->text().contains(u"a folder of that name is in the way"_s),
                    qPrintable(named<QLabel>(page, "nothingWritten")->text()));
            }
        }
        QVERIFY(fx->finish());
        QVERIFY(ended());
    }

    // A station reopened and changed with "Save Overview file?" clear: its
    // overview from the first Finish is listed as kept, and whether it still
    // describes the station; ticked, the row is the file Finish writes.
    void overviewKept()
    {
        finishOnDisk(true);
        Review* page = show();
        QCOMPARE(fileRows(page)[u"lake1_Overview.txt"_s], u"kept, still current"_s);

        fx->state().PROFILERDEFS.set("PFL_INTVL_Time", "120");
        page = show();
        QCOMPARE(fileRows(page)[u"lake1_Overview.txt"_s], u"kept, out of date"_s);
        fileList(page)->setCurrentRow(rowOf(page, u"lake1_Overview.txt"_s));
        QCOMPARE(named<QLabel>(page, "refusal")->text(),
                 u"lake1_Overview.txt kept, out of date: It describes the station as it was configured before. "
                 "Tick \"Save Overview file?\" to write it again."_s);
        button(page, u"Save Overview file?"_s)->setChecked(true);
        QCOMPARE(fileRows(page)[u"lake1_Overview.txt"_s], u"changed"_s);
        int shown = 0;
        for (int k = 0; k < fileList(page)->count(); ++k)
            shown +=
                !fileList(page)->item(k)->isHidden() && fileList(page)->item(k)->text().startsWith(u"lake1_Overview"_s);
        QCOMPARE(shown, 1);
        QVERIFY(page->plan().files[std::size_t(rowOf(page, u"lake1_Overview.txt"_s))].change.overview);
        button(page, u"Save Overview file?"_s)->setChecked(false);
        QCOMPARE(fileRows(page)[u"lake1_Overview.txt"_s], u"kept, out of date"_s);
        const std::string overview = readFile(out() / "lake1_Overview.txt");
        QVERIFY(fx->finish());
        QVERIFY(ended());
        QCOMPARE(readFile(out() / "lake1_Overview.txt"), overview);
    }

    // A file changed on disk between the list and "Finish" (a colleague on a
    // shared folder, a regenerate run): Finish writes nothing, names the
    // file, and the list is made again from the files as they are now.
    void fileChangedAfterTheList()
    {
        finishOnDisk(false);
        Review* page = show();
        QCOMPARE(fileRows(page)[u"lake1.hvd"_s], u"unchanged"_s);
        const std::string edited = readFile(out() / "lake1.hvd") + "; a colleague's note\n";
        halverd::writeFileAtomically(out() / "lake1.hvd", edited);
        const std::string program = readFile(out() / "lake1.cr6");

        QVERIFY(fx->finish());
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0], u"Files Changed on Disk: lake1.hvd was changed on disk after this list was made. "
                           "No file was written. The list of files has been made again."_s);
        QCOMPARE(readFile(out() / "lake1.hvd"), edited);
        QCOMPARE(readFile(out() / "lake1.cr6"), program);
        QVERIFY(!ended());
        QCOMPARE(fileRows(page)[u"lake1.hvd"_s], u"changed"_s);

        // Pressed again, Finish writes what the new list says.
        QVERIFY(fx->finish());
        QVERIFY(ended());
        QVERIFY(readFile(out() / "lake1.hvd") != edited);
    }

    // A Modbus station reopened with the map box clear: its register map
    // from the first Finish is listed as kept, and whether it still fits the
    // program; Finish leaves it alone.
    void registerMapKept()
    {
        halverd::testing::withModbusMap(fx->state());
        finishOnDisk(false);
        fx->state().vars.CreateSCADAMap = false;
        Review* page = show();
        QCOMPARE(fileRows(page)[u"lake1_SCADAMap.pdf"_s], u"kept, still current"_s);
        QCOMPARE(fileRows(page)[u"lake1_SCADAMap.csv"_s], u"kept, still current"_s);

        fx->state().PROFILERDEFS.set("depthList", "1.5,3,6,9");
        fx->state().WIZARDDEFS.set("stepNum", "4");
        fx->state().PROFILERDEFS.set("PFL_MaxStepNum", "4");
        page = show();
        QCOMPARE(fileRows(page)[u"lake1_SCADAMap.pdf"_s], u"kept, out of date"_s);
        fileList(page)->setCurrentRow(rowOf(page, u"lake1_SCADAMap.pdf"_s));
        QVERIFY2(named<QLabel>(page, "refusal")->text().contains(u"Tick \"Create Register Map\""_s),
                 qPrintable(named<QLabel>(page, "refusal")->text()));
        const std::string pdf = readFile(out() / "lake1_SCADAMap.pdf");
        QVERIFY(fx->finish());
        QVERIFY(ended());
        QCOMPARE(readFile(out() / "lake1_SCADAMap.pdf"), pdf);
    }

    // A store the report cannot read is explained in the box; "Finish"
    // refuses it with the same reason.
    void unreadableStoreIsExplained()
    {
        fx->state().WIZARDDEFS.set("stepNum", "5");  // but three depths listed
        Review* page = show();
        QVERIFY(page->overview().empty());
        QVERIFY(!page->overviewError().isEmpty());
        QVERIFY(overviewBox(page)->toPlainText().startsWith(u"The overview cannot be shown:\n"_s));
        QVERIFY(overviewBox(page)->toPlainText().contains(u"depthList"_s));
        button(page, u"Save Overview file?"_s)->setChecked(true);
        QVERIFY(fx->finish());
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(u"Finish Failed: No file was written."_s), qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains(u"depthList"_s), qPrintable(boxes[0]));
        QVERIFY(written().empty());
        QVERIFY(!ended());
    }

    // The register map is drawn with the app's progress display; a cancel
    // leaves no map and no later file, and says so.
    void registerMap_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("drawn") << false;
        QTest::newRow("cancelled") << true;
    }
    void registerMap()
    {
        QFETCH(bool, cancel);
        halverd::testing::withModbusMap(fx->state());
        progress.cancel = cancel;
        Review* page = show();
        button(page, u"Save Overview file?"_s)->setChecked(true);
        QVERIFY(fx->finish());
        QCOMPARE(progress.labels.size(), 1);
        QVERIFY(progress.total >= 1);
        QCOMPARE(progress.ended, 1);
        const fs::path map = out() / "lake1_SCADAMap.pdf";
        if (cancel) {
            const QStringList boxes = fx->prompter.take();
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes[0].startsWith(u"Register Map Cancelled: "_s), qPrintable(boxes[0]));
            QVERIFY(!fs::exists(map));
            QVERIFY(!fs::exists(out() / "lake1_Overview.txt"));
            QVERIFY(fs::exists(out() / "lake1.hvd"));
            QVERIFY(!ended());
        } else {
            QCOMPARE(readFile(map).substr(0, 5), "%PDF-"s);
            QVERIFY(fs::exists(out() / "lake1_Overview.txt"));
            QVERIFY(ended());
        }
    }

    // The files a large-map station has before its map, all of them whole.
    std::set<std::string> beforeTheMap() const
    {
        // The history records the files written before the stop.
        return {
            "lake1.cr6",        "lake1.hvd", "Vantrel_Quarn_V35.0.dld", "lake1_MET.cr6", "Vantrel_MET_SpComms_2.3.dld",
            "lake1_History.csv"};
    }
    Review* pressFinishOnLargeMap()
    {
        halverd::testing::withModbusMap(fx->state());
        halverd::testing::withLargeRegisterMap(fx->state(), 59, 1000);
        Review* page = show();
        button(page, u"Save Overview file?"_s)->setChecked(true);
        fx->next();
        return page;
    }

    // A map of some 1,200 pages is drawn while the window lives: the event
    // loop runs (a timer keeps firing, the progress moves), "Finish", "< Back"
    // and the check box are off, and the page's "Cancel", from the keyboard,
    // stops the drawing. The files before the map stay; no map, no later file
    // and no temporary file remain; the page works again.
    void largeMapKeepsTheWindowLiveAndCancels()
    {
        int ticks = 0;
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start();
        Review* page = pressFinishOnLargeMap();
        QVERIFY(page->finishing());
        QVERIFY(!fx->nextButton()->isEnabled());
        QVERIFY(!fx->backButton()->isEnabled());
        QVERIFY(!button(page, u"Save Overview file?"_s)->isEnabled());
        QVERIFY(fx->cancelButton()->isEnabled());
        fx->next();  // a second press while it runs starts nothing

        QTRY_VERIFY(progress.last >= 1);
        const int seen = progress.last;
        const int before = ticks;
        QTRY_VERIFY(ticks > before + 5 && progress.last > seen);
        QVERIFY2(page->finishing(), "the map was complete before the test could cancel it");
        QCOMPARE(progress.labels.size(), 1);
        QTest::keyClick(fx->cancelButton(), Qt::Key_Space);
        QTRY_VERIFY(!page->finishing());

        QVERIFY(progress.last < progress.total);
        QCOMPARE(progress.ended, 1);
        const QStringList boxes = fx->prompter.take();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].startsWith(u"Register Map Cancelled: "_s), qPrintable(boxes[0]));
        QVERIFY2(boxes[0].contains(u"Not written:"_s), qPrintable(boxes[0]));
        QCOMPARE(written(), beforeTheMap());
        QVERIFY(!ended());
        QCOMPARE(fx->page(), page);
        QVERIFY(fx->nextButton()->isEnabled());
        QVERIFY(fx->backButton()->isEnabled());
        QVERIFY(files.shown.isEmpty());
    }

    // The window closed, or gone altogether, while the map is drawn: the
    // drawing stops, no box opens and nothing half-written stays.
    void closingWhileFinishing_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("window closed") << false;
        QTest::newRow("window destroyed") << true;
    }
    void closingWhileFinishing()
    {
        QFETCH(bool, destroy);
        const QPointer<Review> page = pressFinishOnLargeMap();
        QTRY_VERIFY(progress.last >= 1);
        QVERIFY(page->finishing());
        if (destroy) {
            fx->app.reset();
            QVERIFY(!page);
        } else {
            fx->app->close();
            QTRY_VERIFY(!page->finishing());
            QVERIFY(fx->prompter.boxes.isEmpty());
            QVERIFY(files.shown.isEmpty());
        }
        QCOMPARE(written(), beforeTheMap());
    }

    // "Cancel" on the Review page ends the run and writes nothing.
    void cancelWritesNothing()
    {
        show();
        fx->cancelButton()->click();
        QVERIFY(ended());
        QVERIFY(written().empty());
        QVERIFY(files.shown.isEmpty());
    }

    // The keyboard alone: the summary has the focus, Tab reaches the check
    // box, Space ticks it and Return finishes.
    void keyboardOnly()
    {
        show();
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        auto* page = qobject_cast<Review*>(fx->page());
        QCOMPARE(QApplication::focusWidget(), overviewBox(page));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fileList(page));
        // Return on the list opens no view for a new file, and never finishes.
        pressKey(Qt::Key_Return);
        QVERIFY(!changesView(page));
        QVERIFY(!ended());
        // "Show Changes..." has nothing to show for a new station: skipped.
        QVERIFY(!button(page, u"Show Changes..."_s)->isEnabled());
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(page, u"History..."_s));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(page, u"Save Overview file?"_s));
        pressKey(Qt::Key_Space);
        QVERIFY(button(page, u"Save Overview file?"_s)->isChecked());
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(!page->finishing());
        QVERIFY(fs::exists(out() / "lake1_Overview.txt"));
        QVERIFY(ended());
    }

    // The whole window shows the page without clipping at 9 and 11 point.
    void fitsAtDesktopFonts_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("refused");
        for (const auto& f : desktopFonts())
            for (bool refused : {false, true})
                QTest::addRow("%s%s", f.name().constData(), refused ? ", refused" : "")
                    << f.family << f.points << refused;
    }
    void fitsAtDesktopFonts()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        QFETCH(bool, refused);
        fx.reset();
        DesktopFont font(family, points);
        init();
        if (refused)
            fs::remove(pathqt::toPath(fx->dir.path()) / "roredidezovo" / "Profiler" / "V35.0" / "Flt1000.dlt");
        else
            halverd::testing::withModbusMap(fx->state());  // the longest list
        Review* page = show();
        QVERIFY(named<QLabel>(page, "refusal")->isVisibleTo(page) == refused);
        QVERIFY(named<QLabel>(page, "nothingWritten")->isVisibleTo(page) == refused);
        checkFitsOnPage(page);
        if (refused)
            saveScreenshot(fx->app.get(), u"review-refused"_s, family, points);
        checkInputsNamed(page);
        // Nothing lost: the box may scroll, but it is not squeezed shut.
        QVERIFY(overviewBox(page)->viewport()->height() > 5 * overviewBox(page)->fontMetrics().lineSpacing());
        // Six files at least in view, with their marks, never a sideways
        // scroll bar taking a row away.
        QVERIFY(!fileList(page)->horizontalScrollBar()->isVisible());
        QVERIFY2(fileList(page)->viewport()->height() >= 6 * fileList(page)->sizeHintForRow(0),
                 qPrintable(QString::number(fileList(page)->viewport()->height())));
        if (points == 9 && !refused)
            QCOMPARE(fx->app->size(), HalverdApp::kMinimumSize);
        fx.reset();
    }

    // A program line a logger would not accept (a marked constant filled
    // with an unquoted path) is named under the list, with its line and key,
    // in full at every desktop font; Finish still writes the files. A
    // station without such a line shows no warning.
    void programWarningsShownAndFinishStillWrites_data() { addDesktopFontRows(); }
    void programWarningsShownAndFinishStillWrites()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        fx.reset();
        DesktopFont font(family, points);
        init();
        QVERIFY(!named<QLabel>(show(), "warnings")->isVisibleTo(fx->page()));

        const fs::path tpl = pathqt::toPath(fx->dir.path()) / "roredidezovo" / "Profiler" / "V35.0" / "Flt1000.dlt";
        std::string text = readFile(tpl);
        const std::string marked = "Const PFL_SettingsFile = \"\" '#file#";
        halverd::writeFileAtomically(tpl, text + marked + "\n");
        fx->state().PROFILERDEFS.set("file", "C:/stations/lake1.cr6");
        Review* page = show();
        // The line after the template's own (each ended by a line end).
        const auto line = std::count(text.begin(), text.end(), '\n') + 1;
        QVERIFY(named<QLabel>(page, "warnings")->isVisibleTo(page));
        QCOMPARE(named<QLabel>(page, "warnings")->objectName(), u"warnings"_s);
        QVERIFY2(named<QLabel>(page, "warnings")
                     ->text()
                     .endsWith(u"\nlake1.cr6 line %1 (PFL_SettingsFile, key file): a text value "
                               u"must be quoted"_s.arg(line)),
                 qPrintable(named<QLabel>(page, "warnings")->text()));
        QVERIFY(!named<QLabel>(page, "refusal")->isVisibleTo(page));
        checkFitsOnPage(page);

        QVERIFY(fx->finish());
        QVERIFY(readFile(out() / "lake1.cr6").find("Const PFL_SettingsFile = C:/stations/lake1.cr6")
                != std::string::npos);
        QVERIFY(ended());
        fx.reset();
    }

    // A new station: every file Finish writes is new, the overview file only
    // when it is ticked; a screen reader reads each row's file and mark.
    void newStationEveryFileNew()
    {
        Review* page = show();
        using Rows = std::map<QString, QString>;
        Rows rows{{u"lake1.cr6"_s, u"new"_s},
                  {u"lake1.hvd"_s, u"new"_s},
                  {u"Vantrel_Quarn_V35.0.dld"_s, u"new"_s},
                  {u"lake1_History.csv"_s, u"new"_s}};
        QCOMPARE(fileRows(page), rows);
        button(page, u"Save Overview file?"_s)->setChecked(true);
        rows[u"lake1_Overview.txt"_s] = u"new"_s;
        QCOMPARE(fileRows(page), rows);
        QVERIFY(!button(page, u"Show Changes..."_s)->isEnabled());

        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(fileList(page));
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), named<QLabel>(page, "filesCaption")->text());
        QStringList read;
        for (int k = 0; k < list->childCount(); ++k)
            read << list->child(k)->text(QAccessible::Name);
        for (const auto& [name, mark] : rows)
            QVERIFY2(read.contains(name + u": "_s + mark), qPrintable(read.join(u" | "_s)));
        QVERIFY(written().empty());
        button(page, u"Save Overview file?"_s)->setChecked(false);
        QCOMPARE(fileRows(page).count(u"lake1_Overview.txt"_s), std::size_t(0));
    }

    // A station reopened as Finish left it: nothing changes but the
    // creation times of the program and the overview.
    void reopenedStationUnchanged()
    {
        finishOnDisk(true);
        Review* page = show();
        button(page, u"Save Overview file?"_s)->setChecked(true);
        const std::map<QString, QString> rows{{u"lake1.cr6"_s, u"unchanged apart from the creation time"_s},
                                              {u"lake1.hvd"_s, u"unchanged"_s},
                                              {u"Vantrel_Quarn_V35.0.dld"_s, u"unchanged"_s},
                                              {u"lake1_Overview.txt"_s, u"unchanged apart from the creation time"_s},
                                              {u"lake1_History.csv"_s, u"new"_s}};
        QCOMPARE(fileRows(page), rows);
        QVERIFY(!button(page, u"Show Changes..."_s)->isEnabled());
    }

    // One answer changed after a visit: back on Review, exactly the files it
    // affects are changed, and the program's changed lines open from the
    // keyboard with their context and marks; Escape closes the view.
    void changedAnswerAndItsLines()
    {
        finishOnDisk(false);
        Review* first = show();
        QCOMPARE(fileRows(first)[u"lake1.cr6"_s], u"unchanged apart from the creation time"_s);
        fx->state().PROFILERDEFS.set("PFL_INTVL_Time", "120");
        Review* page = show();  // the page is built again on each visit
        QVERIFY(page != first);
        const std::map<QString, QString> rows{{u"lake1.cr6"_s, u"changed"_s},
                                              {u"lake1.hvd"_s, u"changed"_s},
                                              {u"Vantrel_Quarn_V35.0.dld"_s, u"unchanged"_s},
                                              {u"lake1_History.csv"_s, u"new"_s}};
        QCOMPARE(fileRows(page), rows);

        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        fileList(page)->setFocus();
        fileList(page)->setCurrentRow(rowOf(page, u"Vantrel_Quarn_V35.0.dld"_s));
        QVERIFY(!button(page, u"Show Changes..."_s)->isEnabled());
        fileList(page)->setCurrentRow(rowOf(page, u"lake1.cr6"_s));
        QVERIFY(button(page, u"Show Changes..."_s)->isEnabled());
        QCOMPARE(button(page, u"Show Changes..."_s)->text(), u"Show &Changes..."_s);
        pressKey(Qt::Key_Return);
        QTRY_VERIFY(changesView(page) && changesView(page)->isVisible());
        QVERIFY(!ended());  // Return on the list opened the view, it did not finish
        ChangesDialog* view = changesView(page);
        QCOMPARE(view->windowTitle(), u"Changes to lake1.cr6"_s);
        QCOMPARE(view->changes->accessibleName(), view->legend->text());
        QVERIFY(view->changes->isReadOnly());
        const QStringList lines = view->changes->toPlainText().split(u'\n');
        const QStringList removed = lines.filter(QRegularExpression(u"^- "_s));
        const QStringList added = lines.filter(QRegularExpression(u"^\\+ "_s));
        QCOMPARE(removed.size(), 1);
        QCOMPARE(added.size(), 1);
        QVERIFY2(removed[0].contains(u"60"_s) && added[0].contains(u"120"_s), qPrintable(lines.join(u'\n')));
        const qsizetype at = lines.indexOf(removed[0]);
        QCOMPARE(lines.size(), 1 + 3 + 2 + 3 + 1);  // left out, context, -, +, context, left out
        QCOMPARE(at, 4);
        for (int k : {1, 2, 3, 6, 7, 8})
            QVERIFY2(lines[k].startsWith(u"  "_s), qPrintable(lines[k]));
        QVERIFY(lines.first().startsWith(u"... "_s) && lines.last().startsWith(u"... "_s));

        // The view has the keyboard: Escape closes it.
        QTRY_COMPARE(QApplication::focusWidget(), view->changes);
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!changesView(page));
        QVERIFY(!ended());

        // The button opens it too.
        button(page, u"Show Changes..."_s)->click();
        QTRY_VERIFY(changesView(page) && changesView(page)->isVisible());
        changesView(page)->close();
        QTRY_VERIFY(!changesView(page));
        QCOMPARE(readFile(out() / "lake1.cr6").find("120"), std::string::npos);  // nothing written
    }

    // A station changed after a visit: the data tables the new profile
    // program erases on the logger are named before Finish, with what changed
    // in each, and the change view marks their lines. A change that alters
    // no table says nothing.
    void erasedTablesNamed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("marked");
        // In the system's encoding, as the page shows the core's words.
        const QString arrow = uitext::fromLocal(halverd::datatables::arrow()).trimmed();
        const QString dots = uitext::fromLocal(halverd::datatables::ellipsis());
        QTest::newRow("one more sonde parameter")
            << u"SDI_Output_Num"_s << u"4"_s
            << (u"Sending lake1.cr6 to the logger erases the data stored in its tables Profile and Parked (their "
                "definitions change): collect their data first.\nProfile: Sample (SDI_Output_Num %1): 3 values %2 "
                "4.\nParked: Sample (SDI_Output_Num %1): 3 values %2 4."_s)
                   .arg(dots, arrow)
            << u"[erases tables Profile and Parked]"_s;
        QTest::newRow("parked interval")
            << u"SDI_HR_INTVL_Time"_s << u"120"_s
            << (u"Sending lake1.cr6 to the logger erases the data stored in its table Parked (its definition "
                "changes): collect its data first.\nParked: DataInterval 60 %1 120 Min."_s)
                   .arg(arrow)
            << u"[erases table Parked]"_s;
        QTest::newRow("step distance") << u"PFL_Step_Distance"_s << u"0.5"_s << QString() << QString();
    }
    void erasedTablesNamed()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, notice);
        QFETCH(QString, marked);
        finishOnDisk(false);
        QVERIFY(!named<QLabel>(show(), "erasures")->isVisibleTo(fx->page()));
        if (key == u"SDI_Output_Num"_s) {
            fx->state().LABVIEWDEFS.set("ProfileOrder", "1,18,22,4");
            fx->state().vars.ParamNames += ",Turb_FNU";
        }
        fx->state().PROFILERDEFS.set(key.toStdString(), value.toStdString());
        Review* page = show();
        QCOMPARE(fileRows(page)[u"lake1.cr6"_s], u"changed"_s);
        auto* label = named<QLabel>(page, "erasures");
        QCOMPARE(label->isVisibleTo(page), !notice.isEmpty());
        QCOMPARE(label->text(), notice);
        if (notice.isEmpty())
            return;
        QCOMPARE(label->accessibleName(), notice);
        QVERIFY(label->wordWrap());
        QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Above the buttons, under the list: seen before Finish.
        QVERIFY(label->mapTo(page, QPoint()).y() > fileList(page)->mapTo(page, QPoint()).y());
        checkFitsOnPage(page);

        fileList(page)->setCurrentRow(rowOf(page, u"lake1.cr6"_s));
        button(page, u"Show Changes..."_s)->click();
        QTRY_VERIFY(changesView(page) && changesView(page)->isVisible());
        ChangesDialog* view = changesView(page);
        QVERIFY2(view->legend->text().contains(u"[erases table %1]"_s.arg(QChar(0x2026))),
                 qPrintable(view->legend->text()));
        const QStringList lines = view->changes->toPlainText().split(u'\n');
        // The changed constant's lines carry the mark; the unchanged context
        // lines around them do not.
        const QStringList withMark = lines.filter(marked);
        QCOMPARE(withMark.size(), 2);
        QVERIFY2(withMark[0].startsWith(u"- Const "_s + key) && withMark[1].startsWith(u"+ Const "_s + key),
                 qPrintable(lines.join(u'\n')));
        for (const QString& line : lines)
            QVERIFY2(!line.startsWith(u"  "_s) || !line.contains(u"[erases"_s), qPrintable(line));
        view->close();
        QTRY_VERIFY(!changesView(page));
    }

    // With changed files listed and one file's changes open, at 9 and 11 pt:
    // the page and the view fit, and the view shows the changed lines.
    void changeListAndViewFit_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        for (const auto& f : desktopFonts())
            if (f.points == 9 || f.points == 11)
                QTest::newRow(f.name()) << f.family << f.points;
    }
    void changeListAndViewFit()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        fx.reset();
        DesktopFont font(family, points);
        init();
        halverd::testing::withModbusMap(fx->state());
        finishOnDisk(true);
        fx->state().PROFILERDEFS.set("PFL_INTVL_Time", "120");
        // The tables a change erases are named on the page as well.
        fx->state().PROFILERDEFS.set("SDI_HR_INTVL_Time", "120");
        Review* page = show();
        button(page, u"Save Overview file?"_s)->setChecked(true);
        QCOMPARE(fileRows(page)[u"lake1.cr6"_s], u"changed"_s);
        QVERIFY(named<QLabel>(page, "erasures")->isVisibleTo(page));
        checkFitsOnPage(page);
        saveScreenshot(fx->app.get(), u"review-changes"_s, family, points);
        fileList(page)->setCurrentRow(rowOf(page, u"lake1.cr6"_s));
        button(page, u"Show Changes..."_s)->click();
        QTRY_VERIFY(changesView(page) && changesView(page)->isVisible());
        ChangesDialog* view = changesView(page);
        QVERIFY(view->changes->toPlainText().contains(u"+ "_s));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return view->width() >= view->minimumSizeHint().width()
                       && view->height() >= view->minimumSizeHint().height();
            },
            kWindowTimeout));
        QVERIFY(view->legend->width() >= view->legend->minimumSizeHint().width());
        saveScreenshot(view, u"review-change-view"_s, family, points);
        view->close();
        QTRY_VERIFY(!changesView(page));
        fx.reset();
    }

    // The overview's columns stand where a text editor with tab stops every
    // eight characters shows them: each value starts at its column times the
    // width of a blank, so values after labels of different lengths line up.
    void summaryColumnsLineUp()
    {
        Review* page = show();
        const double blank = QFontMetricsF(overviewBox(page)->font()).horizontalAdvance(u' ');
        std::map<int, QList<qreal>> byColumn;
        for (QTextBlock b = overviewBox(page)->document()->begin(); b.isValid(); b = b.next()) {
            const QString line = b.text();
            const qsizetype tab = line.lastIndexOf(u'\t');
            if (!line.startsWith(u"  "_s) || tab < 0 || tab + 1 >= line.size() || line[2] == u'\t')
                continue;
            int column = 0;
            for (qsizetype k = 0; k <= tab; ++k)
                column = line[k] == u'\t' ? (column / 8 + 1) * 8 : column + 1;
            QTextCursor c(b);
            const int start = overviewBox(page)->cursorRect(c).left();
            c.setPosition(b.position() + int(tab) + 1);
            const int x = overviewBox(page)->cursorRect(c).left() - start;
            QVERIFY2(std::abs(x - column * blank) <= 1.0,
                     qPrintable(line + u": x %1, expected %2"_s.arg(x).arg(column * blank)));
            byColumn[column] << x;
        }
        // "Cable Length", "Max Water Column Height", "Number of Steps per profile", ...
        QVERIFY(byColumn[32].size() >= 6);
        for (qreal x : byColumn[32])
            QCOMPARE(x, byColumn[32].first());
    }

    // The window can be made larger, and the summary takes the room.
    void summaryGrowsWithTheWindow()
    {
        Review* page = show();
        QTRY_VERIFY(pagelayout::windowSettled(fx->app.get()));
        const QSize before = overviewBox(page)->size();
        fx->app->resize(HalverdApp::kMinimumSize + QSize(300, 200));
        QTRY_VERIFY(overviewBox(page)->height() >= before.height() + 150);
        QVERIFY(overviewBox(page)->width() >= before.width() + 250);
        QTRY_COMPARE(fx->app->size(), HalverdApp::kMinimumSize + QSize(300, 200));
        checkFitsOnPage(page);
    }
};

HALVERD_PAGE_TEST(ReviewTest)
#include "ReviewTest.moc"
