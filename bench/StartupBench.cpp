#include "StartupBench.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct StartSample {
    double wall = 0;  // seconds from the start of the process to the end of its first paint
    double cpu = 0;   // processor time of the process until then
};

// One start of `program` (built with the first-paint probe) in `workdir`.
std::optional<StartSample> startOnce(const QString& program, const QString& workdir,
                                     const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(workdir);
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    process.start();
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    const QList<QByteArray> words = process.readAllStandardOutput().trimmed().split(' ');
    if (words.size() != 3 || words[0] != "first-paint")
        return std::nullopt;
    const long long painted = words[1].toLongLong();
    const long long start = std::chrono::duration_cast<std::chrono::nanoseconds>(started).count();
    return StartSample{static_cast<double>(painted - start) / 1e9, words[2].toDouble()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

} // namespace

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
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));

    const QString wizard = QStringLiteral(HALVERD_FIRST_PAINT_WIZARD);
    const QString bare = QStringLiteral(HALVERD_FIRST_PAINT_BARE);
    std::vector<double> wizardWall, wizardCpu, bareWall, bareCpu;
    int failed = 0;
    // Turn about, so that both see the same load on a busy machine.
    for (int i = 0; i < starts; ++i) {
        for (const bool isWizard : {i % 2 == 0, i % 2 != 0}) {
            const auto sample = startOnce(isWizard ? wizard : bare, temp.path(), environment);
            if (!sample) {
                ++failed;
                continue;
            }
            (isWizard ? wizardWall : bareWall).push_back(sample->wall);
            (isWizard ? wizardCpu : bareCpu).push_back(sample->cpu);
        }
    }
    const double ww = median(wizardWall), wc = median(wizardCpu), bw = median(bareWall), bc = median(bareCpu);
    std::printf("start-up to the first paint, median of %zu starts: wizard %.3f s (cpu %.3f s), bare Qt Widgets window "
                "%.3f s (cpu %.3f s): %.2fx wall, %.2fx cpu%s\n",
                wizardWall.size(), ww, wc, bw, bc, bw > 0 ? ww / bw : 0.0, bc > 0 ? wc / bc : 0.0,
                failed ? "  (some starts failed)" : "");
}
