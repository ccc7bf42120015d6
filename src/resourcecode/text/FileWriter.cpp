#include "text/FileWriter.h"

#include "text/Errors.h"
#include "text/PathText.h"
#include "text/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#elif defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace halverd {

namespace {

std::string errnoText(int err)
{
    return std::generic_category().message(err);
}

std::string failure(const fs::path& file, const std::string& reason)
{
    return "The file \"" + pathtext::forMessage(file) + "\" could not be written: " + reason + ".";
}

[[noreturn]] void fail(const fs::path& file, const std::string& reason)
{
    throw WizardError(failure(file, reason));
}

std::string folderNotWritable(const fs::path& folder, int err)
{
    return "its folder \"" + pathtext::forMessage(folder) + "\" does not let a file be made in it ("
           + (err ? errnoText(err) : std::string("no temporary file could be made there")) + ")";
}

[[maybe_unused]] bool isReadOnly(fs::perms p)
{
    return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

// Opens a file for writing only when no file of that name exists yet.
std::FILE* createExclusively(const fs::path& file)
{
#if defined(_WIN32)
    // The wide-character call keeps folder names outside the ANSI code page,
    // and _O_EXCL gives what the C library's "x" mode may not.
    int fd = ::_wopen(file.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::_fdopen(fd, "wb");
    if (!f) {
        int err = errno;
        ::_close(fd);
        errno = err;
    }
    return f;
#else
    // "x": fails when the name exists, so no other file is ever truncated.
    return std::fopen(file.c_str(), "wbx");
#endif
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
std::FILE* tryTemporary(const fs::path& folder, fs::path& tempOut, int& lastErr)
{
    // One generator per thread: stations regenerated in parallel write here at once.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    lastErr = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[40];
        std::snprintf(name, sizeof name, ".halverd-%016llx.tmp", static_cast<unsigned long long>(rng()));
        fs::path temp = folder / name;
        errno = 0;
        std::FILE* f = createExclusively(temp);
        if (f) {
            tempOut = temp;
            return f;
        }
        lastErr = errno;
        if (lastErr != EEXIST)
            break;
    }
    return nullptr;
}

std::FILE* openTemporary(const fs::path& folder, const fs::path& target, fs::path& tempOut)
{
    int err = 0;
    if (std::FILE* f = tryTemporary(folder, tempOut, err))
        return f;
    fail(target, folderNotWritable(folder, err));
}

// The refusals that need no write: what the location is and what stands there.
std::optional<std::string> locationRefusal(const fs::path& file, fs::file_status& existing, bool& replacing)
{
    if (file.filename().empty())
        return failure(file, "the location names a folder, not a file");
    fs::path folder = folderOf(file);
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return failure(file, "its folder \"" + pathtext::forMessage(folder) + "\" does not exist or is not a folder");
    existing = fs::status(file, ec);
    replacing = !ec && fs::exists(existing);
    if (replacing && fs::is_directory(existing))
        return failure(file, "a folder of that name is in the way");
#if defined(_WIN32)
    // Windows does not replace a read-only file; say so before writing
    // anything rather than leave the engineer with a bare "access denied".
    if (replacing && isReadOnly(existing.permissions()))
        return failure(file,
                       "the existing file is read-only; clear its read-only attribute or choose another location");
#endif
    return std::nullopt;
}

void appendLine(std::string& text, std::string_view line)
{
    // The line's own line end, if a writer left one, is the one appended.
    if (line.ends_with("\r\n"))
        line.remove_suffix(2);
    else if (line.ends_with('\n') || line.ends_with('\r'))
        line.remove_suffix(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '\r' || c == '\n') {
            text += kSystemLineEnd;
            if (c == '\r' && i + 1 < line.size() && line[i + 1] == '\n')
                ++i;
        } else {
            text += c;
        }
    }
    text += kSystemLineEnd;
}

}  // namespace

fs::path withSuffix(const fs::path& basePath, std::string_view suffix)
{
    fs::path named = basePath;
    named += pathtext::fromFile(suffix);
    return named;
}

fs::path folderOf(const fs::path& basePath)
{
    fs::path folder = basePath.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::optional<std::string> writeRefusal(const fs::path& file, bool probeFolder)
{
    fs::file_status existing;
    bool replacing = false;
    if (auto refused = locationRefusal(file, existing, replacing))
        return refused;
    if (!probeFolder)
        return std::nullopt;
    const fs::path folder = folderOf(file);
    fs::path temp;
    int err = 0;
    std::FILE* f = tryTemporary(folder, temp, err);
    if (!f)
        return failure(file, folderNotWritable(folder, err));
    std::fclose(f);
    std::error_code ec;
    fs::remove(temp, ec);
    return std::nullopt;
}

void writeFileAtomically(const fs::path& file, std::string_view bytes)
{
    fs::file_status existing;
    bool replacing = false;
    if (auto refused = locationRefusal(file, existing, replacing))
        throw WizardError(*refused);
    const fs::path folder = folderOf(file);
    std::error_code ec;

    fs::path temp;
    std::FILE* f = openTemporary(folder, file, temp);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int err = ok ? 0 : errno;
    if (ok && !flushToDisk(f)) {
        ok = false;
        err = errno;
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        fs::remove(temp, ec);
        fail(file, err ? errnoText(err) : std::string("the data could not be written"));
    }

    // A replaced file keeps its permissions.
    if (replacing && fs::is_regular_file(existing))
        fs::permissions(temp, existing.permissions(), ec);

    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        // A temporary file made read-only like its target could not be
        // removed on Windows.
        fs::permissions(temp, fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove(temp, ignored);
        std::string reason = ec.message();
        if (replacing)
            reason = "the existing file could not be replaced (" + reason
                     + "); it may be open in another program or read-only, and it is unchanged";
        fail(file, reason);
    }
}

std::string textWithSystemLineEnds(const std::vector<std::string>& lines)
{
    std::string text;
    std::size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + kSystemLineEnd.size();
    text.reserve(size);
    for (const auto& line : lines)
        appendLine(text, line);
    return text;
}

void writeTextFile(const fs::path& file, const std::vector<std::string>& lines)
{
    writeFileAtomically(file, textWithSystemLineEnds(lines));
}

std::optional<std::string> libraryRefusal(const fs::path& library)
{
    auto reason = unreadableReason(library);
    if (!reason)
        return std::nullopt;
    if (isMissingReason(*reason))
        return "The library \"" + pathtext::forMessage(library) + "\" is missing from the code library.";
    return "The library \"" + pathtext::forMessage(library) + "\" cannot be opened: " + *reason + ".";
}

void copyFileAtomically(const fs::path& from, const fs::path& to)
{
    if (auto refused = libraryRefusal(from))
        throw WizardError(*refused);
    writeFileAtomically(to, readWholeFile(from, "library"));
}

}  // namespace halverd
