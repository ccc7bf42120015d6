#include "TextFile.h"

#include "Errors.h"
#include "FileWriter.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace halverd {

std::string readWholeFile(const fs::path& file, std::string_view what)
{
    auto fail = [&](const char* why) {
        throw WizardError("The " + std::string(what) + " \"" + displayPath(file) + "\" " + why + ".");
    };
    // A folder opens as a stream on some systems and then reads as nothing;
    // it is no file to read.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        fail("cannot be opened");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        fail("cannot be opened");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        fail("cannot be read");
    return text;
}

} // namespace halverd
