#include "Movement.h"

#include "MovementSetup.h"
#include "NumText.h"
#include "PageKit.h"
#include "PageOrder.h"
#include "Picture.h"
#include "Resources.h"
#include "UiText.h"
#include "WizDefs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

using namespace halverd;

namespace {

constexpr int kDiagramWidth = 230;
constexpr int kDiagramHeight = 330;

// A choice from the store when it is one of `count` rows, else the first row.
// The General information page never lets an unknown type through.
int storedType(const std::string& stored, int count)
{
    auto v = numtext::readWhole(stored);
    return v && *v >= 0 && *v < count ? static_cast<int>(*v) : 0;
}

} // namespace

Movement::Movement(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::Movement;
    typesFromStore();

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
    datumBox->setChecked(numtext::readWhole(state().PROFILERDEFS.at("PFL_DatumRefType")) == 1);
    auto* caption = new QLabel(QStringLiteral("Datum Distance:"), box);
    datumDistance = new QLineEdit(uitext::decimalEntry(state().PROFILERDEFS.at("PFL_DatumDistance")), box);
    datumDistance->setObjectName(QStringLiteral("datumDistance"));
    datumDistance->setFixedWidth(uitext::entryWidth(datumDistance, 7));
    caption->setBuddy(datumDistance);
    caption->setMinimumWidth(caption->fontMetrics().boundingRect(QStringLiteral("Reference sonde distance:")).width() + 4);
    layout->addWidget(datumBox);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    layout->addLayout(row);
    row->addWidget(caption);
    row->addWidget(datumDistance);
    row->addWidget(new QLabel(QStringLiteral("meters"), box));
    row->addStretch(1);
    left_->addWidget(box);
    connect(datumBox, &QCheckBox::toggled, this, &Movement::setDatum);
}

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
    connect(units, &QButtonGroup::idClicked, this,
            [this](int id) { radarMultiplier_ = wizdefs::UNITS.at(id).multiplier; });
}

