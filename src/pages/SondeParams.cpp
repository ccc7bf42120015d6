/*
 * Two lists hold one set of parameters: those still on offer at the left and the sonde's output
 * order at the right. paramslist() fills both from the state, and addparam() and remparam() then
 * move entries between the widgets without storing anything. NextPage() hands the right column to
 * the page logic, which decides where the wizard goes. An entry travels as its raw catalogue
 * string, kept apart from the text on screen, so display() is needed wherever a row is made.
 * build() has to run before the lists are filled, since it creates them.
 */
#include "pages/SondeParams.h"

#include "app/Drag_and_Drop_Listbox.h"
#include "app/UiText.h"
#include "pagelogic/SondeParamsLogic.h"
#include "pagelogic/SondeSetup.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace halverd;

namespace {

constexpr int kRows = 20;  // rows each column shows
constexpr int kColumnChars = 26;
constexpr int kButtonChars = 10;
constexpr int kRawRole = Qt::UserRole;  // the entry as the catalogue holds it

}  // namespace

SondeParams::SondeParams(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::SondeParams;
    build();
    sondesetup::chooseCatalogue(state());
    paramslist();
    nav();
}

void SondeParams::build()
{
    auto* layout = new QVBoxLayout(pg_frm);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Sonde Parameters"), pg_frm);
    title->setFont(DfltFont());
    layout->addWidget(title);
    // The instruction's text holds a tab between "report" and "setup"; a
    // label would show it as a wide gap, so it reads with one space.
    const QString instructionText =
        QStringLiteral("Choose parameters from the left column to duplicate the Sonde report\tsetup\nin the "
                       "right column. The right column MUST match Sonde output");
    auto* instruction = new QLabel(QString(instructionText).replace(u'\t', u' '), pg_frm);
    instruction->setObjectName(QStringLiteral("instruction"));
    instruction->setWordWrap(true);
    layout->addWidget(instruction);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    layout->addLayout(grid, 1);

    paramList = new QListWidget(pg_frm);
    paramList->setObjectName(QStringLiteral("paramList"));
    paramList->setSelectionMode(QAbstractItemView::MultiSelection);
    // The list gets display() as a callback, so an entry reads the same in either column while its
    // raw string stays the key.
    reportList = new Drag_and_Drop_Listbox(pg_frm, [this](const std::string& e) { return display(e); });
    reportList->setObjectName(QStringLiteral("reportList"));
    // Headings over the columns; each is its column's caption.
    auto* leftHead = pagekit::caption(pg_frm, QStringLiteral("Vantrel Parameter List"), paramList);
    auto* rightHead = pagekit::caption(pg_frm, QStringLiteral("Sonde Report Output"), reportList);

    // Each column is 26 characters wide, and wide enough for its longest
    // label beside its scroll bar; 20 rows high where the page has room.
    int widest = paramList->fontMetrics().averageCharWidth() * kColumnChars;
    for (const auto& row : wizdefs::TAVROPARAMS)
        widest = std::max(widest, paramList->fontMetrics().horizontalAdvance(uitext::fromTable(row.label)));
    const int frame = 2 * paramList->frameWidth();
    // With labels 200 pixels wide, a frame of 1 on each side and a scroll bar of 17, the minimum
    // is 200 + 2 + 17 + 12 = 231, the 12 being slack beside the text.
    const int width = widest + frame + paramList->verticalScrollBar()->sizeHint().width() + 12;
    const int rowHeight = std::max(paramList->fontMetrics().height() + 2, paramList->fontMetrics().lineSpacing());
    for (QListWidget* list : {paramList, static_cast<QListWidget*>(reportList)}) {
        // The bar is always on, so the width reserved for it above is always in use and the labels
        // keep their room however many rows there are.
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setMinimumWidth(width);
        // A list may shrink to 8 rows and grow to 20: with rows of 16 pixels and a frame of 2,
        // from 130 to 322 pixels.
        list->setMinimumHeight(rowHeight * 8 + frame);
        list->setMaximumHeight(rowHeight * kRows + frame);
        list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }

    addButton = new QPushButton(QStringLiteral(" Add >> "), pg_frm);
    addButton->setObjectName(QStringLiteral("addParam"));
    removeButton = new QPushButton(QStringLiteral(" << Remove "), pg_frm);
    removeButton->setObjectName(QStringLiteral("removeParam"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (auto* b : {addButton, removeButton}) {
        b->setMinimumWidth(std::max(b->sizeHint().width(), b->fontMetrics().averageCharWidth() * kButtonChars));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    // Each heading sits directly on its list: the room the lists do not take
    // (they stop at 20 rows) goes below them, not between heading and list.
    auto column = [](QLabel* head, QListWidget* list) {
        auto* col = new QVBoxLayout;
        col->setSpacing(2);
        col->addWidget(head);
        col->addWidget(list, 1);
        col->addStretch(0);
        return col;
    };
    grid->addLayout(column(leftHead, paramList), 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addLayout(column(rightHead, reportList), 0, 2);
    // Column 3 holds nothing; it takes the spare width, so the lists and buttons stay together at
    // the left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(0, 1);

    connect(addButton, &QPushButton::clicked, this, &SondeParams::addparam);
    connect(removeButton, &QPushButton::clicked, this, &SondeParams::remparam);
    setFieldOrder({paramList, addButton, removeButton, reportList});
}

QString SondeParams::display(const std::string& entry) const
{
    // Catalogue labels are UTF-8; the ID of an unknown entry came from the
    // station file, in the system's encoding.
    for (const auto& row : wizdefs::TAVROPARAMS)
        if (row.label == entry)
            return uitext::fromTable(row.label);
    return uitext::fromLocal(entry);
}

void SondeParams::fillLeft(const std::vector<std::string>& labels)
{
    paramList->clear();
    for (const auto& label : labels) {
        auto* item = new QListWidgetItem(display(label));
        // The shown text has been through a conversion and can't serve as the key; addparam()
        // reads the entry back from this role.
        item->setData(kRawRole, QByteArray::fromStdString(label));
        paramList->addItem(item);
    }
    paramList->clearSelection();
}

// Moves not yet stored are lost here, because both columns are replaced by what the state gives.
void SondeParams::paramslist()
{
    const auto shown = pagelogic::sondeParamsShown(state());
    fillLeft(shown.left);
    reportList->setEntries(shown.right);
    paramList->scrollToTop();
    reportList->scrollToTop();
}

void SondeParams::addparam()
{
    std::vector<int> rows;
    for (auto* item : paramList->selectedItems())
        rows.push_back(paramList->row(item));
    // Qt promises no order for selectedItems(), so the rows are sorted to add the block in the
    // left column's order from top to bottom.
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> block;
    for (int row : rows)
        block.push_back(paramList->item(row)->data(kRawRole).toByteArray().toStdString());
    // Rows go from the highest down, after their entries are copied: with 2 and 5 chosen, taking 2
    // first would turn 5 into 4. takeItem() gives up ownership, hence the delete.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        delete paramList->takeItem(*it);
    if (!block.empty())
        reportList->insertEntries(sondesetup::addPosition(reportList->order().size()), block);
    paramList->clearSelection();
}

void SondeParams::remparam()
{
    auto text = reportList->removeAnchor();
    if (text) {
        // The place depends on the stored parameters and on how many rows the left column has now.
        // When returnPosition() gives none, the entry is not added at the left.
        auto at = sondesetup::returnPosition(state().SONDEPARAMS, *text, static_cast<std::size_t>(paramList->count()));
        if (at) {
            auto* item = new QListWidgetItem(display(*text));
            item->setData(kRawRole, QByteArray::fromStdString(*text));
            paramList->insertItem(static_cast<int>(*at), item);
        }
    }
    reportList->clearEntrySelection();
}

// ---- protocol -------------------------------------------------------------

void SondeParams::updatevars()
{
    // The constructor's steps without the building: the widgets are kept and just their contents
    // are renewed.
    state().pages.currpage = Pages::SondeParams;
    sondesetup::chooseCatalogue(state());
    paramslist();
}

void SondeParams::NextPage()
{
    pagelogic::SondeParamsShown shown;
    // Only the right column is passed on; shown.left stays empty.
    shown.right = reportList->entries();
    auto press = boxes();
    moveOn(pagelogic::sondeParamsNext(state(), shown, press));
}
