/*
 * Lays out the profiling movement page, whose depth fields, texts and site diagram depend on the
 * bottom detection type in the store and on the datum box. typefields() builds the entries that
 * belong to the type, and labels() picks the table row that words them. Each builder reads its
 * values from the store through movementShown(); typed values stay in the widgets until NextPage()
 * passes them to movementNext(). When the page is entered again, updatevars() rebuilds the type's
 * fields, so pointers to them are valid only until the next rebuild and are null for entries the
 * type lacks.
 */
#include "pages/Movement.h"

#include "app/PageKit.h"
#include "app/Picture.h"
#include "app/Resources.h"
#include "app/UiText.h"
#include "pagelogic/MovementLogic.h"
#include "store/WizDefs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

using namespace halverd;

namespace {

// The diagram keeps this size whichever picture setlabels() loads, so the right column does not
// shift when the datum box or the type changes.
constexpr int kDiagramWidth = 230;
constexpr int kDiagramHeight = 330;

}  // namespace

// The builders depend on each other: the datum box decides the labels, setlabels() needs the
// diagram, and typefields() needs both the depth group and the radar units group. The datum group
// is built first but ends up last on the left, because profdir() and depths() insert themselves at
// places 0 and 1 above it.
Movement::Movement(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::Movement;
    pagelogic::buildMovement(state());

    // Title across the top; the groups on the left, the site diagram and
    // the radar units on the right.
    auto* grid = new QGridLayout(pg_frm);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(1, 1);
    left_ = new QVBoxLayout;
    left_->setSpacing(4);
    right_ = new QVBoxLayout;
    right_->setSpacing(4);
    grid->addLayout(left_, 1, 0);
    grid->addLayout(right_, 1, 1);
    auto* title = new QLabel(QStringLiteral("Profiling Movement Setup"), pg_frm);
    title->setFont(DfltFont());
    grid->addWidget(title, 0, 0, 1, 2);

    datumn();
    diagram = new PictureLabel(pg_frm);
    diagram->setObjectName(QStringLiteral("siteDiagram"));
    diagram->setFixedSize(kDiagramWidth, kDiagramHeight);
    diagram->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    right_->addWidget(diagram);
    radarunits();
    setlabels();
    profdir();
    depths();
    // Called by hand because the box got its tick before its signal was connected; without this
    // the distance entry would start enabled even with the box unticked.
    setDatum();
    typefields();
    left_->addStretch(1);
    right_->addStretch(1);
    nav();
}

// ---- building -------------------------------------------------------------

void Movement::datumn()
{
    auto* box = new QGroupBox(QStringLiteral("Datum Reference"), pg_frm);
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    datumBox = new QCheckBox(QStringLiteral("Bottom"), box);
    datumBox->setObjectName(QStringLiteral("datumBottom"));
    const auto shown = pagelogic::movementShown(state());
    datumBox->setChecked(shown.datum);
    auto* caption = new QLabel(QStringLiteral("Datum Distance:"), box);
    datumDistance = new QLineEdit(uitext::fromLocal(shown.datumDistance), box);
    datumDistance->setObjectName(QStringLiteral("datumDistance"));
    datumDistance->setFixedWidth(uitext::entryWidth(datumDistance, 7));
    caption->setBuddy(datumDistance);
    // The same measure as in addField(), so that the entries of this group and of the depth group
    // start at the same distance from their group's edge.
    caption->setMinimumWidth(caption->fontMetrics().boundingRect(QStringLiteral("Reference sonde distance:")).width()
                             + 4);
    layout->addWidget(datumBox);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    layout->addLayout(row);
    row->addWidget(caption);
    row->addWidget(datumDistance);
    row->addWidget(new QLabel(QStringLiteral("meters"), box));
    row->addStretch(1);
    left_->addWidget(box);
    // Connected after setChecked(): setDatum() goes on to setlabels(), which uses the diagram, and
    // that is built only after this group.
    connect(datumBox, &QCheckBox::toggled, this, &Movement::setDatum);
}

