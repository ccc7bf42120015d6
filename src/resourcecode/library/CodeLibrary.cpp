/*
 * Lists, chooses and imports the versions held as folders in the code library. The show functions
 * look under Profiler and MET afresh on each call and keep no state, while getversion takes a
 * version from a template's text. importVersionFolder brings these together: it checks the chosen
 * folder, names the copy by the template's version or else by the folder, and merges it into the
 * library. Names taken from the station, a template or a chosen folder must pass isSafeFolderName
 * before they become part of a library path.
 */
#include "library/CodeLibrary.h"

#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/NumText.h"
#include "text/PathText.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace halverd::codelibrary {

namespace {

// Gives files and folders alike, in the order the file system delivers them. An unreadable folder
// gives no list at all, so callers can tell it from an empty folder, which gives an empty list.
std::optional<std::vector<std::string>> listEntries(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return std::nullopt;
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            return std::nullopt;
        names.push_back(pathtext::forFile(it->path().filename()));
    }
    // A directory iterator whose increment fails becomes the end iterator, so the loop stops as if
    // it were complete. This test keeps a partial list from being returned as a whole one.
    if (ec)
        return std::nullopt;
    return names;
}

// Compares two digit strings as whole numbers of any size.
int compareDigits(std::string_view a, std::string_view b)
{
    // The readings are used without a test, so both texts must be whole numbers; newestRevision
    // checks its parts with allDigits before it calls this.
    return numtext::compareWhole(*numtext::readWholeText(a), *numtext::readWholeText(b));
}

// Keeps the point, so "A.DLD" gives ".dld"; a name without an extension gives an empty text.
std::string lowerExtension(const std::string& name)
{
    std::string ext = pathtext::forFile(pathtext::fromFile(name).extension());
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Copies a folder tree into another, merging: folders are made as needed,
// files of the same name are replaced (each in one step), other files stay.
// std::filesystem's own copy is not used: on Windows it takes every existing
// target for the source itself and refuses to overwrite it. Throws
// WizardError naming the location that failed.
void mergeFolder(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // A folder that exists already is no error here, which is what lets a copy merge into it.
    fs::create_directories(to, ec);
    if (ec)
        throw WizardError("The folder \"" + pathtext::forMessage(to) + "\" cannot be made: " + ec.message() + ".");
    fs::directory_iterator it(from, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        fs::path target = to / it->path().filename();
        if (it->is_directory(ec))
            mergeFolder(it->path(), target);
        else if (!ec)
            copyFileAtomically(it->path(), target);
    }
    if (ec)
        throw WizardError("The folder \"" + pathtext::forMessage(from) + "\" cannot be read: " + ec.message() + ".");
}

// Compares by number, major before minor, not by text: of 0.12, 1.9 and 1.10 it picks 1.10, since
// 10 is greater than 9. An entry whose parts are not digits, even a stray file, stops the choice
// instead of being passed over.
fs::path newestRevision(const fs::path& suiteFolder)
{
    auto entries = listEntries(suiteFolder);
    if (!entries)
        throw WizardError("The met program folder \"" + pathtext::forMessage(suiteFolder) + "\" cannot be read.");
    std::string major = "0";
    std::string minor = "0";
    for (const auto& name : *entries) {
        auto dot = name.find('.');
        std::string first = name.substr(0, dot);
        std::string second;
        if (dot != std::string::npos) {
            auto next = name.find('.', dot + 1);
            second = name.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
        }
        if (!numtext::allDigits(first) || !numtext::allDigits(second))
            throw WizardError("The met program folder \"" + pathtext::forMessage(suiteFolder) + "\" holds \"" + name
                              + "\", which is not a revision folder named {major}.{minor}. "
                                "Remove it so that the newest revision can be chosen.");
        // A higher major brings its own minor along; keeping the old one would turn 1.9 followed
        // by 2.3 into 2.9.
        if (compareDigits(first, major) > 0) {
            major = first;
            minor = second;
        } else if (compareDigits(first, major) == 0 && compareDigits(second, minor) > 0) {
            minor = second;
        }
    }
    return suiteFolder / (major + "." + minor);
}

}  // namespace

