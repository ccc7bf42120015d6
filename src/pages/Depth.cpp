#include "Depth.h"

#include "NumText.h"
#include "PageKit.h"
#include "PageOrder.h"
#include "PagePass.h"
#include "UiText.h"
#include "WizDefs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

using namespace halverd;

namespace {

// A whole-number choice from the store, when it is one of `count` rows.
std::optional<int> storedChoice(const std::string& text, int count)
{
    auto v = numtext::readWhole(text);
    if (!v || *v < 0 || *v >= count)
        return std::nullopt;
    return static_cast<int>(*v);
}

} // namespace

Depth::Depth(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::Depth;

    auto* layout = new QVBoxLayout(pg_frm);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Profiler General Information"), pg_frm);
    title->setFont(DfltFont());
    layout->addWidget(title);
    layout->addWidget(buildBottomGroup());
    layout->addWidget(buildStepGroup());
    layout->addWidget(buildLengthGroup());
    layout->addStretch(1);

    // The store takes the chosen row's length now; with "Other" that is the
    // marker length until a custom length is accepted by "Next >".
    setcablelength();

    QList<QWidget*> fields;
    for (auto* group : {bottype, steptype, length}) {
        pagekit::oneTabStop(group);
        QList<QAbstractButton*> buttons = group->buttons();
        std::sort(buttons.begin(), buttons.end(),
                  [group](auto* a, auto* b) { return group->id(a) < group->id(b); });
        for (auto* b : buttons)
            fields << b;
        if (group == length)
            fields << customLength;
    }
    setFieldOrder(fields);
    nav();
}

QRadioButton* Depth::addChoice(QButtonGroup* group, QWidget* parent, const QString& label, int id,
                               const char* name)
{
    auto* button = new QRadioButton(label, parent);
    button->setObjectName(QString::fromLatin1(name));
    group->addButton(button, id);
    return button;
}

QGroupBox* Depth::buildBottomGroup()
{
    auto* box = new QGroupBox(QStringLiteral(" Bottom Depth Detection "), pg_frm);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral(" Choose how the system measures bottom depth"), box), 0, 0, 1, 2);
    bottype = new QButtonGroup(this);
    const int half = static_cast<int>(wizdefs::DEPTHS.size()) / 2;
    for (const auto& row : wizdefs::DEPTHS) {
        const std::string name = "botType" + std::to_string(row.value);
        auto* button = addChoice(bottype, box, uitext::fromTable(row.label),
                                 row.value, name.c_str());
        grid->addWidget(button, 1 + row.value % 2, row.value < half ? 0 : 1);
    }
    if (auto type = storedChoice(state().PROFILERDEFS.at("PFL_BottomDepthType"), int(wizdefs::DEPTHS.size())))
        bottype->button(*type)->setChecked(true);
    connect(bottype, &QButtonGroup::idClicked, this, &Depth::setbotdepthtype);
    return box;
}

QGroupBox* Depth::buildStepGroup()
{
    auto* box = new QGroupBox(QStringLiteral(" Profile Step Type "), pg_frm);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral(" Choose how the system determines the profile steps"), box), 0, 0, 1, 2);
    steptype = new QButtonGroup(this);
    grid->addWidget(addChoice(steptype, box, QStringLiteral("Constant Distance Steps"), 0, "stepType0"), 1, 0);
    grid->addWidget(addChoice(steptype, box, QStringLiteral("User Defined Steps"), 1, "stepType1"), 1, 1);
    if (auto type = storedChoice(state().PROFILERDEFS.at("PFL_StepType"), 2))
        steptype->button(*type)->setChecked(true);
    connect(steptype, &QButtonGroup::idClicked, this, &Depth::setsteptype);
    return box;
}

