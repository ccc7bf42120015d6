#include "app/PathQt.h"
#include "app/UiText.h"
#include "e2e/WizardRun.h"
#include "pagelogic/PageOrder.h"
#include "support/PageTestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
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
    std::ifstream in(pathqt::toPath(file), std::ios::binary);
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
        s.steps = {{u"startDepth"_s, u"10"_s},
                   {u"endDepth"_s, u"2"_s},
                   {u"stepDistance"_s, u"2"_s},
                   {u"profilesPerDay"_s, u"24"_s},
                   {u"intervalOffset"_s, u"0"_s}};
        s.params = {QString::fromUtf8("Temp (°C)"), u"pH (pH)"_s, u"Depth (m)"_s};
        all[u"user depth, constant steps"_s] = s;
    }
    {
        // A reservoir with a depth sounder, hand-listed steps up from the
        // bottom, a Gill met suite and a 16-bit Modbus map over RTU.
        Station s;
        s.file = u"res2.hvd"_s;
        s.logger = 1;
        s.bottom = 1;
        s.stepType = 1;
        s.cable = 3;
        s.direction = 1;
        s.datum = true;
        s.movement = {{u"wMaxDepth"_s, u"30"_s},
                      {u"parkDepth"_s, u"25"_s},
                      {u"safetyDistance"_s, u"1"_s},
                      {u"datumDistance"_s, u"0.5"_s}};
        s.depths = {u"20"_s, u"15"_s, u"10"_s, u"5"_s, u"2"_s};
        s.steps = {{u"profilesPerDay"_s, u"12"_s}, {u"intervalOffset"_s, u"5"_s}};
        s.params = {QString::fromUtf8("Temp (°C)"), u"Sp Cond (uScm)"_s, u"Depth (m)"_s, u"pH (pH)"_s};
        s.metSuite = 1;
        s.met = {{u"wMetIntvl"_s, u"15"_s}, {u"wMetOffset"_s, u"0"_s}, {u"wMetDur"_s, u"2"_s}};
        s.comms = 1;
        s.modbusType = 0;
        s.modbusDataType = 1;
        s.modbusMap = 1;
        s.scadaMap = true;
        all[u"sounder, user steps, Gill, Modbus 16 bit"_s] = s;
    }
    {
        // A fixed reference sonde, constant steps with a datum, a custom met
        // program and a GOES transmitter.
        Station s;
        s.file = u"bay3.hvd"_s;
        s.logger = 0;
        s.version = u"V34.2"_s;
        s.bottom = 2;
        s.stepType = 0;
        s.cable = 3;
        s.direction = 1;
        s.datum = true;
        s.movement = {{u"wMaxDepth"_s, u"20"_s},
                      {u"parkDepth"_s, u"18"_s},
                      {u"refSondeDistance"_s, u"1"_s},
                      {u"winchHeight"_s, u"22"_s},
                      {u"datumDistance"_s, u"1"_s}};
        s.steps = {{u"startDepth"_s, u"2"_s},
                   {u"endDepth"_s, u"3"_s},
                   {u"stepDistance"_s, u"3"_s},
                   {u"profilesPerDay"_s, u"8"_s},
                   {u"intervalOffset"_s, u"0"_s}};
        s.params = {u"Sal (psu)"_s, QString::fromUtf8("Temp (°C)"), u"Depth (m)"_s};
        s.metSuite = 5;
        s.metLogger = 2;  // the met program on a CR6 beside the CR1000
        s.metProgram = u"4.1"_s;
        s.met = {{u"wMetIntvl"_s, u"10"_s}, {u"wMetOffset"_s, u"0"_s}, {u"wMetDur"_s, u"1"_s}};
        s.comms = 2;
        s.goes = {{u"wGOESID"_s, u"3A5B7C9E"_s}, {u"wGOESWindow"_s, u"10"_s}, {u"wGOESCH"_s, u"195"_s}};
        all[u"reference sonde, constant steps, custom met, GOES"_s] = s;
    }
    {
        // A radar station without a datum, hand-listed steps down from the
        // surface, no met, a 32-bit Modbus map over TCP/IP.
        Station s;
        s.file = u"river4.hvd"_s;
        s.logger = 2;
        s.bottom = 3;
        s.stepType = 1;
        s.cable = 2;
        s.direction = 1;
        s.movement = {{u"wMaxDepth"_s, u"8"_s},
                      {u"parkDepth"_s, u"1"_s},
                      {u"radarHeight"_s, u"10"_s},
                      {u"winchHeight"_s, u"9.5"_s},
                      {u"safetyDistance"_s, u"0.5"_s}};
        s.depths = {u"1.5"_s, u"3"_s, u"4.5"_s, u"6"_s};
        s.steps = {{u"profilesPerDay"_s, u"24"_s}, {u"intervalOffset"_s, u"0"_s}};
        s.params = {QString::fromUtf8("Temp (°C)"), u"ORP (mV)"_s, u"Depth (m)"_s};
        s.comms = 1;
        s.modbusType = 1;
        s.modbusDataType = 0;
        s.modbusMap = 0;
        s.scadaMap = true;
        all[u"radar, user steps, Modbus 32 bit"_s] = s;
    }
    {
        // A depth sounder with constant steps, an RM Young suite and custom
        // reporting through the custom communications program.
        Station s;
        s.file = u"pond5.hvd"_s;
        s.logger = 2;
        s.bottom = 1;
        s.stepType = 0;
        s.cable = 2;
        s.direction = 0;
        s.movement = {{u"wMaxDepth"_s, u"15"_s}, {u"parkDepth"_s, u"2"_s}, {u"safetyDistance"_s, u"1"_s}};
        s.steps = {{u"startDepth"_s, u"2"_s},
                   {u"endDepth"_s, u"1"_s},
                   {u"stepDistance"_s, u"2"_s},
                   {u"profilesPerDay"_s, u"6"_s},
                   {u"intervalOffset"_s, u"0"_s}};
        s.params = {QString::fromUtf8("Temp (°C)"), u"pH (pH)"_s, u"Depth (m)"_s};
        s.metSuite = 2;
        s.met = {{u"wMetIntvl"_s, u"15"_s}, {u"wMetOffset"_s, u"0"_s}, {u"wMetDur"_s, u"2"_s}};
        s.comms = 5;
        s.commsProgram = u"4.1"_s;
        s.commMode = u"12"_s;
        all[u"sounder, constant steps, RM Young, custom reporting"_s] = s;
    }
    return all;
}

}  // namespace

