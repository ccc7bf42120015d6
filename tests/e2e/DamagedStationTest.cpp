/*
 * Runs each row of the damaged-station table through two consumers of the same checks and expects
 * the same refusal from both. The row's base file is rewritten with its edits into the fixture's
 * temporary directory, then opened in the wizard and stepped forward until a box appears. The same
 * damaged file, with the version read from the Start page, then goes to regenerateStation, whose
 * error must hold the row's title and message. The wizard part comes first because it supplies
 * that version and the code library.
 */
#include "app/PathQt.h"
#include "e2e/DamagedStations.h"
#include "e2e/WizardRun.h"
#include "fleet/Regenerate.h"
#include "support/PageTestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Qt::Literals::StringLiterals;
using namespace e2e;
namespace fs = std::filesystem;
namespace rg = halverd::regenerate;

// Station files damaged by hand are refused by the page that checks the
// damaged value, and `halverd regenerate` refuses them with the same box and
// writes nothing: the command runs the pages' own checks.
namespace {

// The station `row.base` with the row's lines replaced, written to `to`.
bool writeDamaged(const DamagedStation& row, const fs::path& to)
{
    // Opened in binary, so a carriage return from a CRLF file reaches the loop below and is
    // dropped there.
    std::ifstream in(fs::path(HALVERD_TEST_STATIONS) / row.base, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Matching key plus "=" at the line start keeps a key from hitting a longer one that
        // begins alike. A key the base lacks changes nothing, and when a row names a key twice the
        // later edit wins.
        for (const auto& [key, value] : row.edits)
            if (line.rfind(key + "=", 0) == 0)
                line = key + "=" + value;
        out << line << '\n';
    }
    std::ofstream file(to, std::ios::binary);
    file << out.str();
    return bool(file);
}

// The command's error is matched as one line, while a box text may hold line breaks, so these
// become spaces before the comparison.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

class DamagedStationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PageFixture> fx;

private slots:
    // Runs after each row even when a QVERIFY has returned early, so no page or temporary
    // directory carries over to the next row.
    void cleanup() { fx.reset(); }

    void refusedByThePageAndByRegenerate_data()
    {
        // The column carries just the index into the table, which spares registering
        // DamagedStation as a Qt meta type.
        QTest::addColumn<int>("row");
        const auto rows = damagedStations();
        for (std::size_t i = 0; i < rows.size(); ++i)
            QTest::newRow(rows[i].name.c_str()) << int(i);
    }
    void refusedByThePageAndByRegenerate()
    {
        // QFETCH needs a current data row, so an empty table has to be caught before it.
        if (damagedStations().empty())
            QSKIP("no damaged stations listed");
        QFETCH(int, row);
        const DamagedStation damaged = damagedStations().at(std::size_t(row));
        fx = std::make_unique<PageFixture>();
        const fs::path dir(pathqt::toPath(fx->dir.path()));
        const fs::path station = dir / "damaged.hvd";
        QVERIFY(writeDamaged(damaged, station));
        const QString expected = QString::fromStdString(damaged.title + ": " + damaged.message);

        // The wizard: "Modify existing station", then "Next >" on every page
        // with nothing changed, until a page refuses.
        fx->app->showPage(halverd::Pages::Start);
        auto* start = qobject_cast<Start*>(fx->page());
        QVERIFY(start);
        button(start, u"Modify existing station"_s)->click();
        fx->prompter.answerFile(u"Select File"_s, pathqt::toQString(station));
        button(start, u" Open "_s)->click();
        QVERIFY2(fx->prompter.take().isEmpty(), "opening the station showed a box");
        fx->prompter.answerFile(u"Save Station File"_s, fx->path(u"copy.hvd"_s));
        button(start, u" Save As "_s)->click();
        // Read while the Start page is still shown, so that regenerate works with the version the
        // wizard used.
        const std::string version = input<QComboBox>(start, u"Version:"_s)->currentText().toStdString();
        for (const auto& [title, value] : damaged.answers) {
            if (const bool* yes = std::get_if<bool>(&value))
                fx->prompter.answer(QString::fromStdString(title), *yes);
            else
                fx->prompter.answerChoice(QString::fromStdString(title), std::get<std::optional<int>>(value));
        }
        QStringList boxes;
        // The bound of 12 ends the loop if a page neither advances nor shows a box; reaching
        // Review leaves boxes empty and fails the check below.
        for (int presses = 0; presses < 12 && boxes.isEmpty(); ++presses) {
            if (fx->state().pages.currpage == halverd::Pages::Review)
                break;
            fx->next();
            boxes = fx->prompter.take();
        }
        QVERIFY2(!boxes.isEmpty(), "no page refused the station");
        // The first box alone is compared, since a question may follow it, as in the solar
        // multiplier row.
        QCOMPARE(boxes.first(), expected);
        QCOMPARE(fx->state().pages.currpage, damaged.page);
        QVERIFY2(fx->prompter.problems().isEmpty(), qPrintable(fx->prompter.problems().join(u"; "_s)));

        // regenerate: the same box refuses it, and nothing is written.
        const fs::path out = dir / "out";
        // Created empty beforehand, so anything found in it at the end was written by the command.
        fs::create_directories(out);
        rg::Options o;
        o.library = fx->state().codeLibrary();
        o.outDir = out;
        o.profileVersion = version;
        const auto result = rg::regenerateStation(station, o, {});
        QCOMPARE(int(result.status), int(rg::StationResult::Status::Failed));
        QVERIFY2(QString::fromStdString(result.error)
                     .contains(QString::fromStdString(oneLine(damaged.title + ": " + damaged.message))),
                 result.error.c_str());
        QVERIFY(fs::is_empty(out));
    }
};

HALVERD_PAGE_TEST(DamagedStationTest)
#include "DamagedStationTest.moc"
