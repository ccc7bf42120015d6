#include "app/Drag_and_Drop_Listbox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

Drag_and_Drop_Listbox::Drag_and_Drop_Listbox(QWidget* parent, Display display)
    : QListWidget(parent), display_(std::move(display))
{
    if (!display_)
        display_ = [](const std::string& text) { return QString::fromStdString(text); };
    // One entry at a time, and no dragging of Qt's own: the order moves by
    // the drag step alone.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Drag_and_Drop_Listbox::setEntries(const std::vector<std::string>& texts)
{
    order_.setEntries(texts);
    pressed_ = false;
    render();
}

void Drag_and_Drop_Listbox::insertEntries(std::size_t before, const std::vector<std::string>& texts)
{
    order_.insert(before, texts);
    render();
}

std::optional<std::string> Drag_and_Drop_Listbox::removeAnchor()
{
    auto text = order_.removeAnchor();
    render();
    return text;
}

void Drag_and_Drop_Listbox::clearEntrySelection()
{
    order_.clearSelection();
    render();
}

int Drag_and_Drop_Listbox::nearestRow(int y) const
{
    if (count() == 0)
        return -1;
    // Only the rows in view can be under the pointer; above them the top
    // one is nearest, below them (or below the entries) the last one.
    const int clamped = std::clamp(y, 0, std::max(0, viewport()->height() - 1));
    const QModelIndex index = indexAt(QPoint(viewport()->width() / 2, clamped));
    if (index.isValid())
        return index.row();
    if (y <= 0) {
        const QModelIndex top = indexAt(QPoint(viewport()->width() / 2, 0));
        return top.isValid() ? top.row() : 0;
    }
    return count() - 1;
}

void Drag_and_Drop_Listbox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const int row = nearestRow(event->position().toPoint().y());
    pressed_ = row >= 0;
    if (row >= 0)
        order_.press(static_cast<std::size_t>(row));
    render();
    event->accept();
}

void Drag_and_Drop_Listbox::mouseMoveEvent(QMouseEvent* event)
{
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        const int row = nearestRow(event->position().toPoint().y());
        if (row >= 0) {
            order_.drag(static_cast<std::size_t>(row));
            render();
        }
    }
    event->accept();
}

void Drag_and_Drop_Listbox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    event->accept();
}

void Drag_and_Drop_Listbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second press of a double click is a press like the first.
    mousePressEvent(event);
}

void Drag_and_Drop_Listbox::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::AltModifier && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        order_.moveAnchor(event->key() == Qt::Key_Up ? -1 : +1);
        render();
        event->accept();
        return;
    }
    // Arrows, Home, End, Page keys and Space choose an entry as a press does:
    // it is selected alone and becomes the anchor, so that the remove button
    // and the moves above work without a mouse.
    const int before = currentRow();
    const bool wasSelected = before >= 0 && item(before)->isSelected();
    QListWidget::keyPressEvent(event);
    const int now = currentRow();
    if (now >= 0 && item(now)->isSelected() && (now != before || !wasSelected)) {
        order_.select(static_cast<std::size_t>(now));
        render();
    }
}

void Drag_and_Drop_Listbox::render()
{
    const int scroll = verticalScrollBar()->value();
    const auto& entries = order_.entries();
    const int n = static_cast<int>(entries.size());
    while (count() > n)
        delete takeItem(count() - 1);
    while (count() < n)
        addItem(QString());
    QItemSelection selected;
    for (int i = 0; i < n; ++i) {
        const QString text = display_(entries[static_cast<std::size_t>(i)].text);
        if (item(i)->text() != text)
            item(i)->setText(text);
        if (entries[static_cast<std::size_t>(i)].selected)
            selected.select(model()->index(i, 0), model()->index(i, 0));
    }
    selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect);
    const auto anchor = order_.anchor();
    selectionModel()->setCurrentIndex(anchor ? model()->index(static_cast<int>(*anchor), 0) : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
    verticalScrollBar()->setValue(scroll);
    if (anchor)
        scrollToItem(item(static_cast<int>(*anchor)));
}
