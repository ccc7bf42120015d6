#pragma once

#include "app/PageFrm.h"
#include "support/PageTestMain.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

// Checks that a page fits its window: every visible widget of the page area
// lies inside it and inside the window, and none is squeezed below the room
// its text needs. A page that asks for more room than the window has is
// squeezed by its layouts, and then text overlaps or is cut off.

namespace pagelayout {

// Runs the layout work that is pending now. A layout request travels up the
// widget tree one posted event per level, so it is sent until none is left.
inline void sendLayoutRequests()
{
    for (int level = 0; level < 32; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The window is settled when no layout work is pending and the platform has
// given it a size that covers what its content needs.
inline bool windowSettled(QWidget* window)
{
    sendLayoutRequests();
    QSize need = window->minimumSizeHint().expandedTo(window->minimumSize());
    // Wrapped captions need more height than the layouts' minimum tells.
    auto* main = qobject_cast<QMainWindow*>(window);
    if (QWidget* content = main ? main->centralWidget() : window; content->hasHeightForWidth())
        need.setHeight(std::max(need.height(), content->heightForWidth(content->width())));
    const QWindow* handle = window->windowHandle();
    return window->width() >= need.width() && window->height() >= need.height()
           && (!handle || handle->size() == window->size());
}

// The first widget of the page that is cut off or squeezed, or "" when none is.
inline QString firstClipped(PageFrm* page)
{
    QWidget* window = page->window();
    const QRect area = QRect(page->pg_frm->mapTo(window, QPoint(0, 0)), page->pg_frm->size()) & window->rect();
    for (auto* w : page->pg_frm->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page))
            continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        auto* label = qobject_cast<QLabel*>(w);
        const QString what = w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className()) + u' '
                             + (label ? label->text() : QString());
        // The content of a scrolling area lies partly outside it by design:
        // it must only fit the area's width, so that nothing is cut off at the side.
        QAbstractScrollArea* scroller = nullptr;
        for (QWidget* p = w->parentWidget(); p && !scroller; p = p->parentWidget())
            if (auto* a = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); a && a->viewport() == p)
                scroller = a;
        if (scroller) {
            const QRect view(scroller->viewport()->mapTo(window, QPoint(0, 0)), scroller->viewport()->size());
            if (r.left() < view.left() || r.right() > view.right())
                return what + QStringLiteral(" (outside its scrolling area)");
        } else if (!area.contains(r)) {
            return what + QStringLiteral(" (outside the page area)");
        }
        QSize need = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (label && label->wordWrap())
            need = QSize(0, label->heightForWidth(label->width()));
        else if (w->hasHeightForWidth())
            need.setHeight(w->heightForWidth(w->width()));
        if (w->width() < need.width() || w->height() < need.height())
            return what
                   + QStringLiteral(" (%1x%2 < %3x%4)")
                         .arg(w->width())
                         .arg(w->height())
                         .arg(need.width())
                         .arg(need.height());
    }
    return {};
}

}  // namespace pagelayout

inline void checkFitsOnPage(PageFrm* page)
{
    // The font the test set must be the one drawn: a family the machine does
    // not have would be replaced silently, and the check would measure
    // another face on every machine.
    const QFontInfo drawn(page->font());
    QVERIFY2(drawn.family() == page->font().family(),
             qPrintable(QStringLiteral("font family \"%1\" is not installed (drawn with \"%2\")")
                            .arg(page->font().family(), drawn.family())));
    // Fields shown on a page and the window that grows for them settle
    // through the event loop and the platform: wait for that condition, not
    // for a time, so that a busy machine gives the same answer.
    QWidget* window = page->window();
    const bool settled = QTest::qWaitFor([window] { return pagelayout::windowSettled(window); }, kWindowTimeout);
    QVERIFY2(settled, qPrintable(QStringLiteral("the window stays at %1x%2, its content needs %3x%4")
                                     .arg(window->width())
                                     .arg(window->height())
                                     .arg(window->minimumSizeHint().width())
                                     .arg(window->minimumSizeHint().height())));
    const QString clipped = pagelayout::firstClipped(page);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
}
