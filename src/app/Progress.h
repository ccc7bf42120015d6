#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// Long work (drawing a register map of a thousand pages) reports through a
// Progress, so that the engineer sees it move and can stop it. Its calls come
// on the GUI thread (FinishTask hands them over from the worker). The desktop
// uses DialogProgress; tests replace it with a recording one.
class Progress {
public:
    virtual ~Progress() = default;

    // Starts a task of `total` units.
    virtual void begin(const QString& label, int total) = 0;
    // Reports that `done` units are finished; false once the user asked to
    // cancel, after which the caller stops and leaves nothing behind.
    virtual bool advance(int done) = 0;
    // Ends the task (also after a cancel); closes anything shown.
    virtual void end() = 0;
};

// A modal progress dialog with a "Cancel" button that appears only when the
// task runs longer than half a second, so that a small map never flashes one.
class DialogProgress final : public Progress {
public:
    explicit DialogProgress(QWidget* parent);
    ~DialogProgress() override;

    void begin(const QString& label, int total) override;
    bool advance(int done) override;
    void end() override;

private:
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> dialog_;
};
