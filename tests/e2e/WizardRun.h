#pragma once

// Drives the whole wizard through its real pages, as an engineer does: the
// Start page's file choice, every field typed, every radio button clicked,
// "Next >" pressed on each page until "Finish". Each page must move on
// without a box unless the station says which question it answers.

#include "app/FileManager.h"
#include "app/PickMenu.h"
#include "app/Progress.h"
#include "app/UiText.h"
#include "pages/ConstSteps.h"
#include "pages/Depth.h"
#include "pages/GOES.h"
#include "pages/MET.h"
#include "pages/Movement.h"
#include "pages/Review.h"
#include "pages/SondeParams.h"
#include "pages/SpComms.h"
#include "pages/Start.h"
#include "pages/Times.h"
#include "pages/UserSteps.h"
#include "support/PageFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// The answers of one station, page by page. Entries are named by the
// objectName of their field; a field not named keeps what the page shows.
struct Station {
    QString file;    // the station file: a name in the run's folder, or an absolute path
    int logger = 2;  // Start: 0 CR1000, 1 CR1000X, 2 CR6
    QString version = QStringLiteral("V35.0");
    int bottom = 0;     // General information: detection type 0..3
    int stepType = 0;   // 0 constant distance, 1 user defined
    int cable = 2;      // 2: 50 m, 3: 100 m
    int direction = 0;  // Movement: 0 bottom to top, 1 top to bottom
    bool datum = false;
    std::map<QString, QString> movement;
    std::map<QString, QString> steps;  // the steps page's entries
    QStringList depths;                // user-defined step depths, in order
    QStringList params;                // sonde report order (catalogue labels)
    std::map<QString, QString> times;
    int metSuite = 0;    // MET: SUITES row
    int metLogger = -1;  // -1: as offered
    QString metProgram;  // custom met program (a revision folder)
    std::map<QString, QString> met;
    int comms = 0;           // SpComms: 0 none, 1 Modbus, 2 GOES, 5 custom reporting
    int modbusType = 0;      // 0 RTU, 1 TCP/IP
    int modbusDataType = 0;  // 0 32 bit, 1 16 bit
    int modbusMap = 1;       // 1 step specific, 0 steps shared
    bool scadaMap = false;
    QString modbusAddress;
    QString commsProgram;  // custom reporting program (a revision folder)
    QString commMode;
    std::map<QString, QString> goes;
    int durationAnswers = 0;  // OK answers to duration questions on the way
};

// Remembers which files the wizard asked to show.
class RecordingFileManager final : public FileManager {
public:
    bool showFile(const QString& file) override
    {
        shown << file;
        return opens;
    }
    QStringList shown;
    bool opens = true;  // false: as a desktop without a file manager
};

// Draws without a dialog.
class SilentProgress final : public Progress {
public:
    void begin(const QString&, int) override {}
    bool advance(int) override { return true; }
    void end() override {}
};

// The Specialized communications page's modes by their number.
inline const std::map<int, const char*> kCommsButtons{
    {0, "commsNone"}, {1, "commsModbus"}, {2, "commsGoes"}, {5, "commsCustom"}};

// Types each named entry of `fields` on the current page.
inline void fillFields(PageFixture& fx, const std::map<QString, QString>& fields)
{
    for (const auto& [name, text] : fields) {
        auto* e = fx.page()->findChild<QLineEdit*>(name);
        QVERIFY2(e && e->isVisibleTo(fx.page()), qPrintable(QStringLiteral("no field ") + name));
        PageFixture::type(e, text);
    }
}

// Presses "Next >" and requires the page numbered `expected` to follow with
// no box shown.
inline void nextTo(PageFixture& fx, int expected)
{
    const int from = fx.state().pages.currpage;
    fx.next();
    const QStringList boxes = fx.prompter.take();
    QVERIFY2(boxes.isEmpty(), qPrintable(QStringLiteral("page %1: ").arg(from) + boxes.join(u" | ")));
    QVERIFY2(fx.prompter.unexpected.isEmpty(), qPrintable(fx.prompter.unexpected.join(u" | ")));
    QCOMPARE(fx.state().pages.currpage, expected);
}

inline void selectText(QComboBox* menu, const QString& text)
{
    const int i = menu->findText(text);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no entry ") + text));
    PageFixture::pick(menu, i);
}

// The radio button or check box `text` of the page shown, clicked.
inline void click(PageFixture& fx, std::string_view text)
{
    button(fx.page(), uitext::fromTable(text))->click();
}

