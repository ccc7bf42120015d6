#include "SpComms.h"

#include "CommsSetup.h"
#include "CustomPrograms.h"
#include "NumText.h"
#include "PageOrder.h"
#include "PagePass.h"
#include "PickMenu.h"
#include "Prompter.h"
#include "UiText.h"
#include "WizDefs.h"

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

using namespace halverd;

namespace {

// A choice of a two-row table from the store, or `fallback` when the stored
// text is no row.
int storedRow(const std::string& text, int rows, int fallback)
{
    auto v = numtext::readWhole(text);
    return v && *v >= 0 && *v < rows ? static_cast<int>(*v) : fallback;
}

QRadioButton* radio(QWidget* parent, QButtonGroup* group, const QString& text, const QString& name, int id)
{
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    group->addButton(b, id);
    return b;
}

} // namespace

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

    setlogger();
    customsuite();
    Modbus();
    SpCommsGroup();

    // Mode at the top left, logger at the top right; the Modbus group or the
    // CommMode group below the mode, the custom program below the logger;
    // the note across the foot.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(modeGroup);
    left->addWidget(modbusGroup);
    left->addWidget(commModeGroup);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(loggerGroup);
    right->addWidget(customGroup);
    right->addStretch(1);
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->addWidget(customNote, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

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
    selectLogger();
    pagekit::oneTabStop(wMetLogtype);
}

// The logger of the communications program as the store has it; a CR6 when
// none is stored.
void SpComms::selectLogger()
{
    const int row = pagepass::commsLoggerRowOf(state().WIZARDDEFS.find("metloggertype").value_or(""));
    wMetLogtype->button(row)->setChecked(true);
}

