#pragma once

#include "pagelogic/ListOrder.h"

#include <QListWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A list box whose entries the engineer puts in order by dragging them with
// button 1, one neighbour at a time, or from the keyboard with Alt+Up and
// Alt+Down (the Sonde parameters page's report column is one). Always single
// selection; the entry last pressed (or chosen with the keyboard) is the
// anchor that a page's remove button acts on. The rules live in
// halverd::ListOrder; this widget turns pointer and key events into its
// operations and shows its entries.
class Drag_and_Drop_Listbox : public QListWidget {
    Q_OBJECT
public:
    // How an entry's text is shown (by default as UTF-8).
    using Display = std::function<QString(const std::string&)>;

    explicit Drag_and_Drop_Listbox(QWidget* parent = nullptr, Display display = {});

    const halverd::ListOrder& order() const { return order_; }

    void setEntries(const std::vector<std::string>& texts);
    std::vector<std::string> entries() const { return order_.texts(); }
    void insertEntries(std::size_t before, const std::vector<std::string>& texts);
    std::optional<std::string> anchorEntry() const { return order_.anchorEntry(); }
    // Deletes the anchor entry and returns its text; nothing without one.
    std::optional<std::string> removeAnchor();
    void clearEntrySelection();

    // The row nearest to a y position of the viewport: the last entry below
    // the entries, -1 for an empty list.
    int nearestRow(int y) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows what the order holds: texts, selection, and the anchor as the
    // current entry, keeping the scroll position.
    void render();

    halverd::ListOrder order_;
    Display display_;
    bool pressed_ = false;  // button 1 went down in this list
};
