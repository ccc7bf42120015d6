/*
 * Supplies the surroundings of a history entry and prints a station's history on the command line.
 * The context carries two callbacks, the SHA-256 digest and a UTC clock, so the history code can
 * call on Qt through it. The command parses its arguments, looks up the entries beside the station
 * file and prints them; refusals and warnings go to stderr, help and history to stdout.
 */
#include "app/StationHistory.h"

#include "app/PathQt.h"
#include "app/Product.h"
#include "text/PathText.h"

#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

#include <cstdio>

namespace stationhistory {

std::string sha256(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

halverd::history::Context context(const char* writtenBy)
{
    halverd::history::Context c;
    // The first of USER, USERNAME and LOGNAME that is not empty wins; with none set the user stays
    // empty.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    c.user = user.toStdString();
    c.computer = QSysInfo::machineHostName().toStdString();
    c.program = HALVERD_VENDOR " " HALVERD_PRODUCT_NAME;
    c.version = product::version().toStdString();
    c.writtenBy = writtenBy;
    c.digest = sha256;
    // A callback rather than a stored time: the clock is read at each call, not when the context
    // is built.
    c.utcNow = [] { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString(); };
    return c;
}

namespace {

void printText(std::FILE* to, const std::string& text)
{
    // Written by length, so a "%" in the text is plain data. The flush keeps warnings and output
    // in order when both streams reach the same terminal.
    std::fwrite(text.data(), 1, text.size(), to);
    std::fflush(to);
}

int refuse(const QString& why)
{
    printText(stderr, ("halverd history: " + why + "\nTry 'halverd history --help'.\n").toLocal8Bit().toStdString());
    return 2;
}

}  // namespace

int runHistory(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Prints the history of a station, newest entry first: each Finish and each writing regenerate, with its "
        "time (UTC), user, computer, program, reason, the answers that changed and the files written with their "
        "SHA-256. The history is the file {station}_History.csv beside the station file.\n\n"
        "Exit status: 0 printed (or no history yet), 2 the history cannot be read.");
    parser.addHelpOption();
    parser.addPositionalArgument("history", "The command.", "history");
    parser.addPositionalArgument("station", "The station file (.hvd).", "STATION.hvd");
    // parse() reports an error instead of ending the program as process() would, so a refusal can
    // return status 2.
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet("help") || parser.isSet("help-all")) {
        printText(stdout, parser.helpText().toLocal8Bit().toStdString());
        return 0;
    }
    QStringList positional = parser.positionalArguments();
    // Just the leading command word goes, so a station file itself named "history" can still be
    // given after it.
    if (!positional.isEmpty() && positional.front() == "history")
        positional.removeFirst();
    if (positional.size() != 1)
        return refuse(positional.isEmpty() ? QStringLiteral("no station file was given.")
                                           : QStringLiteral("give one station file."));
    std::filesystem::path station = pathqt::toPath(QFileInfo(positional.front()).absoluteFilePath());
    // "/data/A.hvd" gives the base "/data/A"; a name with another extension, such as "/data/A.v2",
    // is kept whole.
    const std::filesystem::path base = station.extension() == ".hvd" ? station.replace_extension() : station;
    const halverd::history::Found found = halverd::history::findHistory(base);
    for (const auto& why : found.unreadable)
        printText(stderr,
                  "warning: " + why + " It is kept as it is; the next Finish starts a new history beside it.\n");
    if (found.entries.empty()) {
        // Unreadable files give status 2 when no entry was found at all; beside readable entries
        // they remain warnings and the status is 0.
        if (!found.unreadable.empty())
            return 2;
        printText(stdout, "The station has no history yet (" + halverd::pathtext::forMessage(found.current) + ").\n");
        return 0;
    }
    printText(stdout, halverd::history::describe(found.entries));
    return 0;
}

}  // namespace stationhistory
