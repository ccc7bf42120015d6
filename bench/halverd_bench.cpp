// Times the register map PDF at 245, ~3,000 and ~59,000 rows (the last also
// drawn with each cell as a text of its own, the reference) and the whole
// finish sequence of the largest user-defined station, printing the time, the
// process's peak memory and the file sizes; then runs "Finish" with a
// 59,000-row map as the window runs it (on its own thread) and prints the
// longest stall of the event loop and how soon a cancel is answered. Run from a Release build:
//
//     QT_QPA_PLATFORM=offscreen build/bench/halverd_bench [--keep FOLDER]
//
// With --keep the documents are left in FOLDER for a look. With --map STEPS
// only the register map of 59 parameters and STEPS steps is drawn (for a
// profiler's run). Last, the wizard, a bare Qt Widgets window and one with a
// line of text are started 21 times each and their median times to the first
// paint compared (bench/StartupBench.cpp); --startup runs only that.

#include "StartupBench.h"
#include "app/FinishTask.h"
#include "app/PathQt.h"
#include "app/Progress.h"
#include "app/ScadaMapPdf.h"
#include "app/StationHistory.h"
#include "finish/Finish.h"
#include "finish/FinishPlan.h"
#include "reports/Overview.h"
#include "reports/ScadaMap.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#if defined(Q_OS_WIN)
#include <windows.h>
// psapi.h after windows.h, whose types it uses
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;
using namespace halverd;

namespace {

// Processor time of the process (user and system), steadier than the wall
// clock on a machine that is busy with other work.
double cpuSeconds()
{
#if defined(Q_OS_WIN)
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto secs = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return secs(kernel) + secs(user);
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec)
           + static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
#endif
}

double peakMegabytes()
{
#if defined(Q_OS_WIN)
    PROCESS_MEMORY_COUNTERS pmc{};
    GetProcessMemoryInfo(GetCurrentProcess(), &pmc, sizeof pmc);
    return static_cast<double>(pmc.PeakWorkingSetSize) / (1024.0 * 1024.0);
#elif defined(Q_OS_MACOS)
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / (1024.0 * 1024.0);
#else
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
#endif
}

// A Modbus station with `params` Tavro parameters, `steps` step-specific
// groups, met sensors and 16-bit registers.
WizState station(int params, int steps)
{
    WizState s;
    s.SONDEPARAMS.assign(wizdefs::TAVROPARAMS.begin(), wizdefs::TAVROPARAMS.end());
    std::string names, ids;
    for (int k = 0; k < params; ++k) {
        const auto& p = wizdefs::TAVROPARAMS[static_cast<std::size_t>(k)];
        if (k > 0) {
            names += ',';
            ids += ',';
        }
        names += p.name;
        ids += p.id;
    }
    s.vars.ParamNames = names;
    s.LABVIEWDEFS.set("ProfileOrder", ids);
    s.MODBUSDEFS.set("MB_PFL_PARAM", "\"" + ids + "\"");
    s.PROFILERDEFS.set("SDI_Output_Num", std::to_string(params));
    s.PROFILERDEFS.set("PFL_MaxStepNum", std::to_string(steps));
    s.MODBUSDEFS.set("MB_Use_Map", "True");
    s.MODBUSDEFS.set("MB_DataType", "1");
    s.MODBUSDEFS.set("MB_Type", "0");
    s.METDEFS.set("MET_Mode", "1");
    return s;
}

void benchMap(const char* what, int params, int steps, const QString& folder,
              MapCellText cellText = MapCellText::GlyphRuns)
{
    WizState s = station(params, steps);
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = cpuSeconds();
    SCADAMap map = SCADAMap::createdatatable(s, s.vars);
    const bool alone = cellText == MapCellText::EachCell;
    const QString file = folder + QStringLiteral("/map_%1%2.pdf").arg(map.rowCount()).arg(alone ? "_cells" : "");
    MapWriteOutcome out = writeScadaMapPdf(map, file, {}, cellText);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpu0;
    const double size = static_cast<double>(fs::file_size(file.toStdString())) / (1024.0 * 1024.0);
    std::printf("register map %-8s %6zu rows %5zu pages  %7.3f s (cpu %6.3f s)  %6.2f MB file  peak %6.1f MB  %s%s\n",
                what, map.rowCount(), map.pageCount(), seconds, cpu, size, peakMegabytes(),
                alone ? "(reference: each cell drawn alone) " : "",
                out.kind == MapWriteOutcome::Kind::Written ? "ok" : out.message.c_str());
}

