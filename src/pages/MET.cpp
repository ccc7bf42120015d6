/*
 * Builds the met sensor page from one snapshot of the store, shows and hides its groups as the
 * user picks a suite or ticks a sensor, and hands the fields to the core code at "Next >". Values
 * come in through metShown(), are spread over the builders and go back through shownNow() to
 * metNext(). Some choices do not wait for "Next >": a new suite is written at once, and unticking
 * the barometer or the rain bucket clears it in the store. The suite buttons, read through
 * suite(), decide which of the suite's groups are visible. The builders must all have run before a
 * group is shown or hidden, as those methods use the widgets without null checks.
 */
#include "pages/MET.h"

#include "app/CustomProgramGroup.h"
#include "app/PathQt.h"
#include "app/PickMenu.h"
#include "app/Prompter.h"
#include "app/UiText.h"
#include "pagelogic/CustomProgramLogic.h"
#include "pagelogic/METLogic.h"
#include "pagelogic/MetSetup.h"
#include "store/WizDefs.h"
#include "text/NumText.h"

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

QString fromStd(std::string_view text)
{
    return uitext::fromTable(text);
}

}  // namespace

// The order of the steps matters. customsuite() comes first because metShown() needs the menu
// entries it returns, and setsuite() comes before setMETsnsrs(), which puts its tick boxes into
// the suite group. The groups enter the two columns only after they are all built, so the order of
// building and the order on screen are independent.
MET::MET(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::MET;

    // Title across the top; suite, solar, barometer or GMX and wind on the
    // left; logger, schedule and custom program on the right. Hidden groups
    // take no room: each column closes up over them.
    auto* grid = new QGridLayout(pg_frm);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    auto* title = new QLabel(QStringLiteral("Met Sensors"), pg_frm);
    title->setFont(DfltFont());
    grid->addWidget(title, 0, 0, 1, 2);
    left_ = new QVBoxLayout;
    left_->setSpacing(4);
    right_ = new QVBoxLayout;
    right_->setSpacing(4);
    grid->addLayout(left_, 1, 0, Qt::AlignTop);
    grid->addLayout(right_, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    // The fields show the store as it stands; the suite and the solar and
    // barometer boxes show it as the page's own writes leave it (a solar
    // sensor or barometer brings RM Young, "None" unticks both).
    const auto programs = customsuite();
    // The builders below all read this one snapshot, so none of them sees a value that another
    // step has changed in the store meanwhile.
    const auto shown = pagelogic::metShown(state(), programs);
    pagelogic::buildMet(state(), shown);
    customGroup->fill(programs, shown.customProgram);
    setsuite(shown);
    setlogger(shown);
    setschedule(shown);
    solarparams(shown);
    baroparams(shown);
    windparams(shown);
    GMXparams(shown);
    setMETsnsrs(shown);

    left_->addWidget(suiteGroup);
    left_->addWidget(solarGroup);
    left_->addWidget(baroGroup);
    // GMX and wind each need a different suite, so at most one of the two takes room in this
    // column.
    left_->addWidget(gmxGroup);
    left_->addWidget(windGroup);
    left_->addStretch(1);
    right_->addWidget(loggerGroup);
    right_->addWidget(scheduleGroup);
    right_->addWidget(customGroup);
    right_->addStretch(1);

    // Close groups: the suite, solar, barometer and GMX groups stand in one
    // column and must fit the page area of the smallest window together.
    for (auto* g : pg_frm->findChildren<QGroupBox*>()) {
        g->layout()->setContentsMargins(6, 2, 6, 4);
        g->layout()->setSpacing(2);
    }

    // Set straight from the snapshot and not through setSolar() and setBaro(): those are the
    // actions of a click, and setBaro() with an unticked box would clear the barometer in the
    // store just by opening the page.
    solarGroup->setVisible(shown.solar);
    baroGroup->setVisible(shown.baro);
    // Reads the checked suite button, so it has to follow setsuite(). For a suite other than
    // Custom it also puts the custom program menu back to its first entry.
    showsuite();

    QList<QWidget*> fields;
    for (auto* b : wMetSuitetype->buttons())
        fields << b;
    fields << hasCompass << hasSolarRad << hasBaro << hasRain << wSolarConst << wSolarResisval << wBaroCoeff
           << wBaroOffset << wGMXModel << wGMXDataType << wGMXhasSolar << wWindSpdUnits;
    for (auto* b : wMetLogtype->buttons())
        fields << b;
    fields << wMetIntvl << wMetOffset << wMetDur << wMetVer;
    setFieldOrder(fields);
    nav();
}

// ---- building -------------------------------------------------------------

std::vector<std::string> MET::customsuite()
{
    // The group owns its menu; wMetVer is only a shortcut to it for the signal, the reset in
    // showcustom() and the field order.
    customGroup = new CustomProgramGroup(pg_frm);
    wMetVer = customGroup->menu();

    // A list that tests false means the folder could not be read. The page is still built, with
    // whatever menu customProgramMenu() makes of that, and the question is put off, since a dialog
    // opened from the constructor would come up before its page.
    auto listed = pagelogic::customProgramList(state());
    if (!listed)
        afterShown([this] { askCustomFolder(); });
    // Only a real pick from the open menu runs the import.
    connect(wMetVer, &PickMenu::picked, this, &MET::makelist);
    return pagelogic::customProgramMenu(listed);
}

// The custom program folder is missing: offer to make it once the page is on
// screen, then list it again.
void MET::askCustomFolder()
{
    const bool create = prompter().askYesNo(
        this, QStringLiteral("Missing Files"),
        QStringLiteral("The wizard cannot locate the folder \"\\roredidezovo\\MET\\Custom\" containing the "
                       "system files. Verify the folder(s) are present in the same location as the Vantrel "
                       "Halverd.exe. Press Yes to automatically create folder. Clicking No will close dialog"));
    // After "No" the menu stays as customsuite() filled it and the page remains usable.
    if (!create)
        return;
    // An empty text means success; otherwise it is the reason, in the local encoding, and the menu
    // is left alone.
    const std::string problem = metsetup::createCustomFolder(state());
    if (!problem.empty()) {
        errorwindow(QStringLiteral("Missing Files"),
                    QStringLiteral("The folder \"%1\" could not be created: %2")
                        .arg(pathqt::shown(state().codeLibrary() / "MET" / "Custom"), uitext::fromLocal(problem)));
        return;
    }
    // The selection is read before fill() starts, as an argument of the call, so the refilled menu
    // is given the choice made before it.
    customGroup->fill(pagelogic::customProgramMenu(pagelogic::customProgramList(state())), customGroup->selection());
}

// The button ids are the suite indexes of the table, so checkedId() is directly the value that
// goes to the store. shown.suite must be one of them, because button() returns null for an unknown
// id.
void MET::setsuite(const pagelogic::METShown& shown)
{
    suiteGroup = new QGroupBox(QStringLiteral("Met Suite Type"), pg_frm);
    suiteGroup->setObjectName(QStringLiteral("metSuiteType"));
    auto* layout = new QVBoxLayout(suiteGroup);
    layout->setSpacing(4);
    auto* question = new QLabel(QStringLiteral("What Meterological sensors are present?"), suiteGroup);
    question->setWordWrap(true);
    layout->addWidget(question);
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(10);
    layout->addLayout(rows);
    wMetSuitetype = new QButtonGroup(this);
    for (const auto& s : wizdefs::SUITES) {
        auto* b = new QRadioButton(fromStd(s.name), suiteGroup);
        // Spaces are taken out of the object name: a suite called "A B" would give "suiteAB".
        b->setObjectName(QStringLiteral("suite") + fromStd(s.name).remove(u' '));
        wMetSuitetype->addButton(b, s.index);
        // Three buttons to a row: index 4 goes to row 4 / 3 = 1, column 4 % 3 = 1.
        rows->addWidget(b, s.index / 3, s.index % 3);
    }
    wMetSuitetype->button(shown.suite)->setChecked(true);
    pagekit::oneTabStop(wMetSuitetype);
    // Connected after the first setChecked(), as setMETsuite() uses the sensor boxes, which do not
    // exist yet. A change of suite sends two toggles, one for the button going off and one for the
    // button coming on; acting on the second alone runs setMETsuite() once. Unlike a click signal
    // this also fires for setChecked() in code, which setSolar(), setBaro() and setRain() rely on.
    connect(wMetSuitetype, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            setMETsuite();
    });
}

