#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "PageKit.h"

class PageFrm;
class PickMenu;
class Prompter;
class QGroupBox;
class QWidget;
namespace halverd {
struct WizState;
}

// The custom met program menu that the Meteorological and the Specialized
// communications pages share: a blank entry, "Import", then the programs
// found in the code library's MET/Custom folder.
namespace customprograms {

// The menu's entries, or nothing when MET/Custom cannot be listed.
std::optional<QStringList> entries(const halverd::WizState& state);

// Fills the menu with `items` (a blank entry and "Import" at least) and
// selects `selected`, or the blank entry when it is not among them.
void fill(PickMenu* menu, QStringList items, const QString& selected);

// The menu's pick action: "Import" imports a program folder and, once the
// import went through, lists the programs again and selects the last one.
// Any other entry only becomes the selection.
void picked(QWidget* page, Prompter& prompter, const halverd::WizState& state, PickMenu* menu, int index);

// True when the selection names a program: neither blank nor "Import".
bool isProgram(const QString& selection);

// The "Custom Program Selection" group with its menu, captioned "Program:".
QGroupBox* makeGroup(QWidget* parent, PickMenu** menu);

// The check both pages run on the menu: a program must be chosen, and it is
// stored as CustomMetSuite.
Check checkcust(PageFrm& page, halverd::WizState& state, const PickMenu* menu);

} // namespace customprograms
