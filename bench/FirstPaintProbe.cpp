// Linked into a program beside its own main(): once the application object
// exists, it waits for the first paint of a window and, when that paint is
// done, prints one line
//
//     first-paint <steady clock in ns> <processor time of the process in s>
//
// and ends the process at once. The start-up benchmark starts the wizard and
// a bare Qt Widgets window built with this and compares the two.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstPaintProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window()->isVisible()) {
            seen_ = true;
            // The window's first paint runs to its end before this.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                const double cpu = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
                std::printf("first-paint %lld %.6f\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                            cpu);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

void installFirstPaintProbe()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintProbe(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintProbe)
