#include "app/Drag_and_Drop_Listbox.h"
#include "support/PageTestMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <memory>

// The report column on its own, driven by synthetic pointer events: the
// press and the drag step as they reach the widget from the window system.
class DragListTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Drag_and_Drop_Listbox> list;

    void send(QEvent::Type type, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* vp = list->viewport();
        const QPoint pos(vp->width() / 2, y);
        const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, pos, vp->mapToGlobal(pos), changed, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    int y(int row) { return list->visualItemRect(list->item(row)).center().y(); }
    QStringList shown()
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text() + (list->item(i)->isSelected() ? QStringLiteral("*") : QString());
        return out;
    }

private slots:
    void init()
    {
        list = std::make_unique<Drag_and_Drop_Listbox>();
        list->resize(200, 120);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get(), kWindowTimeout));
    }
    void cleanup() { list.reset(); }

    // A press selects the entry alone; an entry already selected keeps its
    // selection while it is dragged, one that was not loses it.
    void pressAndSelection()
    {
        list->setEntries({"A", "B", "C", "D"});
        QCOMPARE(list->nearestRow(list->viewport()->height() - 2), 3);  // below the entries: the last
        send(QEvent::MouseButtonPress, y(1));
        QCOMPARE(shown(), (QStringList{"A", "B*", "C", "D"}));
        send(QEvent::MouseButtonRelease, y(1));
        send(QEvent::MouseButtonPress, y(1));  // pressed again while selected
        send(QEvent::MouseMove, y(2));
        send(QEvent::MouseButtonRelease, y(2));
        QCOMPARE(shown(), (QStringList{"A", "C", "B*", "D"}));
        send(QEvent::MouseButtonPress, y(3));  // not selected before
        send(QEvent::MouseMove, y(2));
        QCOMPARE(shown(), (QStringList{"A", "C", "D", "B"}));
        send(QEvent::MouseButtonRelease, y(2));
        QCOMPARE(list->anchorEntry(), std::optional<std::string>("D"));
        // Another button neither presses nor drags.
        send(QEvent::MouseButtonPress, y(0), Qt::RightButton);
        send(QEvent::MouseMove, y(3), Qt::RightButton);
        QCOMPARE(shown(), (QStringList{"A", "C", "D", "B"}));
        QCOMPARE(list->anchorEntry(), std::optional<std::string>("D"));
    }

    // In a scrolled list the rows in view are the ones under the pointer,
    // and the list keeps its scroll position while entries move.
    void scrolledList()
    {
        std::vector<std::string> many;
        for (int i = 0; i < 40; ++i)
            many.push_back(std::string("P").append(std::to_string(i)));
        list->setEntries(many);
        list->scrollToItem(list->item(30), QAbstractItemView::PositionAtTop);
        const int top = list->verticalScrollBar()->value();
        QVERIFY(top > 0);
        QCOMPARE(list->nearestRow(y(31)), 31);
        QCOMPARE(list->nearestRow(-50), list->indexAt(QPoint(5, 0)).row());
        // Below the view: the lowest row in view.
        const int bottom = list->indexAt(QPoint(5, list->viewport()->height() - 1)).row();
        QVERIFY(bottom > 31 && bottom < 39);
        QCOMPARE(list->nearestRow(list->viewport()->height() + 50), bottom);
        send(QEvent::MouseButtonPress, y(31));
        send(QEvent::MouseMove, y(32));
        send(QEvent::MouseButtonRelease, y(32));
        QCOMPARE(list->item(32)->text(), QStringLiteral("P31"));
        QCOMPARE(list->item(31)->text(), QStringLiteral("P32"));
        QCOMPARE(list->verticalScrollBar()->value(), top);
        QCOMPARE(list->entries().size(), size_t(40));
    }
};

HALVERD_PAGE_TEST(DragListTest)
#include "DragListTest.moc"
