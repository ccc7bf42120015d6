/*
 * Offers the kinds of specialized output (none, Modbus, GOES or custom) and shows just the groups
 * that the chosen one needs. The constructor takes one snapshot of the state through
 * spCommsShown(), and each building method sets its widgets from it. After that a change of mode
 * runs setSpComms(), which works out visibility from the mode and from vars.hasMet. On "Next",
 * shownNow() reads the widgets back into the same kind of structure and spCommsNext() decides the
 * outcome. Starting choices are checked before their signals are connected, because setSpComms()
 * needs every group to exist.
 */
#include "pages/SpComms.h"

#include "app/CustomProgramGroup.h"
#include "app/PickMenu.h"
#include "app/Prompter.h"
#include "app/UiText.h"
#include "pagelogic/CommsSetup.h"
#include "pagelogic/CustomProgramLogic.h"
#include "pagelogic/SpCommsLogic.h"
#include "store/WizDefs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

using namespace halverd;

namespace {

// A column whose width is that of the widest of its groups, shown or not.
class WidestColumn final : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return widened(QWidget::sizeHint()); }
    QSize minimumSizeHint() const override { return widened(QWidget::minimumSizeHint()); }

private:
    // A layout leaves hidden widgets out of its size hint, so they are measured here: with the
    // mode group 300 wide and a hidden Modbus group 420 wide, the column asks for 420. Height is
    // left alone, so a hidden group takes no vertical room.
    QSize widened(QSize size) const
    {
        for (const auto* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            size.setWidth(std::max(size.width(), child->sizeHint().width()));
        return size;
    }
};

}  // namespace

namespace {

// The id is what checkedId() later returns, so it must be the value the page logic expects. Ids
// must not be negative: -1 is Qt's answer for "nothing checked".
QRadioButton* radio(QWidget* parent, QButtonGroup* group, const QString& text, const QString& name, int id)
{
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    group->addButton(b, id);
    return b;
}

}  // namespace

