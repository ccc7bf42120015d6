/*
 * Offers three groups of radio buttons and a custom length entry, all filled from one depthShown
 * snapshot. Clicks on a bottom or step type are stored at once; the cable row is stored on a click
 * and also during construction, by setcablelength, which switches the custom entry on or off.
 * cableChoice_ rather than the button group records the cable row, because a stored row may have
 * no button. NextPage collects everything for depthNext and passes the result to moveOn.
 */
#include "pages/Depth.h"

#include "app/PageKit.h"
#include "app/UiText.h"
#include "pagelogic/DepthLogic.h"
#include "store/WizDefs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

using namespace halverd;

Depth::Depth(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::Depth;
    const auto shown = pagelogic::depthShown(state());

    auto* layout = new QVBoxLayout(pg_frm);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Profiler General Information"), pg_frm);
    title->setFont(DfltFont());
    layout->addWidget(title);
    layout->addWidget(buildBottomGroup(shown));
    layout->addWidget(buildStepGroup(shown));
    layout->addWidget(buildLengthGroup(shown));
    layout->addStretch(1);

    // The store takes the chosen row's length now; with "Other" that is the
    // marker length until a custom length is accepted by "Next >".
    setcablelength();

    QList<QWidget*> fields;
    for (auto* group : {bottype, steptype, length}) {
        pagekit::oneTabStop(group);
        QList<QAbstractButton*> buttons = group->buttons();
        // Sorting by id makes the order independent of the order in which the buttons were added.
        std::sort(buttons.begin(), buttons.end(), [group](auto* a, auto* b) { return group->id(a) < group->id(b); });
        for (auto* b : buttons)
            fields << b;
        // "Other" has the highest id of its group, so the custom length follows directly after its
        // own button.
        if (group == length)
            fields << customLength;
    }
    setFieldOrder(fields);
    nav();
}

// The id is what idClicked and checkedId report and what ends up in the store, so it must be the
// stored value of the choice. The caller places the button in its layout.
QRadioButton* Depth::addChoice(QButtonGroup* group, QWidget* parent, const QString& label, int id, const char* name)
{
    auto* button = new QRadioButton(label, parent);
    button->setObjectName(QString::fromLatin1(name));
    group->addButton(button, id);
    return button;
}

QGroupBox* Depth::buildBottomGroup(const pagelogic::DepthShown& shown)
{
    auto* box = new QGroupBox(QStringLiteral(" Bottom Depth Detection "), pg_frm);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral(" Choose how the system measures bottom depth"), box), 0, 0, 1, 2);
    bottype = new QButtonGroup(this);
    const int half = static_cast<int>(wizdefs::DEPTHS.size()) / 2;
    for (const auto& row : wizdefs::DEPTHS) {
        const std::string name = "botType" + std::to_string(row.value);
        auto* button = addChoice(bottype, box, uitext::fromTable(row.label), row.value, name.c_str());
        // Fills the left column first, then the right one. With four table rows valued 0 to 3,
        // half is 2: 0 and 1 go to the left on grid rows 1 and 2, 2 and 3 to the right on the same
        // rows.
        grid->addWidget(button, 1 + row.value % 2, row.value < half ? 0 : 1);
    }
    // A negative type leaves all buttons unchecked. Any other must be the value of a table row,
    // because button() returns null for an unknown id.
    if (shown.bottomType >= 0)
        bottype->button(shown.bottomType)->setChecked(true);
    // idClicked reports user clicks and not setChecked, so showing the stored type doesn't write
    // it back.
    connect(bottype, &QButtonGroup::idClicked, this, &Depth::setbotdepthtype);
    return box;
}

QGroupBox* Depth::buildStepGroup(const pagelogic::DepthShown& shown)
{
    auto* box = new QGroupBox(QStringLiteral(" Profile Step Type "), pg_frm);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral(" Choose how the system determines the profile steps"), box), 0, 0, 1, 2);
    steptype = new QButtonGroup(this);
    grid->addWidget(addChoice(steptype, box, QStringLiteral("Constant Distance Steps"), 0, "stepType0"), 1, 0);
    grid->addWidget(addChoice(steptype, box, QStringLiteral("User Defined Steps"), 1, "stepType1"), 1, 1);
    // As with the bottom type, a negative value means that nothing is chosen yet; otherwise only 0
    // and 1 have a button.
    if (shown.stepType >= 0)
        steptype->button(shown.stepType)->setChecked(true);
    connect(steptype, &QButtonGroup::idClicked, this, &Depth::setsteptype);
    return box;
}

QGroupBox* Depth::buildLengthGroup(const pagelogic::DepthShown& shown)
{
    auto* box = new QGroupBox(QStringLiteral("Cable Length"), pg_frm);
    auto* grid = new QGridLayout(box);
    // The ids are cable row numbers, which is why they start at 2 here.
    length = new QButtonGroup(this);
    // The 15 and 30 meter rows are no longer offered; a station file may
    // still name them, and then no button shows the choice.
    grid->addWidget(addChoice(length, box, QStringLiteral("50 meters"), 2, "cable50m"), 0, 0);
    grid->addWidget(addChoice(length, box, QStringLiteral("100 meters"), 3, "cable100m"), 0, 1);
    grid->addWidget(addChoice(length, box, QStringLiteral("Other"), 4, "cableOther"), 1, 0);

    customLength = new QLineEdit(uitext::fromLocal(shown.customLength), box);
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

    // The row is kept even if no button stands for it. With row 1, button(1) is null and nothing
    // is checked, yet cableChoice_ stays 1 and NextPage hands it on.
    cableChoice_ = shown.cableRow;
    if (auto* button = cableChoice_ >= 0 ? length->button(cableChoice_) : nullptr)
        button->setChecked(true);
    connect(length, &QButtonGroup::idClicked, this, [this](int id) {
        // Recorded first, since setcablelength reads the member and takes no argument.
        cableChoice_ = id;
        setcablelength();
    });
    return box;
}

// Nothing is reloaded, so clicked choices and a typed length are still there when the page is
// shown again.
void Depth::updatevars()
{
    state().pages.currpage = Pages::Depth;
}

void Depth::setbotdepthtype(int type)
{
    pagelogic::storeBottomType(state(), type);
}

void Depth::setsteptype(int type)
{
    pagelogic::storeStepType(state(), type);
}

void Depth::setcablelength()
{
    pagelogic::storeCableRow(state(), cableChoice_);
    // Only row 4, "Other", opens the entry for typing. Its text survives a switch to another row
    // and back.
    customLength->setEnabled(cableChoice_ == 4);
}

void Depth::NextPage()
{
    pagelogic::DepthShown shown;
    // checkedId gives -1 when no button is checked, for this group and the next. The cable row
    // comes from cableChoice_ instead, because checkedId would also give -1 for a stored row
    // without a button.
    shown.bottomType = bottype->checkedId();
    shown.stepType = steptype->checkedId();
    shown.cableRow = cableChoice_;
    shown.customLength = uitext::toLocal(customLength->text());
    auto b = boxes();
    moveOn(pagelogic::depthNext(state(), shown, b));
}

// The custom length is the one field mapped here; the radio groups have no entry in the map.
QWidget* Depth::fieldWidget(halverd::pagelogic::FieldId field) const
{
    return fieldByName(
        field, {
                   {halverd::pagelogic::fieldId(halverd::pagelogic::DepthField::CableLength), "customCableLength"},
               });
}