std::optional<std::vector<std::string>> showprofversion(const WizState& state)
{
    auto entries = listEntries(state.codeLibrary() / "Profiler");
    if (!entries)
        return std::nullopt;
    // A choice for the list and not a version; chooseProfileVersion takes it out again.
    entries->insert(entries->begin(), "Import");
    return entries;
}

std::optional<std::vector<std::string>> showcustmetversion(const WizState& state)
{
    auto entries = listEntries(state.codeLibrary() / "MET" / "Custom");
    if (!entries)
        return std::nullopt;
    entries->insert(entries->begin(), {"", "Import"});
    return entries;
}

// Custom resolves to the folder named in CustomMetSuite, SpComms to its one fixed folder, and
// another suite to its newest revision. Only the last case reads the disk, so for the first two a
// returned path does not show that the folder exists.
fs::path showmetversion(const WizState& state, std::string_view suite)
{
    fs::path met = fs::absolute(state.codeLibrary() / "MET");
    if (suite == "Custom") {
        const std::string& name = state.text(keys::wizard::CustomMetSuite);
        if (!isSafeFolderName(name))
            throw WizardError("The custom program name \"" + name
                              + "\" is not a plain folder name under roredidezovo/MET/Custom: " + unsafeNameReason(name)
                              + ".");
        return met / "Custom" / name;
    }
    if (suite == "SpComms")
        return met / "SpComms";
    if (!isSafeFolderName(suite))
        throw WizardError("The met suite name \"" + std::string(suite)
                          + "\" is not a plain folder name: " + unsafeNameReason(suite) + ".");
    return newestRevision(met / std::string(suite));
}

// Uses the first line that holds both "Const" and "progVersion" and looks no further. For Const
// progVersion = "2.1" '#x the text after "=" is cut at '# and split at its quotes; the first piece
// is a blank, the second, 2.1, holds a point and is returned. Without such a line there is no
// version, which is not an error.
std::optional<std::string> getversion(const fs::path& templateFile)
{
    std::ifstream in(templateFile, std::ios::binary);
    if (!in)
        throw WizardError("The template \"" + pathtext::forMessage(templateFile) + "\" cannot be read.");
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("Const") == std::string::npos || line.find("progVersion") == std::string::npos)
            continue;
        auto eq = line.find('=');
        std::string value;
        if (eq != std::string::npos) {
            auto next = line.find('=', eq + 1);
            value = line.substr(eq + 1, next == std::string::npos ? std::string::npos : next - eq - 1);
        }
        auto mark = value.find("'#");
        if (mark != std::string::npos)
            value.erase(mark);
        if (value.find('"') != std::string::npos) {
            std::size_t start = 0;
            // After a quote at the very end, start equals the size. substr allows that and gives
            // an empty last piece, and the loop then ends because no further quote is found.
            while (start <= value.size()) {
                auto q = value.find('"', start);
                std::string piece = value.substr(start, q == std::string::npos ? std::string::npos : q - start);
                if (piece.find('.') != std::string::npos)
                    return piece;
                if (q == std::string::npos)
                    break;
                start = q + 1;
            }
            // A quoted version without a point names no version.
            return std::nullopt;
        }
        // An unquoted value is returned whatever it holds; the test for a point applies to quoted
        // ones only.
        return std::string(numtext::trimBlanks(value));
    }
    // getline ends the loop at the end of the file and on a read error alike. bad() tells them
    // apart, so that a failed read does not pass for a template without a version.
    if (in.bad())
        throw WizardError("The template \"" + pathtext::forMessage(templateFile) + "\" cannot be read.");
    return std::nullopt;
}

namespace {

// A Windows device name: the part before the first point, blanks at its end
// dropped, compared without regard to case ("con", "Nul.txt", "COM1 .dld").
bool isDeviceName(std::string_view name)
{
    std::string_view stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    std::string upper;
    for (char c : stem)
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" || upper == "CONOUT$")
        return true;
    if (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) {
        // Exactly one digit makes a device name: COM1 is one, while COM10 and plain COM are not.
        std::string_view digit = std::string_view(upper).substr(3);
        // COM0 to COM9, and the superscript digits 1, 2 and 3 (UTF-8).
        return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xC2\xB9" || digit == "\xC2\xB2"
               || digit == "\xC2\xB3";
    }
    return false;
}

}  // namespace

