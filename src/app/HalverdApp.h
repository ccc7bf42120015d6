#pragma once

#include "app/DraftStore.h"
#include "programs/ProfileProgram.h"
#include "store/WizDefs.h"

#include <QMainWindow>

#include <functional>
#include <map>

class FileManager;
class PageFrm;
class Progress;
class Prompter;
class QStackedLayout;
namespace halverd {
struct FinishResult;
}

// The main window: it owns the run's state, keeps one page per page number
// in a shared cell (the page shown last covers the others) and moves between
// them by number, with the history that "< Back" walks. It is 720 by 546 at
// the least and grows to what its pages need when the desktop's font is
// larger.
class HalverdApp : public QMainWindow {
    Q_OBJECT
public:
    // Builds the page of a number of Pages; the pages layer provides it.
    using PageMaker = std::function<PageFrm*(int number, QWidget* parent, HalverdApp& controller)>;

    explicit HalverdApp(Prompter& prompter, halverd::WizState state = {}, QWidget* parent = nullptr);
    ~HalverdApp() override;

    halverd::WizState& state() { return state_; }
    Prompter& prompter() { return prompter_; }

    // What "Finish" leans on beyond the store: the progress display of long
    // work (null: the page shows a progress dialog of its own) and the clock
    // of the creation time stamps (the local clock); the file manager that
    // shows the written station file is the desktop's. The page tests put
    // their own in place (tests/support/TestHalverdApp.h).
    Progress* progress() const { return progress_; }
    const halverd::TimeSource& clock() const { return clock_; }

    // Shows the page numbered `number`, built by the page maker.
    void setPageMaker(PageMaker maker) { pageMaker_ = std::move(maker); }
    void showPage(int number);

    // Shows an earlier page, the last entry of the history.
    void show_frame_back(int page);

    // Ends the run at once, writing nothing.
    void cancel();

    // The user's data folder, where the drafts and the remembered station
    // folder are kept; "" (the default) keeps neither, so that a test that
    // does not look at them leaves nothing behind. main() sets the user's.
    void setDataFolder(const QString& folder);
    DraftStore& drafts() { return drafts_; }

    // Whether the run modifies a station opened from its file (its draft is
    // kept apart from that of a new station at the same location).
    void setStationReopened(bool reopened)
    {
        draftKind_ = reopened ? halverd::draft::Kind::Reopened : halverd::draft::Kind::New;
    }
    bool stationReopened() const { return draftKind_ == halverd::draft::Kind::Reopened; }
    // Writes the run's draft; the window calls it whenever a page is left.
    void saveDraft();
    // Brings back a draft's answers and opens the page where it was left,
    // with the pages before it built from the answers, so that "< Back"
    // walks them. False, after an error box, when it cannot be read.
    bool resumeDraft(const QString& file);

    // "Finish" wrote every file: the draft goes, the file manager shows the
    // station file (or, when it cannot be opened, a box names the folder and
    // the files written) and the program ends.
    void stationFinished(const halverd::FinishResult& result);

    // The folder of the station created or opened last, in this run or an
    // earlier one ("" when none is known): "New" and "Open" start there.
    QString stationFolder() const;
    void rememberStationFolder(const QString& stationFile);

    // The page numbered `page`, null when it has not been built.
    PageFrm* frame(int page) const;

    // The window's smallest size.
    static constexpr QSize kMinimumSize{720, 546};

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The page tests' window sets the services above and builds pages by
    // their class.
    friend class TestHalverdApp;

    using PageFactory = std::function<PageFrm*(QWidget* parent, HalverdApp& controller)>;

    // More levels of nested layouts than any page has.
    static constexpr int kLayoutDepth = 32;

    // Shows the page numbered by `nextpage`, building it with `make` when it
    // is new; the Review page is built afresh every time so that its summary
    // is current.
    void showFrame(const PageFactory& make);
    void raise(PageFrm* page);
    FileManager& fileManager();
    void fitToPages();

    // The cell the pages share, and the pages built, by number.
    QWidget* container = nullptr;
    std::map<int, PageFrm*> frames;
    PageMaker pageMaker_;
    Prompter& prompter_;
    halverd::WizState state_;
    QStackedLayout* stack_ = nullptr;
    FileManager* fileManager_ = nullptr;
    Progress* progress_ = nullptr;
    halverd::TimeSource clock_ = halverd::localTimeText;
    QString dataFolder_;
    DraftStore drafts_;
    QString draftFile_;
    halverd::draft::Kind draftKind_ = halverd::draft::Kind::New;
    bool resuming_ = false;
};
