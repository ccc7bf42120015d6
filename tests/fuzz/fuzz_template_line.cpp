// Feeds arbitrary bytes as a logger program template to the template line
// reader and to everything built on it: the profile and met program writers,
// the defaults loader and the communications mode reader. A template either
// gives a program or is refused with a WizardError; no output line ever holds
// a line end.
#include "programs/MetProgram.h"
#include "programs/ProfileProgram.h"
#include "text/Errors.h"
#include "text/TemplateLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace halverd;

namespace {

void requireCleanLines(const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        if (line.find_first_of("\r\n") != std::string::npos)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    TemplateText tpl = splitTemplate(text);
    requireCleanLines(tpl.lines);
    for (const auto& line : tpl.lines) {
        LineKind kind = classifyLine(line);
        auto key = markedKey(line);
        auto head = constantHead(line);
        (void)constantValue(line);
        (void)withoutMarker(line);
        if ((kind == LineKind::MarkedConstant) != (key.has_value() && line.find("Const") != std::string::npos))
            std::abort();
        if (head && line.compare(0, head->size(), *head) != 0)
            std::abort();
    }

    WizState state;
    state.WIZARDDEFS.set("loggertype", size % 2 ? ".cr1" : ".cr6");
    state.WIZARDDEFS.set("metloggertype", size % 3 ? ".cr1x" : ".cr1");
    state.PROFILERDEFS.set("depthList", "1.5,3,6");
    Vars vars;
    vars.StepType = static_cast<int>(size % 2);
    vars.ParamNames = "Temp_C,pH";
    try {
        requireCleanLines(fillProfileProgram(state, tpl, "fuzz.dlt", "V1.0", vars, "2024/01/01 00:00:00"));
    } catch (const WizardError&) {
    }
    try {
        requireCleanLines(fillMetProgram(state, tpl, "fuzz.dlt", "Gill", vars).lines);
    } catch (const WizardError&) {
    }
    try {
        readTemplateDefaults(state, tpl, "fuzz.dlt");
    } catch (const WizardError&) {
    }
    try {
        (void)commModeOf(tpl, "fuzz.dlt");
    } catch (const WizardError&) {
    }
    return 0;
}
