/*
 * Builds and runs the wizard's first page, where a station file is created, opened or resumed and
 * a logger and a profile code version are chosen. wizop_ decides what the file button does: New
 * and SaveAs lead to the save dialog, Modify to the open dialog, and opening a file turns Modify
 * into SaveAs. New, opened and resumed stations meet in afterFileChoice, which brings the widgets
 * in line with the store, so the location and the logger must be in the store before it runs.
 * NextPage hands the widgets' values to pagelogic::startNext, whose result decides whether the
 * page is left. Unfinished stations are listed after the page has been shown.
 */
#include "pages/Start.h"

#include "app/HalverdApp.h"
#include "app/PageKit.h"
#include "app/PathQt.h"
#include "app/PickMenu.h"
#include "app/Prompter.h"
#include "app/UiText.h"
#include "app/VersionImport.h"
#include "library/CodeLibrary.h"
#include "pagelogic/PageOrder.h"
#include "pagelogic/StartLogic.h"
#include "programs/StationFile.h"
#include "text/Errors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace halverd;

namespace {

// Shared by the open and the save dialog, so that both offer the same file types.
const QStringList kStationFilters{QStringLiteral("Halverd (*.hvd)"), QStringLiteral("All Files (*.*)")};

}  // namespace

Start::Start(QWidget* parent, HalverdApp& controller_) : PageFrm(parent, controller_)
{
    state().pages.currpage = Pages::Start;

    auto* layout = new QVBoxLayout(pg_frm);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("Welcome to the Vantrel Halverd"), pg_frm);
    title->setFont(DfltFont());
    layout->addWidget(title);
    layout->addWidget(new QLabel(
        QStringLiteral("This wizard will guide you through the creation or\nmodification of a profiling station"),
        pg_frm));

    // Each of these appends its group to pg_frm's layout, so the layout must exist by now and the
    // order of the calls is the order on the page. They also create the widgets that the field
    // order below refers to.
    setfile();
    setlogger();
    setversion();

    libraryLabel = new QLabel(pathqt::shown(state().codeLibrary()), pg_frm);
    libraryLabel->setObjectName(QStringLiteral("libraryLabel"));
    libraryLabel->setTextFormat(Qt::PlainText);
    libraryLabel->setWordWrap(true);
    libraryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* libraryRow = new QHBoxLayout;
    libraryRow->addWidget(pagekit::caption(pg_frm, QStringLiteral("Code library:"), libraryLabel));
    libraryRow->addWidget(libraryLabel, 1);
    // The caption names the label for a screen reader; the path follows it.
    libraryLabel->setAccessibleDescription(libraryLabel->text());
    layout->addLayout(libraryRow);

    // Stays empty until afterFileChoice shows a location. The wrap and the maximum width keep a
    // long path from stretching the page.
    locationLabel = new QLabel(pg_frm);
    locationLabel->setObjectName(QStringLiteral("locationLabel"));
    locationLabel->setWordWrap(true);
    locationLabel->setMaximumWidth(520);
    locationLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(locationLabel);
    draftsBox = new QGroupBox(QStringLiteral("Unfinished Stations"), pg_frm);
    draftsBox->setObjectName(QStringLiteral("draftsBox"));
    // The grid installs itself as the box's layout; addDraftRow fetches it from there and relies
    // on it being a QGridLayout.
    new QGridLayout(draftsBox);
    draftsBox->hide();
    layout->addWidget(draftsBox);
    layout->addStretch(1);

    // The keyboard order follows the page from top to bottom. The draft rows do not exist yet;
    // addDraftRow links them in behind loadDefaults, the last field here.
    QList<QWidget*> fields{newStation, modifyStation, fileButton};
    for (auto* b : loggerGroup->buttons())
        fields << b;
    fields << versionMenu << loadDefaults;
    setFieldOrder(fields);
    // Sets the first state of the buttons: "Next >" stays disabled as long as the store holds no
    // file location.
    nav();
    // The drafts are read once the page is on screen, so that the first
    // paint waits for no file of theirs.
    afterShown([this] { offerDrafts(); });
}