void Movement::profdir()
{
    auto* box = new QGroupBox(QStringLiteral("Profiling Direction"), pg_frm);
    auto* row = new QHBoxLayout(box);
    direction = new QButtonGroup(this);
    const char* names[] = {"dirBottomToTop", "dirTopToBottom"};
    for (int i = 0; i < int(wizdefs::DIRS.size()); ++i) {
        auto* button = new QRadioButton(uitext::fromTable(wizdefs::DIRS[i]), box);
        button->setObjectName(QString::fromLatin1(names[i]));
        direction->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch(1);
    pagekit::oneTabStop(direction);
    left_->insertWidget(0, box);
    auto dir = numtext::readWhole(state().PROFILERDEFS.at("PFL_Direction"));
    state().vars.ProfDir = dir ? static_cast<int>(*dir) : -1;
    showDirection();
}

// The "Depth Information" group: D and P, then the type's own fields.
void Movement::depths()
{
    depthGroup = new QGroupBox(QStringLiteral("Depth Information"), pg_frm);
    depthGroup->setObjectName(QStringLiteral("depthInformation"));
    auto* layout = new QVBoxLayout(depthGroup);
    layout->setSpacing(2);
    maxDepth = addField(depthGroup, layout, QStringLiteral("Maximum water depth this site will reach (a)"),
                        QStringLiteral("Maximum water depth:"), "wMaxDepth", "waterCol");
    parkDepth = addField(depthGroup, layout, uitext::fromTable(labels().btitle), uitext::fromTable(labels().blabel), "parkDepth",
                         "PFL_Park_Depth_X", &parkTitle_);
    // typefields() adds the type's own fields below these two.
    left_->insertWidget(1, depthGroup);
}

// The fields that belong to the bottom detection type, always built afresh
// from the store: what was typed into them and not stored is dropped.
void Movement::typefields()
{
    delete typeFields_;
    safety = fixedRef = radarHeight = winchHeight = nullptr;
    cTitle_ = cCaption_ = dTitle_ = dCaption_ = nullptr;
    typeFields_ = new QWidget(depthGroup);
    typeLayout_ = new QVBoxLayout(typeFields_);
    typeLayout_->setContentsMargins(0, 0, 0, 0);
    typeLayout_->setSpacing(2);
    depthGroup->layout()->addWidget(typeFields_);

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
    settaborder();
}

void Movement::safedist()
{
    safety = addField(typeFields_, typeLayout_, QStringLiteral("How far to stay off bottom"),
                      QStringLiteral("Safety Distance:"), "safetyDistance", "PFL_Safety_Distance");
}

void Movement::fixref()
{
    fixedRef = addField(typeFields_, typeLayout_, uitext::fromTable(labels().ctitle), uitext::fromTable(labels().clabel), "refSondeDistance",
                        "PFL_FixedRefDistFromBottom", &cTitle_, &cCaption_);
}

void Movement::radar()
{
    radarHeight = addField(typeFields_, typeLayout_, uitext::fromTable(labels().ctitle), uitext::fromTable(labels().clabel), "radarHeight",
                           "RADAR_Height", &cTitle_, &cCaption_);
    // The multiplier turns the radar's reading into metres. A stored value
    // that is no number starts as metres; another number keeps its value and
    // shows no button until the user picks one.
    auto stored = numtext::readDecimal(state().PROFILERDEFS.at("RADAR_Multiplyer"));
    radarMultiplier_ = stored && std::isfinite(*stored) ? *stored : wizdefs::UNITS[0].multiplier;
    units->setExclusive(false);
    for (const auto& unit : wizdefs::UNITS)
        units->button(unit.index)->setChecked(unit.multiplier == radarMultiplier_);
    units->setExclusive(true);
}

void Movement::winchheight()
{
    winchHeight = addField(typeFields_, typeLayout_, uitext::fromTable(labels().dtitle), uitext::fromTable(labels().dlabel), "winchHeight",
                           "PFL_WinchHeight", &dTitle_, &dCaption_);
}

// A title line, then the caption, the entry with the stored value and "meters".
QLineEdit* Movement::addField(QWidget* parent, QVBoxLayout* layout, const QString& title, const QString& caption,
                              const char* name, const char* key, QLabel** titleLabel, QLabel** captionLabel)
{
    auto* head = new QLabel(title, parent);
    head->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* cap = new QLabel(caption, parent);
    // Wide enough for the longest caption any type or datum gives it.
    cap->setMinimumWidth(cap->fontMetrics().boundingRect(QStringLiteral("Reference sonde distance:")).width() + 4);
    auto* entry = new QLineEdit(uitext::decimalEntry(state().PROFILERDEFS.find(key).value_or(state().WIZARDDEFS.find(key).value_or(""))),
                                parent);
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
    fields << maxDepth << parkDepth << fixedRef << radarHeight << winchHeight << safety << datumBox
           << datumDistance;
    if (type() == 3)
        for (auto* b : units->buttons())
            fields << b;
    setFieldOrder(fields);
}

// ---- labels, datum, refresh -----------------------------------------------

const wizdefs::SiteInfoLabels& Movement::labels()
{
    const int row = type() * 2 + (datum() ? 1 : 0);
    return wizdefs::siteinfolbl.at(std::clamp(row, 0, int(wizdefs::siteinfolbl.size()) - 1));
}

bool Movement::datum() const
{
    return datumBox && datumBox->isChecked();
}

int Movement::type()
{
    return std::clamp(state().vars.BotDepthType, 0, int(wizdefs::DEPTHS.size()) - 1);
}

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

void Movement::setDatum()
{
    setlabels();
    datumDistance->setEnabled(datum());
}

void Movement::typesFromStore()
{
    auto& vars = state().vars;
    vars.BotDepthType = storedType(state().PROFILERDEFS.at("PFL_BottomDepthType"), int(wizdefs::DEPTHS.size()));
    vars.StepType = storedType(state().PROFILERDEFS.at("PFL_StepType"), 2);
}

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
    const auto& defs = state().PROFILERDEFS;
    const auto& vars = state().vars;
    const bool changed =
        storedType(defs.at("PFL_BottomDepthType"), int(wizdefs::DEPTHS.size())) != vars.BotDepthType
        || storedType(defs.at("PFL_StepType"), 2) != vars.StepType;
    if (changed) {
        // Another type asks for other fields: the depth group is built
        // again, and D and P are read from the store again.
        typesFromStore();
        delete depthGroup;
        maxDepth = parkDepth = nullptr;
        parkTitle_ = nullptr;
        typeFields_ = nullptr;
        depths();
    }
    typefields();
    setlabels();
    showDirection();
    state().pages.currpage = Pages::Movement;
    state().pages.updateparams = true;
}

// ---- checks ---------------------------------------------------------------

