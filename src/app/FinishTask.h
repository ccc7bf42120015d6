#pragma once

#include "finish/Finish.h"
#include "store/WizDefs.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>

class Progress;

// The files part of "Finish" (carry out the plan the Review page showed: write
// every file, draw the register map) on a thread of its own, so that the
// window keeps painting and "Cancel" answers while a map of a thousand pages
// is drawn. The worker owns its copy of the plan; it touches no widget and no
// state of the GUI thread, and reaches the GUI thread only through queued
// calls.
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
    bool cancelRequested() const;
    // The outcome, once `done` was emitted.
    const halverd::FinishResult& result() const { return result_; }

signals:
    // The work has ended (finished, failed or cancelled), on the GUI thread,
    // after every progress report of it was shown. Connect to it with a
    // queued connection to delete the task in the slot.
    void done();

private:
    class Relay;
    struct Shared;

    // GUI side: shows a report of the worker now, or after the one being
    // shown, so that they are shown in order and never one inside another.
    void show(std::function<void()> report);

    Progress& progress_;
    std::function<halverd::FinishResult()> work_;  // until start()
    halverd::FinishResult result_;
    // What the worker and the GUI thread both use; the worker holds its own
    // reference, so it outlives whichever lets go last.
    std::shared_ptr<Shared> shared_;
    QThreadPool pool_;
    QFutureWatcher<halverd::FinishResult> watcher_;
    std::deque<std::function<void()>> waiting_;  // GUI thread only
    bool showing_ = false;                       // GUI thread only
    bool started_ = false;
};