void Start::setfile()
{
    auto* group = new QGroupBox(QStringLiteral("Wizard Operation"), pg_frm);
    auto* grid = new QGridLayout(group);
    newStation = new QRadioButton(QStringLiteral("Create new station"), group);
    modifyStation = new QRadioButton(QStringLiteral("Modify existing station"), group);
    newStation->setObjectName(QStringLiteral("newStation"));
    modifyStation->setObjectName(QStringLiteral("modifyStation"));
    auto* ops = new QButtonGroup(this);
    // The button ids are the WizOp values themselves, so the idClicked handler can cast the id
    // straight back to the operation.
    ops->addButton(newStation, static_cast<int>(wizdefs::WizOp::New));
    ops->addButton(modifyStation, static_cast<int>(wizdefs::WizOp::Modify));
    newStation->setChecked(true);
    pagekit::oneTabStop(ops);
    fileButton = new QPushButton(uitext::fromTable(wizdefs::wizOpCaption(wizdefs::WizOp::New)), group);
    fileButton->setObjectName(QStringLiteral("fileButton"));
    fileButton->setMinimumWidth(90);
    grid->addWidget(newStation, 0, 0);
    grid->addWidget(modifyStation, 1, 0);
    // Spans both rows, as the one button serves whichever operation is checked beside it.
    grid->addWidget(fileButton, 0, 1, 2, 1, Qt::AlignVCenter);
    grid->setColumnStretch(2, 1);
    pg_frm->layout()->addWidget(group);

    // idClicked comes from a user's click, not from setChecked. Code that checks one of these
    // buttons itself must therefore also call setwizop, as openStationFile and draftResumed do.
    connect(ops, &QButtonGroup::idClicked, this, [this](int id) { setwizop(static_cast<wizdefs::WizOp>(id)); });
    connect(fileButton, &QPushButton::clicked, this, &Start::setfileloc);
}

// Changes the operation together with the button's caption, so that the caption tells what
// setfileloc will do. The radio buttons are left alone, since SaveAs has no button of its own.
void Start::setwizop(wizdefs::WizOp op)
{
    wizop_ = op;
    fileButton->setText(uitext::fromTable(wizdefs::wizOpCaption(op)));
}

void Start::setlogger()
{
    auto* group = new QGroupBox(QStringLiteral("Logger Type"), pg_frm);
    auto* row = new QHBoxLayout(group);
    loggerGroup = new QButtonGroup(this);
    for (const auto& logger : wizdefs::LOGGERS) {
        auto* button = new QRadioButton(uitext::fromTable(logger.name), group);
        button->setObjectName(QStringLiteral("logger") + uitext::fromTable(logger.name));
        // The id is the logger's index from the table. NextPage passes it on through checkedId,
        // and afterFileChoice looks a button up by it, so loggerRowOf has to answer in the same
        // numbering.
        loggerGroup->addButton(button, logger.index);
        row->addWidget(button);
    }
    row->addStretch(1);
    // Needs a table entry whose index is DEFAULT_LOGGER, because button() returns null for an id
    // that was never added. setfileloc uses the same constant as a position in LOGGERS, so for the
    // default logger index and position must agree.
    loggerGroup->button(wizdefs::DEFAULT_LOGGER)->setChecked(true);
    pagekit::oneTabStop(loggerGroup);
    pg_frm->layout()->addWidget(group);
}

