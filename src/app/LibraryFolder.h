#pragma once

#include "store/WizDefs.h"

#include <QString>

#include <filesystem>

class Prompter;

// Which code library "roredidezovo" the wizard and "halverd regenerate" use
// when none is named: the working folder's own when it has one (a station
// engineer's setup, and ./run), else the user's library in the per-user data
// folder. Started from the desktop menu, the working folder is the home
// folder, which has none: the user's library is then made from the installed
// copy the first time it is needed, so that imports have a writable folder.
namespace libraryfolder {

// Where a run looks.
struct Places {
    QString workdir;   // the working folder
    QString userData;  // the per-user data folder; the user's library is its "roredidezovo"
    QString packaged;  // the installed copy of the library
};

// The places of this run: the current folder, the application's per-user data
// folder, and "../share/halverd/roredidezovo" from the executable's folder (so
// an installed package and an unpacked one find theirs), or in a build tree,
// where that is missing, "share/halverd/roredidezovo" beside the executable.
// Needs the application object, with the application's name set.
Places standardPlaces();

struct Choice {
    QString folder;  // the code library to use, absolute
    QString error;   // why the user's library could not be made; "" when it is there
};

// The working folder's library when it has one; else the user's library,
// copied from the installed one when it does not exist yet. The copy is made
// in a hidden sibling folder and renamed into place, so an interrupted copy
// never leaves half a library where the next run would take it as whole.
Choice choose(const Places& places);

// The wizard's state at start: the working folder and the library chosen as
// above; a library that could not be made is reported in an error box.
halverd::WizState wizardState(Prompter& prompter, const Places& places);

}  // namespace libraryfolder
