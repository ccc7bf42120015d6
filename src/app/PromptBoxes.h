#pragma once

#include "pagelogic/PageBoxes.h"

#include <functional>
#include <utility>

class Prompter;
class QWidget;

// The boxes of a page's "Next >" shown through the Prompter, over the page.
class PromptBoxes final : public halverd::pagelogic::Boxes {
public:
    // The page's widget for a field of its logic, or nullptr.
    using FieldWidget = std::function<QWidget*(halverd::pagelogic::FieldId)>;

    PromptBoxes(Prompter& prompter, QWidget* parent, FieldWidget fieldWidget = {})
        : prompter_(prompter), parent_(parent), fieldWidget_(std::move(fieldWidget))
    {}

    void error(const std::string& title, const std::string& message) override;
    void warning(const std::string& title, const std::string& message) override;
    bool askOkCancel(const std::string& title, const std::string& message) override;
    bool askYesNo(const std::string& title, const std::string& message) override;
    bool askOkCancelDefaultCancel(const std::string& title, const std::string& message) override;
    std::optional<int> askChoice(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons) override;
    // Focuses the page's entry for `field` and selects its text, for the
    // first refused entry of the press.
    void fault(halverd::pagelogic::FieldId field) override;

private:
    Prompter& prompter_;
    QWidget* parent_;
    FieldWidget fieldWidget_;
    bool focused_ = false;
};
