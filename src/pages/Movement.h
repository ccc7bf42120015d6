#pragma once

#include "app/PageFrm.h"
#include "app/PageKit.h"

#include <string>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class PictureLabel;
class QVBoxLayout;
namespace halverd::wizdefs {
struct SiteInfoLabels;
}

// The Movement page: the site as the winch sees it. The user gives the
// profiling direction, the maximum water depth, where the sonde parks between
// profiles, whether depths count up from a datum at the bottom, and, by the
// bottom detection type, the safety distance off the bottom, the position of
// the fixed reference sonde, the radar height and units and the height of the
// winch. "Next >" checks them against each other and against the cable length
// before anything reaches the steps pages.
class Movement : public PageFrm {
    Q_OBJECT
public:
    Movement(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;
    QWidget* fieldWidget(halverd::pagelogic::FieldId field) const override;

private:
    // The titles and picture for the current type and datum box.
    void setlabels();
    // The datum box was ticked or cleared.
    void setDatum();

    // The bottom detection type the page is showing (0 to 3).
    int type();

    QButtonGroup* direction = nullptr;
    QGroupBox* depthGroup = nullptr;
    QLineEdit* maxDepth = nullptr;
    QLineEdit* parkDepth = nullptr;
    QLineEdit* safety = nullptr;
    QLineEdit* fixedRef = nullptr;
    QLineEdit* radarHeight = nullptr;
    QLineEdit* winchHeight = nullptr;
    QCheckBox* datumBox = nullptr;
    QLineEdit* datumDistance = nullptr;
    QGroupBox* unitsGroup = nullptr;
    QButtonGroup* units = nullptr;
    PictureLabel* diagram = nullptr;

    // Builders, in the order the page is first put together.
    void datumn();
    void profdir();
    void depths();
    void typefields();
    void safedist();
    void fixref();
    void radar();
    void winchheight();
    void radarunits();
    void settaborder();

    const halverd::wizdefs::SiteInfoLabels& labels();
    bool datum() const;
    QLineEdit* addField(QWidget* parent, QVBoxLayout* layout, const QString& title, const QString& caption,
                        const char* name, const std::string& shown, QLabel** titleLabel = nullptr,
                        QLabel** captionLabel = nullptr);
    void showDirection();

    QVBoxLayout* left_ = nullptr;   // direction, depth and datum groups
    QVBoxLayout* right_ = nullptr;  // site diagram and radar units
    QWidget* typeFields_ = nullptr;
    QVBoxLayout* typeLayout_ = nullptr;
    QLabel* parkTitle_ = nullptr;
    QLabel* cTitle_ = nullptr;
    QLabel* cCaption_ = nullptr;
    QLabel* dTitle_ = nullptr;
    QLabel* dCaption_ = nullptr;
    double radarMultiplier_ = 1.0;
};