// The files a finished station leaves in its folder, in the order of the
// finish sequence: profile program, station file, profile library, the met
// and communications program with its library when the station has met
// sensors or telemetry, the register map when a Modbus map was asked for,
// and the overview (always ticked here).
QStringList expectedFiles(const Station& s, const QString& metLibrary)
{
    static const QStringList ext{u".cr1"_s, u".cr1x"_s, u".cr6"_s};
    const QString base = QFileInfo(s.file).completeBaseName();
    const QString logger = ext[s.logger];
    QStringList out{base + logger, s.file, u"Vantrel_Quarn_"_s + s.version + u".dld"_s};
    if (s.metSuite != 0 || s.comms != 0) {
        const int metLogger = s.metLogger >= 0 ? s.metLogger : s.logger;
        out << base + u"_MET"_s + ext[metLogger] << metLibrary;
    }
    if (s.comms == 1 && s.scadaMap)
        out << base + u"_SCADAMap.pdf"_s;
    out << base + u"_Overview.txt"_s;
    out << base + u"_History.csv"_s;  // the station's history, its first entry
    return out;
}

// Every file the folder holds apart from the sample library and exports
// beside the register map.
QStringList filesIn(const QString& folder)
{
    QStringList out;
    for (const auto& f : QDir(folder).entryList(QDir::Files))
        if (!f.endsWith(u"_SCADAMap.csv"_s))
            out << f;
    out.sort();
    return out;
}