// Ids are the logger indexes, as for the suites, and shown.logger must be one of them. No signal
// is connected: the choice has no effect on the page and is read by shownNow().
void MET::setlogger(const pagelogic::METShown& shown)
{
    loggerGroup = new QGroupBox(QStringLiteral("Logger Type"), pg_frm);
    loggerGroup->setObjectName(QStringLiteral("metLoggerType"));
    auto* layout = new QVBoxLayout(loggerGroup);
    wMetLogtype = new QButtonGroup(this);
    for (const auto& l : wizdefs::LOGGERS) {
        auto* b = new QRadioButton(fromStd(l.name), loggerGroup);
        b->setObjectName(QStringLiteral("metLogger") + fromStd(l.name));
        wMetLogtype->addButton(b, l.index);
        layout->addWidget(b);
    }
    wMetLogtype->button(shown.logger)->setChecked(true);
    pagekit::oneTabStop(wMetLogtype);
}

// The object names given to the entries are the ones fieldWidget() looks up, here and in the solar
// and barometer groups. Renaming an entry means changing both places.
void MET::setschedule(const pagelogic::METShown& shown)
{
    scheduleGroup = new QGroupBox(QStringLiteral("Met Schedule"), pg_frm);
    scheduleGroup->setObjectName(QStringLiteral("metSchedule"));
    auto* grid = new QGridLayout(scheduleGroup);
    grid->setColumnStretch(3, 1);
    wMetIntvl = pagekit::entry(scheduleGroup, "wMetIntvl", uitext::fromLocal(shown.interval), 5);
    wMetOffset = pagekit::entry(scheduleGroup, "wMetOffset", uitext::fromLocal(shown.offset), 5);
    wMetDur = pagekit::entry(scheduleGroup, "wMetDur", uitext::fromLocal(shown.duration), 5);
    pagekit::addRow(grid, 0, QStringLiteral("Interval:"), wMetIntvl, QStringLiteral("Min"));
    pagekit::addRow(grid, 1, QStringLiteral("Offset:"), wMetOffset, QStringLiteral("Min"));
    pagekit::addRow(grid, 2, QStringLiteral("Sample Duration:"), wMetDur, QStringLiteral("Min"));
}