// Start to Review for a new station.
inline void driveToReview(PageFixture& fx, const Station& s)
{
    using namespace halverd::wizdefs;
    QVERIFY(qobject_cast<Start*>(fx.page()));
    click(fx, "Create new station");
    fx.prompter.answerFile(QStringLiteral("Save Station File"),
                           QFileInfo(s.file).isAbsolute() ? s.file : fx.path(s.file));
    click(fx, wizOpCaption(WizOp::New));
    click(fx, LOGGERS.at(std::size_t(s.logger)).name);
    selectText(input<QComboBox>(fx.page(), QStringLiteral("Version:")), s.version);
    nextTo(fx, halverd::Pages::Depth);
    if (QTest::currentTestFailed())
        return;

    named<QAbstractButton>(fx.page(), ("botType" + std::to_string(s.bottom)).c_str())->click();
    named<QAbstractButton>(fx.page(), ("stepType" + std::to_string(s.stepType)).c_str())->click();
    click(fx, s.cable == 2 ? "50 meters" : "100 meters");
    nextTo(fx, halverd::Pages::Movement);
    if (QTest::currentTestFailed())
        return;

    click(fx, DIRS.at(std::size_t(s.direction)));
    if (auto* datum = named<QCheckBox>(fx.page(), "datumBottom"); datum->isChecked() != s.datum)
        datum->click();
    fillFields(fx, s.movement);
    const int stepsPage = s.stepType == 0 ? halverd::Pages::ConstSteps : halverd::Pages::UserSteps;
    nextTo(fx, stepsPage);
    if (QTest::currentTestFailed())
        return;

    if (s.stepType == 1) {
        const auto steps = named(fx.page(), "stepLines")->findChildren<QLineEdit*>();
        for (int i = 0; i < steps.size(); ++i)
            PageFixture::type(entry(fx.page(), QStringLiteral("Step %1").arg(i + 1)), s.depths.value(i));
    }
    fillFields(fx, s.steps);
    for (int i = 0; i < s.durationAnswers; ++i)
        fx.prompter.answer(QStringLiteral("Profile Duration Conflict"), true);
    nextTo(fx, halverd::Pages::SondeParams);
    if (QTest::currentTestFailed())
        return;

    auto* offered = named<QListWidget>(fx.page(), "paramList");
    for (const auto& label : s.params) {
        auto found = offered->findItems(label, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(label));
        offered->clearSelection();
        found.first()->setSelected(true);
        named<QAbstractButton>(fx.page(), "addParam")->click();
    }
    nextTo(fx, halverd::Pages::Times);
    if (QTest::currentTestFailed())
        return;

    fillFields(fx, s.times);
    nextTo(fx, halverd::Pages::MET);
    if (QTest::currentTestFailed())
        return;

    click(fx, SUITES.at(std::size_t(s.metSuite)).name);
    if (s.metLogger >= 0)
        click(fx, LOGGERS.at(std::size_t(s.metLogger)).name);
    if (!s.metProgram.isEmpty())
        selectText(named<QComboBox>(fx.page(), "wMetVer"), s.metProgram);
    fillFields(fx, s.met);
    nextTo(fx, halverd::Pages::SpComms);
    if (QTest::currentTestFailed())
        return;

    named<QAbstractButton>(fx.page(), kCommsButtons.at(s.comms))->click();
    if (s.comms == 1) {
        click(fx, MODPROT.at(std::size_t(s.modbusType)));
        click(fx, MODDT.at(std::size_t(s.modbusDataType)));
        click(fx, MBMAP.at(s.modbusMap == 1 ? 0 : 1));
        if (auto* map = named<QCheckBox>(fx.page(), "wCreateSCADAMap"); map->isChecked() != s.scadaMap)
            map->click();
        if (!s.modbusAddress.isEmpty())
            PageFixture::type(entry(fx.page(), QStringLiteral("Slave ID:")), s.modbusAddress);
    }
    if (!s.commsProgram.isEmpty())
        selectText(named<QComboBox>(fx.page(), "wMetVer"), s.commsProgram);
    if (!s.commMode.isEmpty())
        PageFixture::type(named<QLineEdit>(fx.page(), "wCommMode"), s.commMode);
    if (s.comms == 2) {
        nextTo(fx, halverd::Pages::GOES);
        if (QTest::currentTestFailed())
            return;
        fillFields(fx, s.goes);
    }
    nextTo(fx, halverd::Pages::Review);
}

}  // namespace e2e