void Start::setversion()
{
    auto* group = new QGroupBox(QStringLiteral("Profile Code Version"), pg_frm);
    auto* row = new QHBoxLayout(group);
    versionMenu = new PickMenu(group);
    versionMenu->setObjectName(QStringLiteral("versionMenu"));
    versionMenu->setMinimumWidth(160);
    loadDefaults = new QCheckBox(QStringLiteral("Load Defaults from File"), group);
    loadDefaults->setObjectName(QStringLiteral("loadDefaults"));
    row->addWidget(pagekit::caption(group, QStringLiteral("Version:"), versionMenu));
    row->addWidget(versionMenu);
    row->addSpacing(20);
    row->addWidget(loadDefaults);
    row->addStretch(1);
    pg_frm->layout()->addWidget(group);

    // An empty result means that no version list could be had. The page is still built then, with
    // "Import" as the single entry.
    auto versions = codelibrary::showprofversion(state());
    QStringList entries;
    if (versions) {
        for (const auto& v : *versions)
            entries << uitext::fromLocal(v);
    } else {
        // Put off until the page is on screen, so that the message does not come up in the middle
        // of the constructor.
        afterShown([this] {
            errorwindow(QStringLiteral("Missing Files"),
                        QStringLiteral("The wizard cannot locate the folder \"\\roredidezovo\\Profiler\" containing "
                                       "the system files. Verify the folder(s) are present in the same location as "
                                       "the Vantrel Halverd.exe"));
        });
        // With no version list the user can still import a version; the
        // import creates the folder.
        entries << QStringLiteral("Import");
    }
    fillVersionMenu(entries);
    // Only a real pick from the open menu runs the selection action; the
    // wheel or the arrow keys over the closed menu merely select.
    connect(versionMenu, &PickMenu::picked, this, &Start::makelist);
}

// Replaces the whole list and selects its last entry: with four versions the index is 4 - 1 = 3.
// An empty list gives -1, which is no selection. A caller that wants another version must select
// it afterwards.
void Start::fillVersionMenu(const QStringList& versions)
{
    versionMenu->clear();
    versionMenu->addItems(versions);
    versionMenu->setCurrentIndex(versionMenu->count() - 1);
}

void Start::makelist(int index)
{
    // An ordinary version needs no action here, since NextPage reads the menu's current text when
    // it is pressed.
    if (versionMenu->itemText(index) != QStringLiteral("Import"))
        return;
    // A cancelled import leaves the list as it is; after any other result the library is read
    // again.
    if (importnewversion(this, prompter(), state(), "Profiler") == ImportResult::Cancelled)
        return;
    auto versions = codelibrary::showprofversion(state());
    // "Import" stands in the list alone if the library still yields no versions, so the user can
    // try again.
    QStringList entries{QStringLiteral("Import")};
    if (versions) {
        entries.clear();
        for (const auto& v : *versions)
            entries << uitext::fromLocal(v);
    }
    fillVersionMenu(entries);
}

// There is no page before this one, so "Back" stays disabled. "Next >" depends on the location in
// the store, not on what locationLabel shows.
void Start::nav()
{
    btn_back->setEnabled(false);
    btn_next->setEnabled(!state().vars.fileloc.empty());
}

void Start::updatevars()
{
    state().pages.currpage = Pages::Start;
}

void Start::setfileloc()
{
    // Modify is the one operation that opens a file. Once a station is open, wizop_ is SaveAs and
    // the same button falls through to the save dialog below.
    if (wizop_ == wizdefs::WizOp::Modify) {
        openStation();
        return;
    }
    // A new station, or a loaded one saved under another name. A cancelled
    // dialog changes nothing.
    auto file = chooseNewLocation();
    if (!file)
        return;
    // Must come before afterFileChoice, which returns without doing anything while the stored
    // location is empty.
    pagelogic::storeLocation(state(), *file);
    controller.rememberStationFolder(pathqt::toQString(*file));
    // For a new station the default logger goes into the store first, because afterFileChoice
    // checks the logger button from the store. With SaveAs both the logger and the reopened mark
    // of the loaded station are kept.
    if (wizop_ == wizdefs::WizOp::New) {
        state().set(keys::wizard::loggertype, std::string(wizdefs::LOGGERS[wizdefs::DEFAULT_LOGGER].ext));
        controller.setStationReopened(false);
    }
    afterFileChoice();
}