SpComms::SpComms(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::SpComms;

    auto* grid = new QGridLayout(pg_frm);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    auto* title = new QLabel(QStringLiteral("Specialized Output Communications"), pg_frm);
    title->setFont(DfltFont());
    title->setWordWrap(true);
    grid->addWidget(title, 0, 0, 1, 2);

    // The same list goes to the snapshot and to the menu in customsuite(), so the selection in
    // `shown` fits the menu's entries.
    const auto programs = pagelogic::customProgramMenu(pagelogic::customProgramList(state()));
    const auto shown = pagelogic::spCommsShown(state(), programs);
    setlogger();
    customsuite(programs, shown);
    Modbus(shown);
    SpCommsGroup(shown);

    // Mode at the top left, logger at the top right; the Modbus group or the
    // CommMode group below the mode; the custom program and the note across
    // the foot. The left column is as wide as the widest group it can show,
    // so the logger group keeps its place whichever mode is chosen.
    auto* leftColumn = new WidestColumn(pg_frm);
    auto* left = new QVBoxLayout(leftColumn);
    // widened() compares bare child widths and adds no margins; with margins here the column could
    // come out narrower than its widest group needs.
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(4);
    // Adding the groups to this layout makes them direct children of leftColumn, which is where
    // widened() looks for them.
    left->addWidget(modeGroup);
    left->addWidget(modbusGroup);
    left->addWidget(commModeGroup);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(loggerGroup);
    right->addStretch(1);
    grid->addWidget(leftColumn, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->addWidget(customGroup, 2, 0, 1, 2);
    grid->addWidget(customNote, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    // The fields of every mode are listed at once, hidden ones included, since a change of mode
    // shows and hides widgets but never rebuilds them.
    QList<QWidget*> fields;
    for (auto* b : hasSpComms->buttons())
        fields << b;
    fields << wMBadrs;
    for (auto* g : {wModbustype, wModbusDatatype})
        for (auto* b : g->buttons())
            fields << b;
    fields << wMBBaud;
    for (auto* b : wMBUseMap->buttons())
        fields << b;
    fields << wCreateSCADAMap << wCommMode;
    for (auto* b : wMetLogtype->buttons())
        fields << b;
    fields << wMetVer;
    setFieldOrder(fields);
    nav();
    // No toggle signal has fired yet, so this first call is what hides the groups the starting
    // mode does not use.
    setSpComms();
}

// ---- building -------------------------------------------------------------

void SpComms::setlogger()
{
    loggerGroup = new QGroupBox(QStringLiteral("Logger Type"), pg_frm);
    loggerGroup->setObjectName(QStringLiteral("commsLoggerType"));
    auto* layout = new QVBoxLayout(loggerGroup);
    wMetLogtype = new QButtonGroup(this);
    for (const auto& l : wizdefs::LOGGERS)
        layout->addWidget(radio(loggerGroup, wMetLogtype, uitext::fromTable(l.name),
                                QStringLiteral("commsLogger") + uitext::fromTable(l.name), l.index));
    // Has to follow the loop: it looks up a button by its id, the logger's index in the table, and
    // the buttons must exist by then.
    selectLogger();
    pagekit::oneTabStop(wMetLogtype);
}

// The logger of the communications program as the store has it; a CR6 when
// none is stored.
void SpComms::selectLogger()
{
    // The row must be the index of a logger in the table, as button() returns null for an id it
    // does not know.
    const int row = pagelogic::commsLoggerRowOf(state().find(keys::wizard::metloggertype).value_or(""));
    wMetLogtype->button(row)->setChecked(true);
}

void SpComms::customsuite(const std::vector<std::string>& programs, const pagelogic::SpCommsShown& shown)
{
    customGroup = new CustomProgramGroup(pg_frm);
    wMetVer = customGroup->menu();
    // The Meteorological page has already offered to create a missing
    // custom program folder; here the menu offers the import alone.
    customGroup->fill(programs, shown.customProgram);
    // Connected after fill(), so nothing the menu emits while it is being filled reaches
    // makelist().
    connect(wMetVer, &PickMenu::picked, this, &SpComms::makelist);

    commModeGroup = new QGroupBox(QStringLiteral("Custom CommMode"), pg_frm);
    commModeGroup->setObjectName(QStringLiteral("customCommMode"));
    auto* cm = new QHBoxLayout(commModeGroup);
    wCommMode = pagekit::entry(commModeGroup, "wCommMode", uitext::fromLocal(shown.commMode), 8);
    // A caption with a buddy takes "&" for a mnemonic: the doubled one shows
    // the "&H" of a CommMode as written, and screen readers announce the
    // field by the caption's shown text, "CommMode (&H)".
    cm->addWidget(pagekit::caption(commModeGroup, QStringLiteral("CommMode (&&H)"), wCommMode));
    cm->addWidget(wCommMode);
    cm->addStretch(1);

    customNote = new QLabel(QStringLiteral("***Custom Reporting Parameters will need to\nbe adjusted manually within "
                                           "the created MET settings file!"),
                            pg_frm);
    customNote->setObjectName(QStringLiteral("customNote"));
    customNote->setTextFormat(Qt::PlainText);
    customNote->setWordWrap(true);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(12);
    customNote->setFont(f);
}

void SpComms::Modbus(const pagelogic::SpCommsShown& shown)
{
    modbusGroup = new QGroupBox(pg_frm);
    modbusGroup->setObjectName(QStringLiteral("modbus"));
    auto* grid = new QGridLayout(modbusGroup);
    grid->setColumnStretch(3, 1);
    wMBadrs = pagekit::entry(modbusGroup, "wMBadrs", uitext::fromLocal(shown.slaveId), 5);
    pagekit::addRow(grid, 0, QStringLiteral("Slave ID:"), wMBadrs);

    // Builds one row of choices and checks the stored one. The group is taken as a reference to
    // the member pointer, so the member itself is set. A button's id is its position in the table:
    // the second Modbus type gets id 1, the name "modbusType1" and grid column 2. `selected` must
    // therefore be a valid position in `labels`.
    auto pair = [&](int row, const QString& caption, QButtonGroup*& group, const auto& labels, int selected,
                    const char* name) {
        group = new QButtonGroup(this);
        grid->addWidget(new QLabel(caption, modbusGroup), row, 0);
        for (int i = 0; i < int(labels.size()); ++i)
            grid->addWidget(radio(modbusGroup, group, uitext::fromTable(labels[i]),
                                  QString::fromLatin1(name) + QString::number(i), i),
                            row, 1 + i);
        group->button(selected)->setChecked(true);
        pagekit::oneTabStop(group);
    };
    pair(1, QStringLiteral("Modbus Type:"), wModbustype, wizdefs::MODPROT, shown.modbusType, "modbusType");
    pair(2, QStringLiteral("Data Type:"), wModbusDatatype, wizdefs::MODDT, shown.dataType, "modbusDataType");

    wMBBaud = new QComboBox(modbusGroup);
    wMBBaud->setObjectName(QStringLiteral("wMBBaud"));
    for (const auto& b : wizdefs::MB_BAUD)
        wMBBaud->addItem(uitext::fromTable(b));
    // A rate of an edited station file that is not offered is kept as it is.
    const QString baud = uitext::fromLocal(shown.baud);
    if (wMBBaud->findText(baud) < 0)
        wMBBaud->addItem(baud);
    // Looked up again because the rate may just have been appended: with five rates in the table,
    // an added one is found at index 5.
    wMBBaud->setCurrentIndex(wMBBaud->findText(baud));
    // The caption is kept so that MB_Type() can hide it together with the field.
    baudCaption_ = pagekit::addRow(grid, 3, QStringLiteral("Baud:"), wMBBaud).caption;

    // The register grouping: 1 "Step Specific", 0 "Steps Shared".
    wMBUseMap = new QButtonGroup(this);
    grid->addWidget(new QLabel(QStringLiteral("Profile Register Grouping:"), modbusGroup), 4, 0, 1, 3);
    grid->addWidget(
        radio(modbusGroup, wMBUseMap, uitext::fromTable(wizdefs::MBMAP[0]), QStringLiteral("stepSpecific"), 1), 5, 1);
    grid->addWidget(
        radio(modbusGroup, wMBUseMap, uitext::fromTable(wizdefs::MBMAP[1]), QStringLiteral("stepsShared"), 0), 5, 2);
    // The grouping is a button id, not a position in MBMAP, and the two run opposite ways: 0
    // checks the button labelled from MBMAP[1].
    wMBUseMap->button(shown.grouping)->setChecked(true);
    pagekit::oneTabStop(wMBUseMap);

    wCreateSCADAMap = new QCheckBox(QStringLiteral("Create Register Map"), modbusGroup);
    wCreateSCADAMap->setObjectName(QStringLiteral("wCreateSCADAMap"));
    grid->addWidget(wCreateSCADAMap, 6, 0, 1, 3);

    // One change of choice emits idToggled twice, for the button going off and for the one coming
    // on; the test on `on` lets the work run once.
    connect(wModbustype, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            MB_Type();
    });
    for (auto* g : {wModbusDatatype, wMBUseMap})
        connect(g, &QButtonGroup::idToggled, this, [this](int, bool on) {
            if (on)
                setSpComms();
        });
}

void SpComms::SpCommsGroup(const pagelogic::SpCommsShown& shown)
{
    modeGroup = new QGroupBox(QStringLiteral("Specialized Data Output"), pg_frm);
    modeGroup->setObjectName(QStringLiteral("specializedDataOutput"));
    auto* grid = new QGridLayout(modeGroup);
    hasSpComms = new QButtonGroup(this);
    grid->addWidget(
        radio(modeGroup, hasSpComms, QStringLiteral("None"), QStringLiteral("commsNone"), commssetup::kNone), 0, 0);
    grid->addWidget(
        radio(modeGroup, hasSpComms, QStringLiteral("Has Modbus"), QStringLiteral("commsModbus"), commssetup::kModbus),
        0, 1);
    grid->addWidget(
        radio(modeGroup, hasSpComms, QStringLiteral("Has GOES"), QStringLiteral("commsGoes"), commssetup::kGoes), 0, 2);
    grid->addWidget(radio(modeGroup, hasSpComms, QStringLiteral("Custom Reporting"), QStringLiteral("commsCustom"),
                          commssetup::kCustom),
                    1, 0, 1, 3);
    // Checked before the connection below, so setSpComms() does not run until the constructor
    // calls it.
    hasSpComms->button(shown.mode)->setChecked(true);
    pagekit::oneTabStop(hasSpComms);
    connect(hasSpComms, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            setSpComms();
    });
}

