#include "app/FinishTask.h"

#include "app/Progress.h"
#include "app/ScadaMapPdf.h"

#include <QThread>

#include <utility>

using halverd::FinishRequest;
using halverd::FinishResult;

// The Progress the drawing sees on the worker thread: every report goes to
// the GUI thread's Progress. A page in the middle of the map carries on at
// once, with the stop asked so far; the last page waits until the GUI thread
// has shown it, so that a "Cancel" pressed at any time before the document is
// complete is never overtaken by the drawing.
class FinishTask::Relay final : public Progress {
public:
    explicit Relay(FinishTask& task) : task_(task) {}

    void begin(const QString& label, int total) override
    {
        total_ = total;
        task_.post({Report::Kind::Begin, label, total});
    }
    bool advance(int done) override
    {
        const std::uint64_t number = task_.post({Report::Kind::Advance, {}, done});
        if (done >= total_)
            return task_.awaitShown(number);
        return !task_.cancel_.load();
    }
    void end() override { task_.post({Report::Kind::End, {}, 0}); }

private:
    FinishTask& task_;
    int total_ = 0;
};

FinishTask::FinishTask(halverd::FinishPlan plan, FinishRequest request, Progress& progress, QObject* parent)
    : FinishTask(std::move(plan), std::move(request), progress, scadaMapWriter, parent)
{}

FinishTask::FinishTask(halverd::FinishPlan plan, FinishRequest request, Progress& progress,
                       MapWriterMaker makeMapWriter, QObject* parent)
    : QObject(parent), plan_(std::move(plan)), request_(std::move(request)), progress_(progress),
      makeMapWriter_(std::move(makeMapWriter))
{}

FinishTask::~FinishTask()
{
    {
        std::lock_guard lock(mutex_);
        cancel_ = true;
        stopping_ = true;
    }
    shownCondition_.notify_all();
    if (thread_) {
        thread_->wait();
        awaitWorkDone();
    }
}

void FinishTask::start()
{
    if (thread_)
        return;
    thread_.reset(QThread::create([this] { run(); }));
    thread_->setObjectName(QStringLiteral("finish"));
    // Emitted on the worker thread as it ends; the slot runs on this
    // object's thread, after the progress reports posted before it.
    connect(thread_.get(), &QThread::finished, this, [this] {
        thread_->wait();
        awaitWorkDone();
        emit done();
    });
    thread_->start();
}

void FinishTask::cancel()
{
    {
        // Set under the lock that the waiting worker checks it under, so that
        // the wake-up cannot fall between its check and its wait.
        std::lock_guard lock(mutex_);
        cancel_ = true;
    }
    shownCondition_.notify_all();
}

void FinishTask::run()
{
    try {
        Relay relay(*this);
        FinishRequest request = request_;
        request.cancelled = [this] { return cancel_.load(); };
        request.writeRegisterMap = makeMapWriter_(relay);
        result_ = halverd::carryOutPlan(plan_, request);
    } catch (const std::exception& e) {
        result_ = failedRun(e.what());
    } catch (...) {
        result_ = failedRun("An unexpected error stopped the writing of the files.");
    }
    // Told under the lock: once the GUI thread sees workDone_, it may destroy
    // the task, and the condition with it, before a notify outside the lock
    // had returned.
    std::lock_guard lock(mutex_);
    workDone_ = true;
    shownCondition_.notify_all();
}

void FinishTask::awaitWorkDone()
{
    // The thread has ended when this is called; taking the task's own lock
    // after the worker's last write makes everything it wrote (the result
    // above all) visible here, whatever the thread's end is built on.
    std::unique_lock lock(mutex_);
    shownCondition_.wait(lock, [&] { return workDone_; });
}

FinishResult FinishTask::failedRun(const std::string& why) const
{
    FinishResult result;
    result.outcome = FinishResult::Outcome::WriteFailed;
    result.stationFile = plan_.stationFile;
    result.message = "Finish failed: " + why;
    try {
        for (const auto& f : plan_.files) {
            if (!plan_.writes(f, request_.saveOverview))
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

std::uint64_t FinishTask::post(Report report)
{
    std::lock_guard lock(mutex_);
    if (stopping_)
        return posted_;
    // Pages drawn faster than the GUI thread shows them are shown as one.
    if (report.kind == Report::Kind::Advance && !reports_.empty() && reports_.back().kind == Report::Kind::Advance)
        reports_.back() = std::move(report);
    else
        reports_.push_back(std::move(report));
    ++posted_;
    if (!showPending_) {
        showPending_ = true;
        QMetaObject::invokeMethod(this, &FinishTask::showReports, Qt::QueuedConnection);
    }
    return posted_;
}

bool FinishTask::awaitShown(std::uint64_t number)
{
    std::unique_lock lock(mutex_);
    shownCondition_.wait(lock, [&] { return shown_ >= number || stopping_ || cancel_.load(); });
    return !cancel_.load();
}

void FinishTask::showReports()
{
    // A modal progress dialog lets events through while it updates; the
    // reports it would let in are shown after these, in order.
    if (showing_) {
        QMetaObject::invokeMethod(this, &FinishTask::showReports, Qt::QueuedConnection);
        return;
    }
    showing_ = true;
    std::deque<Report> reports;
    std::uint64_t upTo = 0;
    {
        std::lock_guard lock(mutex_);
        reports.swap(reports_);
        upTo = posted_;
        showPending_ = false;
    }
    for (const Report& r : reports) {
        switch (r.kind) {
        case Report::Kind::Begin:
            progress_.begin(r.label, r.value);
            break;
        case Report::Kind::Advance:
            if (!progress_.advance(r.value))
                cancel();
            break;
        case Report::Kind::End:
            progress_.end();
            break;
        }
    }
    {
        std::lock_guard lock(mutex_);
        shown_ = std::max(shown_, upTo);
    }
    showing_ = false;
    shownCondition_.notify_all();
}
