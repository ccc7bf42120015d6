#include "app/FinishTask.h"

#include "app/Progress.h"
#include "app/ScadaMapPdf.h"

#include <QSemaphore>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <utility>

using halverd::FinishPlan;
using halverd::FinishRequest;
using halverd::FinishResult;

struct FinishTask::Shared {
    std::atomic<bool> cancel{false};
    // Released once the GUI thread has shown a report the worker waits for.
    QSemaphore shown;
};

namespace {

// The result of a worker that threw: what it said, and which files are no
// longer as the plan saw them (written) and which are.
FinishResult failedRun(const FinishPlan& plan, bool saveOverview, const std::string& why)
{
    FinishResult result;
    result.outcome = FinishResult::Outcome::WriteFailed;
    result.stationFile = plan.stationFile;
    result.message = "Finish failed: " + why;
    try {
        for (const auto& f : plan.files) {
            if (!plan.writes(f, saveOverview))
                continue;
            if (halverd::seeFile(f.output.target) != f.seen)
                result.written.push_back(f.output.target);
            else
                result.notWritten.push_back(f.output.target);
        }
    } catch (...) {
        // The lists stay as far as they got; the reason is what matters.
    }
    return result;
}

}  // namespace

// The Progress the drawing sees on the worker thread: every report is queued
// to the GUI thread's Progress. A page in the middle of the map carries on at
// once, with the stop asked so far; the last page waits until the GUI thread
// has shown it, so that a "Cancel" pressed at any time before the document is
// complete is never overtaken by the drawing. It only posts to the task and
// reads none of it: the task's state is the GUI thread's.
class FinishTask::Relay final : public Progress {
public:
    Relay(FinishTask* task, std::shared_ptr<Shared> shared) : task_(task), shared_(std::move(shared)) {}

    void begin(const QString& label, int total) override
    {
        total_ = total;
        post([label, total](Progress& p) { p.begin(label, total); });
    }
    bool advance(int done) override
    {
        const bool last = done >= total_;
        post([done, last, shared = shared_](Progress& p) {
            if (!p.advance(done))
                shared->cancel = true;
            if (last)
                shared->shown.release();
        });
        if (last)
            shared_->shown.acquire();
        return !shared_->cancel;
    }
    void end() override
    {
        post([](Progress& p) { p.end(); });
    }

private:
    void post(std::function<void(Progress&)> report) const
    {
        QMetaObject::invokeMethod(
            task_,
            [task = task_, report = std::move(report)] { task->show([task, report] { report(task->progress_); }); },
            Qt::QueuedConnection);
    }

    FinishTask* task_;
    std::shared_ptr<Shared> shared_;
    int total_ = 0;
};

FinishTask::FinishTask(FinishPlan plan, FinishRequest request, Progress& progress, QObject* parent)
    : FinishTask(std::move(plan), std::move(request), progress, scadaMapWriter, parent)
{}

FinishTask::FinishTask(FinishPlan plan, FinishRequest request, Progress& progress, MapWriterMaker makeMapWriter,
                       QObject* parent)
    : QObject(parent), progress_(progress), shared_(std::make_shared<Shared>())
{
    // The work owns the plan and the request, and shares only `shared_` with
    // the task.
    work_ = [task = this, shared = shared_, plan = std::move(plan), request = std::move(request),
             makeMapWriter = std::move(makeMapWriter)] {
        try {
            Relay relay(task, shared);
            FinishRequest r = request;
            r.cancelled = [shared] { return shared->cancel.load(); };
            r.writeRegisterMap = makeMapWriter(relay);
            return halverd::carryOutPlan(plan, r);
        } catch (const std::exception& e) {
            return failedRun(plan, request.saveOverview, e.what());
        } catch (...) {
            return failedRun(plan, request.saveOverview, "An unexpected error stopped the writing of the files.");
        }
    };
    // Emitted after the reports the worker queued before it ended.
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        show([this] {
            result_ = watcher_.result();
            emit done();
        });
    });
}

FinishTask::~FinishTask()
{
    // The stop, and the last page let past its wait for a report that is not
    // shown now.
    shared_->cancel = true;
    shared_->shown.release();
    // Once the pool is done, the worker has let go of the future too, and the
    // result stored in it goes with the watcher, here.
    pool_.waitForDone();
    // Taken through the future's lock, which ThreadSanitizer sees, unlike the
    // futex waits of the thread pool; it then sees the result handed over.
    if (started_)
        watcher_.future().takeResult();
}

void FinishTask::start()
{
    if (started_)
        return;
    started_ = true;
    // The task's own pool starts a thread for the work at once.
    watcher_.setFuture(QtConcurrent::run(&pool_, std::move(work_)));
}

void FinishTask::cancel()
{
    shared_->cancel = true;
}

bool FinishTask::cancelRequested() const
{
    return shared_->cancel.load();
}

void FinishTask::show(std::function<void()> report)
{
    // A modal progress dialog lets events through while it updates; the
    // reports it lets in are shown after the one it shows.
    waiting_.push_back(std::move(report));
    if (showing_)
        return;
    showing_ = true;
    while (!waiting_.empty()) {
        const std::function<void()> next = std::move(waiting_.front());
        waiting_.pop_front();
        next();
    }
    showing_ = false;
}