// ---- showing and hiding ---------------------------------------------------

int SpComms::mode() const
{
    // With nothing checked, checkedId() is -1, which becomes 0 here.
    return std::max(0, hasSpComms->checkedId());
}

// Brings the page in line with the mode and the met suite, and may be called again at no cost.
// GOES without a met suite shows the logger alone. Custom without one shows the logger, the custom
// program and the CommMode; with one it shows the CommMode and the note, and the logger and custom
// program are hidden.
void SpComms::setSpComms()
{
    const int m = mode();
    const bool met = state().vars.hasMet;
    modbusGroup->setVisible(m == commssetup::kModbus);
    loggerGroup->setVisible(m != commssetup::kNone && !met);
    customGroup->setVisible(m == commssetup::kCustom && !met);
    commModeGroup->setVisible(m == commssetup::kCustom);
    customNote->setVisible(m == commssetup::kCustom && met);
    // Takes effect in the state as soon as the mode changes, without waiting for "Next".
    if (m != commssetup::kModbus)
        state().vars.CreateSCADAMap = false;
    // Without a met suite, leaving Custom puts the program menu back to its first entry. With one,
    // the menu is left as it is.
    if (m != commssetup::kCustom && !met)
        wMetVer->setCurrentIndex(0);
    MB_Type();
}

