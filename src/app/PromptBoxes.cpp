#include "PromptBoxes.h"

#include "Prompter.h"
#include "UiText.h"

#include <QStringList>

namespace {

// Titles and messages are held as the store holds text: bytes in the
// system's encoding, since they quote stored values.
QString shown(const std::string& text)
{
    return uitext::fromLocal(text);
}

} // namespace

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
