/*
 * Builds a two-row form, captions in column 0 of a grid and an entry beside each, and lets a page
 * read and widen the caption column to line several groups up.
 */
#include "app/ProfileIntervalGroup.h"

#include "app/PageKit.h"

#include <QGridLayout>

#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int kEntryChars = 7;

}  // namespace

ProfileIntervalGroup::ProfileIntervalGroup(QWidget* parent, const QString& profilesPerDay, const QString& offset,
                                           Spacing spacing)
    : QGroupBox(QStringLiteral("Profile Interval"), parent)
{
    setObjectName(QStringLiteral("profileInterval"));
    auto* g = new QGridLayout(this);
    if (spacing == Spacing::Compact) {
        g->setContentsMargins(6, 4, 6, 4);
        g->setVerticalSpacing(2);
    } else {
        g->setVerticalSpacing(3);
    }
    // Column 3 takes the spare width, so the columns before it stay together at the left.
    g->setColumnStretch(3, 1);
    profiles_ = pagekit::entry(this, "profilesPerDay", profilesPerDay, kEntryChars);
    offset_ = pagekit::entry(this, "intervalOffset", offset, kEntryChars);
    pagekit::addRow(g, 0, QStringLiteral("Profiles per Day (1-24)"), profiles_);
    pagekit::addRow(g, 1, QStringLiteral("Interval Offset"), offset_, QStringLiteral("mins"));
}

int ProfileIntervalGroup::captionsWidth() const
{
    // The cast holds because the constructor installs a QGridLayout.
    auto* g = static_cast<QGridLayout*>(layout());
    int width = 0;
    for (int row = 0; row < g->rowCount(); ++row)
        if (QLayoutItem* item = g->itemAtPosition(row, 0); item && item->widget())
            width = std::max(width, item->widget()->sizeHint().width());
    return width;
}

// This sets a minimum only: a width below captionsWidth() does not cut the captions off.
void ProfileIntervalGroup::setCaptionColumnWidth(int width)
{
    static_cast<QGridLayout*>(layout())->setColumnMinimumWidth(0, width);
}
