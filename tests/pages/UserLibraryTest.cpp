#include "app/LibraryFolder.h"
#include "app/PathQt.h"
#include "pages/Start.h"
#include "support/PageFixture.h"
#include "support/PageTestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

// The wizard started where the working folder has no code library (from the
// desktop menu, in the home folder): it makes the user's library in the
// per-user data folder from the installed copy once, and uses it from then on.
class UserLibraryTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(root->path()).mkpath("home"));
        packaged = root->filePath("usr/share/halverd/roredidezovo");
        fs::create_directories(pathqt::toPath(root->filePath("usr/share/halverd")));
        fs::copy(fs::path(HALVERD_EXAMPLES_DIR) / "roredidezovo", pathqt::toPath(packaged),
                 fs::copy_options::recursive);
        oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", root->filePath("data").toLocal8Bit());
#ifdef Q_OS_WIN
        // Windows keeps the user's data in its own known folder, which no
        // variable moves: the test's folder stands in for it.
        places = {root->filePath("home"), root->filePath("data/") + QCoreApplication::applicationName(), packaged};
#else
        places = {root->filePath("home"), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), packaged};
#endif
        userLibrary = places.userData + "/roredidezovo";
    }
    void cleanup()
    {
        qputenv("XDG_DATA_HOME", oldDataHome);
        root.reset();
    }

    void firstStartCopiesTheInstalledLibraryOnce()
    {
        QVERIFY2(places.userData.startsWith(root->filePath("data") + "/"), qPrintable(places.userData));
        {
            PageFixture fx(start());
            auto* page = showStart(fx);
            QCOMPARE(versions(page), (QStringList{"Import", "V34.2", "V35.0"}));
            QCOMPARE(input<QLabel>(page, QStringLiteral("Code library:"))->text(),
                     QDir::toNativeSeparators(userLibrary));
            QCOMPARE(fileText(userLibrary + "/Profiler/V35.0/Flt1000.dlt"),
                     fileText(packaged + "/Profiler/V35.0/Flt1000.dlt"));
            // Nothing half-made is left beside it.
            QCOMPARE(QDir(places.userData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{"roredidezovo"});
        }
        // The user's library is the user's own from now on: a second start
        // neither copies again nor follows the installed copy.
        QVERIFY(QFile(userLibrary + "/marker").open(QIODevice::WriteOnly));
        QVERIFY(QDir(packaged + "/Profiler/V34.2").removeRecursively());
        PageFixture fx(start());
        auto* page = showStart(fx);
        QVERIFY(QFile::exists(userLibrary + "/marker"));
        QCOMPARE(versions(page), (QStringList{"Import", "V34.2", "V35.0"}));
    }

    void importsGoToTheUserLibrary()
    {
        PageFixture fx(start());
        auto* page = showStart(fx);
        QVERIFY(QDir(fx.path("pick")).mkpath("."));
        QVERIFY(QFile::copy(packaged + "/Profiler/V35.0/Fltbin.dld", fx.path("pick/Fltbin.dld")));
        {
            QFile t(fx.path("pick/Flt1000.dlt"));
            QVERIFY(t.open(QIODevice::WriteOnly));
            t.write("'prog\n'Time\nConst progVersion = \"V40.1\" '#ProgVersion#\n");
        }
        fx.prompter.answerFile(QStringLiteral("Select Version Folder"), fx.path("pick"));
        PageFixture::pick(input<QComboBox>(page, QStringLiteral("Version:")), 0);
        QCOMPARE(versions(page), (QStringList{"Import", "V34.2", "V35.0", "V40.1"}));
        QVERIFY(QFile::exists(userLibrary + "/Profiler/V40.1/Flt1000.dlt"));
        QVERIFY(!QFile::exists(packaged + "/Profiler/V40.1"));
    }

    void workingFolderLibraryComesFirst()
    {
        const QString own = places.workdir + "/roredidezovo";
        fs::copy(fs::path(HALVERD_EXAMPLES_DIR) / "roredidezovo", pathqt::toPath(own), fs::copy_options::recursive);
        QVERIFY(QDir(own + "/Profiler/V34.2").removeRecursively());
        PageFixture fx(start());
        auto* page = showStart(fx);
        QCOMPARE(versions(page), (QStringList{"Import", "V35.0"}));
        QCOMPARE(input<QLabel>(page, QStringLiteral("Code library:"))->text(), QDir::toNativeSeparators(own));
        QVERIFY(!QFileInfo::exists(places.userData));
    }

    // A library that cannot be made is an error box that says why; the
    // wizard still opens, with only "Import" on offer, and nothing half-made
    // is left to be taken for a library next time.
    void failedCopy_data()
    {
        QTest::addColumn<QString>("breakIt");
        QTest::addColumn<QString>("why");
        QTest::newRow("no installed copy") << "packaged"
                                           << "the installed code library \"{packaged}\" is missing";
        QTest::newRow("data folder cannot be made") << "data"
                                                    << "the folder \"{data}\" cannot be created";
        QTest::newRow("a file cannot be read") << "file"
                                               << "\"{packaged}/Profiler/V35.0/broken\" cannot be copied to";
    }
    void failedCopy()
    {
        QFETCH(QString, breakIt);
        QFETCH(QString, why);
        if (breakIt == "packaged") {
            QVERIFY(QDir(packaged).removeRecursively());
        } else if (breakIt == "data") {
            // A file where the data folder's parent should be.
            QVERIFY(QFile(root->filePath("data")).open(QIODevice::WriteOnly));
        } else {
#ifdef Q_OS_WIN
            QSKIP("a file that cannot be read is made as a dangling link; on Windows a link is a readable shortcut");
#endif
            QVERIFY(QFile::link(root->filePath("nowhere"), packaged + "/Profiler/V35.0/broken"));
        }
        PageFixture fx(start());
        const QStringList boxes = fx.prompter.take();
        QCOMPARE(boxes.size(), 1);
        const QString prefix = QStringLiteral("Code Library: The code library \"%1\" could not be made from the "
                                              "installed one: ")
                                   .arg(QDir::toNativeSeparators(userLibrary));
        why.replace("{packaged}", QDir::toNativeSeparators(packaged))
            .replace("{data}", QDir::toNativeSeparators(places.userData));
        QVERIFY2(boxes[0].startsWith(prefix + why), qPrintable(boxes[0]));
        fx.app->show_frame<Start>();
        auto* page = dynamic_cast<Start*>(fx.page());
        QTRY_COMPARE(fx.prompter.boxes.size(), 1);  // "Missing Files", once the page shows
        fx.prompter.take();
        QCOMPARE(versions(page), QStringList{"Import"});
        QVERIFY(!QFileInfo::exists(userLibrary));
        if (breakIt != "data")
            QCOMPARE(QDir(places.userData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{});
    }

private:
    std::function<halverd::WizState(Prompter&)> start() const
    {
        return [p = places](Prompter& prompter) { return libraryfolder::wizardState(prompter, p); };
    }
    static Start* showStart(PageFixture& fx)
    {
        fx.app->show_frame<Start>();
        return dynamic_cast<Start*>(fx.page());
    }
    static QStringList versions(Start* page)
    {
        QStringList out;
        for (int i = 0; i < input<QComboBox>(page, QStringLiteral("Version:"))->count(); ++i)
            out << input<QComboBox>(page, QStringLiteral("Version:"))->itemText(i);
        // The folders come in file system order; the test does not rest on it.
        std::sort(out.begin() + 1, out.end());
        return out;
    }
    static QByteArray fileText(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

    std::unique_ptr<QTemporaryDir> root;
    QString packaged, userLibrary;
    QByteArray oldDataHome;
    libraryfolder::Places places;
};

HALVERD_PAGE_TEST(UserLibraryTest)
#include "UserLibraryTest.moc"