// Gives the first reason that applies, worded to end a message, or an empty text for a usable
// name. The Windows rules hold on every system. Order matters: the empty test must come before
// name.back(), and "." and ".." are caught before the test for a point at the end, so that they
// get their own reason.
std::string unsafeNameReason(std::string_view name)
{
    if (name.empty())
        return "it is empty";
    if (name == "." || name == "..")
        return "it names a folder above or the folder itself";
    for (char c : name) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would count as below
        // 32 without this conversion.
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\')
            return "it holds a path separator";
        if (u < 32 || c == ':' || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*')
            return "it holds a character that a Windows file name cannot hold";
    }
    if (name.back() == '.' || name.back() == ' ')
        return "it ends in a point or a blank, which Windows drops";
    if (isDeviceName(name))
        return "it is a device name that Windows reserves";
    return "";
}

bool isSafeFolderName(std::string_view name)
{
    return unsafeNameReason(name).empty();
}

// Refusals for an unsuitable folder come back as a title and message with ok left unset, not as
// exceptions; ok is set only after the whole copy. A kind of "MET" leads to MET/Custom, and every
// other value to Profiler.
ImportOutcome importVersionFolder(const WizState& state, std::string_view kind, const fs::path& chosenFolder)
{
    ImportOutcome out;
    fs::path base = state.codeLibrary() / (kind == "MET" ? fs::path("MET") / "Custom" : fs::path("Profiler"));

    auto entries = listEntries(chosenFolder);
    if (!entries) {
        out.title = "Import Failed";
        out.message = "The folder \"" + pathtext::forMessage(chosenFolder) + "\" cannot be read.";
        return out;
    }
    // Every entry counts, subfolders included, so one stray file beside the pair is enough to
    // refuse the folder.
    if (entries->size() > 2) {
        out.title = "Too Many Files Present";
        out.message = "Folder should only contain a single .dlt and .dld file";
        return out;
    }
    if (entries->size() < 2) {
        out.title = "Not Enough Files Present";
        out.message = "Folder should contain a single .dlt and .dld file";
        return out;
    }
    // The listing has no fixed order, so the pair is accepted either way round; two files of the
    // same kind end in the refusal below.
    std::string ext0 = lowerExtension((*entries)[0]);
    std::string ext1 = lowerExtension((*entries)[1]);
    std::string templateName;
    if (ext0 == ".dlt" && ext1 == ".dld")
        templateName = (*entries)[0];
    else if (ext0 == ".dld" && ext1 == ".dlt")
        templateName = (*entries)[1];
    else {
        out.title = "Incorrect Files";
        out.message = "Folder should only contain a single .dlt and .dld file";
        return out;
    }

    std::optional<std::string> version;
    try {
        version = getversion(chosenFolder / templateName);
    } catch (const WizardError& e) {
        out.title = "Import Failed";
        out.message = e.what();
        return out;
    }
    // A version that is not a plain folder name would place the copy
    // elsewhere; the folder's own name is used then, as for a template
    // without a version line.
    std::string name;
    if (version && isSafeFolderName(*version))
        name = *version;
    else
        name = pathtext::forFile(chosenFolder.lexically_normal().filename());
    // A path with a separator at its end, such as lib/2.1/, has an empty filename(); its parent
    // path is lib/2.1, which gives the name 2.1.
    if (name.empty())
        name = pathtext::forFile(chosenFolder.lexically_normal().parent_path().filename());
    // The folder's own name has not been tested until here, and it can still be empty, as for the
    // root of a file system.
    if (!isSafeFolderName(name)) {
        out.title = "Import Failed";
        out.message =
            "The folder \"" + pathtext::forMessage(chosenFolder) + "\" has no name that can be used as a version.";
        return out;
    }

    fs::path destination = base / pathtext::fromFile(name);
    try {
        mergeFolder(chosenFolder, destination);
    } catch (const WizardError& e) {
        out.title = "Import Failed";
        out.message = "The folder \"" + pathtext::forMessage(chosenFolder) + "\" could not be copied to \""
                      + pathtext::forMessage(destination) + "\". " + e.what();
        return out;
    }
    out.ok = true;
    out.destination = destination;
    return out;
}

}  // namespace halverd::codelibrary