// Hiding this group leaves its entries and their text in place, so shownNow() reads them whether
// or not the solar box is ticked.
void MET::solarparams(const pagelogic::METShown& shown)
{
    solarGroup = new QGroupBox(QStringLiteral("Solar Radiation"), pg_frm);
    solarGroup->setObjectName(QStringLiteral("solarRadiation"));
    auto* grid = new QGridLayout(solarGroup);
    grid->setColumnStretch(3, 1);
    wSolarConst = pagekit::entry(solarGroup, "wSolarConst", uitext::fromLocal(shown.solarConst), 7);
    wSolarResisval = pagekit::entry(solarGroup, "wSolarResisval", uitext::fromLocal(shown.solarResistor), 7);
    pagekit::addRow(grid, 0, QStringLiteral("Cal Multiplier/Constant:"), wSolarConst);
    pagekit::addRow(grid, 1, QStringLiteral("Resistor Value:"), wSolarResisval);
}

void MET::baroparams(const pagelogic::METShown& shown)
{
    baroGroup = new QGroupBox(QStringLiteral("Barometer"), pg_frm);
    baroGroup->setObjectName(QStringLiteral("barometer"));
    auto* row = new QHBoxLayout(baroGroup);
    wBaroCoeff = pagekit::entry(baroGroup, "wBaroCoeff", uitext::fromLocal(shown.baroCoeff), 5);
    wBaroOffset = pagekit::entry(baroGroup, "wBaroOffset", uitext::fromLocal(shown.baroOffset), 5);
    row->addWidget(pagekit::caption(baroGroup, QStringLiteral("Coefficient:"), wBaroCoeff));
    row->addWidget(wBaroCoeff);
    row->addSpacing(8);
    row->addWidget(pagekit::caption(baroGroup, QStringLiteral("Offset:"), wBaroOffset));
    row->addWidget(wBaroOffset);
    row->addStretch(1);
}