// The largest user-defined station (50 steps, 59 parameters, met, Modbus
// map) in `root`, ready to finish; `mapSteps` sets the steps of its map.
WizState largestStation(const fs::path& root, int mapSteps)
{
    fs::create_directories(root);
    fs::copy(fs::path(HALVERD_EXAMPLES_DIR) / "roredidezovo", root / "roredidezovo", fs::copy_options::recursive);
    fs::create_directories(root / "out");

    WizState s = station(59, 50);
    s.workdir = root;
    s.vars.fileloc = root / "out" / "largest.hvd";
    s.vars.path = root / "out" / "largest";
    s.vars.PFLVer = "V35.0";
    s.vars.StepType = 1;
    s.vars.BotDepthType = 1;
    s.vars.ProfDur = 300;
    s.vars.hasMet = true;
    s.vars.hasModbus = true;
    s.vars.CreateSCADAMap = true;
    std::string depths;
    for (int k = 1; k <= 50; ++k)
        depths += (k > 1 ? std::string(",") : std::string()) + std::to_string(k) + ".5";
    s.PROFILERDEFS.set("depthList", depths);
    s.PROFILERDEFS.set("PFL_INTVL_Time", "1440");
    s.PROFILERDEFS.set("COM_Mode", "1");
    s.METDEFS.set("COM_Mode", "1");
    s.WIZARDDEFS.set("stepNum", "50");
    s.WIZARDDEFS.set("loggertype", ".cr6");
    s.WIZARDDEFS.set("metloggertype", ".cr6");
    s.WIZARDDEFS.set("metsuitetype", "1");
    s.PROFILERDEFS.set("PFL_MaxStepNum", std::to_string(mapSteps));
    return s;
}

void benchFinish(const QString& folder)
{
    WizState s = largestStation(fs::path(folder.toStdString()) / "finish", 50);
    FinishRequest request;
    request.saveOverview = true;
    request.overviewText = createoverview(s, s.vars);
    request.writeRegisterMap = [](const SCADAMap& map, const fs::path& file) {
        return writeScadaMapPdf(map, pathqt::toQString(file));
    };
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = cpuSeconds();
    // As the Review page finishes: the plan keeps the station's history
    // (SHA-256 of every file written, an entry appended).
    PlanRequest finishPlan;
    finishPlan.overview = true;
    finishPlan.overviewText = request.overviewText;
    finishPlan.history = stationhistory::context("Finish");
    FinishResult r;
    if (auto ended = confirmFinish(s, request))
        r = *ended;
    else
        r = carryOutPlan(prepareFinish(s, finishPlan), request);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const double cpu = cpuSeconds() - cpu0;
    std::printf("finish sequence, 50 user steps, 59 parameters, met, Modbus map: %zu files  %7.3f s (cpu %6.3f s)  "
                "peak %6.1f MB  %s\n",
                r.written.size(), seconds, cpu, peakMegabytes(), r.finished() ? "ok" : r.report().c_str());

    // The Review page's list of what Finish will change: once for the
    // station just written, once with a register map of 1,000 steps.
    for (const char* steps : {"50", "1000"}) {
        s.PROFILERDEFS.set("PFL_MaxStepNum", steps);
        timer.restart();
        const double planCpu0 = cpuSeconds();
        // As the Review page plans: with the history, which tells the files
        // edited outside Halverd by their SHA-256.
        PlanRequest review;
        review.overview = true;
        review.history = stationhistory::context("Finish");
        const auto plan = prepareFinish(s, review).changes();
        std::size_t same = 0;
        for (const auto& c : plan)
            same += c.kind == PlannedChange::Kind::Unchanged || c.kind == PlannedChange::Kind::SameApartFromTime;
        std::printf("Review list of files, map of %s steps: %zu files, %zu unchanged  %7.3f s (cpu %6.3f s)  "
                    "peak %6.1f MB\n",
                    steps, plan.size(), same, static_cast<double>(timer.nsecsElapsed()) / 1e9, cpuSeconds() - planCpu0,
                    peakMegabytes());
    }
}

