#include "app/HalverdApp.h"
#include "app/LibraryFolder.h"
#include "app/Product.h"
#include "app/Prompter.h"
#include "app/RegenerateCommand.h"
#include "app/StationHistory.h"
#include "pagelogic/PageOrder.h"
#include "pages/PageCatalog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("halverd"));
    QCoreApplication::setApplicationVersion(product::version());
}

// The program is built for the window subsystem on Windows, so it starts
// without a console: the commands attach to the one they were started from,
// so that their output reaches it (the exit status does in any case).
// A standard handle the program was given (a file or pipe it was redirected
// to) is kept; only one it lacks is pointed at the console.
void attachConsole()
{
#ifdef Q_OS_WIN
    auto lacks = [](DWORD which) {
        const HANDLE h = GetStdHandle(which);
        return h == nullptr || h == INVALID_HANDLE_VALUE || GetFileType(h) == FILE_TYPE_UNKNOWN;
    };
    const bool lacksOut = lacks(STD_OUTPUT_HANDLE);
    const bool lacksErr = lacks(STD_ERROR_HANDLE);
    if ((lacksOut || lacksErr) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (lacksOut)
            std::freopen("CONOUT$", "w", stdout);
        if (lacksErr)
            std::freopen("CONOUT$", "w", stderr);
    }
#endif
}

bool isOneOf(const char* arg, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (std::strcmp(arg, n) == 0)
            return true;
    return false;
}

// --help and --version answer on the terminal, without a display.
int answerTopLevel(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    nameTheProgram();
    QCommandLineParser parser;
    const libraryfolder::Places places = libraryfolder::standardPlaces();
    parser.setApplicationDescription(
        QStringLiteral(
            "Configures an automated vertical water-quality profiling station and writes its logger programs.\n\n"
            "Without arguments the wizard opens in a window; 'halverd STATION.hvd' opens that station in it, as "
            "\"Modify existing station\" does. Its code library is the folder roredidezovo in the "
            "working folder when there is one, else the user's library %1, made from the installed copy %2 the "
            "first time it is needed.\n\nCommands:\n"
            "  regenerate STATION.hvd...  write the stations' files again without a window\n"
            "                             (see 'halverd regenerate --help')\n"
            "  history STATION.hvd        print the station's history (see 'halverd history --help')")
            .arg(QDir::toNativeSeparators(places.userData + QStringLiteral("/roredidezovo")),
                 QDir::toNativeSeparators(places.packaged)));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Answered here rather than by the parser, which on Windows shows a
    // message box when the program has no console: these answers always go
    // to the standard output the program was started with.
    auto print = [](std::FILE* to, const QString& text) {
        const QByteArray bytes = text.toLocal8Bit();
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
        std::fflush(to);
    };
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, QStringLiteral("halverd: %1\nTry 'halverd --help'.\n").arg(parser.errorText()));
        return 2;
    }
    if (parser.isSet(version))
        print(stdout, QStringLiteral("halverd %1\n").arg(QCoreApplication::applicationVersion()));
    else if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        print(stdout, parser.helpText());
    return 0;
}

// The command line reports on stderr about the stations and nothing else.
// Without XDG_RUNTIME_DIR (cron, CI) Qt's start-up notes that it falls back
// to a private folder of its own; that note says nothing about the stations,
// so exactly it is dropped. Every other message goes on as before.
QtMessageHandler qtMessages = nullptr;

void commandLineMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (qtMessages)
        qtMessages(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "regenerate") == 0) {
        attachConsole();
        // No window is ever shown: the register map is drawn offscreen, so
        // no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef Q_OS_WIN
        // Offscreen, Qt reads its fonts from one folder: Windows' own.
        if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR")) {
            const QString windows = qEnvironmentVariable("SystemRoot", QStringLiteral("C:\\Windows"));
            qputenv("QT_QPA_FONTDIR", QDir::toNativeSeparators(windows + QStringLiteral("/Fonts")).toLocal8Bit());
        }
#endif
        qtMessages = qInstallMessageHandler(commandLineMessages);
        QGuiApplication app(argc, argv);
        nameTheProgram();
        return runRegenerate(QCoreApplication::arguments());
    }
    if (argc >= 2 && std::strcmp(argv[1], "history") == 0) {
        attachConsole();
        QCoreApplication app(argc, argv);
        nameTheProgram();
        return stationhistory::runHistory(QCoreApplication::arguments());
    }
    if (argc >= 2 && isOneOf(argv[1], {"--help", "-h", "-?", "--help-all", "--version", "-v"})) {
        attachConsole();
        return answerTopLevel(argc, argv);
    }

    QApplication app(argc, argv);
    nameTheProgram();
    QtPrompter prompter;
    // The store exists with its defaults, and the code library is chosen,
    // before the window is built.
    const libraryfolder::Places places = libraryfolder::standardPlaces();
    HalverdApp window(prompter, libraryfolder::wizardState(prompter, places));
    window.setDataFolder(places.userData);
    window.setPageMaker(makePage);
    window.showPage(halverd::pageorder::firstPage());
    window.show();
    // "halverd STATION.hvd" (the file manager's "Open With"): the station is
    // opened once the window is on screen, so that any box stands over it.
    // The arguments come as wide text on Windows, so any file name works.
    const QStringList arguments = QCoreApplication::arguments();
    if (!stationArgument(arguments).isEmpty())
        QMetaObject::invokeMethod(
            &window, [&window, arguments] { openFromCommandLine(window, arguments); }, Qt::QueuedConnection);
    return QApplication::exec();
}