void SpComms::customsuite()
{
    customGroup = customprograms::makeGroup(pg_frm, &wMetVer);
    // The Meteorological page has already offered to create a missing
    // custom program folder; here the menu offers the import alone.
    customprograms::fill(wMetVer, customprograms::entries(state()).value_or(QStringList{}),
                         uitext::fromLocal(state().WIZARDDEFS.find("CustomMetSuite").value_or("")));
    connect(wMetVer, &PickMenu::picked, this, &SpComms::makelist);

    commModeGroup = new QGroupBox(QStringLiteral("Custom CommMode"), pg_frm);
    commModeGroup->setObjectName(QStringLiteral("customCommMode"));
    auto* cm = new QHBoxLayout(commModeGroup);
    wCommMode = pagekit::entry(commModeGroup, "wCommMode", uitext::fromLocal(state().PROFILERDEFS.at("COM_Mode")), 8);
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

void SpComms::Modbus()
{
    const auto& mb = state().MODBUSDEFS;
    modbusGroup = new QGroupBox(pg_frm);
    modbusGroup->setObjectName(QStringLiteral("modbus"));
    auto* grid = new QGridLayout(modbusGroup);
    grid->setColumnStretch(3, 1);
    wMBadrs = pagekit::entry(modbusGroup, "wMBadrs", uitext::fromLocal(mb.at("MB_SlaveID")), 5);
    pagekit::addRow(grid, 0, QStringLiteral("Slave ID:"), wMBadrs);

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
    pair(1, QStringLiteral("Modbus Type:"), wModbustype, wizdefs::MODPROT, storedRow(mb.at("MB_Type"), 2, 1),
         "modbusType");
    pair(2, QStringLiteral("Data Type:"), wModbusDatatype, wizdefs::MODDT, storedRow(mb.at("MB_DataType"), 2, 1),
         "modbusDataType");

    wMBBaud = new QComboBox(modbusGroup);
    wMBBaud->setObjectName(QStringLiteral("wMBBaud"));
    for (const auto& b : wizdefs::MB_BAUD)
        wMBBaud->addItem(uitext::fromTable(b));
    // A rate of an edited station file that is not offered is kept as it is.
    const QString baud = uitext::fromLocal(mb.at("MB_Baud"));
    if (wMBBaud->findText(baud) < 0)
        wMBBaud->addItem(baud);
    wMBBaud->setCurrentIndex(wMBBaud->findText(baud));
    baudCaption_ = pagekit::addRow(grid, 3, QStringLiteral("Baud:"), wMBBaud).caption;

    // The register grouping: 1 "Step Specific", 0 "Steps Shared".
    wMBUseMap = new QButtonGroup(this);
    grid->addWidget(new QLabel(QStringLiteral("Profile Register Grouping:"), modbusGroup), 4, 0, 1, 3);
    grid->addWidget(radio(modbusGroup, wMBUseMap, uitext::fromTable(wizdefs::MBMAP[0]), QStringLiteral("stepSpecific"), 1),
                    5, 1);
    grid->addWidget(radio(modbusGroup, wMBUseMap, uitext::fromTable(wizdefs::MBMAP[1]), QStringLiteral("stepsShared"), 0),
                    5, 2);
    wMBUseMap->button(commssetup::useMapOf(mb.at("MB_Use_Map")))->setChecked(true);
    pagekit::oneTabStop(wMBUseMap);

    wCreateSCADAMap = new QCheckBox(QStringLiteral("Create Register Map"), modbusGroup);
    wCreateSCADAMap->setObjectName(QStringLiteral("wCreateSCADAMap"));
    grid->addWidget(wCreateSCADAMap, 6, 0, 1, 3);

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

void SpComms::SpCommsGroup()
{
    modeGroup = new QGroupBox(QStringLiteral("Specialized Data Output"), pg_frm);
    modeGroup->setObjectName(QStringLiteral("specializedDataOutput"));
    auto* grid = new QGridLayout(modeGroup);
    hasSpComms = new QButtonGroup(this);
    grid->addWidget(radio(modeGroup, hasSpComms, QStringLiteral("None"), QStringLiteral("commsNone"), commssetup::kNone), 0, 0);
    grid->addWidget(radio(modeGroup, hasSpComms, QStringLiteral("Has Modbus"), QStringLiteral("commsModbus"),
                          commssetup::kModbus),
                    0, 1);
    grid->addWidget(radio(modeGroup, hasSpComms, QStringLiteral("Has GOES"), QStringLiteral("commsGoes"), commssetup::kGoes),
                    0, 2);
    grid->addWidget(radio(modeGroup, hasSpComms, QStringLiteral("Custom Reporting"), QStringLiteral("commsCustom"),
                          commssetup::kCustom),
                    1, 0, 1, 3);
    hasSpComms->button(commssetup::commChoiceOf(state().PROFILERDEFS.at("COM_Mode")))->setChecked(true);
    pagekit::oneTabStop(hasSpComms);
    connect(hasSpComms, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            setSpComms();
    });
}

// ---- showing and hiding ---------------------------------------------------

int SpComms::mode() const
{
    return std::max(0, hasSpComms->checkedId());
}

void SpComms::setSpComms()
{
    const int m = mode();
    const bool met = state().vars.hasMet;
    modbusGroup->setVisible(m == commssetup::kModbus);
    loggerGroup->setVisible(m != commssetup::kNone && !met);
    customGroup->setVisible(m == commssetup::kCustom && !met);
    commModeGroup->setVisible(m == commssetup::kCustom);
    customNote->setVisible(m == commssetup::kCustom && met);
    if (m != commssetup::kModbus)
        state().vars.CreateSCADAMap = false;
    if (m != commssetup::kCustom && !met)
        wMetVer->setCurrentIndex(0);
    MB_Type();
}

void SpComms::MB_Type()
{
    const bool rtu = wModbustype->checkedId() == 0;
    baudCaption_->setVisible(rtu);
    wMBBaud->setVisible(rtu);
}

void SpComms::makelist(int index)
{
    customprograms::picked(this, prompter(), state(), wMetVer, index);
}

// ---- protocol -------------------------------------------------------------

void SpComms::updatevars()
{
    state().pages.currpage = Pages::SpComms;
    // Without a met suite the logger starts afresh from the store each time.
    if (!state().vars.hasMet)
        selectLogger();
    setSpComms();
}

void SpComms::NextPage()
{
    const int m = mode();
    const bool met = state().vars.hasMet;
    auto& vars = state().vars;
    if (!met)
        state().WIZARDDEFS.set("metloggertype",
                               commssetup::metLoggerFor(m, std::max(0, wMetLogtype->checkedId())));
    CheckRunner run;
    if (m == commssetup::kCustom && !met)
        run.run([this] { return checkcust(); });
    switch (m) {
    case commssetup::kCustom:
        checkcommmode();
        vars.hasModbus = false;
        vars.hasGOES = false;
        break;
    case commssetup::kModbus:
        run.run([this] { return checkmodbus(); });
        vars.hasModbus = true;
        vars.hasGOES = false;
        break;
    case commssetup::kGoes:
        vars.hasModbus = false;
        vars.hasGOES = true;
        break;
    default:
        vars.hasModbus = false;
        vars.hasGOES = false;
        break;
    }
    if (!run.ok())
        return;
    commssetup::setcommmode(state(), commssetup::commModeText(m, uitext::toLocal(wCommMode->text())));
    moveTo(pageorder::pageAfter(state(), Pages::SpComms));
}

// ---- checks ---------------------------------------------------------------

Check SpComms::checkmodbus()
{
    const QString text = wMBadrs->text();
    auto id = numtext::readWhole(uitext::toLocal(text));
    if (!id || !checkentry(text)) {
        errorwindow(QStringLiteral("Invalid Entry"), QStringLiteral("Entered Value for Slave ID is not a valid Integer"));
        return Check::Failed;
    }
    if (*id < 1 || *id > 255) {
        errorwindow(QStringLiteral("Invalid Entry"), QStringLiteral("Entered Value for Slave ID should be between 1-255"));
        return Check::Failed;
    }
    commssetup::ModbusAnswers a;
    a.slaveId = *id;
    a.type = std::max(0, wModbustype->checkedId());
    a.dataType = std::max(0, wModbusDatatype->checkedId());
    a.baud = uitext::toLocal(wMBBaud->currentText());
    a.grouping = wMBUseMap->checkedId() == 0 ? 0 : 1;
    commssetup::writeModbus(state(), a);
    state().vars.CreateSCADAMap = wCreateSCADAMap->isChecked();
    return Check::Passed;
}

Check SpComms::checkcust()
{
    return customprograms::checkcust(*this, state(), wMetVer);
}

void SpComms::checkcommmode()
{
    std::string text = uitext::toLocal(wCommMode->text());
    if (commssetup::isBlankCommMode(text)) {
        const bool load = prompter().askYesNo(
            this, QStringLiteral("Blank CommMode"),
            QStringLiteral("The CommMode field is blank, no features will be enabled. Do you wish to load the "
                           "CommMode from the supplied file? If not, a blank will be set to 0"));
        text = commssetup::kBlankCommMode;
        if (load) {
            const auto program = commssetup::commModeProgram(state(), uitext::toLocal(wMetVer->currentText()));
            const auto loaded = commssetup::loadCommMode(state(), program);
            if (loaded.problem.empty())
                text = loaded.value;
            else
                prompter().warning(this, QStringLiteral("CommMode Not Loaded"),
                                   uitext::fromLocal(loaded.problem)
                                       + QStringLiteral(" The CommMode is set to \"&H0000\": no features will be "
                                                        "enabled."));
        }
    }
    wCommMode->setText(uitext::fromLocal(commssetup::completeCommMode(text)));
}