QGroupBox* Depth::buildLengthGroup()
{
    auto* box = new QGroupBox(QStringLiteral("Cable Length"), pg_frm);
    auto* grid = new QGridLayout(box);
    length = new QButtonGroup(this);
    // The 15 and 30 meter rows are no longer offered; a station file may
    // still name them, and then no button shows the choice.
    grid->addWidget(addChoice(length, box, QStringLiteral("50 meters"), 2, "cable50m"), 0, 0);
    grid->addWidget(addChoice(length, box, QStringLiteral("100 meters"), 3, "cable100m"), 0, 1);
    grid->addWidget(addChoice(length, box, QStringLiteral("Other"), 4, "cableOther"), 1, 0);

    customLength = new QLineEdit(uitext::decimalEntry(state().PROFILERDEFS.at("PFL_Cable_length")), box);
    customLength->setObjectName(QStringLiteral("customCableLength"));
    // The "Other" button is the caption of the custom length.
    customLength->setAccessibleName(QStringLiteral("Other"));
    customLength->setFixedWidth(uitext::entryWidth(customLength, 7));
    auto* unit = new QLabel(QStringLiteral("meters"), box);
    auto* other = new QHBoxLayout;
    other->addWidget(customLength);
    other->addWidget(unit);
    other->addStretch(1);
    grid->addLayout(other, 1, 1);
    grid->setColumnStretch(2, 1);

    if (auto row = storedChoice(state().WIZARDDEFS.at("cableLen"), int(wizdefs::LENGTHS.size()))) {
        cableChoice_ = *row;
        if (auto* button = length->button(*row))
            button->setChecked(true);
    }
    connect(length, &QButtonGroup::idClicked, this, [this](int id) {
        cableChoice_ = id;
        setcablelength();
    });
    return box;
}

void Depth::updatevars()
{
    state().pages.currpage = Pages::Depth;
}

void Depth::setbotdepthtype(int type)
{
    state().PROFILERDEFS.set("PFL_BottomDepthType", std::to_string(wizdefs::DEPTHS.at(type).value));
}

void Depth::setsteptype(int type)
{
    state().PROFILERDEFS.set("PFL_StepType", type == 1 ? "1" : "0");
}

void Depth::setcablelength()
{
    const bool known = cableChoice_ >= 0 && cableChoice_ < int(wizdefs::LENGTHS.size());
    if (known) {
        const auto& row = wizdefs::LENGTHS[cableChoice_];
        state().WIZARDDEFS.set("cableLen", std::to_string(row.index));
        state().PROFILERDEFS.set("PFL_Cable_length", std::string(row.meters));
    }
    customLength->setEnabled(cableChoice_ == 4);
}

bool Depth::checklen()
{
    auto v = numtext::readDecimal(uitext::toLocal(customLength->text()));
    // An endless or undefined length would pass every cable comparison later
    // on and reach the logger program as "inf" or "nan".
    if (!v || !std::isfinite(*v) || *v < 0.0) {
        errorwindow(QStringLiteral("Invalid Entry"),
                    QStringLiteral("Entered Value for Cable Length is not a valid Number"));
        return false;
    }
    state().PROFILERDEFS.set("PFL_Cable_length", pagepass::otherCableLength(uitext::toLocal(customLength->text())));
    return true;
}

// A type the store does not know (an older or damaged station file) shows no
// button; the user has to choose before the site pages can use it.
bool Depth::checkchoices()
{
    bool ok = true;
    if (bottype->checkedId() < 0) {
        errorwindow(QStringLiteral("Missing Choice"), QStringLiteral("Choose how the system measures bottom depth"));
        ok = false;
    }
    if (steptype->checkedId() < 0) {
        errorwindow(QStringLiteral("Missing Choice"),
                    QStringLiteral("Choose how the system determines the profile steps"));
        ok = false;
    }
    if (cableChoice_ < 0) {
        errorwindow(QStringLiteral("Missing Choice"), QStringLiteral("Choose the length of the winch cable"));
        ok = false;
    }
    return ok;
}

void Depth::NextPage()
{
    bool ok = checkchoices();
    if (cableChoice_ == 4)
        ok = checklen() && ok;
    if (!ok)
        return;
    moveTo(pageorder::pageAfter(state(), Pages::Depth));
}
