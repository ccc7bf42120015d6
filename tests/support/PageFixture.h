#pragma once

#include "app/HalverdApp.h"
#include "app/PageFrm.h"
#include "app/PathQt.h"
#include "pages/PageCatalog.h"
#include "pages/Review.h"
#include "support/PageInputs.h"
#include "support/ScriptedPrompter.h"
#include "support/TestHalverdApp.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>

// A stand-in for the page before the one a test shows: it stands at page
// `Here` and "Next >" goes on to page `Next`, so that a test comes to its
// page as the wizard does and "< Back" there has somewhere to go.
template <int Here, int Next>
class PageBefore : public PageFrm {
public:
    PageBefore(QWidget* parent, HalverdApp& c) : PageFrm(parent, c) { state().pages.currpage = Here; }
    void updatevars() override { state().pages.currpage = Here; }
    void NextPage() override { moveTo(Next); }
};

// One wizard run for a page test: a fresh state whose code library is a copy
// of the sample library in a temporary working folder, the scripted Prompter
// and the main window (as the tests drive it).
struct PageFixture {
    // `folderName` names the temporary working folder (a random ending is
    // added), for runs that must work in a folder of a given name.
    explicit PageFixture(bool withLibrary = true, const QString& folderName = QStringLiteral("page_tests"))
        : dir(QDir::tempPath() + u'/' + folderName + QStringLiteral("-XXXXXX"))
    {
        halverd::WizState state;
        state.workdir = pathqt::toPath(dir.path());
        if (withLibrary)
            std::filesystem::copy(std::filesystem::path(HALVERD_EXAMPLES_DIR) / "roredidezovo",
                                  state.workdir / "roredidezovo", std::filesystem::copy_options::recursive);
        app = std::make_unique<TestHalverdApp>(prompter, std::move(state));
        app->setPageMaker(makePage);
        app->show();
    }
    // A run whose state is made as the program makes it at start (which may
    // show a box through the Prompter).
    explicit PageFixture(const std::function<halverd::WizState(Prompter&)>& makeState)
    {
        app = std::make_unique<TestHalverdApp>(prompter, makeState(prompter));
        app->setPageMaker(makePage);
        app->show();
    }

    // The script must have run as written, and the run leaves no window
    // behind: no modal box, no stray top-level window.
    ~PageFixture()
    {
        const QStringList problems = prompter.problems();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList stray;
        for (auto* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                stray << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->windowTitle();
        if (QTest::currentTestFailed())
            return;
        if (!problems.isEmpty())
            QTest::qFail(qPrintable(problems.join(u'\n')), __FILE__, __LINE__);
        else if (!stray.isEmpty() || QApplication::activeModalWidget())
            QTest::qFail(qPrintable(QStringLiteral("window left open: ") + stray.join(u", ")), __FILE__, __LINE__);
    }

    halverd::WizState& state() { return app->state(); }
    std::string prof(const char* key) { return state().PROFILERDEFS.at(key); }
    std::string wiz(const char* key) { return state().WIZARDDEFS.at(key); }
    QString path(const QString& name) const { return dir.filePath(name); }

    template <class W = QWidget>
    W* find(const char* name)
    {
        return app->findChild<W*>(QString::fromLatin1(name));
    }

    PageFrm* page() { return app->currentFrame(); }
    void next() { page()->btn_next->click(); }
    void back() { page()->btn_back->click(); }
    // The navigation buttons of the page shown ("Next >" reads "Finish" on
    // the last page).
    QPushButton* nextButton() { return page()->btn_next; }
    QPushButton* backButton() { return page()->btn_back; }
    QPushButton* cancelButton() { return page()->btn_cancel; }
    // Presses "Finish" on the Review page and waits until its files are
    // written, failed or cancelled (they are written on a thread of their
    // own). False when it did not end in time.
    [[nodiscard]] bool finish(int timeoutMs = 30000)
    {
        const QPointer<Review> review = qobject_cast<Review*>(page());
        next();
        return QTest::qWaitFor([&] { return !review || !review->finishing(); }, timeoutMs);
    }
    // Picks an entry of a drop-down menu as a user does: opens its popup,
    // moves to the entry and presses Return on it.
    static void pick(QComboBox* menu, int index)
    {
        menu->showPopup();
        QAbstractItemView* view = menu->view();
        view->setCurrentIndex(view->model()->index(index, menu->modelColumn()));
        QTest::keyClick(view, Qt::Key_Return);
    }
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<TestHalverdApp> app;
};
