/*
 * Shows the GOES platform and self-timed transmission settings and collects them again when the
 * user moves on. One goesShown snapshot feeds both group builders, which also create the input
 * widgets the Tab order needs. Edits stay in the widgets until NextPage copies them into a new
 * GOESShown for goesNext, whose result goes to moveOn. The object names given to the entries are
 * what fieldWidget later uses to find them.
 */
#include "pages/GOES.h"

#include "app/Picture.h"
#include "app/UiText.h"
#include "pagelogic/GOESLogic.h"
#include "store/WizDefs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace halverd;

GOES::GOES(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::GOES;

    auto* outer = new QGridLayout(pg_frm);
    outer->setContentsMargins(8, 6, 8, 6);
    outer->setHorizontalSpacing(6);
    outer->setVerticalSpacing(4);
    auto* title = new QLabel(QStringLiteral("GOES Information"), pg_frm);
    title->setFont(DfltFont());
    outer->addWidget(title, 0, 0, 1, 2);

    auto* groups = new QVBoxLayout;
    groups->setSpacing(4);
    // Both grids start without a parent. Each builder creates a group box and installs the grid on
    // it, so parentWidget() returns that box only after the builder has run.
    auto* idGrid = new QGridLayout;
    auto* selfGrid = new QGridLayout;
    const auto shown = pagelogic::goesShown(state());
    platformID(idGrid, shown);
    selftimed(selfGrid, shown);
    groups->addWidget(idGrid->parentWidget());
    groups->addWidget(selfGrid->parentWidget());
    groups->addStretch(1);
    outer->addLayout(groups, 1, 0);

    // The diagram at the right, beside all the groups, at the top.
    diagram = new PictureLabel(QStringLiteral("images\\GOESdiag.png"), pg_frm);
    diagram->setObjectName(QStringLiteral("goesDiagram"));
    outer->addWidget(diagram, 1, 1, Qt::AlignTop | Qt::AlignRight);
    outer->setRowStretch(1, 1);
    outer->setColumnStretch(0, 1);

    // The builders create the widgets in another order than their rows, so the chain is spelled
    // out: the platform ID, then rows 0 to 5 of the self-timed group.
    setFieldOrder({wGOESID, wGOESWindow, wGOESCH, wGOESIntvl, wGOESBaud, wGOESOffset, wGOESTXType});
    nav();
}

namespace {

// Caption, entry and unit, the unit right after its entry: the entries of
// this group differ in width, and a unit in a column of its own would stand
// a wide entry's width away from a narrow one.
void addRowWithUnit(QGridLayout* grid, int row, const QString& text, QWidget* input, const QString& unit)
{
    // The grid must already be installed on its group box, otherwise there is no parent for the
    // caption and the unit.
    QWidget* parent = grid->parentWidget();
    grid->addWidget(pagekit::caption(parent, text, input), row, 0);
    auto* pair = new QHBoxLayout;
    // Takes over the grid's own gap, so the unit stands as far from its entry as the entry does
    // from its caption. selftimed therefore sets the grid spacing before it adds rows.
    pair->setSpacing(grid->horizontalSpacing());
    pair->addWidget(input);
    auto* label = new QLabel(unit, parent);
    // Derived from the entry's name, which must be set before: wGOESWindow gives wGOESWindowUnit.
    label->setObjectName(input->objectName() + QStringLiteral("Unit"));
    pair->addWidget(label);
    // Takes up the spare width, so that entry and unit stay together at the left.
    pair->addStretch(1);
    grid->addLayout(pair, row, 1, 1, 2);
}

}  // namespace

void GOES::platformID(QGridLayout* grid, const pagelogic::GOESShown& shown)
{
    auto* box = new QGroupBox(pg_frm);
    box->setObjectName(QStringLiteral("platform"));
    // Installed before any row is added, since the row helpers work on the grid alone and
    // addRowWithUnit asks it for its parent.
    box->setLayout(grid);
    wGOESID = pagekit::entry(box, "wGOESID", uitext::fromLocal(shown.id), 15);
    pagekit::addRow(grid, 0, QStringLiteral("Platform ID:"), wGOESID);
    grid->setColumnStretch(3, 1);
}

