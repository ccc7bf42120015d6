#pragma once

#include <QGroupBox>

#include <string>
#include <vector>

class PickMenu;
class Prompter;
namespace halverd {
struct WizState;
}

// The "Custom Program Selection" group that the Meteorological and the
// Specialized communications pages share: the custom met program menu,
// captioned "Program:", with a blank entry, "Import", then the programs of
// the code library's MET/Custom folder. What the menu holds and selects and
// the check of a choice are core code (CustomProgramLogic.h).
class CustomProgramGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit CustomProgramGroup(QWidget* parent);

    PickMenu* menu() const { return menu_; }

    // Fills the menu with `entries` (customProgramMenu) and selects `selected`.
    void fill(const std::vector<std::string>& entries, const std::string& selected);

    // The selection in the store's encoding.
    std::string selection() const;

    // The menu's pick action: "Import" imports a program folder and, once the
    // import went through, lists the programs again and selects the last one.
    // Any other entry only becomes the selection.
    void picked(QWidget* page, Prompter& prompter, const halverd::WizState& state, int index);

private:
    PickMenu* menu_ = nullptr;
};
