/*
 * Turns the boxes a page raises during an unattended pass into an exception, an answer or a
 * notice. Warnings and the two simple questions go through report, which remembers the box before
 * telling the sink, while an error box throws at once. The remembered box becomes the reason when
 * passPages calls refuseEndedPress, so one object must serve only a single page's press.
 */
#include "fleet/PassBoxes.h"

#include "pagelogic/Duration.h"
#include "text/Errors.h"

#include <algorithm>

namespace halverd::pagepass {

namespace {

// A box's message on one line of the fleet report.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

void PassBoxes::error(const std::string& title, const std::string& message)
{
    throw WizardError("The page \"" + page_ + "\" refuses the stored values: " + title + ": " + oneLine(message));
}

void PassBoxes::warning(const std::string& title, const std::string& message)
{
    report(title, message);
}

bool PassBoxes::askOkCancel(const std::string& title, const std::string& message)
{
    report(title, message);
    return true;
}

bool PassBoxes::askYesNo(const std::string& title, const std::string& message)
{
    report(title, message);
    return true;
}

std::optional<int> PassBoxes::askChoice(const std::string& title, const std::string& message,
                                        const std::vector<std::string>&)
{
    // Kept for refuseEndedPress; the sink is not told, as no answer was chosen.
    lastTitle_ = title;
    lastMessage_ = message;
    return std::nullopt;
}

void PassBoxes::refuseEndedPress() const
{
    if (lastTitle_.empty())
        throw WizardError("The page \"" + page_ + "\" does not move on with the stored values.");
    throw WizardError("The page \"" + page_ + "\" refuses the stored values: " + lastTitle_ + ": "
                      + oneLine(lastMessage_));
}

void PassBoxes::report(const std::string& title, const std::string& message)
{
    lastTitle_ = title;
    lastMessage_ = message;
    // The sink may be unset. The conflict flag rests on the title being exactly
    // duration::conflictTitle().
    if (notice_)
        notice_({page_, title, message, title == duration::conflictTitle()});
}

}  // namespace halverd::pagepass