// The six dictionaries of the store, "section/key=value" in their order.
QStringList storeLines(const halverd::WizState& st)
{
    QStringList out;
    auto add = [&out](const char* name, const halverd::OrderedDict& d) {
        for (const auto& [k, v] : d)
            out << QString::fromLatin1(name) + u'/' + QString::fromStdString(k) + u'=' + uitext::fromLocal(v);
    };
    add("WIZARDDEFS", st.WIZARDDEFS);
    add("PROFILERDEFS", st.PROFILERDEFS);
    add("LABVIEWDEFS", st.LABVIEWDEFS);
    add("METDEFS", st.METDEFS);
    add("MODBUSDEFS", st.MODBUSDEFS);
    add("GOESDEFS", st.GOESDEFS);
    return out;
}

// A file's lines with the run's folder written as "{dir}", so that two runs
// in two folders compare.
QStringList portableLines(const QString& file, const QString& dir, const QString& base)
{
    QStringList out;
    for (QString line : readLines(file)) {
        line.replace(QDir::toNativeSeparators(dir), u"{dir}"_s);
        line.replace(dir, u"{dir}"_s);
        if (!base.isEmpty())
            line.replace(base, u"{base}"_s);
        out << line;
    }
    return out;
}

// Lines worked out by hand from the inputs of two stations, file by file:
// each must stand in the written file exactly, in the order listed ("{dir}" is
// the run's folder).
// The comments give the rule each value follows from.
struct Expected {
    QString file;
    QStringList lines;
};

