#pragma once

#include "fleet/PagePass.h"
#include "pagelogic/PageBoxes.h"

#include <string>

namespace halverd::pagepass {

// The boxes of one page's "Next >" when a loaded station is passed without
// the window. The first error box refuses the station: it throws WizardError
// naming the page and the box's title and message. Every question is
// answered as the engineer who saved the station answered it by pressing
// "Next >" with nothing changed ("OK", "Yes"), and reported through the
// notice sink; a question with buttons of its own is closed without one, so
// that the press ends and the station is refused. Warnings are reported.
class PassBoxes final : public pagelogic::Boxes {
public:
    PassBoxes(std::string page, NoticeSink notice) : page_(std::move(page)), notice_(std::move(notice)) {}

    void error(const std::string& title, const std::string& message) override;
    void warning(const std::string& title, const std::string& message) override;
    bool askOkCancel(const std::string& title, const std::string& message) override;
    bool askYesNo(const std::string& title, const std::string& message) override;
    std::optional<int> askChoice(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons) override;

    // The press ended on the page without an error box: the question that
    // ended it refuses the station.
    [[noreturn]] void refuseEndedPress() const;

private:
    void report(const std::string& title, const std::string& message);

    std::string page_;
    NoticeSink notice_;
    std::string lastTitle_;
    std::string lastMessage_;
};

}  // namespace halverd::pagepass