void SpComms::MB_Type()
{
    // Id 0 is the first entry of MODPROT. The baud rate belongs to a serial line, so its row shows
    // for that type alone; a hidden rate keeps its value and shownNow() still reads it.
    const bool rtu = wModbustype->checkedId() == 0;
    baudCaption_->setVisible(rtu);
    wMBBaud->setVisible(rtu);
}

void SpComms::makelist(int index)
{
    customGroup->picked(this, prompter(), state(), index);
}

// ---- protocol -------------------------------------------------------------

void SpComms::updatevars()
{
    state().pages.currpage = Pages::SpComms;
    // Without a met suite the logger starts afresh from the store each time.
    if (!state().vars.hasMet)
        selectLogger();
    // hasMet may differ from when the page was last shown, so visibility is worked out again.
    // Apart from the logger, the fields keep what was entered.
    setSpComms();
}

// Reads the fields whether or not they are visible, so whoever uses the result has to go by `mode`
// to know which of them count. Text goes back to the system's encoding, the reverse of the
// conversion made when the fields were filled.
pagelogic::SpCommsShown SpComms::shownNow() const
{
    pagelogic::SpCommsShown s;
    s.mode = mode();
    s.logger = std::max(0, wMetLogtype->checkedId());
    s.customProgram = customGroup->selection();
    s.commMode = uitext::toLocal(wCommMode->text());
    s.slaveId = uitext::toLocal(wMBadrs->text());
    s.modbusType = std::max(0, wModbustype->checkedId());
    s.dataType = std::max(0, wModbusDatatype->checkedId());
    s.baud = uitext::toLocal(wMBBaud->currentText());
    // Anything but id 0 counts as 1, so even with no button checked (-1) the result is "Step
    // Specific".
    s.grouping = wMBUseMap->checkedId() == 0 ? 0 : 1;
    s.createMap = wCreateSCADAMap->isChecked();
    return s;
}

void SpComms::NextPage()
{
    // Not const, because spCommsNext() may change it: the completed CommMode is read from `s`
    // afterwards.
    auto s = shownNow();
    auto b = boxes();
    const auto next = pagelogic::spCommsNext(state(), s, b);
    // The press completes a custom CommMode; the field shows it completed.
    if (s.mode == commssetup::kCustom)
        wCommMode->setText(uitext::fromLocal(s.commMode));
    moveOn(next);
}

// Lets the page logic name a field without knowing the widgets. The string must match the name
// Modbus() gives the slave ID entry; change one and the other must follow.
QWidget* SpComms::fieldWidget(halverd::pagelogic::FieldId field) const
{
    return fieldByName(field, {
                                  {halverd::pagelogic::fieldId(halverd::pagelogic::SpCommsField::SlaveId), "wMBadrs"},
                              });
}
