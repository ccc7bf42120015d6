#include "StartLogic.h"

#include "Errors.h"
#include "PageOrder.h"
#include "ProfileProgram.h"

namespace halverd::pagelogic {

std::string basePath(const std::string& location)
{
    // Only the file name is searched, so that a folder such as "data.hvd"
    // never cuts the path short and sends the output elsewhere.
    auto sep = location.find_last_of("/\\");
    std::size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    auto hvd = location.find(".hvd", nameStart);
    return hvd == std::string::npos ? location : location.substr(0, hvd);
}

int loggerRowOf(const std::string& loggertype)
{
    return wizdefs::loggerRowOfExt(loggertype).value_or(0);
}

void storeLocation(WizState& state, const std::string& location)
{
    state.vars.fileloc = location;
    state.vars.path = basePath(location);
}

StartShown startShown(const WizState& state, const std::string& version)
{
    StartShown shown;
    // An opened station is saved under another name; its logger is selected
    // and the defaults box is disabled.
    shown.wizop = 2;
    shown.logger = loggerRowOf(state.WIZARDDEFS.find("loggertype").value_or(""));
    shown.version = version;
    return shown;
}

NextPage startNext(WizState& state, StartShown& shown, Boxes& boxes)
{
    // The sonde type, logger, met logger and program file are stored before
    // the version is checked; the version itself only once it is valid.
    auto& wiz = state.WIZARDDEFS;
    // The wizard configures Tavro sondes only.
    state.PROFILERDEFS.set("PFL_SondeType", "1");
    const std::string ext(wizdefs::LOGGERS.at(static_cast<std::size_t>(shown.logger)).ext);
    wiz.set("loggertype", ext);
    if (wiz.find("metloggertype").value_or("").empty())
        wiz.set("metloggertype", ext);
    state.PROFILERDEFS.set("file", state.vars.path + ext);

    if (shown.version.empty() || shown.version == "Import") {
        boxes.error("Invalid Entry", "Invalid Choice for Profile Version");
        return std::nullopt;
    }
    state.vars.PFLVer = shown.version;

    if (shown.wizop == 0 && shown.loadDefaults && !shown.defaultsLoaded) {
        try {
            parsedlt(state, shown.version);
        } catch (const WizardError& e) {
            // The defaults count as not loaded, so the next press tries again.
            boxes.error("Load Defaults Failed",
                        "The defaults of version " + shown.version + " could not be loaded:\n" + e.what());
            return std::nullopt;
        }
        shown.defaultsLoaded = true;
    }
    return pageorder::pageAfter(state, Pages::Start);
}

} // namespace halverd::pagelogic
