#include "app/PageKit.h"

#include "app/UiText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace pagekit {

QLineEdit* entry(QWidget* parent, const char* objectName, const QString& text, int chars)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setFixedWidth(uitext::entryWidth(e, chars));
    return e;
}

QLabel* caption(QWidget* parent, const QString& text, QWidget* input)
{
    auto* label = new QLabel(text, parent);
    // No mnemonic: the caption's text is shown and announced as written.
    label->setTextFormat(Qt::PlainText);
    // The buddy must be a sibling of the label for screen readers to find it;
    // its name then follows the caption when the caption's text changes.
    label->setBuddy(input);
    // A menu or list would announce its current entry instead: it is named
    // after its caption outright.
    if (input && !qobject_cast<QLineEdit*>(input))
        input->setAccessibleName(text);
    return label;
}

Row addRow(QGridLayout* grid, int row, const QString& text, QWidget* input, const QString& unit)
{
    QWidget* parent = grid->parentWidget();
    Row r;
    r.caption = caption(parent, text, input);
    grid->addWidget(r.caption, row, 0);
    grid->addWidget(input, row, 1, Qt::AlignLeft);
    if (!unit.isEmpty()) {
        r.unit = new QLabel(unit, parent);
        grid->addWidget(r.unit, row, 2);
    }
    return r;
}

namespace {

// Keeps exactly one button of the group in the Tab chain: the checked one,
// or the first when none is checked.
void refreshTabStop(QButtonGroup* group)
{
    const auto buttons = group->buttons();
    if (buttons.isEmpty())
        return;
    QAbstractButton* stop = group->checkedButton();
    if (!stop) {
        stop = buttons.first();
        for (auto* b : buttons)
            if (b->isEnabled() && b->isVisibleTo(b->window())) {
                stop = b;
                break;
            }
    }
    for (auto* b : buttons)
        b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

void oneTabStop(QButtonGroup* group)
{
    refreshTabStop(group);
    QObject::connect(group, &QButtonGroup::buttonToggled, group,
                     [group](QAbstractButton*, bool) { refreshTabStop(group); });
}

void chainTabs(const QList<QWidget*>& widgets)
{
    QWidget* prev = nullptr;
    for (auto* w : widgets) {
        if (!w)
            continue;
        if (prev)
            QWidget::setTabOrder(prev, w);
        prev = w;
    }
}

}  // namespace pagekit
