#pragma once

#include "pagelogic/PageBoxes.h"

class Prompter;
class QWidget;

// The boxes of a page's "Next >" shown through the Prompter, over the page.
class PromptBoxes final : public halverd::pagelogic::Boxes {
public:
    PromptBoxes(Prompter& prompter, QWidget* parent) : prompter_(prompter), parent_(parent) {}

    void error(const std::string& title, const std::string& message) override;
    void warning(const std::string& title, const std::string& message) override;
    bool askOkCancel(const std::string& title, const std::string& message) override;
    bool askYesNo(const std::string& title, const std::string& message) override;
    bool askOkCancelDefaultCancel(const std::string& title, const std::string& message) override;
    std::optional<int> askChoice(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons) override;
    // Focuses the entry of the page named `field` and selects its text, for
    // the first refused entry of the press.
    void fault(const std::string& field) override;

private:
    Prompter& prompter_;
    QWidget* parent_;
    bool focused_ = false;
};
