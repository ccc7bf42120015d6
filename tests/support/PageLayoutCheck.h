#pragma once

#include "PageFrm.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QTest>

// Checks that a page fits the fixed window: every visible widget of the page
// area lies inside it and inside the window, and none is squeezed below the
// room its text needs. A page that asks for more room than the window has
// is squeezed by its layouts, and then text overlaps or is cut off.
inline void checkFitsOnPage(PageFrm* page)
{
    // Let the layouts settle: fields shown on a page and the window that
    // grows for them take a few passes of the event loop.
    QTest::qWait(20);
    QWidget* window = page->window();
    const QRect area = QRect(page->pg_frm->mapTo(window, QPoint(0, 0)), page->pg_frm->size()) & window->rect();
    for (auto* w : page->pg_frm->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page))
            continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        auto* label = qobject_cast<QLabel*>(w);
        const QString what = w->objectName() + u' ' + w->metaObject()->className() + u' '
                             + (label ? label->text() : QString());
        // The content of a scrolling area lies partly outside it by design:
        // it must only fit the area's width, so that nothing is cut off at the side.
        QAbstractScrollArea* scroller = nullptr;
        for (QWidget* p = w->parentWidget(); p && !scroller; p = p->parentWidget())
            if (auto* a = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); a && a->viewport() == p)
                scroller = a;
        if (scroller) {
            const QRect view(scroller->viewport()->mapTo(window, QPoint(0, 0)), scroller->viewport()->size());
            QVERIFY2(r.left() >= view.left() && r.right() <= view.right(), qPrintable(what));
        } else {
            QVERIFY2(area.contains(r), qPrintable(what));
        }
        QSize need = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (label && label->wordWrap())
            need = QSize(0, label->heightForWidth(label->width()));
        else if (w->hasHeightForWidth())
            need.setHeight(w->heightForWidth(w->width()));
        QVERIFY2(w->width() >= need.width() && w->height() >= need.height(), qPrintable(what));
    }
}
