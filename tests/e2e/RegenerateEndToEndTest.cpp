/*
 * Runs the wizard to Finish for several station setups, then hands the resulting folder to
 * `regenerateStation` twice, first as a check and then as a rewrite. The `fleet` table supplies
 * both the test rows and the answers, and the options given to the command repeat those answers.
 * The order matters: the check needs the files Finish left, while the rewrite starts after they
 * have been read into memory and deleted. The saved bytes, the rewritten files and the station's
 * history are then compared. A fixed clock on the wizard's side makes its time stamp known to the
 * comparison.
 */
#include "app/PathQt.h"
#include "app/ScadaMapPdf.h"
#include "app/StationHistory.h"
#include "e2e/WizardRun.h"
#include "fleet/Regenerate.h"
#include "support/PageTestMain.h"

#include <QDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Qt::Literals::StringLiterals;
using namespace e2e;
namespace fs = std::filesystem;
namespace rg = halverd::regenerate;

// A station finished through the real pages is current for `halverd
// regenerate --check`, and regenerating it writes the same files apart from
// the creation time: the command passes the pages as the wizard does.
namespace {

// The time Finish stamps into its files. The same text goes to `sameApartFromTime`, so both uses
// must stay equal.
const char* kClock = "2026/03/02 08:15:00";

// Binary mode keeps line endings as written, so comparisons and hashes see the real bytes. A file
// that cannot be opened reads as an empty string, which is why existence is checked separately.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The keys become the test row names and are looked up again by the test, so they must be unique:
// a repeated key would silently replace the earlier station.
std::map<QString, Station> fleet()
{
    std::map<QString, Station> all;
    {
        // Depth sounder, hand-listed steps down from the surface, Gill met
        // on a CR1000X, a 16-bit step-specific Modbus map.
        Station s;
        s.file = u"inlet.hvd"_s;
        // Logger rows run 0 for .cr1, 1 for .cr1x and 2 for .cr6. With `metLogger` 1 below, this
        // station's profile and met programs are for different loggers.
        s.logger = 2;
        s.bottom = 1;
        s.stepType = 1;
        s.cable = 3;
        s.direction = 1;
        s.movement = {{u"wMaxDepth"_s, u"25"_s}, {u"parkDepth"_s, u"3"_s}, {u"safetyDistance"_s, u"1.5"_s}};
        s.depths = {u"1"_s, u"4.5"_s, u"9"_s, u"16"_s};
        // With hand-listed steps the depths come from `depths`, so no start, end or step distance
        // is given here. Six profiles a day means 1440 / 6 = 240 minutes between them.
        s.steps = {{u"profilesPerDay"_s, u"6"_s}, {u"intervalOffset"_s, u"10"_s}};
        s.params = {u"pH (pH)"_s, QString::fromUtf8("Temp (°C)"), u"Depth (m)"_s};
        s.metSuite = 1;
        s.metLogger = 1;
        s.met = {{u"wMetIntvl"_s, u"10"_s}, {u"wMetOffset"_s, u"1"_s}, {u"wMetDur"_s, u"3"_s}};
        s.comms = 1;
        s.modbusType = 0;
        s.modbusDataType = 1;
        s.modbusMap = 1;
        s.scadaMap = true;
        s.modbusAddress = u"12"_s;
        all[u"sounder, user steps, Gill, Modbus 16 bit"_s] = s;
    }
    {
        // Fixed reference sonde with a datum, constant steps, Vaisala met
        // and a GOES transmitter.
        Station s;
        s.file = u"dam.hvd"_s;
        s.logger = 1;
        // Differs from the default version, so the check would not match if the version were not
        // passed on through `profileVersion`.
        s.version = u"V34.2"_s;
        s.bottom = 2;
        s.stepType = 0;
        s.cable = 3;
        s.direction = 0;
        s.datum = true;
        s.movement = {{u"wMaxDepth"_s, u"18"_s},
                      {u"parkDepth"_s, u"15"_s},
                      {u"refSondeDistance"_s, u"2"_s},
                      {u"winchHeight"_s, u"21"_s},
                      {u"datumDistance"_s, u"0.5"_s}};
        s.steps = {{u"startDepth"_s, u"1"_s},
                   {u"endDepth"_s, u"2"_s},
                   {u"stepDistance"_s, u"1.5"_s},
                   {u"profilesPerDay"_s, u"4"_s},
                   {u"intervalOffset"_s, u"0"_s}};
        s.params = {QString::fromUtf8("Temp (°C)"), u"Sal (psu)"_s, u"Depth (m)"_s};
        s.metSuite = 3;
        s.met = {{u"wMetIntvl"_s, u"15"_s}, {u"wMetOffset"_s, u"0"_s}, {u"wMetDur"_s, u"2"_s}};
        s.comms = 2;
        s.goes = {{u"wGOESID"_s, u"1F2E3D4C"_s}, {u"wGOESWindow"_s, u"15"_s}, {u"wGOESCH"_s, u"101"_s}};
        all[u"reference sonde, datum, Vaisala, GOES"_s] = s;
    }
    {
        // Radar, constant steps, no met, custom reporting.
        Station s;
        s.file = u"weir.hvd"_s;
        s.logger = 0;
        s.bottom = 3;
        s.stepType = 0;
        s.cable = 2;
        s.direction = 1;
        s.movement = {{u"wMaxDepth"_s, u"6"_s},
                      {u"parkDepth"_s, u"1"_s},
                      {u"radarHeight"_s, u"8"_s},
                      {u"winchHeight"_s, u"7"_s},
                      {u"safetyDistance"_s, u"0.5"_s}};
        s.steps = {{u"startDepth"_s, u"1"_s},
                   {u"endDepth"_s, u"1"_s},
                   {u"stepDistance"_s, u"0.5"_s},
                   {u"profilesPerDay"_s, u"12"_s},
                   {u"intervalOffset"_s, u"0"_s}};
        s.params = {QString::fromUtf8("Temp (°C)"), u"pH (pH)"_s, u"Depth (m)"_s};
        // Telemetry alone is enough for a second program: with no met suite chosen, this station
        // still gets weir_MET.cr1, on the profile logger because `metLogger` is unset.
        s.comms = 5;
        s.commsProgram = u"4.1"_s;
        s.commMode = u"&H0012"_s;
        all[u"radar, constant steps, custom reporting"_s] = s;
    }
    {
        // Depth sounder, constant steps, nothing else.
        Station s;
        s.file = u"pond.hvd"_s;
        s.logger = 2;
        s.bottom = 1;
        s.stepType = 0;
        s.cable = 3;
        s.direction = 1;
        s.movement = {{u"wMaxDepth"_s, u"12"_s}, {u"parkDepth"_s, u"2"_s}, {u"safetyDistance"_s, u"0.5"_s}};
        s.steps = {{u"startDepth"_s, u"1"_s},
                   {u"endDepth"_s, u"1"_s},
                   {u"stepDistance"_s, u"1"_s},
                   {u"profilesPerDay"_s, u"4"_s},
                   {u"intervalOffset"_s, u"0"_s}};
        s.params = {QString::fromUtf8("Temp (°C)"), u"pH (pH)"_s, u"Depth (m)"_s};
        all[u"depth sounder, constant steps"_s] = s;
    }
    return all;
}

}  // namespace

class RegenerateEndToEndTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PageFixture> fx;
    RecordingFileManager files;
    SilentProgress progress;

private slots:
    // Runs after a failed row too. The app is given pointers to `files` and `progress`, so it is
    // destroyed here while both members still exist.
    void cleanup() { fx.reset(); }

    void regenerateMatchesFinish_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto& [name, s] : fleet())
            QTest::newRow(qPrintable(name)) << name;
    }

    void regenerateMatchesFinish()
    {
        QFETCH(QString, name);
        // A copy is needed: `fleet()` returns a temporary map, and a reference into it would
        // dangle after this statement.
        const Station s = fleet().at(name);
        fx = std::make_unique<PageFixture>();
        fx->app->setFileManager(&files);
        fx->app->setProgress(&progress);
        fx->app->setClock([] { return std::string(kClock); });
        fx->app->show_frame<Start>();
        driveToReview(*fx, s);
        if (QTest::currentTestFailed())
            return;
        // Must agree with `o.overview` below, so that Finish and the command deal with the same
        // set of files.
        button(fx->page(), u"Save Overview file?"_s)->setChecked(true);
        QVERIFY(fx->finish());
        QVERIFY2(fx->prompter.take().isEmpty(), "Finish showed a box");

        const fs::path dir(pathqt::toPath(QDir(fx->dir.path()).absolutePath()));
        const fs::path station = dir / s.file.toStdString();
        rg::Options o;
        o.library = fx->state().codeLibrary();
        o.profileVersion = s.version.toStdString();
        o.map = s.scadaMap;
        o.overview = true;
        o.check = true;
        const halverd::RegisterMapWriter pdf = [](const halverd::SCADAMap& m, const fs::path& f) {
            return writeScadaMapPdf(m, pathqt::toQString(f));
        };
        rg::StationResult checked = rg::regenerateStation(station, o, pdf);
        // Joins the error and the differences into one message, so a failed check names what
        // differed.
        std::string why = checked.error;
        for (const auto& d : checked.differences)
            why += "\n" + d;
        QVERIFY2(checked.status == rg::StationResult::Status::Current, why.c_str());

        // Every file but the station file and its history removed, then
        // regenerated; the history gains the entry of the regenerate.
        const fs::path historyFile = halverd::history::historyPath(station.parent_path() / station.stem());
        QVERIFY2(fs::exists(historyFile), historyFile.string().c_str());
        // Set after the check and before the rewrite; this name is expected as `writtenBy` in the
        // second history entry.
        o.history = stationhistory::context("regenerate");
        std::map<std::string, std::string> before;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path() != station && e.path() != historyFile) {
                // The bytes have to be read before the removal, as they are the only record of
                // what Finish wrote.
                before[e.path().filename().string()] = readFile(e.path());
                fs::remove(e.path());
            }
        // The other options stay as they were for the check, so the rewrite works from the same
        // answers.
        o.check = false;
        rg::StationResult r = rg::regenerateStation(station, o, pdf);
        QVERIFY2(r.status == rg::StationResult::Status::Written, r.error.c_str());
        for (const auto& [file, bytes] : before) {
            QVERIFY2(fs::exists(dir / file), file.c_str());
            if (file.ends_with(".pdf"))
                continue;  // the document carries its own creation date; its CSV stands for it
            QVERIFY2(halverd::sameApartFromTime(bytes, readFile(dir / file), kClock), file.c_str());
        }
        // Entries stand oldest first. Exactly two also shows that the check added none.
        const auto entries = halverd::history::parseHistory(readFile(historyFile), historyFile.string());
        QCOMPARE(entries.size(), std::size_t(2));
        QCOMPARE(entries[0].writtenBy, std::string("Finish"));
        QCOMPARE(entries[1].writtenBy, std::string("regenerate"));
        // Every file but the station file was missing, so each is recorded
        // as new, and each with its SHA-256.
        std::size_t files = 0;
        for (const auto& item : entries[1].items)
            if (item.kind == halverd::history::Item::Kind::File) {
                ++files;
                // The station file was left in place, so it alone is expected as "unchanged".
                // Hashes are taken from the files now on disk, PDF included.
                QCOMPARE(item.change, std::string(item.name == station.filename().string() ? "unchanged" : "new"));
                QCOMPARE(item.sha256, stationhistory::sha256(readFile(dir / item.name)));
            }
        // The extra one is the station file; the history does not list itself. For pond.hvd the
        // program, the library and the overview were removed, so 3 + 1 = 4 items are expected.
        QCOMPARE(files, before.size() + 1);
    }
};

HALVERD_PAGE_TEST(RegenerateEndToEndTest)
#include "RegenerateEndToEndTest.moc"
