#pragma once

#include "app/DraftStore.h"
#include "app/PageFrm.h"

#include <filesystem>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
#include "app/PickMenu.h"
class QLabel;
class QRadioButton;

// The first page: create a new station or modify an existing one, choose
// where the station file is written (every output file is named after it),
// the logger of the profile program and the profile code version.
class Start : public PageFrm {
    Q_OBJECT
public:
    Start(QWidget* parent, HalverdApp& controller);

    void nav() override;
    void updatevars() override;
    void NextPage() override;
    void draftResumed() override;

    // Opens a station file as "Open" of "Modify existing station" does, with
    // the same boxes; the command line opens the file it names through it.
    // False when the file was refused.
    bool openStationFile(const QString& file);

private:
    // The file button, by the current wizard operation.
    void setfileloc();
    // The version menu's selection action: "Import" runs an import.
    void makelist(int index);
    void setfile();
    void setwizop(halverd::wizdefs::WizOp op);
    void setlogger();
    void setversion();
    void fillVersionMenu(const QStringList& versions);
    void newLocation(bool setLogger);
    void openStation();
    // The save dialog for a new station's file, until a location whose
    // folder exists (or was made) and takes files is chosen; nothing when
    // the engineer cancels.
    std::optional<std::filesystem::path> chooseNewLocation();
    void afterFileChoice();
    void chooseStoredVersion();
    void offerDrafts();
    void addDraftRow(const DraftStore::Entry& entry);
    void showLocation();

    QRadioButton* newStation = nullptr;
    QRadioButton* modifyStation = nullptr;
    QPushButton* fileButton = nullptr;
    QButtonGroup* loggerGroup = nullptr;
    PickMenu* versionMenu = nullptr;
    QCheckBox* loadDefaults = nullptr;
    QLabel* locationLabel = nullptr;
    // The code library folder in use, shown so that an engineer with several
    // knows which one the station is built from.
    QLabel* libraryLabel = nullptr;
    // The unfinished stations found at start, one row each with "Resume" and
    // "Discard"; built once the page is on screen.
    QGroupBox* draftsBox = nullptr;

    halverd::wizdefs::WizOp wizop_ = halverd::wizdefs::WizOp::New;
    int draftRows_ = 0;
    QWidget* lastDraftButton_ = nullptr;
    bool defaultsLoaded_ = false;
};
