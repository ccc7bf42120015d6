/*
 * Checks that whole files are written and copied completely or not at all. The tests work under
 * the fixture's root folder: they put a file there, run the action, then compare the contents and
 * often the folder listing, which would reveal a leftover temporary file. Failures must arrive as
 * a WizardError whose message contains the path of the file concerned.
 */
#include "text/FileWriter.h"
#include "core/CoreFixture.h"
#include "text/Errors.h"
#include "text/PathText.h"

#include <gtest/gtest.h>

#include <csignal>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::LibraryFixture;

namespace {

class FileWriter : public LibraryFixture {
protected:
    // Nothing but the named files: no temporary file left behind.
    std::vector<std::string> entries(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // A directory iterator gives names in no particular order, so they are sorted before being
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    void expectErrorNaming(const std::function<void()>& action, const fs::path& file)
    {
        try {
            action();
            ADD_FAILURE() << "no error for " << file;
        } catch (const WizardError& e) {
            // The path is put into the form that pathtext::forMessage gives it, so the search does
            // not depend on how a raw path is spelled.
            EXPECT_NE(std::string(e.what()).find(pathtext::forMessage(file)), std::string::npos) << e.what();
        }
    }
};

TEST_F(FileWriter, WritesLinesWithTheSystemLineEndAndReplacesAnOldFile)
{
    fs::path file = root / "out/lake1.cr6";
    // The old text is longer than the new one, so writing over it without cutting it off would
    // leave a tail behind.
    write(file, "old program that is longer than the new one\n");
    writeTextFile(file, {"'prog", "", "EndProg"});
    const std::string eol(kSystemLineEnd);
    EXPECT_EQ(read(file), "'prog" + eol + eol + "EndProg" + eol);
    EXPECT_EQ(entries(root / "out"), std::vector<std::string>{"lake1.cr6"});
}

TEST_F(FileWriter, FolderThatIsAFileFailsNamingTheFile)
{
    write(root / "out/notafolder", "x");
    // The parent of this path is an ordinary file, so nothing can be created in it, by a write or
    // by a copy.
    fs::path file = root / "out/notafolder/lake1.hvd";
    expectErrorNaming([&] { writeTextFile(file, {"[wizard]"}); }, file);
    expectErrorNaming([&] { copyFileAtomically(lib() / "Profiler/V35.0/Fltbin.dld", file); }, file);
}

TEST_F(FileWriter, NameTooLongFailsAndLeavesNoTemporaryFile)
{
    // 300 characters exceed the 255 that common file systems allow for one name.
    fs::path file = root / "out" / (std::string(300, 'a') + ".hvd");
    expectErrorNaming([&] { writeTextFile(file, {"[wizard]"}); }, file);
    EXPECT_TRUE(fs::is_empty(root / "out"));
}

TEST_F(FileWriter, FailedWriteLeavesTheExistingFileIntact)
{
#ifdef _WIN32
    GTEST_SKIP() << "needs a POSIX file size limit (setrlimit) to make the disk refuse a write part way";
#else
    fs::path file = root / "out/lake1.hvd";
    const std::string old = "[wizard]\ncodeid=old station\n";
    write(file, old);
    // A file size limit makes the disk refuse the new text part way, as a
    // full disk would; root is not exempt from it.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. With SIGXFSZ
    // ignored, a write past the limit returns an error instead of ending the process.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 2000 lines of 70 characters and a line end make 142000 bytes, far beyond the limit of 4096.
    std::vector<std::string> big(2000, std::string(70, 'x'));
    try {
        writeTextFile(file, big);
        ADD_FAILURE() << "the write did not fail";
    } catch (const WizardError& e) {
        EXPECT_NE(std::string(e.what()).find(pathtext::forMessage(file)), std::string::npos) << e.what();
    }
    // The limit and the signal handling belong to the whole process, so both are put back before
    // the results are read.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(read(file), old);
    EXPECT_EQ(entries(root / "out"), std::vector<std::string>{"lake1.hvd"});
#endif
}

TEST_F(FileWriter, CopyIsExactAndAMissingSourceIsNamed)
{
    fs::path from = lib() / "Profiler/V35.0/Fltbin.dld";
    copyFileAtomically(from, root / "out/lib.dld");
    EXPECT_EQ(read(root / "out/lib.dld"), read(from));
    // When the source is missing the error names the source, not the target, and the target must
    // not appear.
    expectErrorNaming([&] { copyFileAtomically(root / "nowhere.dld", root / "out/x.dld"); }, root / "nowhere.dld");
    EXPECT_FALSE(fs::exists(root / "out/x.dld"));
}

TEST(FolderOf, BasePathFolder)
{
    EXPECT_EQ(folderOf("C:/sites/lake1"), fs::path("C:/sites"));
    EXPECT_EQ(folderOf("/data/a=b/lake1"), fs::path("/data/a=b"));
    // A base path without a slash belongs to the current folder, given as "." and not as an empty
    // path.
    EXPECT_EQ(folderOf("lake1"), fs::path("."));
}

}  // namespace