void MET::windparams(const pagelogic::METShown& shown)
{
    windGroup = new QGroupBox(QStringLiteral("RM Young Wind Gauge"), pg_frm);
    windGroup->setObjectName(QStringLiteral("rmYoungWindGauge"));
    auto* row = new QHBoxLayout(windGroup);
    wWindSpdUnits = new QComboBox(windGroup);
    wWindSpdUnits->setObjectName(QStringLiteral("wWindSpdUnits"));
    for (const auto& u : wizdefs::WINDMULTI)
        wWindSpdUnits->addItem(fromStd(u.label));
    wWindSpdUnits->setCurrentIndex(shown.windUnit);
    // Kept apart from the menu's index, because a stored multiplier may belong to no unit. Such a
    // value passes unchanged through shownNow() as long as the user picks nothing; reading it back
    // from the menu would lose it.
    wWindSpdCnv = shown.windMulti;
    row->addWidget(pagekit::caption(windGroup, QStringLiteral("Wind Speed Units:"), wWindSpdUnits));
    row->addWidget(wWindSpdUnits);
    row->addStretch(1);
    // on_select: a unit chosen by the user, even the one already shown,
    // brings its multiplier; a multiplier of no unit stays until then.
    connect(wWindSpdUnits, &QComboBox::activated, this,
            [this](int index) { wWindSpdCnv = wizdefs::WINDMULTI.at(index).multiplier; });
}

void MET::GMXparams(const pagelogic::METShown& shown)
{
    gmxGroup = new QGroupBox(QStringLiteral("GMX"), pg_frm);
    gmxGroup->setObjectName(QStringLiteral("gmx"));
    auto* grid = new QGridLayout(gmxGroup);
    grid->setColumnStretch(3, 1);
    wGMXModel = new QComboBox(gmxGroup);
    wGMXModel->setObjectName(QStringLiteral("wGMXModel"));
    for (const auto& m : wizdefs::GMXMODELS)
        wGMXModel->addItem(fromStd(m));
    // A model of an edited station file that is no GMX model is kept, so
    // that it is not replaced unseen.
    const QString model = uitext::fromLocal(shown.gmxModel);
    // findText() compares exactly and with case, so a model that differs only in case counts as
    // unknown too. It is added behind the known ones: after n known models it gets index n, which
    // the second findText() then selects.
    if (wGMXModel->findText(model) < 0)
        wGMXModel->addItem(model);
    wGMXModel->setCurrentIndex(wGMXModel->findText(model));
    wGMXDataType = pagekit::entry(gmxGroup, "wGMXDataType", uitext::fromLocal(shown.gmxParams), 15);
    // The user can't type here, but shownNow() reads the text all the same, so the value shown is
    // handed on at "Next >".
    wGMXDataType->setReadOnly(true);
    wGMXhasSolar = new QCheckBox(QStringLiteral("Solar Option"), gmxGroup);
    wGMXhasSolar->setObjectName(QStringLiteral("wGMXhasSolar"));
    wGMXhasSolar->setChecked(shown.gmxSolar);
    pagekit::addRow(grid, 0, QStringLiteral("Model:"), wGMXModel);
    grid->addWidget(wGMXhasSolar, 0, 2);
    pagekit::addRow(grid, 1, QStringLiteral("GMX Params:"), wGMXDataType);
    // Adding a widget that is already in the layout moves it, so the entry ends up across columns
    // 1 and 2, level with the model menu and the tick box above it.
    grid->addWidget(wGMXDataType, 1, 1, 1, 2, Qt::AlignLeft);
}

