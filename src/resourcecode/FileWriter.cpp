/*
 * Replaces files in one step, so that a failed write leaves the earlier file in place. The bytes
 * go to a temporary file in the target's own folder, are pushed to the disk, and a rename then
 * gives them the target's name. Text lines and library copies are first built up in memory and
 * take that same path through writeFileAtomically. Failures reach the caller as a WizardError that
 * names the file and the reason.
 */
#include "FileWriter.h"

#include "Errors.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#elif defined(_WIN32)
#include <io.h>
#endif

namespace fs = std::filesystem;

namespace halverd {

namespace {

std::string errnoText(int err)
{
    return std::generic_category().message(err);
}

[[noreturn]] void fail(const fs::path& file, const std::string& reason)
{
    throw WizardError("The file \"" + file.string() + "\" could not be written: " + reason + ".");
}

// Pushes the written bytes to the disk before the rename makes them the file,
// so that a power cut on the field laptop cannot leave an empty program.
bool flushToDisk(std::FILE* f)
{
    if (std::fflush(f) != 0)
        return false;
#if defined(__unix__) || defined(__APPLE__)
    return ::fsync(::fileno(f)) == 0;
#elif defined(_WIN32)
    return ::_commit(::_fileno(f)) == 0;
#else
    return true;
#endif
}

// Creates a new temporary file beside the target; never opens an existing one.
std::FILE* openTemporary(const fs::path& folder, const fs::path& target, fs::path& tempOut)
{
    static std::mt19937_64 rng{std::random_device{}()};
    int lastErr = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, ".halverd-%016llx.tmp", static_cast<unsigned long long>(rng()));
        fs::path temp = folder / name;
        errno = 0;
        // "x": fails when the name exists, so no other file is ever truncated.
        std::FILE* f = std::fopen(temp.string().c_str(), "wbx");
        if (f) {
            tempOut = temp;
            return f;
        }
        lastErr = errno;
        // Only a name that is already taken is worth another random one; other errors, such as a
        // folder without write permission, would come back on the next attempt.
        if (lastErr != EEXIST)
            break;
    }
    fail(target, lastErr ? errnoText(lastErr) : std::string("no temporary file could be created in its folder"));
}

} // namespace

// A bare name such as "a.txt" has an empty parent path; "." makes it usable for the folder check
// and for the temporary file.
fs::path folderOf(const fs::path& basePath)
{
    fs::path folder = basePath.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

void writeFileAtomically(const fs::path& file, std::string_view bytes)
{
    if (file.filename().empty())
        fail(file, "the location names a folder, not a file");
    fs::path folder = folderOf(file);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        fail(file, "its folder \"" + folder.string() + "\" does not exist or is not a folder");

    fs::path temp;
    std::FILE* f = openTemporary(folder, file, temp);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // errno is kept at once, because the close and the remove below may overwrite it.
    int err = ok ? 0 : errno;
    if (ok && !flushToDisk(f)) {
        ok = false;
        err = errno;
    }
    // The file is closed even after a failed write, but a close error counts only when nothing
    // failed before it, so the first cause is reported.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        fs::remove(temp, ec);
        fail(file, err ? errnoText(err) : std::string("the data could not be written"));
    }

    // A replaced file keeps its permissions.
    auto st = fs::status(file, ec);
    if (!ec && fs::is_regular_file(st))
        fs::permissions(temp, st.permissions(), ec);

    // The rename sets ec anew, so permissions that could not be read or copied do not stop the
    // write.
    fs::rename(temp, file, ec);
    if (ec) {
        // A second error code keeps the reason of the failed rename in ec for the message.
        std::error_code ignored;
        fs::remove(temp, ignored);
        fail(file, ec.message());
    }
}

// The last line gets a line end too, and an empty list gives an empty file.
void writeTextFile(const fs::path& file, const std::vector<std::string>& lines)
{
    std::string text;
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + kSystemLineEnd.size();
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += kSystemLineEnd;
    }
    writeFileAtomically(file, text);
}

void copyFileAtomically(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::is_regular_file(from, ec))
        throw WizardError("The library \"" + from.string() + "\" is missing from the code library.");
    std::ifstream in(from, std::ios::binary);
    if (!in)
        throw WizardError("The library \"" + from.string() + "\" cannot be opened.");
    // The source is read whole before the target is touched, so a read error leaves the target as
    // it was.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw WizardError("The library \"" + from.string() + "\" cannot be read.");
    writeFileAtomically(to, bytes);
}

} // namespace halverd
