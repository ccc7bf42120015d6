// The Finish task on its worker thread, run under ThreadSanitizer: the files
// written while the GUI thread shows the progress, cancels at random moments,
// a task destroyed while it works, and an exception on the worker.

#include "app/FinishTask.h"
#include "app/Progress.h"
#include "core/finish/FinishStation.h"

#include "finish/Finish.h"
#include "finish/FinishPlan.h"
#include "text/FileWriter.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using halverd::FinishResult;

namespace {

// Shows nothing; says "Cancel" once the given page is reached.
class CancellingProgress final : public Progress {
public:
    void begin(const QString&, int total) override { this->total = total; }
    bool advance(int done) override
    {
        last = done;
        return cancelAt < 0 || done < cancelAt;
    }
    void end() override { ++ended; }
    int cancelAt = -1;
    int total = 0;
    int last = 0;
    int ended = 0;
};

std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

constexpr const char* kTime = "2024/05/01 07:30:00";

}  // namespace

class FinishTaskTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> dir;
    std::mt19937 random{20261217};

    fs::path root() const { return fs::path(dir->path().toStdWString()); }

    // A Modbus station whose register map runs to a few dozen pages (or to
    // `steps` constant steps), to be finished into a fresh folder.
    halverd::FinishPlan plan(const fs::path& out, int params = 20, int steps = 60)
    {
        halverd::WizState state;
        state.workdir = root();
        fs::create_directories(out);
        halverd::testing::stationReadyToFinish(state, out);
        halverd::testing::withModbusMap(state);
        halverd::testing::withLargeRegisterMap(state, params, steps);
        halverd::PlanRequest request;
        request.overview = true;
        return halverd::prepareFinish(state, request);
    }
    static halverd::FinishRequest request()
    {
        halverd::FinishRequest r;
        r.saveOverview = true;
        r.now = [] { return std::string(kTime); };
        return r;
    }

    // Every file the task says it wrote is whole and as planned, every file
    // it did not write is absent, and no temporary file is left.
    static void checkFolder(const halverd::FinishPlan& plan, const FinishResult& result, const fs::path& out)
    {
        const std::set<fs::path> written(result.written.begin(), result.written.end());
        std::set<std::string> expected;
        for (const auto& f : plan.files) {
            const fs::path& target = f.output.target;
            if (written.count(target)) {
                expected.insert(target.filename().string());
                if (f.output.kind == halverd::PlannedOutput::Kind::Text)
                    QCOMPARE(readFile(target),
                             halverd::withCreationTime(f.output.bytes, halverd::creationTimeMarker(), kTime));
                if (f.output.kind == halverd::PlannedOutput::Kind::RegisterMap)
                    QVERIFY(readFile(target).rfind("%PDF", 0) == 0);
            }
        }
        std::set<std::string> there;
        for (const auto& e : fs::directory_iterator(out))
            there.insert(e.path().filename().string());
        QCOMPARE(there, expected);
    }

    static void waitFor(FinishTask& task, bool& done)
    {
        QVERIFY(QTest::qWaitFor([&] { return done; }, 120000));
        QVERIFY(!task.cancelRequested() || done);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        fs::copy(fs::path(HALVERD_EXAMPLES_DIR) / "roredidezovo", root() / "roredidezovo", fs::copy_options::recursive);
    }
    void cleanup() { dir.reset(); }

    void writesEveryFile()
    {
        const fs::path out = root() / "out";
        const auto p = plan(out);
        QCOMPARE(p.refusal(true), std::string());
        CancellingProgress progress;
        FinishTask task(p, request(), progress);
        bool done = false;
        connect(
            &task, &FinishTask::done, this, [&] { done = true; }, Qt::QueuedConnection);
        task.start();
        waitFor(task, done);
        QVERIFY2(task.result().finished(), task.result().report().c_str());
        QCOMPARE(task.result().written.size(), p.files.size());
        QCOMPARE(progress.last, progress.total);
        checkFolder(p, task.result(), out);
    }

    // Cancelled many times, at random moments and from both sides (the
    // window's "Cancel" and the progress dialog's): the work always ends, and
    // what is on disk is always whole.
    void cancelAtRandomMoments()
    {
        for (int run = 0; run < 24; ++run) {
            const fs::path out = root() / ("out" + std::to_string(run));
            const auto p = plan(out);
            CancellingProgress progress;
            const bool fromDialog = run % 2 == 1;
            if (fromDialog)
                progress.cancelAt = std::uniform_int_distribution<int>(0, 40)(random);
            FinishTask task(p, request(), progress);
            bool done = false;
            connect(
                &task, &FinishTask::done, this, [&] { done = true; }, Qt::QueuedConnection);
            task.start();
            if (!fromDialog) {
                // Some turns of the event loop, then "Cancel".
                const int turns = std::uniform_int_distribution<int>(0, 60)(random);
                for (int k = 0; k < turns && !done; ++k)
                    QCoreApplication::processEvents(QEventLoop::AllEvents);
                task.cancel();
            }
            waitFor(task, done);
            const auto outcome = task.result().outcome;
            QVERIFY2(outcome == FinishResult::Outcome::Finished || outcome == FinishResult::Outcome::Cancelled
                         || outcome == FinishResult::Outcome::MapCancelled,
                     task.result().report().c_str());
            QCOMPARE(task.result().written.size() + task.result().notWritten.size(), p.files.size());
            checkFolder(p, task.result(), out);
        }
    }

    // The desktop's window-modal progress dialog: once it shows, it lets
    // events through while it updates, so reports come in while one is shown.
    // Its "Cancel" stops the drawing; the dialog goes, and `done` follows.
    void cancelFromTheProgressDialog()
    {
        const fs::path out = root() / "out";
        const auto p = plan(out, 59, 1000);
        QWidget window;
        window.show();
        DialogProgress progress(&window);
        FinishTask task(p, request(), progress);
        bool done = false;
        connect(
            &task, &FinishTask::done, this, [&] { done = true; }, Qt::QueuedConnection);
        task.start();
        QProgressDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                dialog = window.findChild<QProgressDialog*>();
                return done || (dialog && dialog->isVisible());
            },
            120000));
        QVERIFY2(!done, "the map was complete before the dialog showed");
        // Some pages shown by the dialog itself, then "Cancel".
        const int shownAt = dialog->value();
        QVERIFY(QTest::qWaitFor([&] { return done || dialog->value() > shownAt + 10; }, 120000));
        QVERIFY2(!done, "the map was complete before the test could cancel it");
        dialog->findChild<QPushButton*>()->click();
        waitFor(task, done);
        QVERIFY(task.cancelRequested());
        QCOMPARE(task.result().outcome, FinishResult::Outcome::MapCancelled);
        QVERIFY(!window.findChild<QProgressDialog*>());
        checkFolder(p, task.result(), out);
    }

    // The window going away mid-way: the task stops and is waited for.
    void destroyedWhileWorking()
    {
        for (int run = 0; run < 6; ++run) {
            const fs::path out = root() / ("gone" + std::to_string(run));
            const auto p = plan(out);
            CancellingProgress progress;
            auto task = std::make_unique<FinishTask>(p, request(), progress);
            task->start();
            const int turns = std::uniform_int_distribution<int>(0, 20)(random);
            for (int k = 0; k < turns; ++k)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            task.reset();
            for (const auto& e : fs::directory_iterator(out))
                QVERIFY2(e.path().filename().string().rfind(".halverd-", 0) != 0, e.path().string().c_str());
        }
    }

    // Whatever the worker throws is a failed Finish with the reason, never
    // the end of the program; the files are listed as not written.
    void exceptionOnTheWorker()
    {
        const fs::path out = root() / "out";
        const auto p = plan(out);
        CancellingProgress progress;
        FinishTask task(p, request(), progress, [](Progress&) -> halverd::RegisterMapWriter {
            throw std::runtime_error("the map painter could not start");
        });
        bool done = false;
        connect(
            &task, &FinishTask::done, this, [&] { done = true; }, Qt::QueuedConnection);
        task.start();
        waitFor(task, done);
        QCOMPARE(task.result().outcome, FinishResult::Outcome::WriteFailed);
        QVERIFY2(task.result().message.find("the map painter could not start") != std::string::npos,
                 task.result().message.c_str());
        QVERIFY(task.result().written.empty());
        QCOMPARE(task.result().notWritten.size(), p.files.size());
        checkFolder(p, task.result(), out);
    }
};

QTEST_MAIN(FinishTaskTest)
#include "FinishTaskTest.moc"
