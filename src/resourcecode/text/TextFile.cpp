/*
 * Opens and reads whole files, and explains in words why one cannot be opened. The reader and the
 * check for a reason share one opening routine, so they judge a location by the same tests. That
 * routine looks at the file's status before opening it, which lets it tell a missing file from a
 * folder or a special file.
 */
#include "text/TextFile.h"

#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/PathText.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace halverd {

namespace {

// isMissingReason compares against this same text, so a missing file must be reported with this
// constant.
constexpr const char* kMissing = "it does not exist";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading; `reason` says why not, in the system's
// words, when it cannot be.
FileHandle openForReading(const fs::path& file, std::string& reason)
{
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    // A missing entry and a path that runs through a non-folder are both left to the next test,
    // which calls them missing.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        reason = ec.message();
        return nullptr;
    }
    if (ec || !fs::exists(st)) {
        reason = kMissing;
        return nullptr;
    }
    // A folder opens as a stream on some systems and then reads as nothing;
    // it is no file to read.
    if (fs::is_directory(st)) {
        reason = "it is a folder, not a file";
        return nullptr;
    }
    if (!fs::is_regular_file(st)) {
        reason = "it is not a regular file";
        return nullptr;
    }
    // Cleared so that an older error is not reported; if the open fails without setting it, EIO
    // stands in.
    errno = 0;
#if defined(_WIN32)
    FileHandle f(::_wfopen(file.c_str(), L"rb"));
#else
    FileHandle f(std::fopen(file.c_str(), "rb"));
#endif
    if (!f)
        reason = std::generic_category().message(errno ? errno : EIO);
    return f;
}

}  // namespace

std::optional<std::string> unreadableReason(const fs::path& file)
{
    std::string reason;
    // The handle is a temporary, so the file is closed again before the function returns.
    if (openForReading(file, reason))
        return std::nullopt;
    return reason;
}

bool isMissingReason(const std::string& reason)
{
    return reason == kMissing;
}

std::string readWholeFile(const fs::path& file, std::string_view what)
{
    auto fail = [&](const char* doing, const std::string& why) {
        throw WizardError("The " + std::string(what) + " \"" + pathtext::forMessage(file) + "\" " + doing + ": " + why
                          + ".");
    };
    std::string reason;
    FileHandle f = openForReading(file, reason);
    if (!f)
        fail("cannot be opened", reason);
    std::string text;
    char buffer[65536];
    while (true) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f.get());
        text.append(buffer, n);
        // A short read means the end or an error, and ferror below tells which. A file of exactly
        // 65536 bytes takes a second read, which returns 0.
        if (n < sizeof buffer)
            break;
    }
    if (std::ferror(f.get()))
        fail("cannot be read", std::generic_category().message(errno ? errno : EIO));
    return text;
}

}  // namespace halverd
