/*
 * Measures how long each program takes from launch to its first painted window, and sets the
 * wizard against the two references. benchStartup prepares one temporary folder and environment
 * for all starts, then calls startOnce in rotation and collects wall and processor times per
 * program. startOnce relies on the line the probe prints in the child, and gives nothing back when
 * a start can't be measured. The medians are taken only after the last start, because the wizard's
 * are needed for the ratios.
 */
#include "StartupBench.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct StartSample {
    double wall = 0;  // seconds from the start of the process to the end of its first paint
    double cpu = 0;   // processor time of the process until then
};

// One start of `program` (built with the first-paint probe) in `workdir`.
std::optional<StartSample> startOnce(const QString& program, const QStringList& arguments, const QString& workdir,
                                     const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workdir);
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    process.start();
    // False on a timeout of 60 s and also when the program could not be started. The kill is
    // followed by a wait so that no child is still running when `process` is destroyed.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    const QList<QByteArray> words = process.readAllStandardOutput().trimmed().split(' ');
    // The size is checked first, so the indexing here and below stays in range.
    if (words.size() != 3 || words[0] != "first-paint")
        return std::nullopt;
    // The probe reads steady_clock too, so the difference relies on both processes counting from
    // the same epoch: 2,000,000,000 at the start and 2,150,000,000 at the paint give 0.15 s.
    const long long painted = words[1].toLongLong();
    const long long start = std::chrono::duration_cast<std::chrono::nanoseconds>(started).count();
    return StartSample{static_cast<double>(painted - start) / 1e9, words[2].toDouble()};
}

// Sorts its own copy, leaving the caller's samples in order. {3, 1, 2} gives 2, {4, 1, 3, 2} gives
// 2.5, and no samples give 0, which the printing below tests for.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

}  // namespace

void benchStartup(int starts)
{
    // The wizard starts as ./run starts it: in a working folder that holds
    // the sample code library, with a home folder of its own.
    QTemporaryDir temp;
    const fs::path work = fs::path(temp.path().toStdString());
    fs::copy(fs::path(HALVERD_EXAMPLES_DIR) / "roredidezovo", work / "roredidezovo", fs::copy_options::recursive);
    fs::create_directories(work / "home");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), temp.filePath(QStringLiteral("home")));
    // With these unset, XDG lookups fall back to folders under HOME, here the temporary one,
    // instead of the user's own.
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));

    struct Program {
        const char* what;
        QString path;
        QStringList arguments;
        std::vector<double> wall, cpu;
    };
    Program programs[] = {
        {"wizard", QStringLiteral(HALVERD_FIRST_PAINT_WIZARD), {}, {}, {}},
        {"bare Qt Widgets window", QStringLiteral(HALVERD_FIRST_PAINT_BARE), {}, {}, {}},
        {"the same with one line of text",
         QStringLiteral(HALVERD_FIRST_PAINT_BARE),
         {QStringLiteral("--text")},
         {},
         {}},
    };
    int failed = 0;
    // Turn about, each starting first in turn, so that all see the same load
    // on a busy machine.
    const std::size_t count = std::size(programs);
    for (int i = 0; i < starts; ++i) {
        for (std::size_t k = 0; k < count; ++k) {
            // With three programs, round 0 runs 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2,
            // 0, 1.
            Program& program = programs[(static_cast<std::size_t>(i) + k) % count];
            const auto sample = startOnce(program.path, program.arguments, temp.path(), environment);
            // A failed start is not repeated; that program's median then rests on fewer samples.
            if (!sample) {
                ++failed;
                continue;
            }
            program.wall.push_back(sample->wall);
            program.cpu.push_back(sample->cpu);
        }
    }
    const double wizardWall = median(programs[0].wall), wizardCpu = median(programs[0].cpu);
    std::printf("start-up to the end of the first paint, median of %d starts each%s:\n", starts,
                failed ? " (some starts failed)" : "");
    for (const Program& program : programs) {
        const double wall = median(program.wall), cpu = median(program.cpu);
        std::printf("  %-32s %.3f s (cpu %.3f s)", program.what, wall, cpu);
        // The wizard must stay first in `programs`, as it is the one compared with the others. A
        // zero median would be a division by zero, so its ratios are left out.
        if (&program != &programs[0] && wall > 0 && cpu > 0)
            std::printf("  wizard: %.2fx wall, %.2fx cpu", wizardWall / wall, wizardCpu / cpu);
        std::printf("\n");
    }
}
