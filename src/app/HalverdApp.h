#pragma once

#include "ProfileProgram.h"
#include "WizDefs.h"

#include <QMainWindow>

#include <functional>
#include <map>

class FileManager;
class PageFrm;
class Progress;
class Prompter;
class QStackedLayout;

// The main window: it owns the run's state, keeps one page per page number
// in a shared cell (the page shown last covers the others) and moves between
// them by number, with the history that "< Back" walks. It is 720 by 546 at
// the least and grows to what its pages need when the desktop's font is
// larger.
class HalverdApp : public QMainWindow {
    Q_OBJECT
public:
    using PageFactory = std::function<PageFrm*(QWidget* parent, HalverdApp& controller)>;
    // Builds the page of a number of Pages; the pages layer provides it.
    using PageMaker = std::function<PageFrm*(int number, QWidget* parent, HalverdApp& controller)>;

    explicit HalverdApp(Prompter& prompter, halverd::WizState state = {}, QWidget* parent = nullptr);
    ~HalverdApp() override;

    halverd::WizState& state() { return state_; }
    Prompter& prompter() { return prompter_; }

    // What "Finish" leans on beyond the store, replaceable for tests: the
    // file manager that shows the written station file (the desktop's by
    // default), the progress display of long work (null: the page shows a
    // progress dialog of its own) and the clock of the creation time stamps
    // (the local clock by default). The window does not own them.
    void setFileManager(FileManager* fileManager);
    FileManager& fileManager();
    void setProgress(Progress* progress) { progress_ = progress; }
    Progress* progress() const { return progress_; }
    void setClock(halverd::TimeSource clock);
    const halverd::TimeSource& clock() const { return clock_; }

    // Shows the page numbered by `nextpage`, building it when it is new; the
    // Review page is built afresh every time so that its summary is current.
    template <class Page>
    void show_frame()
    {
        showFrame([](QWidget* parent, HalverdApp& controller) -> PageFrm* { return new Page(parent, controller); });
    }
    void showFrame(const PageFactory& make);
    // Shows the page numbered `number`, built by the page maker.
    void setPageMaker(PageMaker maker) { pageMaker_ = std::move(maker); }
    void showPage(int number);

    // Shows an earlier page, the last entry of the history.
    void show_frame_back(int page);

    // Ends the run at once, writing nothing.
    void cancel();

    PageFrm* frame(int page) const;
    PageFrm* currentFrame() const;

    QWidget* container = nullptr;
    std::map<int, PageFrm*> frames;

    // The window's smallest size.
    static constexpr QSize kMinimumSize{720, 546};

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // More levels of nested layouts than any page has.
    static constexpr int kLayoutDepth = 32;

    void raise(PageFrm* page);
    void fitToPages();

    PageMaker pageMaker_;
    Prompter& prompter_;
    halverd::WizState state_;
    QStackedLayout* stack_ = nullptr;
    FileManager* fileManager_ = nullptr;
    Progress* progress_ = nullptr;
    halverd::TimeSource clock_ = halverd::localTimeText;
};