// Needs suiteGroup and its layout from setsuite(). The ticks are set before the signals are
// connected, and clicked is not sent by setChecked() anyway, so building the boxes runs none of
// their actions.
void MET::setMETsnsrs(const pagelogic::METShown& shown)
{
    auto box = [this](const QString& text, const char* name, bool on) {
        auto* b = new QCheckBox(text, suiteGroup);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(on);
        suiteGroup->layout()->addWidget(b);
        return b;
    };
    // The compass box has no action of its own; its state is read by shownNow().
    hasCompass = box(QStringLiteral("Dedicated Compass"), "hasCompass", shown.compass);
    hasSolarRad = box(QStringLiteral("Dedicated Solar Radiation Sensor"), "hasSolarRad", shown.solar);
    hasBaro = box(QStringLiteral("Barometer"), "hasBaro", shown.baro);
    hasRain = box(QStringLiteral("Rain Tipping Bucket"), "hasRain", shown.rain);
    // Only the user's click runs a box's action; the page unticks boxes
    // itself when the suite becomes "None" and runs the action there.
    connect(hasSolarRad, &QCheckBox::clicked, this, &MET::setSolar);
    connect(hasBaro, &QCheckBox::clicked, this, &MET::setBaro);
    connect(hasRain, &QCheckBox::clicked, this, &MET::setRain);
}

// ---- showing and hiding ---------------------------------------------------

int MET::suite() const
{
    // checkedId() is -1 when no button is checked; this turns it into 0, so that no choice counts
    // as "None".
    return std::max(0, wMetSuitetype->checkedId());
}

// Ticking the sensor under "None" first moves the suite to RM Young. That runs setMETsuite()
// before setChecked() returns: the suite is stored and the wind, logger and schedule groups
// appear, and only then is the solar group shown. Unticking hides the group and leaves the suite
// and the store as they are.
void MET::setSolar()
{
    if (hasSolarRad->isChecked()) {
        if (suite() == wizdefs::SUITE_NONE)
            wMetSuitetype->button(wizdefs::SUITE_RM_YOUNG)->setChecked(true);  // runs setMETsuite
        solarGroup->show();
    } else {
        solarGroup->hide();
    }
}

// Works like setSolar(), except that unticking also clears the barometer in the store at once. The
// text in the two entries is not touched.
void MET::setBaro()
{
    if (hasBaro->isChecked()) {
        if (suite() == wizdefs::SUITE_NONE)
            wMetSuitetype->button(wizdefs::SUITE_RM_YOUNG)->setChecked(true);
        baroGroup->show();
    } else {
        baroGroup->hide();
        metsetup::clearBaro(state());
    }
}

// Has no group to show; a tick matters only for the move away from "None".
void MET::setRain()
{
    if (hasRain->isChecked()) {
        if (suite() == wizdefs::SUITE_NONE)
            wMetSuitetype->button(wizdefs::SUITE_RM_YOUNG)->setChecked(true);
    } else {
        metsetup::clearRain(state());
    }
}

void MET::setGMX()
{
    gmxGroup->setVisible(suite() == wizdefs::SUITE_GILL);
}

void MET::setRMYoung()
{
    windGroup->setVisible(suite() == wizdefs::SUITE_RM_YOUNG);
}

void MET::showlogger()
{
    loggerGroup->setVisible(suite() != 0);
}

// Leaving Custom also drops the program chosen: coming back to it starts at the first menu entry.
// The reset is done in code, so it does not run makelist().
void MET::showcustom()
{
    if (suite() == state().consts.Custom) {
        customGroup->show();
    } else {
        customGroup->hide();
        wMetVer->setCurrentIndex(0);
    }
}