// Loops until a location passes the check or the user cancels. Each "continue" brings the save
// dialog up again, and an empty result tells setfileloc to leave the store untouched.
std::optional<std::filesystem::path> Start::chooseNewLocation()
{
    // The folder is checked at once, not at "Finish" ten pages later: a
    // folder that does not exist yet can be made here, and one that cannot
    // be written is said before anything is typed for it.
    while (true) {
        auto file = prompter().saveFile(this, QStringLiteral("Save Station File"), kStationFilters,
                                        QStringLiteral("hvd"), controller.stationFolder());
        if (!file)
            return std::nullopt;
        const std::filesystem::path location = pathqt::toPath(*file);
        auto check = pagelogic::checkNewLocation(location);
        if (check.kind == pagelogic::LocationCheck::Kind::FolderMissing) {
            const QString folder = pathqt::shown(check.folder);
            const auto choice = prompter().askChoice(
                this, QStringLiteral("Folder Not Found"),
                QStringLiteral("The folder \"%1\" does not exist yet. Create it for the station, or choose another "
                               "location.")
                    .arg(folder),
                {QStringLiteral("Create Folder"), QStringLiteral("Choose Another..."), QStringLiteral("Cancel")});
            // The answer is the position in the button list above: 0 creates the folder, 1 goes
            // back to the dialog, and anything else counts as cancelling. Reordering the buttons
            // means changing these tests.
            if (choice == 1)
                continue;
            if (choice != 0)
                return std::nullopt;
            // A folder that cannot be made is reported and the user chooses again; the error does
            // not leave the loop.
            try {
                pagelogic::createStationFolder(check.folder);
            } catch (const WizardError& e) {
                errorwindow(QStringLiteral("Folder Not Created"), uitext::fromLocal(e.what()));
                continue;
            }
            // The first check stopped at the missing folder. Now that the folder exists, the
            // location is checked again, as it may still be refused.
            check = pagelogic::checkNewLocation(location);
        }
        if (check.kind == pagelogic::LocationCheck::Kind::Refused) {
            errorwindow(QStringLiteral("Location Cannot Be Written"),
                        uitext::fromLocal(check.message) + QStringLiteral(" Choose another location."));
            continue;
        }
        return location;
    }
}

void Start::openStation()
{
    auto file = prompter().openFile(this, QStringLiteral("Select File"), kStationFilters, controller.stationFolder());
    if (!file)
        return;
    openStationFile(*file);
}

// A file can fail in two ways. An exception from loadfile leaves the page as it was, while a
// message in the returned status also clears the location and disables "Next >". The page switches
// to the opened station when neither happens.
bool Start::openStationFile(const QString& file)
{
    Status status;
    try {
        status = loadfile(state(), pathqt::toPath(file));
    } catch (const WizardError& e) {
        // A file that does not follow the station file layout loads nothing;
        // the page and the store stay as they were.
        errorwindow(QStringLiteral("File loading error"), uitext::fromLocal(e.what()));
        return false;
    }
    // Comes before the test of status.msg, so a legacy file that is also refused shows both boxes.
    if (status.legacy)
        prompter().warning(
            this, QStringLiteral("Legacy .hvd loaded"),
            QStringLiteral(
                "A wizard file from a previous version has been loaded.It is recommended that careful attention be "
                "made to verify all settings are as expected as some updates have been implemented that may impact "
                "prior settings. Once a file has been created by this version of wizard, a previous version of "
                "Halverd will no longer be compatible. If using a CR1000 logger, verify the exisiting running "
                "profile version is V33.1 or newer. If using an older version, it is recommended that an earlier "
                "version of wizard is used"));
    if (!status.msg.empty()) {
        // The file was refused: no location from an earlier choice may be
        // carried on as if it were this one.
        errorwindow(QStringLiteral("File loading error"), uitext::fromLocal(status.msg));
        state().vars.fileloc.clear();
        locationLabel->clear();
        btn_next->setEnabled(false);
        return false;
    }
    // The location goes into the store before afterFileChoice reads it.
    pagelogic::storeLocation(state(), pathqt::toPath(file));
    controller.rememberStationFolder(file);
    controller.setStationReopened(true);
    // With both radio buttons disabled, the operation can no longer be switched by hand. setwizop
    // has to be called explicitly, because setChecked does not trigger the click handler.
    modifyStation->setChecked(true);
    newStation->setEnabled(false);
    modifyStation->setEnabled(false);
    loadDefaults->setEnabled(false);
    setwizop(wizdefs::WizOp::SaveAs);
    afterFileChoice();
    // Comes after the file is accepted, as the version is read from the store that loadfile has
    // filled.
    chooseStoredVersion();
    return true;
}