std::optional<double> Movement::number(const QLineEdit* entry) const
{
    if (!entry)
        return std::nullopt;
    auto v = numtext::readDecimal(uitext::toLocal(entry->text()));
    // Infinity and not-a-number would pass every comparison below and reach
    // the logger program as such: they are no site length.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

bool Movement::validNumber(const QLineEdit* entry, const QString& what)
{
    auto v = number(entry);
    if (v && *v >= 0.0)
        return true;
    messageBox("Invalid Entry", QStringLiteral("Entered Value for %1 is not a valid Number").arg(what));
    return false;
}

// The cable length chosen on the General information page.
std::optional<double> Movement::cable()
{
    auto c = numtext::readDecimal(state().PROFILERDEFS.at("PFL_Cable_length"));
    if (c && std::isfinite(*c))
        return c;
    messageBox("Invalid Cable Length",
               QStringLiteral("The stored cable length is not a valid Number; choose the cable length on the "
                              "General Information page"));
    return std::nullopt;
}

void Movement::messageBox(const char* title, const QString& message)
{
    errorwindow(QString::fromLatin1(title), message);
}

Check Movement::checkmax()
{
    if (!validNumber(maxDepth, QStringLiteral("Max Depth")))
        return Check::Failed;
    movementsetup::storeMaxDepth(state(), *number(maxDepth));
    return Check::Passed;
}

Check Movement::checkparkcable()
{
    bool ok = validNumber(parkDepth, QStringLiteral("Park Depth"));
    auto p = number(parkDepth);
    if (!p)
        return Check::Ended;
    auto c = cable();
    if (!c)
        return Check::Ended;
    if (datum()) {
        // Counted up from the bottom, the park position lies D - P below
        // the surface, and that is what the cable has to reach.
        auto d = number(maxDepth);
        if (!d)
            return Check::Ended;
        if (*p < *d - *c) {
            messageBox("Invalid Park Depth", QStringLiteral("%1 meter cable is not long enough to reach park depth "
                                                            "of %2 meter(s)")
                                                 .arg(uitext::number(*c), uitext::number(*d - *p)));
            ok = false;
        }
    } else if (*p > *c) {
        messageBox("Invalid Park Depth",
                   QStringLiteral("%1 meter cable is not long enough to reach park depth of %2 meter(s)")
                       .arg(uitext::number(*c), uitext::number(*p)));
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

Check Movement::checkparkmax()
{
    auto d = number(maxDepth);
    auto p = number(parkDepth);
    if (!d || !p)
        return Check::Ended;
    if (*p > *d) {
        messageBox("Invalid Park Depth",
                   QStringLiteral("Park depth of %1 meter(s) cannot exceed water maximum depth of %2 meter(s)")
                       .arg(uitext::number(*p), uitext::number(*d)));
        return Check::Failed;
    }
    return Check::Passed;
}

Check Movement::checkdatum()
{
    movementsetup::storeDatumType(state(), datum());
    if (!datum())
        return Check::Passed;
    // The datum may lie below or above the reference: any finite number.
    auto v = number(datumDistance);
    if (!v) {
        messageBox("Invalid Entry", QStringLiteral("Entered Value for Datum Distance is not a valid Number"));
        return Check::Failed;
    }
    movementsetup::storeDatumDistance(state(), *v);
    return Check::Passed;
}

Check Movement::checksafemax()
{
    bool ok = validNumber(safety, QStringLiteral("Safety Distance"));
    auto s = number(safety);
    auto d = number(maxDepth);
    if (!s || !d)
        return Check::Ended;
    if (*s > *d) {
        messageBox("Invalid Safety Distance",
                   QStringLiteral("Safety distance of %1 meter(s) must be less than the maximum depth of %2 meter(s)")
                       .arg(uitext::number(*s), uitext::number(*d)));
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

Check Movement::checkdistances()
{
    auto s = number(safety);
    auto d = number(maxDepth);
    auto p = number(parkDepth);
    if (!s || !d || !p)
        return Check::Ended;
    // The sonde must park at least S above the bottom. Counted from the
    // surface that is P <= D - S; counted up from the bottom the park
    // position lies D - P below the surface.
    const double limit = *d - *s;
    const double park = datum() ? *d - *p : *p;
    if (limit < park) {
        messageBox("Invalid Distances", QStringLiteral("Safety distance from Max Depth %1 meter(s) must be greater "
                                                       "than the Park depth of %2 meter(s)")
                                            .arg(uitext::number(limit), uitext::number(park)));
        return Check::Failed;
    }
    return Check::Passed;
}

Check Movement::checkwinchcable()
{
    bool ok = validNumber(winchHeight, QStringLiteral("Winch Height"));
    auto h = number(winchHeight);
    auto d = number(maxDepth);
    auto p = number(parkDepth);
    if (!h || !d || !p)
        return Check::Ended;
    auto c = cable();
    if (!c)
        return Check::Ended;
    // H - D of cable hangs above the water at its highest; the rest has to
    // reach the park position below the surface.
    const double reach = *c - (*h - *d);
    const double park = datum() ? *d - *p : *p;
    if (park > reach) {
        messageBox("Invalid Park Depth", QStringLiteral("Cable length of %1 meters is not long enough to reach park "
                                                        "depth of %2 meter(s) when winch height is %3 meters")
                                             .arg(uitext::number(*c), uitext::number(park), uitext::number(*h)));
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

Check Movement::checkwinchmax()
{
    auto h = number(winchHeight);
    auto d = number(maxDepth);
    if (!h || !d)
        return Check::Ended;
    if (*d > *h) {
        messageBox("Invalid Winch Height",
                   QStringLiteral("Winch Height of %1 meter(s) must be greater than the maximum depth of %2 meter(s)")
                       .arg(uitext::number(*h), uitext::number(*d)));
        return Check::Failed;
    }
    return Check::Passed;
}

Check Movement::checkfixedmax()
{
    bool ok = validNumber(fixedRef, QStringLiteral("Reference Sonde Distance"));
    auto f = number(fixedRef);
    auto d = number(maxDepth);
    if (!f || !d)
        return Check::Ended;
    if (*f > *d) {
        messageBox("Invalid Fixed Reference Position",
                   QStringLiteral("Fixed Reference Sonde Position of %1 meter(s) must be less than the maximum "
                                  "depth of %2 meter(s)")
                       .arg(uitext::number(*f), uitext::number(*d)));
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

Check Movement::checkradarmax()
{
    bool ok = validNumber(radarHeight, QStringLiteral("Radar Height"));
    auto r = number(radarHeight);
    auto d = number(maxDepth);
    if (!r || !d)
        return Check::Ended;
    if (*d > *r) {
        messageBox("Invalid Radar Height",
                   QStringLiteral("Radar Height of %1 meter(s) must be greater than the maximum depth of %2 meter(s)")
                       .arg(uitext::number(*r), uitext::number(*d)));
        ok = false;
    }
    return ok ? Check::Passed : Check::Failed;
}

// A direction the store does not know (a damaged station file) shows no
// button; the user has to pick one before it is stored.
Check Movement::checkdirection()
{
    if (direction->checkedId() >= 0)
        return Check::Passed;
    messageBox("Missing Choice", QStringLiteral("Choose the profiling direction"));
    return Check::Failed;
}

// ---- "Next >" -------------------------------------------------------------

void Movement::NextPage()
{
    // Stage 1: every station. Each check shows its own box; a comparison
    // with a value that is no number ends the press where it stands.
    CheckRunner stage1;
    stage1.run([this] { return checkmax(); })
        .run([this] { return checkparkcable(); })
        .run([this] { return checkparkmax(); });
    if (!stage1.ok())
        return;

    // Stage 2: datum and the type's own fields. A group of fields is stored
    // as soon as its checks, and every check before them, passed.
    CheckRunner stage2;
    stage2.run([this] { return checkdatum(); });
    if (type() >= 1) {
        stage2.run([this] { return checksafemax(); }).run([this] { return checkdistances(); });
        if (stage2.ended())
            return;
        if (stage2.ok())
            movementsetup::storeSafetyDistance(state(), *number(safety));
    }
    if (type() >= 2) {
        stage2.run([this] { return checkwinchcable(); }).run([this] { return checkwinchmax(); });
        if (type() == 2)
            stage2.run([this] { return checkfixedmax(); });
        else
            stage2.run([this] { return checkradarmax(); });
        if (stage2.ended())
            return;
        if (stage2.ok()) {
            if (type() == 2)
                movementsetup::storeFixedReference(state(), *number(winchHeight), *number(fixedRef));
            else
                movementsetup::storeRadar(state(), *number(winchHeight), *number(radarHeight), radarMultiplier_);
        }
    }
    stage2.run([this] { return checkdirection(); });
    if (!stage2.ok())
        return;

    // Stage 3: everything holds together; store the rest and move on.
    movementsetup::storeDirectionAndPark(state(), direction->checkedId(), *number(parkDepth), datum());
    moveTo(pageorder::pageAfter(state(), Pages::Movement));
}
