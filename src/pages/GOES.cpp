#include "GOES.h"

#include "GoesSetup.h"
#include "NumText.h"
#include "PageOrder.h"
#include "Picture.h"
#include "UiText.h"
#include "WizDefs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace halverd;

namespace {

// A whole-number key as its entry shows it: the whole number when it reads
// as one, else the stored text itself so that the engineer sees what to fix.
QString wholeEntry(const std::string& stored)
{
    auto v = numtext::readWhole(stored);
    return v ? QString::number(*v) : uitext::fromLocal(stored);
}

} // namespace

GOES::GOES(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
{
    state().pages.currpage = Pages::GOES;

    auto* outer = new QGridLayout(pg_frm);
    outer->setContentsMargins(8, 6, 8, 6);
    outer->setHorizontalSpacing(10);
    outer->setVerticalSpacing(4);
    auto* title = new QLabel(QStringLiteral("GOES Information"), pg_frm);
    title->setFont(DfltFont());
    outer->addWidget(title, 0, 0, 1, 2);

    auto* groups = new QVBoxLayout;
    groups->setSpacing(4);
    auto* idGrid = new QGridLayout;
    auto* selfGrid = new QGridLayout;
    platformID(idGrid);
    selftimed(selfGrid);
    groups->addWidget(idGrid->parentWidget());
    groups->addWidget(selfGrid->parentWidget());
    groups->addStretch(1);
    outer->addLayout(groups, 1, 0);

    // The diagram at the right, beside all the groups, at the top.
    diagram = new PictureLabel(QStringLiteral("images\\GOESdiag.png"), pg_frm);
    diagram->setObjectName(QStringLiteral("goesDiagram"));
    outer->addWidget(diagram, 1, 1, Qt::AlignTop | Qt::AlignRight);
    outer->setRowStretch(1, 1);
    outer->setColumnStretch(0, 1);

    setFieldOrder({wGOESID, wGOESWindow, wGOESCH, wGOESIntvl, wGOESBaud, wGOESOffset, wGOESTXType});
    nav();
}

void GOES::platformID(QGridLayout* grid)
{
    auto* box = new QGroupBox(pg_frm);
    box->setObjectName(QStringLiteral("platform"));
    box->setLayout(grid);
    wGOESID = pagekit::entry(box, "wGOESID", uitext::fromLocal(state().GOESDEFS.at("GOES_ID")), 15);
    pagekit::addRow(grid, 0, QStringLiteral("Platform ID:"), wGOESID);
    grid->setColumnStretch(3, 1);
}

void GOES::selftimed(QGridLayout* grid)
{
    const auto& g = state().GOESDEFS;
    auto* box = new QGroupBox(QStringLiteral("Self-Timed Transmissions"), pg_frm);
    box->setObjectName(QStringLiteral("selfTimed"));
    box->setLayout(grid);
    grid->setHorizontalSpacing(6);
    wGOESWindow = pagekit::entry(box, "wGOESWindow", wholeEntry(g.at("GOES_TxTime")), 6);
    wGOESCH = pagekit::entry(box, "wGOESCH", wholeEntry(g.at("GOES_ST_Channel")), 6);
    wGOESIntvl = pagekit::entry(box, "wGOESIntvl", uitext::fromLocal(goessetup::timeformat(g.at("GOES_ST_Intvl"), true)), 13);
    wGOESOffset =
        pagekit::entry(box, "wGOESOffset", uitext::fromLocal(goessetup::timeformat(g.at("GOES_ST_Offset"), false)), 10);

    wGOESBaud = new QComboBox(box);
    wGOESBaud->setObjectName(QStringLiteral("wGOESBaud"));
    wGOESBaud->addItems({QStringLiteral("300"), QStringLiteral("1200")});
    // A rate of an edited station file that is not offered is shown as it is.
    const QString baud = uitext::fromLocal(goessetup::convertbaud(g.at("GOES_ST_Baud")));
    if (wGOESBaud->findText(baud) < 0)
        wGOESBaud->addItem(baud);
    wGOESBaud->setCurrentIndex(wGOESBaud->findText(baud));

    wGOESTXType = new QComboBox(box);
    wGOESTXType->setObjectName(QStringLiteral("wGOESTXType"));
    for (const auto& t : wizdefs::GOESDATATYPE)
        wGOESTXType->addItem(uitext::fromTable(t.label));
    wGOESTXType->setCurrentIndex(goessetup::dataTypeRow(g.at("GOES_TX_Type")));

    // One row each, in the order of the Tab chain: the diagram beside the
    // groups leaves no room for a second column of rows in the page area.
    pagekit::addRow(grid, 0, QStringLiteral("Window:"), wGOESWindow, QStringLiteral("seconds"));
    pagekit::addRow(grid, 1, QStringLiteral("Channel:"), wGOESCH);
    pagekit::addRow(grid, 2, QStringLiteral("Interval:"), wGOESIntvl, QStringLiteral("dd:hh:mm:ss"));
    pagekit::addRow(grid, 3, QStringLiteral("Baud:"), wGOESBaud);
    pagekit::addRow(grid, 4, QStringLiteral("Offset:"), wGOESOffset, QStringLiteral("hh:mm:ss"));
    grid->addWidget(pagekit::caption(box, QStringLiteral("Data Format:"), wGOESTXType), 5, 0);
    grid->addWidget(wGOESTXType, 5, 1, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
}

void GOES::updatevars()
{
    state().pages.currpage = Pages::GOES;
}

void GOES::NextPage()
{
    CheckRunner run;
    run.run([this] { return checkid(); })
        .run([this] { return checkstwindow(); })
        .run([this] { return checkstchannel(); })
        .run([this] { return checkstintvl(); })
        .run([this] { return checkstoffset(); })
        .run([this] { return checkbaudch(); });
    if (!run.ok())
        return;
    goessetup::writeTransmission(state(), uitext::toLocal(wGOESBaud->currentText()), wGOESTXType->currentIndex());
    moveTo(pageorder::pageAfter(state(), Pages::GOES));
}

void GOES::invalid(const QString& message)
{
    errorwindow(QStringLiteral("Invalid Entry"), message);
}

Check GOES::checkid()
{
    // Eight characters as the user sees them (the platform ID is ASCII hex).
    if (wGOESID->text().size() != 8) {
        invalid(QStringLiteral("ID must be 8 characters long"));
        return Check::Failed;
    }
    state().GOESDEFS.set("GOES_ID", uitext::toLocal(wGOESID->text()));
    return Check::Passed;
}

Check GOES::checkstwindow()
{
    auto v = numtext::readWhole(uitext::toLocal(wGOESWindow->text()));
    if (!v || !checkentry(wGOESWindow->text())) {
        invalid(QStringLiteral("Entry for Self-Timed Window is not a valid number"));
        return Check::Failed;
    }
    state().GOESDEFS.set("GOES_TxTime", numtext::whole(*v));
    return Check::Passed;
}

Check GOES::checkstchannel()
{
    auto v = numtext::readWhole(uitext::toLocal(wGOESCH->text()));
    if (!v || !checkentry(wGOESCH->text())) {
        invalid(QStringLiteral("Entry for Self-Timed Channel is not a valid number"));
        return Check::Failed;
    }
    state().GOESDEFS.set("GOES_ST_Channel", numtext::whole(*v));
    return Check::Passed;
}

Check GOES::checkstintvl()
{
    const std::string text = uitext::toLocal(wGOESIntvl->text());
    if (!goessetup::isValidInterval(text)) {
        invalid(QStringLiteral("Entry for Self-Timed Interval is not a valid date/time"));
        return Check::Failed;
    }
    state().GOESDEFS.set("GOES_ST_Intvl", text);
    return Check::Passed;
}

Check GOES::checkstoffset()
{
    const std::string text = uitext::toLocal(wGOESOffset->text());
    if (!goessetup::isValidOffset(text)) {
        invalid(QStringLiteral("Entry for Self-Timed Offset is not a valid date/time"));
        return Check::Failed;
    }
    state().GOESDEFS.set("GOES_ST_Offset", text);
    return Check::Passed;
}

Check GOES::checkbaudch()
{
    // A channel that is no number has been reported by the channel check.
    auto channel = numtext::readWhole(uitext::toLocal(wGOESCH->text()));
    if (!channel)
        return Check::Failed;
    if (goessetup::baudChannelClash(*channel, uitext::toLocal(wGOESBaud->currentText()))) {
        errorwindow(QStringLiteral("Invalid Self-Timed Channel or Baud Rate"),
                    QStringLiteral("Please ensure the channel is correct for selected Baud Rate.\nChannels for 1200 "
                                   "Baud are normally between 0-133."));
        return Check::Failed;
    }
    return Check::Passed;
}
