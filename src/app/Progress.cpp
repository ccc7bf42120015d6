#include "app/Progress.h"

#include "app/Product.h"

#include <QProgressDialog>

DialogProgress::DialogProgress(QWidget* parent) : parent_(parent) {}

DialogProgress::~DialogProgress() = default;

void DialogProgress::begin(const QString& label, int total)
{
    dialog_ = std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, total, parent_);
    dialog_->setWindowTitle(product::title());
    // Window-modal: the wizard behind it takes no input while it runs (the
    // drawing itself runs on a thread of its own; Escape or "Cancel" stops it).
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(500);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

bool DialogProgress::advance(int done)
{
    if (!dialog_)
        return true;
    dialog_->setValue(done);
    return !dialog_->wasCanceled();
}

void DialogProgress::end()
{
    if (dialog_) {
        dialog_->close();
        dialog_.reset();
    }
}
