// Feeds arbitrary bytes to the station file reader. A file either parses or
// is refused with a WizardError; it never crashes, and what parses reads the
// same when written out again.
#include "programs/StationFile.h"
#include "text/Errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace halverd;

namespace {

std::string sectionText(const StationFileContents& c)
{
    std::string text;
    const std::vector<OrderedDict::Entry>* sections[] = {&c.wizard, &c.profiler, &c.labview};
    const char* names[] = {"[wizard]\n", "[profiler]\n", "[labview]\n"};
    for (int i = 0; i < 3; ++i) {
        text += names[i];
        for (const auto& [k, v] : *sections[i])
            text += k + "=" + v + "\n";
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    StationFileContents contents;
    try {
        contents = parseStationText(text, "fuzz.hvd");
    } catch (const WizardError&) {
        return 0;
    }
    // What parsed must parse again, to the same pairs.
    StationFileContents again = parseStationText(sectionText(contents), "again.hvd");
    if (again.wizard != contents.wizard || again.profiler != contents.profiler || again.labview != contents.labview)
        std::abort();

    WizState state;
    updatewizvars(state, contents);
    if (state.WIZARDDEFS.at("pflType") != "0")
        std::abort();
    try {
        for (const auto& d : parsedepth(state))
            (void)d.text();
    } catch (const WizardError&) {
    }
    return 0;
}