// A progress display that shows nothing and never cancels.
class QuietProgress final : public Progress {
public:
    void begin(const QString&, int) override {}
    bool advance(int done) override
    {
        last = done;
        return true;
    }
    void end() override {}
    int last = 0;
};

// "Finish" of the largest user-defined station, run as the window runs it,
// from the press: the list of files is planned first, as the Review page plans
// it when it is shown; then, inside the event loop, the press does what the
// page's "Finish" does (the duration check and the store writes, the task made
// from the plan and started) and the files are written on the task's thread.
// A 1 ms timer measures the longest gap of the loop from just before the press
// until the task has ended. `mapSteps` sets the register map's size (50 steps:
// about 3,000 rows; 1,000 steps: about 59,000). With `cancelAfterPages`, the
// task is cancelled once the display has shown that many pages and the time
// until the task has ended is printed.
void benchFinishStall(const QString& folder, int mapSteps, int cancelAfterPages)
{
    const fs::path root =
        fs::path(folder.toStdString()) / ((cancelAfterPages ? "cancel" : "stall") + std::to_string(mapSteps));
    WizState s = largestStation(root, mapSteps);
    PlanRequest planned;
    planned.overview = true;
    const FinishPlan plan = prepareFinish(s, planned);

    QuietProgress progress;
    std::unique_ptr<FinishTask> task;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 worst = 0;
    qint64 cancelledAt = -1;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        worst = std::max(worst, now - last);
        last = now;
        if (task && cancelAfterPages && cancelledAt < 0 && progress.last >= cancelAfterPages) {
            cancelledAt = now;
            task->cancel();
        }
    });
    QEventLoop loop;
    std::string declined;
    const double cpu0 = cpuSeconds();
    QTimer::singleShot(0, [&] {
        FinishRequest request;
        request.saveOverview = true;
        if (auto ended = confirmFinish(s, request)) {
            declined = ended->report();
            loop.quit();
            return;
        }
        task = std::make_unique<FinishTask>(plan, std::move(request), progress);
        QObject::connect(task.get(), &FinishTask::done, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        task->start();
    });
    tick.start();
    last = clock.nsecsElapsed();
    loop.exec();
    const qint64 end = clock.nsecsElapsed();
    if (!task) {
        std::printf("finish stall: %s\n", declined.c_str());
        return;
    }
    const FinishResult& r = task->result();
    if (cancelAfterPages)
        std::printf("finish cancelled after %d pages: ended %.1f ms after the cancel, longest event-loop stall "
                    "%.1f ms, %zu files kept  %s\n",
                    progress.last, static_cast<double>(end - cancelledAt) / 1e6, static_cast<double>(worst) / 1e6,
                    r.written.size(), r.outcome == FinishResult::Outcome::MapCancelled ? "ok" : r.report().c_str());
    else
        std::printf("finish from the press, map of %d steps (%zu rows) on its thread: %zu files  %7.3f s (cpu %6.3f "
                    "s), longest event-loop stall %.1f ms  peak %6.1f MB  %s\n",
                    mapSteps, SCADAMap::createdatatable(s, s.vars).rowCount(), r.written.size(),
                    static_cast<double>(end) / 1e9, cpuSeconds() - cpu0, static_cast<double>(worst) / 1e6,
                    peakMegabytes(), r.finished() ? "ok" : r.report().c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir temp;
    QString folder = temp.path();
    if (argc == 3 && std::string(argv[1]) == "--keep") {
        folder = QString::fromLocal8Bit(argv[2]);
        fs::create_directories(folder.toStdString());
        temp.setAutoRemove(true);
    }
    if (argc == 2 && std::string(argv[1]) == "--startup") {
        benchStartup(21);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--map") {
        benchMap(argv[2], 59, std::atoi(argv[2]), folder);
        return 0;
    }
    std::printf("start: peak %.1f MB\n", peakMegabytes());
    benchFinish(temp.path());
    benchMap("245", 10, 20, folder);
    benchMap("~3,000", 59, 50, folder);
    benchMap("~59,000", 59, 1000, folder);
    benchMap("~59,000", 59, 1000, folder, MapCellText::EachCell);
    benchFinishStall(temp.path(), 50, 0);
    benchFinishStall(temp.path(), 1000, 0);
    benchFinishStall(temp.path(), 1000, 100);
    benchStartup(21);
    return 0;
}
