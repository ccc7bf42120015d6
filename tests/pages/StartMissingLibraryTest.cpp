/*
 * Checks how the first page copes without the folder of profiler programs, and that a version can
 * then be imported. Building the page must stay silent, showing it must raise one box, and the
 * version list must offer nothing but Import until a folder is picked.
 */
#include "pages/Start.h"
#include "support/PageFixture.h"
#include "support/PageTestMain.h"

#include <QComboBox>

// The Start page when the code library's Profiler folder is missing.
class StartMissingLibraryTest : public QObject {
    Q_OBJECT
private slots:
    void missingFilesThenImport()
    {
        PageFixture fx(false);
        // Built, the page opens no box; the box comes once it is on screen.
        std::unique_ptr<Start> unshown(new Start(nullptr, *fx.app));
        QVERIFY(fx.prompter.boxes.isEmpty());
        // Destroyed first, so the one box counted below can only come from the page that is shown.
        unshown.reset();
        fx.app->show_frame<Start>();
        auto* start = dynamic_cast<Start*>(fx.page());
        // The box comes from the event loop after the page is shown, so it is waited for.
        QTRY_COMPARE(fx.prompter.boxes.size(), 1);
        QCOMPARE(fx.prompter.take(),
                 QStringList{"Missing Files: The wizard cannot locate the folder \"\\roredidezovo\\Profiler\" "
                             "containing the system files. Verify the folder(s) are present in the same location "
                             "as the Vantrel Halverd.exe"});
        QCOMPARE(input<QComboBox>(start, QStringLiteral("Version:"))->count(), 1);
        QCOMPARE(input<QComboBox>(start, QStringLiteral("Version:"))->currentText(), QStringLiteral("Import"));

        QDir(fx.path("pick")).mkpath(".");
        {
            QFile t(fx.path("pick/Flt1000.dlt"));
            QVERIFY(t.open(QIODevice::WriteOnly));
            // The list entry takes its name from progVersion, "V40.1", not from the folder name
            // "pick". The enclosing block closes the file before the import reads it.
            t.write("'prog\n'Time\nConst progVersion = \"V40.1\" '#ProgVersion#\n");
        }
        QFile(fx.path("pick/Fltbin.dld")).open(QIODevice::WriteOnly);
        fx.prompter.answerFile(QStringLiteral("Select Version Folder"), fx.path("pick"));
        PageFixture::pick(input<QComboBox>(start, QStringLiteral("Version:")), 0);
        QCOMPARE(input<QComboBox>(start, QStringLiteral("Version:"))->count(), 2);
        QCOMPARE(input<QComboBox>(start, QStringLiteral("Version:"))->currentText(), QStringLiteral("V40.1"));
        QVERIFY(fx.prompter.unexpected.isEmpty());
    }
};

HALVERD_PAGE_TEST(StartMissingLibraryTest)
#include "StartMissingLibraryTest.moc"