std::map<QString, std::vector<Expected>> handWorked()
{
    std::map<QString, std::vector<Expected>> all;
    // lake1: user defined depth, no datum, bottom to top, D = 12, park 1,
    // s = 10, e = 2, c = 2, 24 profiles a day, offset 0, on a CR6.
    all[u"user depth, constant steps"_s] = {
        {u"lake1.hvd"_s,
         {
             u"[wizard]"_s,
             u"cableLen=2"_s,     // "50 meters" is row 2 of LENGTHS
             u"waterCol=12.0"_s,  // D typed "12", stored in shortest form with ".0"
             u"stepNum=5"_s,      // N = whole part of (|e - s| / c + 1) = 8 / 2 + 1 = 5
             u"stepDist=2.0"_s,   // c
             u"profileNum=24"_s,
             u"templateType=1"_s,    // set by Finish
             u"showSondeIntro=0"_s,  // set by Finish
             u"loggertype=.cr6"_s,
             u"metloggertype="_s,  // neither met nor telemetry
             u"metsuitetype=0"_s,
             u"[profiler]"_s,
             u"PFL_Direction=0"_s,  // bottom to top
             u"PFL_Start_Depth_X=10.0"_s,
             u"PFL_End_Depth_X=2.0"_s,
             u"PFL_Park_Depth_X=1.0"_s,
             u"PFL_Step_Distance=2.0"_s,
             u"PFL_MaxStepNum=5"_s,
             u"PFL_Cable_length=50.00"_s,  // the LENGTHS row's text
             u"PFL_StepType=0"_s,
             u"PFL_BottomDepthType=0"_s,
             u"PFL_NO_DFinder_Depth=2.0"_s,  // type 0: the end depth e
             u"DF_MaxWaterDepth=12.0"_s,     // written with waterCol
             u"PFL_DatumRefType=0"_s,
             u"PFL_INTVL_Time=60"_s,  // 1440 / 24
             u"PFL_INTVL_Offset=0"_s,
             u"SDI_Output_Num=4"_s,  // three added above the default "Vert Pos (m)"
             u"COM_Mode=0"_s,
             u"depthList="_s,            // at its fixed place only: the template does not mark it
             u"file={dir}/lake1.cr6"_s,  // base path and loggertype
             u"[labview]"_s,
             u"ProfileOrder=1,18,22,240"_s,  // Temp 1, pH 18, Depth 22, then Vert Pos 240
             u"hasMet=0"_s,
         }},
        {u"lake1.cr6"_s,
         {
             u"'Time Created = 2026/03/02 08:15:00"_s,  // the run's clock
             u"Const PFL_Direction = -1"_s,             // stored "0" is written -1
             u"Const PFL_Start_Depth_X = 10.0"_s,
             u"Const PFL_MaxStepNum = 5"_s,
             u"Const PFL_PercentCheckDepth = 0.8"_s,  // 80 x 0.01
             u"Const PFL_DatumRefType = 1"_s,         // stored "0" is written 1
             u"Const PFL_INTVL_Time = 60"_s,
             u"Const SDI_Output_Num = 4"_s,
             u"Const wSondeLabels = \"Temp_C,pH,Depth_m,Vert_Pos_m\" "_s,  // ParamNames
             u"Const TBL_Depth_1 = -1 "_s,  // constant steps: the marker goes, the template's value stays
             u"Include \"CPU:Vantrel_Quarn_V35.0.dld\""_s,
         }},
        {u"lake1_Overview.txt"_s,
         {
             u"  Profile (.cr6):    {dir}/lake1.cr6"_s,        // the program's location, as the dialog gave it
             u"  Max Water Column Height:  12.0 meter(s) "_s,  // a tab becomes two blanks
             u"  Distance per Step:    2.0 meter(s) "_s,
             u"  Number of Steps per profile:  ~ 5 steps"_s,
             u"  Daily Profiles:      24 (every 60 minutes)"_s,
         }},
    };
    // res2: depth sounder with the datum, top to bottom, D = 30, safety 1,
    // park 25, datum distance 0.5, the list 20, 15, 10, 5, 2 (from the
    // bottom), 12 profiles a day at offset 5, a Gill suite, Modbus RTU with
    // 16-bit registers laid out per step, on a CR1000X.
    all[u"sounder, user steps, Gill, Modbus 16 bit"_s] = {
        {u"res2.hvd"_s,
         {
             u"cableLen=3"_s,  // "100 meters"
             u"waterCol=30.0"_s,
             u"stepNum=5"_s,  // five depths in the list
             u"profileNum=12"_s,
             u"loggertype=.cr1x"_s,
             u"metloggertype=.cr1x"_s,  // the met logger offered is the profile logger
             u"metsuitetype=1"_s,       // Gill
             u"PFL_Direction=1"_s,
             u"PFL_Start_Depth_X=0.0"_s,  // user-defined steps store 0.0 for both
             u"PFL_End_Depth_X=0.0"_s,
             u"PFL_Park_Depth_X=25.0"_s,
             u"PFL_MaxStepNum=5"_s,
             u"PFL_Safety_Distance=1.0"_s,
             u"PFL_Cable_length=100.00"_s,
             u"PFL_StepType=1"_s,
             u"PFL_BottomDepthType=1"_s,
             u"PFL_NO_DFinder_Depth=2"_s,  // the last depth as typed
             u"PFL_DatumRefType=1"_s,
             u"PFL_DatumDistance=0.5"_s,
             u"PFL_INTVL_Time=120"_s,  // 1440 / 12
             u"PFL_INTVL_Offset=5"_s,
             u"SDI_Output_Num=5"_s,
             u"COM_Mode=1"_s,
             u"depthList=20,15,10,5,2"_s,  // texts as typed, joined by commas, at the fixed place
             u"MET_Mode=1"_s,
             u"MB_DataType=1"_s,                   // "16 bit" is row 1 of MODDT
             u"MB_Type=0"_s,                       // RTU
             u"MB_Use_Map=True"_s,                 // "Step Specific"
             u"MB_PFL_PARAM=\"1,7,22,18,240\""_s,  // the IDs between double quotes
             u"file={dir}/res2.cr1x"_s,
             u"ProfileOrder=1,7,22,18,240"_s,  // Temp 1, Sp Cond uS 7, Depth 22, pH 18, Vert Pos 240
         }},
        {u"res2.cr1x"_s,
         {
             u"Const PFL_Direction = 1"_s,  // stored "1" is written as it is
             u"Const PFL_StepType = 1"_s,
             u"Const PFL_DatumRefType = -1"_s,  // stored "1" is written -1
             u"Const PFL_INTVL_Time = 120"_s, u"Const PFL_INTVL_Offset = 5"_s,
             u"Const wSondeLabels = \"Temp_C,Sp_Cond_uScm,Depth_m,pH,Vert_Pos_m\" "_s, u"Const COM_Mode = 1"_s,
             u"Const TBL_Depth_1 = 20"_s,  // the k-th depth of the list
             u"Const TBL_Depth_5 = 2"_s,
             u"Const TBL_Depth_6 = -1"_s,  // beyond the list
         }},
    };
    return all;
}

class WizardEndToEndTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    RecordingFileManager files;
    SilentProgress progress;

    std::unique_ptr<PageFixture> startRun()
    {
        // Every run works in a folder whose name the code page reaches only
        // in part: the file dialog's answer, the station file's file= line,
        // the overview, the programs and the register map must all name it.
        auto run = std::make_unique<PageFixture>(true, QStringLiteral("Målestation Øresund – Süd"));
        if (!run->dir.isValid())
            QTest::qFail(qPrintable(run->dir.errorString()), __FILE__, __LINE__);
        files.shown.clear();
        run->app->setFileManager(&files);
        run->app->setProgress(&progress);
        run->app->setClock([] { return std::string(kClock); });
        run->app->show_frame<Start>();
        return run;
    }

    // Opens `station` with "Modify existing station", keeps it under the new
    // name `copy` and presses "Next >" on every page, changing nothing.
    void reopenAndFinish(PageFixture& run, const Station& s, const QString& station, const QString& copy)
    {
        auto* start = qobject_cast<Start*>(run.page());
        button(start, u"Modify existing station"_s)->click();
        run.prompter.answerFile(QStringLiteral("Select File"), station);
        button(start, u" Open "_s)->click();
        QVERIFY2(run.prompter.take().isEmpty(), "opening the station showed a box");
        run.prompter.answerFile(QStringLiteral("Save Station File"), copy);
        button(start, u" Save As "_s)->click();
        QCOMPARE(checkedText(group(start, u"Logger Type"_s)),
                 uitext::fromTable(halverd::wizdefs::LOGGERS.at(std::size_t(s.logger)).name));
        selectText(input<QComboBox>(start, u"Version:"_s), s.version);
        // The pages this station goes through, by the page-order table for
        // its step type and its communications, up to the Review page.
        halverd::WizState path;
        path.vars.StepType = s.stepType;
        path.vars.hasGOES = s.comms == 2;
        using halverd::Pages;
        for (int page = halverd::pageorder::pageAfter(path, Pages::Start); page != 0;
             page = halverd::pageorder::pageAfter(path, page)) {
            if (page == Pages::ConstSteps || page == Pages::UserSteps)
                for (int i = 0; i < s.durationAnswers; ++i)
                    run.prompter.answer(QStringLiteral("Profile Duration Conflict"), true);
            nextTo(run, page);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(run.state().pages.currpage, Pages::Review);
        button(run.page(), u"Save Overview file?"_s)->setChecked(true);
        QVERIFY(run.finish());
        QVERIFY2(run.prompter.take().isEmpty(), "Finish showed a box");
    }

private slots:
    void cleanup() { fx.reset(); }

    void endToEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("metLibrary");  // the met library copy, named by suite and revision
        const std::map<QString, QString> libraries{
            {u"sounder, user steps, Gill, Modbus 16 bit"_s,
             u"Vantrel_MET_Gill_1.10.dld"_s},  // the newest Gill revision
            {u"reference sonde, constant steps, custom met, GOES"_s, u"Vantrel_MET_Custom_4.1.dld"_s},
            {u"radar, user steps, Modbus 32 bit"_s, u"Vantrel_MET_SpComms_2.3.dld"_s},  // comms only, no met suite
            {u"sounder, constant steps, RM Young, custom reporting"_s, u"Vantrel_MET_RM Young_2.1.dld"_s},
        };
        for (const auto& [name, s] : stations())
            QTest::newRow(qPrintable(name)) << name << (libraries.count(name) ? libraries.at(name) : QString());
    }
    void endToEnd()
    {
        QFETCH(QString, name);
        QFETCH(QString, metLibrary);
        const Station s = stations().at(name);
        fx = startRun();
        driveToReview(*fx, s);
        if (QTest::currentTestFailed())
            return;
        auto* first = qobject_cast<Review*>(fx->page());
        QVERIFY(first);
        // "< Back" and "Next >" again build a new Review page; its overview
        // is the one saved.
        const std::vector<int> history = fx->state().pages.prevpage;
        const std::string overview = first->overview();
        const QPointer<Review> old(first);
        fx->back();
        QCOMPARE(fx->state().pages.currpage, s.comms == 2 ? halverd::Pages::GOES : halverd::Pages::SpComms);
        nextTo(*fx, halverd::Pages::Review);
        QCOMPARE(fx->state().pages.prevpage, history);
        auto* review = qobject_cast<Review*>(fx->page());
        QVERIFY(review && review != old);
        QCOMPARE(review->overview(), overview);
        button(review, u"Save Overview file?"_s)->setChecked(true);
        QVERIFY(fx->finish());
        QVERIFY2(fx->prompter.take().isEmpty(), "Finish showed a box");
        QVERIFY(!fx->app->isVisible());
        const QString station = fx->path(s.file);
        QCOMPARE(files.shown, QStringList{station});
        // Lines worked out by hand.
        const auto byHand = handWorked();
        if (byHand.count(name)) {
            for (const auto& e : byHand.at(name)) {
                const QStringList lines = portableLines(fx->path(e.file), fx->dir.path(), QString());
                // In the order listed: each line stands after the one before it.
                qsizetype from = 0;
                for (const auto& line : e.lines) {
                    const qsizetype at = lines.indexOf(line, from);
                    QVERIFY2(at >= 0,
                             qPrintable(e.file + u": no line ["_s + line + u"] after line "_s + QString::number(from)));
                    from = at + 1;
                }
            }
        }

        QStringList want = expectedFiles(s, metLibrary);
        want.sort();
        QCOMPARE(filesIn(fx->dir.path()), want);
        const QStringList written = storeLines(fx->state());

        // The station comes back: opened again, every answer is in the store
        // as it was written, and pressing "Next >" through every page without
        // a change gives the same station file and programs again.
        auto again = startRun();
        const QString copy = again->path(s.file);
        reopenAndFinish(*again, s, station, copy);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(files.shown, QStringList{copy});
        const QString base = QFileInfo(s.file).completeBaseName();
        QStringList reread = storeLines(again->state());
        reread.replaceInStrings(again->dir.path(), fx->dir.path());
        QCOMPARE(reread, written);
        for (const auto& f : want) {
            // The history records each run's own time and answers.
            if (f.endsWith(u".pdf"_s) || f.endsWith(u".dld"_s) || f.endsWith(u"_History.csv"_s))
                continue;
            QCOMPARE(portableLines(again->path(f), again->dir.path(), base),
                     portableLines(fx->path(f), fx->dir.path(), base));
        }
    }
};

HALVERD_PAGE_TEST(WizardEndToEndTest)
#include "WizardEndToEndTest.moc"
