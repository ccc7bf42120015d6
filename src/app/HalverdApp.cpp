#include "app/HalverdApp.h"

#include <algorithm>

#include "app/FileManager.h"
#include "app/PageFrm.h"
#include "app/PathQt.h"
#include "app/Product.h"
#include "app/Prompter.h"
#include "app/Resources.h"
#include "finish/Finish.h"
#include "pagelogic/PageOrder.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>
#include <QStackedLayout>

HalverdApp::HalverdApp(Prompter& prompter, halverd::WizState state, QWidget* parent)
    : QMainWindow(parent), prompter_(prompter), state_(std::move(state))
{
    setWindowTitle(product::title());
    container = new QWidget(this);
    container->setObjectName(QStringLiteral("container"));
    setCentralWidget(container);
    setMinimumSize(kMinimumSize);
    resize(kMinimumSize);
    stack_ = new QStackedLayout(container);
    container->installEventFilter(this);
    stack_->setContentsMargins(0, 0, 0, 0);
}

HalverdApp::~HalverdApp() = default;

void HalverdApp::showFrame(const PageFactory& make)
{
    const int n = state_.pages.nextpage;
    auto it = frames.find(n);
    if (it == frames.end() || n == halverd::Pages::Review) {
        if (it != frames.end()) {
            // The earlier Review page is replaced by a fresh one.
            stack_->removeWidget(it->second);
            it->second->hide();
            it->second->deleteLater();
            frames.erase(it);
        }
        PageFrm* page = make(container, *this);
        if (!page)
            return;  // no page of that number: the window stays where it is
        frames[n] = page;
        stack_->addWidget(page);
        raise(page);
    } else {
        raise(it->second);
    }
}

void HalverdApp::showPage(int number)
{
    if (!pageMaker_)
        return;
    state_.pages.nextpage = number;
    showFrame(
        [this, number](QWidget* parent, HalverdApp& controller) { return pageMaker_(number, parent, controller); });
    saveDraft();
}

void HalverdApp::show_frame_back(int page)
{
    auto& history = state_.pages.prevpage;
    // The first page is built with the window; any other may never have been
    // built (the press that pushed it failed on the way, or a damaged draft
    // named no page).
    const bool firstPage = page == halverd::pageorder::firstPage();
    if (frames.find(page) == frames.end() && !firstPage && !history.empty()) {
        // A page that was never built is skipped: one step further back, once.
        history.pop_back();
        if (history.empty())
            return;
        page = history.back();
    }
    auto it = frames.find(page);
    if (it == frames.end())
        return;
    raise(it->second);
    state_.pages.currpage = page;
    if (!history.empty())
        history.pop_back();
    saveDraft();
}

FileManager& HalverdApp::fileManager()
{
    static DesktopFileManager desktop;
    return fileManager_ ? *fileManager_ : desktop;
}

void HalverdApp::cancel()
{
    close();
    QApplication::quit();
}

void HalverdApp::setDataFolder(const QString& folder)
{
    dataFolder_ = folder;
    drafts_.setFolder(folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("drafts")));
}

void HalverdApp::saveDraft()
{
    if (resuming_ || !drafts_.enabled())
        return;
    const QString file = drafts_.save(state_, draftKind_);
    if (file.isEmpty())
        return;
    // A run that moved to another location or kind leaves one draft only.
    if (!draftFile_.isEmpty() && draftFile_ != file)
        DraftStore::remove(draftFile_);
    draftFile_ = file;
}

