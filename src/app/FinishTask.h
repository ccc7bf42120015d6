#pragma once

#include "finish/Finish.h"
#include "store/WizDefs.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class Progress;
class QThread;

// The files part of "Finish" (carry out the plan the Review page showed: write
// every file, draw the register map) on a thread of its own, so that the
// window keeps painting and "Cancel" answers while a map of a thousand pages
// is drawn. The task owns its copy of the plan; the worker touches no widget
// and no state of the GUI thread, and reaches the GUI thread only through
// queued calls.
//
// The drawing reports to `progress` on the GUI thread; a "Cancel" there, or
// cancel(), stops the work before the next page or file. Every file is
// replaced atomically, so a stop leaves the files before it whole and nothing
// half-written. Whatever the worker throws ends as a failed Finish with the
// reason, never as the end of the program. Destroying the task stops the work
// and waits for it.
class FinishTask final : public QObject {
    Q_OBJECT
public:
    // Makes the register-map writer for the worker from the Progress it
    // reports to; the PDF painter unless a test gives another.
    using MapWriterMaker = std::function<halverd::RegisterMapWriter(Progress&)>;

    FinishTask(halverd::FinishPlan plan, halverd::FinishRequest request, Progress& progress, QObject* parent = nullptr);
    FinishTask(halverd::FinishPlan plan, halverd::FinishRequest request, Progress& progress,
               MapWriterMaker makeMapWriter, QObject* parent = nullptr);
    ~FinishTask() override;

    void start();
    // Asks the work to stop; `done` follows once it has.
    void cancel();
    bool cancelRequested() const { return cancel_.load(); }
    // The outcome, once `done` was emitted.
    const halverd::FinishResult& result() const { return result_; }

signals:
    // The work has ended (finished, failed or cancelled), on the GUI thread,
    // after every progress report of it was shown. Connect to it with a
    // queued connection to delete the task in the slot.
    void done();

private:
    class Relay;
    struct Report {
        enum class Kind { Begin, Advance, End };
        Kind kind;
        QString label;
        int value = 0;
    };

    void run();
    // GUI side, once the thread has ended: waits for the worker's last word.
    void awaitWorkDone();
    // The result of a worker that threw: what it said, and which files are
    // no longer as the plan saw them (written) and which are.
    halverd::FinishResult failedRun(const std::string& why) const;
    // Worker side: queues a report for the GUI thread; returns its number.
    std::uint64_t post(Report report);
    // Worker side: waits until the GUI thread has shown report `number`
    // (or the task is stopping); false when the work is to stop.
    bool awaitShown(std::uint64_t number);
    // GUI side: hands the queued reports to the Progress.
    void showReports();

    halverd::FinishPlan plan_;
    halverd::FinishRequest request_;
    Progress& progress_;
    MapWriterMaker makeMapWriter_;
    halverd::FinishResult result_;
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> cancel_{false};

    std::mutex mutex_;
    std::condition_variable shownCondition_;
    std::deque<Report> reports_;
    std::uint64_t posted_ = 0;
    std::uint64_t shown_ = 0;
    bool showPending_ = false;
    bool stopping_ = false;
    bool workDone_ = false;  // the worker has set result_ and touches nothing more
    bool showing_ = false;   // GUI thread only
};
