#include "PageTestMain.h"
#include "WizardRun.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Qt::Literals::StringLiterals;
using namespace e2e;
namespace fs = std::filesystem;

namespace {

const char* kClock = "2026/03/02 08:15:00";

std::string readFile(const QString& file)
{
    std::ifstream in(file.toStdString(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

QStringList readLines(const QString& file)
{
    QString text = QString::fromLocal8Bit(readFile(file));
    text.replace(u"\r\n"_s, u"\n"_s);
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The stations, each a path through the wizard.
std::map<QString, Station> stations()
{
    std::map<QString, Station> all;
    {
        // A lake station found by a fixed water depth: constant steps from
        // the surface, no datum, nothing beyond the profile program.
        Station s;
        s.file = u"lake1.hvd"_s;
        s.logger = 2;
        s.bottom = 0;
        s.stepType = 0;
        s.cable = 2;
        s.direction = 0;
        s.movement = {{u"wMaxDepth"_s, u"12"_s}, {u"parkDepth"_s, u"1"_s}};
        s.steps = {{u"startDepth"_s, u"10"_s}, {u"endDepth"_s, u"2"_s}, {u"stepDistance"_s, u"2"_s},
                   {u"profilesPerDay"_s, u"24"_s}, {u"intervalOffset"_s, u"0"_s}};
        s.params = {QString::fromUtf8("Temp (°C)"), u"pH (pH)"_s, u"Depth (m)"_s};
        all[u"user depth, constant steps"_s] = s;
    }
    return all;
}

} // namespace

class WizardEndToEndTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    RecordingFileManager files;
    SilentProgress progress;

    void startRun()
    {
        fx = std::make_unique<PageFixture>();
        files.shown.clear();
        fx->app->setFileManager(&files);
        fx->app->setProgress(&progress);
        fx->app->setClock([] { return std::string(kClock); });
        fx->app->show_frame<Start>();
    }

private slots:
    void cleanup() { fx.reset(); }

    void endToEnd_data()
    {
        QTest::addColumn<QString>("name");
        for (const auto& [name, s] : stations())
            QTest::newRow(qPrintable(name)) << name;
    }
    void endToEnd()
    {
        QFETCH(QString, name);
        const Station s = stations().at(name);
        startRun();
        driveToReview(*fx, s);
        if (QTest::currentTestFailed())
            return;
        auto* review = qobject_cast<Review*>(fx->page());
        QVERIFY(review);
        review->saveOverview->setChecked(true);
        fx->next();
        QVERIFY2(fx->prompter.take().isEmpty(), "Finish showed a box");
        QVERIFY(!fx->app->isVisible());
        const QString station = fx->path(s.file);
        QCOMPARE(files.shown, QStringList{station});
        for (const auto& l : readLines(station))
            qDebug().noquote() << l;
    }
};

HALVERD_PAGE_TEST(WizardEndToEndTest)
#include "WizardEndToEndTest.moc"
