/*
 * Runs the "regenerate" command from its arguments to its exit status, without a window. It works
 * in three stages: options are read and checked, the station list is built with one result slot
 * per station, and a pool of threads fills the slots. Problems in the first stage end the command
 * before any station is touched, while a station that fails later does not stop the others.
 * Results are printed only after all threads have ended, so the output follows the order of the
 * command line whatever the number of jobs.
 */
#include "app/RegenerateCommand.h"

#include "app/LibraryFolder.h"
#include "app/PathQt.h"
#include "app/ScadaMapPdf.h"
#include "app/StationHistory.h"
#include "text/FileWriter.h"
#include "text/PathText.h"

#include "fleet/Regenerate.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace rg = halverd::regenerate;

namespace {

// The text is written by its length, as bytes already in the system's encoding, and is never used
// as a format string, so a "%" in a path is harmless.
void printLine(std::FILE* to, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), to);
    std::fputc('\n', to);
}

using pathqt::toPath;

// Returns the exit status 2, so that a caller can report and leave in one statement.
int refuse(const QString& why)
{
    printLine(stderr, ("halverd regenerate: " + why).toLocal8Bit().toStdString());
    printLine(stderr, "Try 'halverd regenerate --help'.");
    return 2;
}

}  // namespace

int runRegenerate(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Writes the logger programs, library copies and station file of each station again, exactly as \"Finish\" "
        "writes them when the station is opened with \"Modify existing station\" and every page is passed without "
        "a change, and adds an entry to each station's history ({station}_History.csv). With --check nothing is "
        "written: each file that is missing, differs or was edited outside Halverd is printed.\n\n"
        "Exit status: 0 all written (or all current), 1 --check found differences, 2 a station failed.");
    parser.addHelpOption();
    parser.addPositionalArgument("regenerate", "The command.", "regenerate");
    parser.addPositionalArgument("stations", "The station files (.hvd).", "STATION.hvd...");
    const libraryfolder::Places places = libraryfolder::standardPlaces();
    const QCommandLineOption library(
        "library",
        QStringLiteral("The code library folder (default: roredidezovo in the working folder when there is one, else "
                       "the user's library %1, made from the installed copy %2 the first time it is needed).")
            .arg(QDir::toNativeSeparators(places.userData + QStringLiteral("/roredidezovo")),
                 QDir::toNativeSeparators(places.packaged)),
        "DIR");
    const QCommandLineOption out("out", "Write the files into DIR instead of beside each station file.", "DIR");
    const QCommandLineOption version("profile-version",
                                     "The profile code version (default: the station's own, which the library must "
                                     "hold; for a station that records none, the library's only version).",
                                     "V");
    const QCommandLineOption map("map", "Also write the register map (PDF and CSV) of Modbus stations.");
    const QCommandLineOption overview("overview", "Also write the overview text.");
    const QCommandLineOption check("check",
                                   "Write nothing; print each file that is missing, differs or was edited outside "
                                   "Halverd since it last wrote it, the answers that change in each station file, and "
                                   "the data tables each changed program erases on the logger (\"erases tables: NAME: "
                                   "TABLE, ...\").");
    const QCommandLineOption replaceEdited(
        "replace-edited", "Replace files edited outside Halverd since it last wrote them (without it, such a station "
                          "is left alone and fails).");
    const QCommandLineOption strict("strict", "A station whose profile does not fit its interval fails.");
    const QCommandLineOption jobs("jobs", "Stations regenerated at once (default: the number of cores).", "N");
    parser.addOptions({library, out, version, map, overview, check, replaceEdited, strict, jobs});
    // parse() only reports an error, where process() would print it and end the program itself;
    // this way a bad option goes through refuse() and gets its exit status.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    // Qt's own options do not apply to the command: --help-all is --help.
    if (parser.isSet("help") || parser.isSet("help-all")) {
        printLine(stdout, parser.helpText().toLocal8Bit().toStdString());
        return 0;
    }
    // Only a leading "regenerate" is dropped: in "regenerate regenerate" the second word stays and
    // is taken as a station file.
    QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty() && positional.front() == "regenerate")
        positional.removeFirst();
    if (positional.isEmpty())
        return refuse("no station file was given.");

    rg::Options options;
    QString libraryDir;
    if (parser.isSet(library)) {
        libraryDir = parser.value(library);
    } else {
        // The standard places are searched only when --library is not given, so a given folder
        // works even where that search would fail.
        const libraryfolder::Choice choice = libraryfolder::choose(places);
        if (!choice.error.isEmpty())
            return refuse(choice.error);
        libraryDir = choice.folder;
    }
    if (!QFileInfo(libraryDir).isDir())
        return refuse(
            QStringLiteral("the code library \"%1\" is not a folder.").arg(QDir::toNativeSeparators(libraryDir)));
    // Made absolute here, so the path no longer depends on the working folder.
    options.library = toPath(QFileInfo(libraryDir).absoluteFilePath());
    if (parser.isSet(out)) {
        const QString dir = parser.value(out);
        // mkpath() also succeeds when the folder exists already.
        if (!QDir().mkpath(dir))
            return refuse(QStringLiteral("the folder \"%1\" cannot be created.").arg(QDir::toNativeSeparators(dir)));
        options.outDir = toPath(QFileInfo(dir).absoluteFilePath());
    }
    if (parser.isSet(version))
        options.profileVersion = parser.value(version).toLocal8Bit().toStdString();
    options.map = parser.isSet(map);
    options.overview = parser.isSet(overview);
    options.check = parser.isSet(check);
    options.strict = parser.isSet(strict);
    options.replaceEdited = parser.isSet(replaceEdited);
    options.history = stationhistory::context("regenerate");
    // The default; --jobs replaces it.
    int jobCount = QThread::idealThreadCount();
    if (parser.isSet(jobs)) {
        bool ok = false;
        // toInt() clears `ok` for text such as "four" or "2.5" and for numbers too large for an
        // int; 0 and negative numbers pass it and are caught by the range test.
        jobCount = parser.value(jobs).toInt(&ok);
        if (!ok || jobCount < 1)
            return refuse(
                QStringLiteral("--jobs needs a whole number of at least 1, not \"%1\".").arg(parser.value(jobs)));
    }

    // One job per station file; a file named twice is done once, and with
    // --out two stations of one name would write the same files: the second
    // is refused rather than overwrite the first.
    std::vector<fs::path> stations;
    std::vector<std::string> refused(static_cast<std::size_t>(positional.size()));
    // `seen` finds one file named twice by its full path; `outNames` finds different files that
    // share a file name, and is filled only with --out.
    std::set<fs::path> seen;
    std::map<fs::path, fs::path> outNames;
    std::vector<rg::StationResult> results;
    for (const QString& s : positional) {
        fs::path file = toPath(s);
        std::error_code ec;
        // The key resolves links and dots, so "a.hvd" and "./a.hvd" are one station. The weak form
        // accepts a path that does not exist, so a missing file still becomes a job and gets a
        // result of its own. If resolving fails, the plain absolute path is the key.
        fs::path key = fs::weakly_canonical(fs::absolute(file), ec);
        if (ec)
            key = fs::absolute(file);
        if (!seen.insert(key).second)
            continue;
        rg::StationResult r;
        if (options.outDir) {
            // emplace() keeps the first entry when the name is taken, so `it` then points to the
            // earlier station, which the message names. With a/site.hvd and b/site.hvd, the second
            // one fails and the first is still written.
            auto [it, fresh] = outNames.emplace(file.filename(), file);
            if (!fresh) {
                r.status = rg::StationResult::Status::Failed;
                r.error = halverd::pathtext::forMessage(file) + ": its files would replace those of "
                          + halverd::pathtext::forMessage(it->second)
                          + " in the --out folder; give the stations other names.";
            }
        }
        // A refused station is added as well: stations[i] and results[i] must belong together, and
        // its error is printed in its turn.
        stations.push_back(file);
        results.push_back(r);
    }

    // The workers share this one function, so anything it captured would be used from several
    // threads.
    const halverd::RegisterMapWriter pdf = [](const halverd::SCADAMap& m, const fs::path& file) {
        return writeScadaMapPdf(m, pathqt::toQString(file));
    };
    // Stations of one folder share their library copies: each is written
    // once in this run, whatever the number of jobs.
    halverd::SharedLibraryCopies libraryCopies;
    options.libraryCopies = &libraryCopies;
    std::atomic<std::size_t> next{0};
    // Each `next++` hands out an index once, so no station is done twice and no two threads write
    // the same slot; the results need no lock as long as the vectors do not change size. With 3
    // stations and 2 threads, indexes 0 to 2 are worked on, and 3 and 4 end the two loops. Slots
    // already marked Failed are passed over, which keeps their error text.
    auto worker = [&] {
        for (std::size_t i = next++; i < stations.size(); i = next++)
            if (results[i].status != rg::StationResult::Status::Failed)
                results[i] = rg::regenerateStation(stations[i], options, pdf);
    };
    // No more threads than stations: 8 jobs for 3 stations give 3 threads.
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(jobCount), stations.size());
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread is a worker too; with one job no thread is
    // created.
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    // The results may be read only after these joins, when no worker can still be writing them.
    for (auto& t : pool)
        t.join();

    // Differences go to the standard output, warnings and errors to the error output, so that the
    // list of differences can be redirected on its own.
    bool failed = false, differs = false;
    for (const auto& r : results) {
        for (const auto& w : r.warnings)
            printLine(stderr, "warning: " + w);
        for (const auto& d : r.differences)
            printLine(stdout, d);
        if (r.status == rg::StationResult::Status::Failed) {
            failed = true;
            printLine(stderr, "error: " + r.error);
        }
        differs = differs || r.status == rg::StationResult::Status::Differs;
    }
    std::fflush(stdout);
    // A failure outranks a difference: one failed station and one that differs give 2, not 1.
    return failed ? 2 : differs ? 1 : 0;
}