// Selects the version the station was last finished with. A station without a stored version keeps
// the menu's present choice.
void Start::chooseStoredVersion()
{
    const QString stored = uitext::fromLocal(pagelogic::storedVersion(state()));
    if (stored.isEmpty())
        return;
    const int row = versionMenu->findText(stored);
    // findText gives -1 when the menu lacks the version. The menu entry "Import" is an action and
    // no version, so a stored text of that name is not selected but ends in the warning, like a
    // missing one.
    if (row >= 0 && stored != QStringLiteral("Import")) {
        versionMenu->setCurrentIndex(row);
        return;
    }
    // The selection has not been changed at this point, so currentText names the version that will
    // really be used. Giving both texts to one arg call keeps a percent sign in the first from
    // being taken for a place marker.
    prompter().warning(this, QStringLiteral("Profile Code Version"),
                       QStringLiteral("The station was last finished with profile code version \"%1\", which the "
                                      "code library does not hold. Version \"%2\" is chosen; choose another under "
                                      "Profile Code Version if the station needs it.")
                           .arg(stored, versionMenu->currentText()));
}

void Start::showLocation()
{
    // The location as the system writes it; the store keeps it as chosen.
    locationLabel->setText(pathqt::shown(state().vars.fileloc));
}

// Brings the widgets in line with a draft whose values are already in the store. A draft of a
// reopened station ends up like one opened by openStationFile, with the radio buttons disabled and
// SaveAs set; a draft of a new station stays on New with both buttons enabled.
void Start::draftResumed()
{
    const auto& vars = state().vars;
    const bool reopened = controller.stationReopened();
    // The checked button of an exclusive group cannot be unchecked directly. If reopened is true
    // and newStation is checked, this line has no effect and checking modifyStation on the next
    // line moves the mark.
    newStation->setChecked(!reopened);
    modifyStation->setChecked(reopened);
    newStation->setEnabled(!reopened);
    modifyStation->setEnabled(!reopened);
    setwizop(reopened ? wizdefs::WizOp::SaveAs : wizdefs::WizOp::New);
    // A draft is first written when this page is left with "Next >": the
    // defaults were loaded then or not at all, and never again.
    loadDefaults->setEnabled(false);
    // NextPage passes this flag to startNext, which is how the logic learns that the defaults are
    // settled for this station.
    defaultsLoaded_ = true;
    if (!vars.PFLVer.empty()) {
        const int row = versionMenu->findText(uitext::fromLocal(vars.PFLVer));
        // A version the menu does not hold leaves the selection as it is, without the warning
        // chooseStoredVersion gives.
        if (row >= 0)
            versionMenu->setCurrentIndex(row);
    }
    afterFileChoice();
    draftsBox->hide();
}

// Drafts that cannot be read are reported one by one before the rows of the readable ones are
// added. With no drafts the box stays hidden.
void Start::offerDrafts()
{
    const DraftStore::Scan scan = controller.drafts().scan();
    for (const QString& message : scan.damaged)
        prompter().warning(this, QStringLiteral("Unfinished Station"), message);
    for (const auto& entry : scan.drafts)
        addDraftRow(entry);
}

