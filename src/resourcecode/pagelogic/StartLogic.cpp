#include "pagelogic/StartLogic.h"

#include "pagelogic/PageOrder.h"
#include "programs/ProfileProgram.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"

#include <algorithm>

namespace halverd::pagelogic {

std::filesystem::path basePath(const std::filesystem::path& location)
{
    // Only the file name is searched, so that a folder such as "data.hvd"
    // never cuts the path short and sends the output elsewhere.
    using String = std::filesystem::path::string_type;
    const String& text = location.native();
    const String separators = std::filesystem::path("/\\").native();
    auto sep = text.find_last_of(separators);
    std::size_t nameStart = sep == String::npos ? 0 : sep + 1;
    auto hvd = text.find(std::filesystem::path(".hvd").native(), nameStart);
    return hvd == String::npos ? location : std::filesystem::path(text.substr(0, hvd));
}

int loggerRowOf(const std::string& loggertype)
{
    return wizdefs::loggerRowOfExt(loggertype).value_or(0);
}

void storeLocation(WizState& state, const std::filesystem::path& location)
{
    state.vars.fileloc = location;
    state.vars.path = basePath(location);
}

std::string programFileText(const Vars& vars, const std::string& ext)
{
    std::string text = pathtext::forFile(vars.path) + ext;
#ifdef _WIN32
    // The file dialog names locations with "/" on Windows too; the station
    // file keeps that form however the location was typed.
    std::replace(text.begin(), text.end(), '\\', '/');
#endif
    return text;
}

std::string storedVersion(const WizState& state)
{
    std::string v(numtext::trimBlanks(state.find(keys::wizard::codeid).value_or("")));
    v.erase(std::remove(v.begin(), v.end(), '"'), v.end());
    return v;
}

StartShown startShown(const WizState& state, const std::string& version)
{
    StartShown shown;
    // An opened station is saved under another name; its logger is selected
    // and the defaults box is disabled.
    shown.wizop = wizdefs::WizOp::SaveAs;
    shown.logger = loggerRowOf(state.find(keys::wizard::loggertype).value_or(""));
    shown.version = version;
    return shown;
}

NextPage startNext(WizState& state, StartShown& shown, Boxes& boxes)
{
    // The sonde type, logger, met logger and program file are stored before
    // the version is checked; the version itself only once it is valid.
    // The wizard configures Tavro sondes only.
    state.write(keys::profiler::PFL_SondeType, 1);
    const std::string ext(wizdefs::LOGGERS.at(static_cast<std::size_t>(shown.logger)).ext);
    state.set(keys::wizard::loggertype, ext);
    if (state.find(keys::wizard::metloggertype).value_or("").empty())
        state.set(keys::wizard::metloggertype, ext);
    state.set(keys::profiler::file, programFileText(state.vars, ext));

    if (shown.version.empty() || shown.version == "Import") {
        boxes.error("Invalid Entry", "Invalid Choice for Profile Version");
        return std::nullopt;
    }
    state.vars.PFLVer = shown.version;

    if (shown.wizop == wizdefs::WizOp::New && shown.loadDefaults && !shown.defaultsLoaded) {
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
    // The station file remembers the version it was written with, so that a
    // reopened station and `halverd regenerate` choose it again.
    state.set(keys::wizard::codeid, shown.version);
    return pageorder::pageAfter(state, Pages::Start);
}

LocationCheck checkNewLocation(const std::filesystem::path& location)
{
    namespace fs = std::filesystem;
    LocationCheck check;
    check.folder = folderOf(location);
    std::error_code ec;
    const auto st = fs::status(check.folder, ec);
    if (!fs::exists(st)) {
        check.kind = LocationCheck::Kind::FolderMissing;
        return check;
    }
    if (auto refused = writeRefusal(location, true)) {
        check.kind = LocationCheck::Kind::Refused;
        check.message = *refused;
    }
    return check;
}

void createStationFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw WizardError("The folder \"" + pathtext::forMessage(folder) + "\" could not be made: " + ec.message()
                          + ".");
}

}  // namespace halverd::pagelogic
