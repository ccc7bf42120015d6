#pragma once

#include "WizDefs.h"

#include <functional>
#include <string>

// What "Next >" of each page writes when a loaded station is passed page by
// page without a change: the same store writes and run state (Vars) the pages
// make, from the values they would show. Used by `halverd regenerate`, which
// opens a station as "Modify existing station" does and writes its files as
// "Finish" does.
//
// Each function stands for one page. A value the page would refuse (a check
// that fails, a choice with no button) throws WizardError naming the page and
// the reason, as the page's box would: the station cannot be passed. The
// questions a page asks on the way are answered as the engineer who saved the
// station answered them ("OK" to a duration that does not fit, "Yes" to a
// value that is unusual but was kept); each is reported through `notice`, so
// the caller can warn or refuse.
namespace halverd::pagepass {

// A question the pass answered, with its title and the page's message.
struct Notice {
    std::string page;
    std::string title;
    std::string message;
    bool durationConflict = false;  // the profile does not fit its interval
};
using NoticeSink = std::function<void(const Notice&)>;

// ---- Start ------------------------------------------------------------------

// The station file location cut before its first ".hvd" in the file name:
// every output is named from it.
std::string basePath(const std::string& location);

// The logger row the Start page shows for a stored loggertype: the row whose
// extension it is, else the first row (CR1000).
int loggerRowOf(const std::string& loggertype);

// Start's "Next >" for the logger of `row` and code version `version`:
// PFL_SondeType "1", loggertype, metloggertype when it is empty, file, PFLVer.
void writeStart(WizState& state, int row, const std::string& version);

// Opening the station file `location` as "Modify existing station" and
// pressing "Next >" on the Start page with version `version`.
void passStart(WizState& state, const std::string& location, const std::string& version);

// ---- General information (Depth) --------------------------------------------

// The cable length "Other" stores, from the length the entry shows.
std::string otherCableLength(const std::string& stored);

void passDepth(WizState& state);

// ---- Movement -----------------------------------------------------------------

void passMovement(WizState& state);

// ---- Steps --------------------------------------------------------------------

// The profile offset both steps pages accept, as the entry `shown` reads: a
// whole number of minutes from 0 to below the stored interval PFL_INTVL_Time.
// An accepted offset is stored in PFL_INTVL_Offset and true returned; else
// nothing is stored.
bool storeProfileOffset(WizState& state, const std::string& shown);

void passConstSteps(WizState& state, const NoticeSink& notice);
void passUserSteps(WizState& state, const NoticeSink& notice);

// ---- Sonde parameters, Sampling times -----------------------------------------

void passSondeParams(WizState& state);
void passTimes(WizState& state, const NoticeSink& notice);

// ---- Meteorological, Specialized communications, GOES ---------------------------

void passGoes(WizState& state);

// Every page from Start to GOES in the wizard's order, ending where "Finish"
// would be pressed.
struct PassOptions {
    std::string location;  // the station file
    std::string version;   // the profile code version
    bool createMap = false;
};
void passPages(WizState& state, const PassOptions& options, const NoticeSink& notice);

} // namespace halverd::pagepass