void GOES::selftimed(QGridLayout* grid, const pagelogic::GOESShown& shown)
{
    auto* box = new QGroupBox(QStringLiteral("Self-Timed Transmissions"), pg_frm);
    box->setObjectName(QStringLiteral("selfTimed"));
    box->setLayout(grid);
    grid->setHorizontalSpacing(6);
    wGOESWindow = pagekit::entry(box, "wGOESWindow", uitext::fromLocal(shown.window), 6);
    wGOESCH = pagekit::entry(box, "wGOESCH", uitext::fromLocal(shown.channel), 6);
    wGOESIntvl = pagekit::entry(box, "wGOESIntvl", uitext::fromLocal(shown.interval), 13);
    wGOESOffset = pagekit::entry(box, "wGOESOffset", uitext::fromLocal(shown.offset), 10);

    wGOESBaud = new QComboBox(box);
    wGOESBaud->setObjectName(QStringLiteral("wGOESBaud"));
    wGOESBaud->addItems({QStringLiteral("300"), QStringLiteral("1200")});
    // A rate of an edited station file that is not offered is shown as it is.
    const QString baud = uitext::fromLocal(shown.baud);
    // With a stored rate of 9600, findText gives -1, the text is appended as the third item and
    // index 2 is selected. The second search therefore always succeeds. An empty rate adds a blank
    // item in the same way.
    if (wGOESBaud->findText(baud) < 0)
        wGOESBaud->addItem(baud);
    wGOESBaud->setCurrentIndex(wGOESBaud->findText(baud));

    wGOESTXType = new QComboBox(box);
    wGOESTXType->setObjectName(QStringLiteral("wGOESTXType"));
    // The labels are added in table order, so the combo box index is the table row. dataType is
    // that index both here and in NextPage, which means that reordering the table changes what a
    // stored number selects.
    for (const auto& t : wizdefs::GOESDATATYPE)
        wGOESTXType->addItem(uitext::fromTable(t.label));
    wGOESTXType->setCurrentIndex(shown.dataType);

    // One row each, in the order of the Tab chain: the diagram beside the
    // groups leaves no room for a second column of rows in the page area.
    addRowWithUnit(grid, 0, QStringLiteral("Window:"), wGOESWindow, QStringLiteral("seconds"));
    pagekit::addRow(grid, 1, QStringLiteral("Channel:"), wGOESCH);
    addRowWithUnit(grid, 2, QStringLiteral("Interval:"), wGOESIntvl, QStringLiteral("dd:hh:mm:ss"));
    pagekit::addRow(grid, 3, QStringLiteral("Baud:"), wGOESBaud);
    addRowWithUnit(grid, 4, QStringLiteral("Offset:"), wGOESOffset, QStringLiteral("hh:mm:ss"));
    grid->addWidget(pagekit::caption(box, QStringLiteral("Data Format:"), wGOESTXType), 5, 0);
    // Spans columns 1 and 2 like the pairs of entry and unit, so a long format label doesn't have
    // to widen column 1 alone. Left alignment keeps the box at its natural width.
    grid->addWidget(wGOESTXType, 5, 1, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
}

// Only marks the page as current; the inputs keep what the user left in them.
void GOES::updatevars()
{
    state().pages.currpage = Pages::GOES;
}

void GOES::NextPage()
{
    pagelogic::GOESShown shown;
    shown.id = uitext::toLocal(wGOESID->text());
    shown.window = uitext::toLocal(wGOESWindow->text());
    shown.channel = uitext::toLocal(wGOESCH->text());
    // Read as text rather than as an index, so an added rate that isn't one of the two standard
    // ones goes back unchanged.
    shown.baud = uitext::toLocal(wGOESBaud->currentText());
    shown.interval = uitext::toLocal(wGOESIntvl->text());
    shown.offset = uitext::toLocal(wGOESOffset->text());
    shown.dataType = wGOESTXType->currentIndex();
    auto press = boxes();
    moveOn(pagelogic::goesNext(state(), shown, press));
}

// Covers the typed entries only. The baud rate and the data format are picked from lists and have
// no row in this map. Each string must equal the object name given in platformID or selftimed.
QWidget* GOES::fieldWidget(halverd::pagelogic::FieldId field) const
{
    return fieldByName(field, {
                                  {halverd::pagelogic::fieldId(halverd::pagelogic::GOESField::Id), "wGOESID"},
                                  {halverd::pagelogic::fieldId(halverd::pagelogic::GOESField::Window), "wGOESWindow"},
                                  {halverd::pagelogic::fieldId(halverd::pagelogic::GOESField::Channel), "wGOESCH"},
                                  {halverd::pagelogic::fieldId(halverd::pagelogic::GOESField::Interval), "wGOESIntvl"},
                                  {halverd::pagelogic::fieldId(halverd::pagelogic::GOESField::Offset), "wGOESOffset"},
                              });
}
