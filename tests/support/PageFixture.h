#pragma once

#include "HalverdApp.h"
#include "PageFrm.h"
#include "ScriptedPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

// One wizard run for a page test: a fresh state whose code library is a copy
// of the sample library in a temporary working folder, the scripted Prompter
// and the main window.
struct PageFixture {
    explicit PageFixture(bool withLibrary = true)
    {
        halverd::WizState state;
        state.workdir = std::filesystem::path(dir.path().toStdString());
        if (withLibrary)
            std::filesystem::copy(std::filesystem::path(HALVERD_EXAMPLES_DIR) / "roredidezovo",
                                  state.workdir / "roredidezovo", std::filesystem::copy_options::recursive);
        app = std::make_unique<HalverdApp>(prompter, std::move(state));
        app->show();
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
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<HalverdApp> app;
};
