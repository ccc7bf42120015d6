/*
 * Turns the communications choice into the texts and run flags kept in WizState, and reads stored
 * texts back into choices. The mode travels as one string: commChoiceOf decodes it, commModeText
 * encodes it, and setcommmode stores it under both the profiler and met keys. For a custom mode
 * taken from a template, commModeProgram picks the program and loadCommMode finds its folder
 * through codelibrary and extracts the constant, reporting failure as text.
 */
#include "pagelogic/CommsSetup.h"

#include "library/CodeLibrary.h"
#include "programs/MetProgram.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"
#include "text/TemplateLine.h"

namespace halverd::commssetup {

int commChoiceOf(const std::string& comMode)
{
    auto v = numtext::readWhole(comMode);
    if (!v)
        return kCustom;
    switch (*v) {
    case kNone:
    case kModbus:
    case kGoes:
    case kCustom:
        return static_cast<int>(*v);
    default:
        return kNone;
    }
}

std::string completeCommMode(const std::string& text)
{
    return text.find("&H") == std::string::npos ? "&H" + text : text;
}

// Has to be asked before completeCommMode, which turns "" into "&H" and "0" into "&H0", neither of
// which counts as blank here.
bool isBlankCommMode(const std::string& text)
{
    return text.empty() || text == "0";
}

// Custom text passes through unchanged, so it must be completed first: a bare "12" would be read
// back by commChoiceOf as kNone, while "&H12" gives kCustom.
std::string commModeText(int choice, const std::string& commModeField)
{
    return choice == kCustom ? commModeField : numtext::whole(choice);
}

void setCommFlags(Vars& vars, int choice)
{
    // Both flags are assigned on every call, so going from Modbus to GOES also clears hasModbus.
    vars.hasModbus = choice == kModbus;
    vars.hasGOES = choice == kGoes;
}

void setcommmode(WizState& state, const std::string& comMode)
{
    state.set(keys::profiler::COM_Mode, comMode);
    state.set(keys::met::COM_Mode, comMode);
}

std::string metLoggerFor(int choice, int logger)
{
    if (choice == kNone || logger < 0 || logger >= static_cast<int>(wizdefs::LOGGERS.size()))
        return "";
    return std::string(wizdefs::LOGGERS[logger].ext);
}

int useMapOf(const std::string& stored)
{
    return stored == "False" || stored == "0" ? 0 : 1;
}

std::string useMapText(int grouping)
{
    return grouping == 0 ? "False" : "True";
}

void writeModbus(WizState& state, const ModbusAnswers& answers)
{
    state.write(keys::modbus::MB_SlaveID, answers.slaveId);
    state.write(keys::modbus::MB_Type, answers.type);
    state.write(keys::modbus::MB_DataType, answers.dataType);
    state.set(keys::modbus::MB_Baud, answers.baud);  // the rate as the menu gives it
    state.set(keys::modbus::MB_Use_Map, useMapText(answers.grouping));
}

std::string commModeProgram(const WizState& state, const std::string& selection)
{
    if (!state.vars.hasMet)
        return selection;
    auto suite = numtext::readWhole(state.find(keys::wizard::metsuitetype).value_or(""));
    if (suite && *suite == state.consts.Custom)
        return state.find(keys::wizard::CustomMetSuite).value_or("");
    return "";
}

CommModeLoad loadCommMode(const WizState& state, const std::string& program)
{
    CommModeLoad out;
    if (program.empty() || program == "Import") {
        out.problem = "No custom program is chosen, so no CommMode can be loaded from its template.";
        return out;
    }
    try {
        // The code library names a custom program's folder after the program.
        WizState named = state;
        // showmetversion takes the program name from the state, so it is set on a copy and the
        // caller's CustomMetSuite stays as it was.
        named.set(keys::wizard::CustomMetSuite, program);
        auto folder = codelibrary::showmetversion(named, "Custom");
        auto file = firstEntryEndingWith(folder, ".dlt");
        auto value = commModeOf(readTemplate(file), pathtext::forMessage(file));
        if (!value) {
            out.problem = "The template \"" + pathtext::forMessage(file) + "\" has no CommMode constant.";
            return out;
        }
        out.value = *value;
    } catch (const WizardError& e) {
        out.problem = e.what();
    }
    return out;
}

}  // namespace halverd::commssetup
