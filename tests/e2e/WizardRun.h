#pragma once

// Drives the whole wizard through its real pages, as an engineer does: the
// Start page's file choice, every field typed, every radio button clicked,
// "Next >" pressed on each page until "Finish". Each page must move on
// without a box unless the station says which question it answers.

#include "app/FileManager.h"
#include "app/PickMenu.h"
#include "app/Progress.h"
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

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <map>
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

// Start to Review for a new station.
inline void driveToReview(PageFixture& fx, const Station& s)
{
    auto* start = qobject_cast<Start*>(fx.page());
    QVERIFY(start);
    start->newStation->click();
    fx.prompter.answerFile(QStringLiteral("Save Station File"),
                           QFileInfo(s.file).isAbsolute() ? s.file : fx.path(s.file));
    start->fileButton->click();
    start->loggerGroup->button(s.logger)->click();
    selectText(start->versionMenu, s.version);
    nextTo(fx, halverd::Pages::Depth);
    if (QTest::currentTestFailed())
        return;

    auto* depth = qobject_cast<Depth*>(fx.page());
    depth->bottype->button(s.bottom)->click();
    depth->steptype->button(s.stepType)->click();
    depth->length->button(s.cable)->click();
    nextTo(fx, halverd::Pages::Movement);
    if (QTest::currentTestFailed())
        return;

    auto* movement = qobject_cast<Movement*>(fx.page());
    movement->direction->button(s.direction)->click();
    if (movement->datumBox->isChecked() != s.datum)
        movement->datumBox->click();
    fillFields(fx, s.movement);
    const int stepsPage = s.stepType == 0 ? halverd::Pages::ConstSteps : halverd::Pages::UserSteps;
    nextTo(fx, stepsPage);
    if (QTest::currentTestFailed())
        return;

    if (s.stepType == 1) {
        auto* user = qobject_cast<UserSteps*>(fx.page());
        for (int i = 0; i < user->wStepPos.size(); ++i)
            PageFixture::type(user->wStepPos[i], s.depths.value(i));
    }
    fillFields(fx, s.steps);
    for (int i = 0; i < s.durationAnswers; ++i)
        fx.prompter.answer(QStringLiteral("Profile Duration Conflict"), true);
    nextTo(fx, halverd::Pages::SondeParams);
    if (QTest::currentTestFailed())
        return;

    auto* sonde = qobject_cast<SondeParams*>(fx.page());
    for (const auto& label : s.params) {
        auto found = sonde->paramList->findItems(label, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(label));
        sonde->paramList->clearSelection();
        found.first()->setSelected(true);
        sonde->addButton->click();
    }
    nextTo(fx, halverd::Pages::Times);
    if (QTest::currentTestFailed())
        return;

    fillFields(fx, s.times);
    nextTo(fx, halverd::Pages::MET);
    if (QTest::currentTestFailed())
        return;

    auto* met = qobject_cast<MET*>(fx.page());
    met->wMetSuitetype->button(s.metSuite)->click();
    if (s.metLogger >= 0)
        met->wMetLogtype->button(s.metLogger)->click();
    if (!s.metProgram.isEmpty())
        selectText(met->wMetVer, s.metProgram);
    fillFields(fx, s.met);
    nextTo(fx, halverd::Pages::SpComms);
    if (QTest::currentTestFailed())
        return;

    auto* comms = qobject_cast<SpComms*>(fx.page());
    comms->hasSpComms->button(s.comms)->click();
    if (s.comms == 1) {
        comms->wModbustype->button(s.modbusType)->click();
        comms->wModbusDatatype->button(s.modbusDataType)->click();
        comms->wMBUseMap->button(s.modbusMap)->click();
        if (comms->wCreateSCADAMap->isChecked() != s.scadaMap)
            comms->wCreateSCADAMap->click();
        if (!s.modbusAddress.isEmpty())
            PageFixture::type(comms->wMBadrs, s.modbusAddress);
    }
    if (!s.commsProgram.isEmpty())
        selectText(comms->wMetVer, s.commsProgram);
    if (!s.commMode.isEmpty())
        PageFixture::type(comms->wCommMode, s.commMode);
    if (s.comms == 2) {
        nextTo(fx, halverd::Pages::GOES);
        if (QTest::currentTestFailed())
            return;
        fillFields(fx, s.goes);
    }
    nextTo(fx, halverd::Pages::Review);
}

}  // namespace e2e
