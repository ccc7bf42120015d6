#pragma once

#include <QGroupBox>

class QLineEdit;

// The "Profile Interval" form group of both steps pages: "Profiles per Day
// (1-24)" and "Interval Offset" in minutes. Its entries keep what the
// engineer typed for the whole run: a page builds the group once and never
// refills it. Its checks are core code (ProfileInterval.h).
class ProfileIntervalGroup : public QGroupBox {
    Q_OBJECT
public:
    // How tightly the rows sit: the user-defined steps page stacks four
    // groups beside its picture and packs them closer.
    enum class Spacing { Normal, Compact };

    ProfileIntervalGroup(QWidget* parent, const QString& profilesPerDay, const QString& offset,
                         Spacing spacing = Spacing::Normal);

    QLineEdit* profilesEntry() const { return profiles_; }
    QLineEdit* offsetEntry() const { return offset_; }

    // The width its captions need, and a width for its caption column, so
    // that a page lines these entries up with those of the group above.
    int captionsWidth() const;
    void setCaptionColumnWidth(int width);

private:
    QLineEdit* profiles_ = nullptr;
    QLineEdit* offset_ = nullptr;
};