bool HalverdApp::resumeDraft(const QString& file)
{
    halverd::WizState base;
    base.workdir = state_.workdir;
    base.library = state_.library;
    QString why;
    auto draft = drafts_.read(file, base, &why);
    if (!draft) {
        prompter_.error(this, QStringLiteral("Unfinished Station"), why);
        return false;
    }
    // Pages built from the answers before are dropped; the Start page stays.
    for (auto it = frames.begin(); it != frames.end();) {
        if (it->first == halverd::Pages::Start) {
            ++it;
            continue;
        }
        stack_->removeWidget(it->second);
        it->second->hide();
        it->second->deleteLater();
        it = frames.erase(it);
    }
    const std::vector<int> history = draft->state.pages.prevpage;
    const int page = draft->state.pages.currpage;
    state_ = std::move(draft->state);
    draftKind_ = draft->kind;
    draftFile_ = file;
    resuming_ = true;
    if (PageFrm* start = frame(halverd::Pages::Start))
        start->draftResumed();
    // The pages of the history are built in order, each from the answers,
    // then the page where the engineer left off.
    std::vector<int> pages;
    for (int n : history)
        if (n != halverd::Pages::Start)
            pages.push_back(n);
    pages.push_back(page);
    for (int n : pages) {
        if (n == halverd::Pages::Start) {
            if (PageFrm* start = frame(n))
                raise(start);
        } else {
            showPage(n);
        }
    }
    state_.pages.prevpage = history;
    state_.pages.currpage = page;
    state_.pages.nextpage = page;
    resuming_ = false;
    return true;
}

void HalverdApp::stationFinished(const halverd::FinishResult& result)
{
    DraftStore::remove(draftFile_);
    draftFile_.clear();
    if (!fileManager().showFile(pathqt::toQString(result.stationFile))) {
        // Nothing on screen would say where the files went.
        const QDir folder = QFileInfo(pathqt::toQString(result.stationFile)).absoluteDir();
        QStringList names;
        for (const auto& file : result.written)
            names << QDir::toNativeSeparators(folder.relativeFilePath(pathqt::toQString(file)));
        prompter_.information(
            this, QStringLiteral("Station Files Written"),
            QStringLiteral("The station's files were written to the folder\n%1\n\n%2")
                .arg(QDir::toNativeSeparators(folder.absolutePath()), names.join(QStringLiteral("\n"))));
    }
    cancel();
}

QString HalverdApp::stationFolder() const
{
    if (dataFolder_.isEmpty())
        return {};
    QSettings settings(QDir(dataFolder_).filePath(QStringLiteral("halverd.ini")), QSettings::IniFormat);
    const QString folder = settings.value(QStringLiteral("stations/lastFolder")).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void HalverdApp::rememberStationFolder(const QString& stationFile)
{
    if (dataFolder_.isEmpty() || stationFile.isEmpty())
        return;
    QDir().mkpath(dataFolder_);
    QSettings settings(QDir(dataFolder_).filePath(QStringLiteral("halverd.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("stations/lastFolder"), QFileInfo(stationFile).absolutePath());
}

PageFrm* HalverdApp::frame(int page) const
{
    auto it = frames.find(page);
    return it == frames.end() ? nullptr : it->second;
}

void HalverdApp::raise(PageFrm* page)
{
    stack_->setCurrentWidget(page);
    page->on_show_frame();
    // The page's layouts settle now, level by level up to the cell, so that
    // the window has its size before the page is first painted.
    for (int level = 0; level < kLayoutDepth; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    fitToPages();
}

bool HalverdApp::event(QEvent* event)
{
    if (event->type() == QEvent::Paint && windowIcon().isNull()) {
        // The icon's four drawings are decoded together, which the first
        // paint does not need: it is set as soon as that paint is done.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (windowIcon().isNull())
                    setWindowIcon(QIcon(resource_path(QStringLiteral("images\\water-wave.ico"))));
            },
            Qt::QueuedConnection);
    }
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitToPages();
    return handled;
}

bool HalverdApp::eventFilter(QObject* watched, QEvent* event)
{
    // Fields shown or hidden on a page change what the pages need; the
    // page cell hears of it first. The window grows at once, before anything
    // is painted at the old size: a later pass of the event loop can be long
    // in coming on a busy machine, and the page would be seen cut off.
    if (watched == container && event->type() == QEvent::LayoutRequest)
        fitToPages();
    return QMainWindow::eventFilter(watched, event);
}

void HalverdApp::fitToPages()
{
    // A page that needs more room than the window has (a larger desktop
    // font) would be squeezed and cut off: the window grows instead.
    QSize need = container->minimumSizeHint();
    // Wrapped captions need more height than the layouts' minimum tells.
    if (container->hasHeightForWidth())
        need.setHeight(std::max(need.height(), container->heightForWidth(std::max(width(), need.width()))));
    need = need.expandedTo(kMinimumSize);
    setMinimumSize(need);
    if (width() < need.width() || height() < need.height())
        resize(size().expandedTo(need));
}
