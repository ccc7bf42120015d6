#include "support/TestHalverdApp.h"

#include <QStackedLayout>

#include <utility>

void TestHalverdApp::setClock(halverd::TimeSource clock)
{
    // An empty clock would leave the time stamps without a source.
    clock_ = clock ? std::move(clock) : halverd::TimeSource(halverd::localTimeText);
}

PageFrm* TestHalverdApp::currentFrame() const
{
    return qobject_cast<PageFrm*>(stack_->currentWidget());
}
