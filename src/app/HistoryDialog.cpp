/*
 * Fills a read-only table with the station's history and frames it with a caption above and a
 * Close button below. The constructor does all the work: it sets up the columns, turns each item
 * of each entry into a row of text, then sizes the columns and places the focus. The texts are
 * copied into the cells, so the dialog keeps no reference to the entries it was given.
 */
#include "app/HistoryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

HistoryDialog::HistoryDialog(QWidget* parent, const std::vector<halverd::history::Entry>& entries,
                             const QString& notice)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("historyDialog"));
    setWindowTitle(QStringLiteral("Station History"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(
        notice.isEmpty() ? QStringLiteral("&Entries of the station's history, newest first:") : notice, this);
    caption->setWordWrap(true);
    layout->addWidget(caption);

    // Headings and cells are matched by position: this list and `cells` below must keep the same
    // length and order, since `columns[c]` also names cell `c` for screen readers.
    const QStringList columns{QStringLiteral("Entry"),    QStringLiteral("Time (UTC)"), QStringLiteral("User"),
                              QStringLiteral("Computer"), QStringLiteral("Written by"), QStringLiteral("Program"),
                              QStringLiteral("Reason"),   QStringLiteral("Item"),       QStringLiteral("Section"),
                              QStringLiteral("Name"),     QStringLiteral("Old value"),  QStringLiteral("New value"),
                              QStringLiteral("Change"),   QStringLiteral("SHA-256")};
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("historyTable"));
    table_->setColumnCount(int(columns.size()));
    table_->setHorizontalHeaderLabels(columns);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the table for the Close button instead of stepping through the cells.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setVisible(false);
    table_->setAccessibleName(QStringLiteral("Station history"));
    // The "&E" in the standard caption becomes a shortcut that focuses the table; the buddy can be
    // set only now that the table exists.
    caption->setBuddy(table_);
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    // Walks from the back, so the last entry comes first while items keep their order within it.
    // Entry 1 with two items and entry 2 with one give rows 2, 1, 1; an entry without items gives
    // no row.
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        for (const auto& item : e->items) {
            const int row = table_->rowCount();
            table_->insertRow(row);
            const QStringList cells{QString::number(e->number),
                                    text(e->time),
                                    text(e->user),
                                    text(e->computer),
                                    text(e->writtenBy),
                                    text(e->program + " " + e->version),
                                    text(e->reason),
                                    QString::fromLatin1(halverd::history::itemWord(item.kind)),
                                    text(item.section),
                                    text(item.name),
                                    text(item.oldValue),
                                    text(item.newValue),
                                    text(item.change),
                                    text(item.sha256)};
            for (int c = 0; c < cells.size(); ++c) {
                auto* cell = new QTableWidgetItem(cells[c]);
                // Read out with its column, so that a value is never heard alone.
                cell->setData(Qt::AccessibleTextRole, columns[c] + QStringLiteral(": ") + cells[c]);
                table_->setItem(row, c, cell);
            }
        }
    }
    table_->resizeColumnsToContents();
    layout->addWidget(table_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // An empty history has no cell to make current.
    if (table_->rowCount() > 0)
        table_->setCurrentCell(0, 0);
    table_->setFocus();
    resize(900, 420);
}
