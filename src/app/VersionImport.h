#pragma once

#include <string>

class Prompter;
class QWidget;
namespace halverd {
struct WizState;
}

// Whether the user went through with an import. After a finished import,
// also one that ended with an error box, the caller lists the versions again;
// after a cancelled folder choice its menu stays as it was.
enum class ImportResult { Cancelled, Finished };

// Lets the user pick a version folder and copies it into the code library:
// `kind` "Profiler" for a profile code version, "MET" for a custom program.
ImportResult importnewversion(QWidget* parent, Prompter& prompter, const halverd::WizState& state,
                              const std::string& kind);
