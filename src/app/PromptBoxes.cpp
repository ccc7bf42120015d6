#include "app/PromptBoxes.h"

#include "app/Prompter.h"
#include "app/UiText.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace {

// Titles and messages are held as the store holds text: bytes in the
// system's encoding, since they quote stored values.
QString shown(const std::string& text)
{
    return uitext::fromLocal(text);
}

}  // namespace

void PromptBoxes::error(const std::string& title, const std::string& message)
{
    prompter_.error(parent_, shown(title), shown(message));
}

void PromptBoxes::warning(const std::string& title, const std::string& message)
{
    prompter_.warning(parent_, shown(title), shown(message));
}

bool PromptBoxes::askOkCancel(const std::string& title, const std::string& message)
{
    return prompter_.askOkCancel(parent_, shown(title), shown(message));
}

bool PromptBoxes::askOkCancelDefaultCancel(const std::string& title, const std::string& message)
{
    return prompter_.askOkCancel(parent_, shown(title), shown(message), Prompter::Default::Cancel);
}

bool PromptBoxes::askYesNo(const std::string& title, const std::string& message)
{
    return prompter_.askYesNo(parent_, shown(title), shown(message));
}

std::optional<int> PromptBoxes::askChoice(const std::string& title, const std::string& message,
                                          const std::vector<std::string>& buttons)
{
    QStringList labels;
    for (const auto& b : buttons)
        labels << shown(b);
    return prompter_.askChoice(parent_, shown(title), shown(message), labels);
}

void PromptBoxes::fault(halverd::pagelogic::FieldId field)
{
    if (focused_ || !parent_ || !fieldWidget_)
        return;
    QWidget* entry = fieldWidget_(field);
    if (!entry || !entry->isEnabled() || !entry->isVisibleTo(parent_))
        return;
    focused_ = true;
    // The engineer types the value again at once: the old text is selected,
    // so that the first key replaces it.
    entry->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(entry))
        line->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(entry))
        spin->selectAll();
}