void Start::addDraftRow(const DraftStore::Entry& entry)
{
    auto* grid = static_cast<QGridLayout*>(draftsBox->layout());
    // An empty QGridLayout already counts one row, so the first draft lands in row 1 and the
    // second in row 2. The count does not shrink when a row's widgets are deleted, so no row is
    // used twice.
    const int row = grid->rowCount();
    const QString location = pathqt::toQString(entry.summary.location);
    // Drops the folder and the last suffix: "north.lake.hvd" gives "north.lake".
    const QString station = QFileInfo(location).completeBaseName();
    const QDateTime changed = entry.changed;
    // A draft changed today shows just the time, such as "14:05"; an older one shows its date as
    // well.
    const QString when = changed.date() == QDate::currentDate() ? changed.toString(QStringLiteral("HH:mm"))
                                                                : changed.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QString text = entry.summary.kind == draft::Kind::Reopened
                             ? QStringLiteral("Resume the unfinished changes to station %1 (last changed %2)")
                             : QStringLiteral("Resume the unfinished station %1 (last changed %2)");
    // Both places are filled by one arg call, so a station name that contains "%2" is shown as it
    // is and does not take in the time.
    auto* label = new QLabel(text.arg(station, when), draftsBox);
    // Must come before the label is shown: a station name that looks like markup would otherwise
    // be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setToolTip(QDir::toNativeSeparators(location));
    auto* resume = new QPushButton(QStringLiteral("Resume"), draftsBox);
    auto* discard = new QPushButton(QStringLiteral("Discard"), draftsBox);
    resume->setObjectName(QStringLiteral("resumeDraft"));
    discard->setObjectName(QStringLiteral("discardDraft"));
    resume->setAccessibleName(QStringLiteral("Resume: ") + label->text());
    discard->setAccessibleName(QStringLiteral("Discard: ") + label->text());
    resume->setAutoDefault(true);
    discard->setAutoDefault(true);
    grid->addWidget(label, row, 0);
    grid->addWidget(resume, row, 1);
    grid->addWidget(discard, row, 2);
    grid->setColumnStretch(0, 1);
    // Copied for the handlers below, because entry refers to the scan result, which is gone once
    // offerDrafts returns.
    const QString file = entry.file;
    // Takes the row's widgets by value, as the pointers are needed long after this method has
    // returned.
    auto removeRow = [this, label, resume, discard] {
        for (QWidget* w :
             {static_cast<QWidget*>(label), static_cast<QWidget*>(resume), static_cast<QWidget*>(discard)}) {
            w->hide();
            // This runs inside the clicked signal of the discard button, so the button must not be
            // deleted at once. Hiding it first makes the row disappear without waiting for the
            // event loop.
            w->deleteLater();
        }
        // With two rows, the first discard leaves 1 and the box stays; the second reaches 0 and
        // hides it.
        if (--draftRows_ == 0)
            draftsBox->hide();
        // The focus was on a button that is going away, so it is given a definite place on the
        // page.
        focusFirstField();
    };
    // The row is not removed here; draftResumed hides the whole box.
    connect(resume, &QPushButton::clicked, this, [this, file] { controller.resumeDraft(file); });
    connect(discard, &QPushButton::clicked, this, [file, removeRow] {
        DraftStore::remove(file);
        removeRow();
    });
    ++draftRows_;
    draftsBox->show();
    // The rows follow the page's fields in the Tab order, before the
    // navigation buttons.
    QWidget::setTabOrder(lastDraftButton_ ? lastDraftButton_ : static_cast<QWidget*>(loadDefaults), resume);
    QWidget::setTabOrder(resume, discard);
    QWidget::setTabOrder(discard, btn_back);
    lastDraftButton_ = discard;
}

// Takes its values from the store, not from the dialog, so that a new, an opened and a resumed
// station are handled alike.
void Start::afterFileChoice()
{
    const auto& vars = state().vars;
    if (vars.fileloc.empty())
        return;
    btn_next->setEnabled(true);
    showLocation();
    loggerGroup->button(pagelogic::loggerRowOf(state().text(keys::wizard::loggertype)))->setChecked(true);
}

void Start::NextPage()
{
    // A snapshot of the page, so the logic needs no widgets. defaultsLoaded_ goes in with it and
    // comes back after the call.
    pagelogic::StartShown shown{wizop_, loggerGroup->checkedId(), uitext::toLocal(versionMenu->currentText()),
                                loadDefaults->isChecked(), defaultsLoaded_};
    auto b = boxes();
    const auto next = pagelogic::startNext(state(), shown, b);
    // Taken back even when the page is not left, so that defaults loaded by a press that then
    // stopped are not loaded a second time.
    defaultsLoaded_ = shown.defaultsLoaded;
    // The defaults can be loaded once: the box is disabled by the first
    // press that moves on.
    if (next)
        loadDefaults->setEnabled(false);
    moveOn(next);
}
