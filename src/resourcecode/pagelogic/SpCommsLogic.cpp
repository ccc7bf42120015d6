/*
 * Reads the communications choices from the store and, on Next, checks and stores what the chosen
 * mode needs. Custom mode completes the CommMode text and, without met sensors, checks the
 * program; Modbus mode checks and writes its settings; other modes only drop the register map. The
 * mode flags are then set in every case, but the communication mode is stored and the next page
 * returned only when the checks passed.
 */
#include "pagelogic/SpCommsLogic.h"

#include "pagelogic/CustomProgramLogic.h"
#include "pagelogic/FieldRules.h"
#include "pagelogic/MetSetup.h"
#include "pagelogic/PageOrder.h"
#include "text/NumText.h"

namespace halverd::pagelogic {

namespace {

// A choice of a two-row table from the store, or `fallback` when the stored
// text is no row.
int storedRow(const std::string& text, int rows, int fallback)
{
    auto v = numtext::readWhole(text);
    // The range is tested before the cast to int. With two rows, "2", "-1" and an unreadable text
    // all give the fallback.
    return v && *v >= 0 && *v < rows ? static_cast<int>(*v) : fallback;
}

Check checkmodbus(WizState& state, const SpCommsShown& shown, Boxes& boxes)
{
    // Read before anything is written, so a refused slave ID leaves the stored Modbus settings
    // untouched.
    auto id = readField(rules::modbusSlaveId, shown.slaveId, boxes);
    if (!id)
        return Check::Failed;
    commssetup::ModbusAnswers a;
    a.slaveId = *id;
    a.type = shown.modbusType;
    a.dataType = shown.dataType;
    // The baud row is hidden for TCP/IP; its rate is stored all the same.
    a.baud = shown.baud;
    // Whatever is not 0 is stored as 1, so only two values can reach the store.
    a.grouping = shown.grouping == 0 ? 0 : 1;
    commssetup::writeModbus(state, a);
    state.vars.CreateSCADAMap = shown.createMap;
    return Check::Passed;
}

// Completes the CommMode field for custom reporting; it never fails. A blank
// field asks whether to load the custom program's own CommMode.
void checkcommmode(const WizState& state, SpCommsShown& shown, Boxes& boxes)
{
    std::string text = shown.commMode;
    if (commssetup::isBlankCommMode(text)) {
        const bool load = boxes.askYesNo(
            "Blank CommMode", "The CommMode field is blank, no features will be enabled. Do you wish to load the "
                              "CommMode from the supplied file? If not, a blank will be set to 0");
        // Set before the load is tried, so that answering No and a failed load both end with the
        // blank value.
        text = commssetup::kBlankCommMode;
        if (load) {
            const auto program = commssetup::commModeProgram(state, shown.customProgram);
            const auto loaded = commssetup::loadCommMode(state, program);
            if (loaded.problem.empty())
                text = loaded.value;
            else
                boxes.warning("CommMode Not Loaded",
                              loaded.problem + " The CommMode is set to \"&H0000\": no features will be enabled.");
        }
    }
    // Written back into shown because spCommsNext builds the stored mode text from shown.commMode
    // after this call.
    shown.commMode = commssetup::completeCommMode(text);
}

}  // namespace

int commsLoggerRowOf(const std::string& metloggertype)
{
    // An extension that matches no logger falls back to row 2.
    return wizdefs::loggerRowOfExt(metloggertype).value_or(2);
}

SpCommsShown spCommsShown(const WizState& state, const std::vector<std::string>& programMenu)
{
    SpCommsShown shown;
    const std::string comMode = state.find(keys::profiler::COM_Mode).value_or("");
    shown.mode = commssetup::commChoiceOf(comMode);
    shown.logger = commsLoggerRowOf(state.find(keys::wizard::metloggertype).value_or(""));
    // The program is looked up only in custom mode or with met sensors; otherwise the field keeps
    // its default.
    if (shown.mode == commssetup::kCustom || state.vars.hasMet)
        shown.customProgram = customProgramShown(programMenu, state.find(keys::wizard::CustomMetSuite).value_or(""));
    shown.commMode = comMode;
    shown.slaveId = state.find(keys::modbus::MB_SlaveID).value_or("");
    shown.modbusType = storedRow(state.find(keys::modbus::MB_Type).value_or(""), 2, 1);
    shown.dataType = storedRow(state.find(keys::modbus::MB_DataType).value_or(""), 2, 1);
    shown.baud = state.find(keys::modbus::MB_Baud).value_or("");
    shown.grouping = commssetup::useMapOf(state.find(keys::modbus::MB_Use_Map).value_or(""));
    return shown;
}

NextPage spCommsNext(WizState& state, SpCommsShown& shown, Boxes& boxes)
{
    const int m = shown.mode;
    const bool met = state.vars.hasMet;
    // With met sensors the stored logger type is left alone and the logger shown on this page is
    // not used.
    if (!met)
        state.set(keys::wizard::metloggertype, commssetup::metLoggerFor(m, shown.logger));
    CheckRunner run;
    // A failed program check does not end the press here: checkcommmode still runs and may ask its
    // question, and the failure counts only at run.ok().
    if (m == commssetup::kCustom && !met)
        run.run([&] { return checkCustomProgram(state, shown.customProgram, boxes); });
    if (m == commssetup::kCustom)
        checkcommmode(state, shown, boxes);
    else if (m == commssetup::kModbus)
        run.run([&] { return checkmodbus(state, shown, boxes); });
    else
        // The register map comes with Modbus alone; the page has already
        // dropped it when another mode was chosen.
        state.vars.CreateSCADAMap = false;
    // Done before the result is looked at, so the flags follow the chosen mode even when a check
    // failed and the press stays on the page.
    commssetup::setCommFlags(state.vars, m);
    if (!run.ok())
        return std::nullopt;
    commssetup::setcommmode(state, commssetup::commModeText(m, shown.commMode));
    // The table chooses between GOES and Review by vars.hasGOES, so this has to follow
    // setCommFlags, which works on the same vars.
    return pageorder::pageAfter(state, Pages::SpComms);
}

}  // namespace halverd::pagelogic