// Shared by the constructor and setMETsuite(). It leaves the solar and barometer groups alone, as
// these follow their tick boxes and not the suite.
void MET::showsuite()
{
    scheduleGroup->setVisible(suite() != 0);
    setGMX();
    setRMYoung();
    showlogger();
    showcustom();
}

// Under "None" each box is unticked before its action is called. The other way round, setSolar()
// would find a ticked box with no suite and switch straight back to RM Young. The calls are needed
// because setChecked() sends no clicked signal. The compass and rain boxes keep their ticks.
void MET::setMETsuite()
{
    const int s = suite();
    if (s == 0) {
        hasSolarRad->setChecked(false);
        setSolar();
        hasBaro->setChecked(false);
        setBaro();
        state().write(keys::wizard::metsuitetype, 0);
    } else {
        state().write(keys::wizard::metsuitetype, s);
    }
    showsuite();
}

void MET::makelist(int index)
{
    customGroup->picked(this, prompter(), state(), index);
}

// ---- protocol -------------------------------------------------------------

void MET::updatevars()
{
    // Nothing is read from the store again, so text typed earlier is still there when the page is
    // returned to.
    state().pages.currpage = Pages::MET;
}

// Takes the fields as they are, hidden groups included, and checks nothing; that is left to
// metNext(). Text goes back through toLocal(), the counterpart of the fromLocal() used when the
// fields were filled.
pagelogic::METShown MET::shownNow() const
{
    pagelogic::METShown s;
    s.suite = suite();
    s.logger = std::max(0, wMetLogtype->checkedId());
    s.interval = uitext::toLocal(wMetIntvl->text());
    s.offset = uitext::toLocal(wMetOffset->text());
    s.duration = uitext::toLocal(wMetDur->text());
    s.compass = hasCompass->isChecked();
    s.solar = hasSolarRad->isChecked();
    s.baro = hasBaro->isChecked();
    s.rain = hasRain->isChecked();
    s.solarConst = uitext::toLocal(wSolarConst->text());
    s.solarResistor = uitext::toLocal(wSolarResisval->text());
    s.baroCoeff = uitext::toLocal(wBaroCoeff->text());
    s.baroOffset = uitext::toLocal(wBaroOffset->text());
    s.windUnit = wWindSpdUnits->currentIndex();
    s.windMulti = wWindSpdCnv;
    s.gmxModel = uitext::toLocal(wGMXModel->currentText());
    s.gmxParams = uitext::toLocal(wGMXDataType->text());
    s.gmxSolar = wGMXhasSolar->isChecked();
    s.customProgram = customGroup->selection();
    return s;
}

void MET::NextPage()
{
    auto b = boxes();
    moveOn(pagelogic::metNext(state(), shownNow(), b));
}

QWidget* MET::fieldWidget(halverd::pagelogic::FieldId field) const
{
    // Ties the core code's field ids to object names: METField::BaroCoeff, for example, leads to
    // the entry built as "wBaroCoeff" in baroparams().
    return fieldByName(field,
                       {
                           {halverd::pagelogic::fieldId(halverd::pagelogic::METField::Interval), "wMetIntvl"},
                           {halverd::pagelogic::fieldId(halverd::pagelogic::METField::Offset), "wMetOffset"},
                           {halverd::pagelogic::fieldId(halverd::pagelogic::METField::Duration), "wMetDur"},
                           {halverd::pagelogic::fieldId(halverd::pagelogic::METField::SolarConst), "wSolarConst"},
                           {halverd::pagelogic::fieldId(halverd::pagelogic::METField::SolarResistor), "wSolarResisval"},
                           {halverd::pagelogic::fieldId(halverd::pagelogic::METField::BaroCoeff), "wBaroCoeff"},
                           {halverd::pagelogic::fieldId(halverd::pagelogic::METField::BaroOffset), "wBaroOffset"},
                       });
}
