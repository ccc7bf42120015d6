#pragma once

#include "finish/History.h"

#include <QDialog>

#include <vector>

class QTableWidget;

// The station's history in a table, newest entry first, one row per item
// (an answer that changed, a file written, a table erased). The table takes
// the focus: the arrow keys move from cell to cell, a screen reader reads
// each cell with its column's name, and Escape or "Close" closes it.
class HistoryDialog final : public QDialog {
    Q_OBJECT
public:
    // `notice`: said above the table (a history kept as it is, or none yet).
    HistoryDialog(QWidget* parent, const std::vector<halverd::history::Entry>& entries, const QString& notice);

    QTableWidget* table() const { return table_; }

private:
    QTableWidget* table_ = nullptr;
};
