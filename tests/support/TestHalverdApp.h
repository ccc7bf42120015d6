#pragma once

#include "app/HalverdApp.h"
#include "app/PageFrm.h"

#include <map>

class FileManager;
class Progress;
class QWidget;

// The main window as the page tests drive it: what "Finish" leans on beyond
// the store replaced by the test's own (none of them owned by the window), a
// page built by its class without the page table, and the page cell and the
// pages built in view.
class TestHalverdApp : public HalverdApp {
public:
    using HalverdApp::HalverdApp;

    // The cell the pages share, and the pages built, by number.
    using HalverdApp::container;
    using HalverdApp::frames;

    // The file manager that shows the written station file; null: the
    // desktop's.
    void setFileManager(FileManager* fileManager) { fileManager_ = fileManager; }
    // The progress display of long work; null: the page shows a progress
    // dialog of its own.
    void setProgress(Progress* progress) { progress_ = progress; }
    // The clock of the creation time stamps; empty: the local clock.
    void setClock(halverd::TimeSource clock);

    // Shows the page numbered by `nextpage` as the window shows any page
    // (built when it is new, Review afresh every time), built as a `Page`.
    template <class Page>
    void show_frame()
    {
        showFrame([](QWidget* parent, HalverdApp& controller) -> PageFrm* { return new Page(parent, controller); });
    }

    // The page on top of the cell.
    PageFrm* currentFrame() const;
};
