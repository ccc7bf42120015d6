#pragma once

#include "WizDefs.h"

#include <QWidget>

#include <functional>
#include <map>

class PageFrm;
class Prompter;
class QStackedLayout;

// The main window: it owns the run's state, keeps one page per page number
// in a shared cell (the page shown last covers the others) and moves between
// them by number, with the history that "< Back" walks.
class HalverdApp : public QWidget {
    Q_OBJECT
public:
    using PageFactory = std::function<PageFrm*(QWidget* parent, HalverdApp& controller)>;

    explicit HalverdApp(Prompter& prompter, halverd::WizState state = {}, QWidget* parent = nullptr);
    ~HalverdApp() override;

    halverd::WizState& state() { return state_; }
    Prompter& prompter() { return prompter_; }

    // Shows the page numbered by `nextpage`, building it when it is new; the
    // Review page is built afresh every time so that its summary is current.
    template <class Page>
    void show_frame()
    {
        showFrame([](QWidget* parent, HalverdApp& controller) -> PageFrm* { return new Page(parent, controller); });
    }
    void showFrame(const PageFactory& make);

    // Shows an earlier page, the last entry of the history.
    void show_frame_back(int page);

    // Ends the run at once, writing nothing.
    void cancel();

    PageFrm* frame(int page) const;
    PageFrm* currentFrame() const;

    QWidget* container = nullptr;
    std::map<int, PageFrm*> frames;

private:
    void raise(PageFrm* page);

    Prompter& prompter_;
    halverd::WizState state_;
    QStackedLayout* stack_ = nullptr;
};
