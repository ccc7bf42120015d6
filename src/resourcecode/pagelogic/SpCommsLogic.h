#pragma once

#include "pagelogic/CommsSetup.h"
#include "pagelogic/PageBoxes.h"
#include "store/WizDefs.h"

#include <string>
#include <vector>

// The Specialized communications page without its window: what it shows for
// the stored values and its "Next >". The page and `halverd regenerate` both
// go through these, so that they cannot disagree.
namespace halverd::pagelogic {

// The fields of the page that a box can refuse, as the page maps them to
// its widgets.
enum class SpCommsField { SlaveId };

// The page's fields as it shows them, texts in the store's encoding.
struct SpCommsShown {
    int mode = commssetup::kNone;          // kNone, kModbus, kGoes or kCustom
    int logger = wizdefs::DEFAULT_LOGGER;  // row of LOGGERS, shown without a met suite
    std::string customProgram;             // the custom program menu's selection
    std::string commMode;                  // the CommMode field
    std::string slaveId;
    int modbusType = 1;  // row of MODPROT: 0 RTU, 1 TCP/IP
    int dataType = 1;    // row of MODDT: 0 32 bit, 1 16 bit
    std::string baud = "115200";
    int grouping = 1;        // 1 Step Specific, 0 Steps Shared
    bool createMap = false;  // "Create Register Map", unticked whenever the page is built
};

// The logger row the page shows, without a met suite, for a stored
// metloggertype: the row whose extension it is, else the CR6 row.
int commsLoggerRowOf(const std::string& metloggertype);

// What the page shows for the stored values. `programMenu` is the custom
// program menu (customProgramMenu); its selection is the stored program, and
// blank while neither custom reporting is chosen nor a met suite configured.
SpCommsShown spCommsShown(const WizState& state, const std::vector<std::string>& programMenu);

// "Next >" with the fields as `shown`: metloggertype without a met suite, the
// custom program check (custom reporting without a suite), the CommMode
// completion for custom reporting (its Yes/No question when the field is
// blank; the completed text is written back into `shown.commMode` for the
// field to show), the slave ID check and the Modbus writes, the Modbus and
// GOES flags; COM_Mode into both dictionaries and the page after it only when
// every check passed.
NextPage spCommsNext(WizState& state, SpCommsShown& shown, Boxes& boxes);

}  // namespace halverd::pagelogic