// No button is checked here; radar() does that when the type is 3, and typefields() shows the
// group then.
void Movement::radarunits()
{
    unitsGroup = new QGroupBox(QStringLiteral(" Radar Output Units "), pg_frm);
    unitsGroup->setObjectName(QStringLiteral("radarUnits"));
    auto* row = new QHBoxLayout(unitsGroup);
    units = new QButtonGroup(this);
    for (const auto& unit : wizdefs::UNITS) {
        auto* button = new QRadioButton(uitext::fromTable(unit.label), unitsGroup);
        button->setObjectName(unit.index == 0 ? QStringLiteral("radarMeters") : QStringLiteral("radarFeet"));
        units->addButton(button, unit.index);
        row->addWidget(button);
    }
    pagekit::oneTabStop(units);
    right_->addWidget(unitsGroup);
    unitsGroup->hide();
    // idClicked is sent for the user's clicks and not for setChecked(), so radar() can set the
    // buttons without overwriting the multiplier. The id also serves as position in the table, so
    // each unit's index must equal its place there.
    connect(units, &QButtonGroup::idClicked, this,
            [this](int id) { radarMultiplier_ = wizdefs::UNITS.at(id).multiplier; });
}

void Movement::profdir()
{
    auto* box = new QGroupBox(QStringLiteral("Profiling Direction"), pg_frm);
    auto* row = new QHBoxLayout(box);
    direction = new QButtonGroup(this);
    // One name for each row of DIRS is needed, as the same i indexes both. It is also the button's
    // id, the number showDirection() compares with ProfDir.
    const char* names[] = {"dirBottomToTop", "dirTopToBottom"};
    for (int i = 0; i < int(wizdefs::DIRS.size()); ++i) {
        auto* button = new QRadioButton(uitext::fromTable(wizdefs::DIRS[i]), box);
        button->setObjectName(QString::fromLatin1(names[i]));
        direction->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch(1);
    pagekit::oneTabStop(direction);
    // Puts the group above the datum group, which is already in the column.
    left_->insertWidget(0, box);
    showDirection();
}

// The "Depth Information" group: D and P, then the type's own fields.
void Movement::depths()
{
    depthGroup = new QGroupBox(QStringLiteral("Depth Information"), pg_frm);
    depthGroup->setObjectName(QStringLiteral("depthInformation"));
    auto* layout = new QVBoxLayout(depthGroup);
    layout->setSpacing(2);
    const auto shown = pagelogic::movementShown(state());
    maxDepth = addField(depthGroup, layout, QStringLiteral("Maximum water depth this site will reach (a)"),
                        QStringLiteral("Maximum water depth:"), "wMaxDepth", shown.maxDepth);
    parkDepth = addField(depthGroup, layout, uitext::fromTable(labels().btitle), uitext::fromTable(labels().blabel),
                         "parkDepth", shown.parkDepth, &parkTitle_);
    // typefields() adds the type's own fields below these two.
    left_->insertWidget(1, depthGroup);
}

// The fields that belong to the bottom detection type, always built afresh
// from the store: what was typed into them and not stored is dropped.
void Movement::typefields()
{
    // Deleting the container deletes the labels and entries in it, and deleting null on the first
    // run does nothing. The pointers must be cleared right after, since setlabels(), settaborder()
    // and NextPage() take a pointer that is not null for a live widget.
    delete typeFields_;
    safety = fixedRef = radarHeight = winchHeight = nullptr;
    cTitle_ = cCaption_ = dTitle_ = dCaption_ = nullptr;
    typeFields_ = new QWidget(depthGroup);
    typeLayout_ = new QVBoxLayout(typeFields_);
    typeLayout_->setContentsMargins(0, 0, 0, 0);
    typeLayout_->setSpacing(2);
    depthGroup->layout()->addWidget(typeFields_);

    // The order of the calls is the order on screen. Any other type has no fields of its own and
    // leaves the container empty.
    switch (type()) {
    case 1:
        safedist();
        break;
    case 2:
        fixref();
        winchheight();
        safedist();
        break;
    case 3:
        radar();
        winchheight();
        safedist();
        break;
    default:
        break;
    }
    unitsGroup->setVisible(type() == 3);
    // Shown at once with their fields, so that the keyboard reaches them
    // before the next pass of the event loop.
    typeFields_->show();
    for (auto* w : typeFields_->findChildren<QWidget*>())
        w->show();
    // The entries are new widgets, so the keyboard order set for the old ones no longer covers
    // them.
    settaborder();
}

void Movement::safedist()
{
    safety = addField(typeFields_, typeLayout_, QStringLiteral("How far to stay off bottom"),
                      QStringLiteral("Safety Distance:"), "safetyDistance", pagelogic::movementShown(state()).safety);
}

// Both label pointers are kept, as the wording changes with the datum box while the entry is on
// screen. radar() fills the same pair; the two are never built together.
void Movement::fixref()
{
    fixedRef =
        addField(typeFields_, typeLayout_, uitext::fromTable(labels().ctitle), uitext::fromTable(labels().clabel),
                 "refSondeDistance", pagelogic::movementShown(state()).fixedRef, &cTitle_, &cCaption_);
}

void Movement::radar()
{
    const auto shown = pagelogic::movementShown(state());
    radarHeight = addField(typeFields_, typeLayout_, uitext::fromTable(labels().ctitle),
                           uitext::fromTable(labels().clabel), "radarHeight", shown.radarHeight, &cTitle_, &cCaption_);
    // A stored multiplier other than metres or feet keeps its value and
    // shows no button until the user picks one.
    radarMultiplier_ = shown.radarMultiplier;
    // An exclusive group refuses to uncheck its checked button, so exclusiveness is lifted while
    // the buttons are set. Otherwise a unit checked earlier would stay checked beside a multiplier
    // that matches neither.
    units->setExclusive(false);
    for (const auto& unit : wizdefs::UNITS)
        units->button(unit.index)->setChecked(unit.multiplier == radarMultiplier_);
    units->setExclusive(true);
}

void Movement::winchheight()
{
    winchHeight =
        addField(typeFields_, typeLayout_, uitext::fromTable(labels().dtitle), uitext::fromTable(labels().dlabel),
                 "winchHeight", pagelogic::movementShown(state()).winchHeight, &dTitle_, &dCaption_);
}

// A title line, then the caption, the entry with the value shown and "meters".
QLineEdit* Movement::addField(QWidget* parent, QVBoxLayout* layout, const QString& title, const QString& caption,
                              const char* name, const std::string& shown, QLabel** titleLabel, QLabel** captionLabel)
{
    auto* head = new QLabel(title, parent);
    head->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* cap = new QLabel(caption, parent);
    // Wide enough for the longest caption any type or datum gives it.
    cap->setMinimumWidth(cap->fontMetrics().boundingRect(QStringLiteral("Reference sonde distance:")).width() + 4);
    auto* entry = new QLineEdit(uitext::fromLocal(shown), parent);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setFixedWidth(uitext::entryWidth(entry, 7));
    cap->setBuddy(entry);
    row->addWidget(cap);
    row->addWidget(entry);
    row->addWidget(new QLabel(QStringLiteral("meters"), parent));
    row->addStretch(1);
    layout->addSpacing(4);
    layout->addWidget(head);
    layout->addLayout(row);
    if (titleLabel)
        *titleLabel = head;
    if (captionLabel)
        *captionLabel = cap;
    return entry;
}

void Movement::settaborder()
{
    QList<QWidget*> fields;
    for (auto* b : direction->buttons())
        fields << b;
    // Follows the left column from top to bottom. Entries the type does not have are null at this
    // point, so the list handed on can contain nulls.
    fields << maxDepth << parkDepth << fixedRef << radarHeight << winchHeight << safety << datumBox << datumDistance;
    if (type() == 3)
        for (auto* b : units->buttons())
            fields << b;
    setFieldOrder(fields);
}

// ---- labels, datum, refresh -----------------------------------------------

const wizdefs::SiteInfoLabels& Movement::labels()
{
    // The table holds two rows for each type, datum unticked and then ticked: type 2 gives row 2 *
    // 2 = 4 without the datum and 4 + 1 = 5 with it. A type outside the table is held to its first
    // or last row.
    const int row = type() * 2 + (datum() ? 1 : 0);
    return wizdefs::siteinfolbl.at(std::clamp(row, 0, int(wizdefs::siteinfolbl.size()) - 1));
}

bool Movement::datum() const
{
    // Counts as unticked as long as the box has not been built.
    return datumBox && datumBox->isChecked();
}

int Movement::type()
{
    // Asked of the store on every call and not remembered, so a type changed elsewhere takes
    // effect at the next rebuild.
    return pagelogic::movementType(state());
}

// Rewords what is on screen without rebuilding it, so typed values survive a click on the datum
// box. Title and caption of a pair are set together in addField(), so one null check covers both.
void Movement::setlabels()
{
    const auto& row = labels();
    diagram->setPicture(uitext::fromTable(row.img_path));
    if (parkTitle_)
        parkTitle_->setText(uitext::fromTable(row.btitle));
    if (cTitle_) {
        cTitle_->setText(uitext::fromTable(row.ctitle));
        cCaption_->setText(uitext::fromTable(row.clabel));
    }
    if (dTitle_) {
        dTitle_->setText(uitext::fromTable(row.dtitle));
        dCaption_->setText(uitext::fromTable(row.dlabel));
    }
}

// Without the datum the distance is greyed out but keeps its text, and NextPage() still reads it.
void Movement::setDatum()
{
    setlabels();
    datumDistance->setEnabled(datum());
}

// Lifts exclusiveness for the same reason as radar(). A stored direction that matches no button
// leaves both unchecked, and NextPage() then passes on -1.
void Movement::showDirection()
{
    const int dir = state().vars.ProfDir;
    direction->setExclusive(false);
    for (auto* b : direction->buttons())
        b->setChecked(direction->id(b) == dir);
    direction->setExclusive(true);
}

void Movement::updatevars()
{
    if (pagelogic::takeMovementTypes(state())) {
        // Another type asks for other fields: the depth group is built
        // again, and D and P are read from the store again.
        delete depthGroup;
        // The deleted group took these widgets with it. typeFields_ was its child, so without the
        // reset typefields() would delete it a second time; it also clears the pointers to the
        // type's own entries.
        maxDepth = parkDepth = nullptr;
        parkTitle_ = nullptr;
        typeFields_ = nullptr;
        depths();
    }
    // Must come before setlabels(), which would otherwise write to labels deleted with the old
    // group. The datum box and its distance are not read again and keep what the user left there.
    typefields();
    setlabels();
    showDirection();
    state().pages.currpage = Pages::Movement;
    state().pages.updateparams = true;
}

// ---- "Next >" -------------------------------------------------------------

void Movement::NextPage()
{
    // An entry the type does not ask for is not on the page, and not read.
    auto text = [](const QLineEdit* entry) { return entry ? uitext::toLocal(entry->text()) : std::string(); };
    pagelogic::MovementShown shown;
    // The button id is the direction itself, or -1 when none is checked.
    shown.direction = direction->checkedId();
    shown.datum = datum();
    shown.maxDepth = text(maxDepth);
    shown.parkDepth = text(parkDepth);
    shown.safety = text(safety);
    shown.fixedRef = text(fixedRef);
    shown.radarHeight = text(radarHeight);
    shown.winchHeight = text(winchHeight);
    shown.datumDistance = text(datumDistance);
    // Taken from the member and not from the buttons, so that a stored multiplier shown by no
    // button is passed on unchanged.
    shown.radarMultiplier = radarMultiplier_;
    auto b = boxes();
    moveOn(pagelogic::movementNext(state(), shown, b));
}

QWidget* Movement::fieldWidget(halverd::pagelogic::FieldId field) const
{
    // The names are those given in datumn() and through addField(). Entries of another type do not
    // exist at the moment, so their names lead to a widget only while the type that has them is
    // shown.
    return fieldByName(
        field,
        {
            {halverd::pagelogic::fieldId(halverd::pagelogic::MovementField::MaxDepth), "wMaxDepth"},
            {halverd::pagelogic::fieldId(halverd::pagelogic::MovementField::ParkDepth), "parkDepth"},
            {halverd::pagelogic::fieldId(halverd::pagelogic::MovementField::DatumDistance), "datumDistance"},
            {halverd::pagelogic::fieldId(halverd::pagelogic::MovementField::SafetyDistance), "safetyDistance"},
            {halverd::pagelogic::fieldId(halverd::pagelogic::MovementField::WinchHeight), "winchHeight"},
            {halverd::pagelogic::fieldId(halverd::pagelogic::MovementField::RefSondeDistance), "refSondeDistance"},
            {halverd::pagelogic::fieldId(halverd::pagelogic::MovementField::RadarHeight), "radarHeight"},
        });
}
