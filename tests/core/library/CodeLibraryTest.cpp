/*
 * Exercises the code library functions against a throwaway folder tree on disk. The fixture makes
 * a fresh root and hands it over as the state's work directory; tests then build folders below it,
 * call a function and compare the returned value or the files left behind. Listing, revision
 * choice, version reading and import are covered in turn. The table-driven suites derive from the
 * same fixture, so their cases also start from an empty tree, while the folder name check at the
 * end works on plain strings.
 */
#include "library/CodeLibrary.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#endif

#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace halverd;

namespace {

class CodeLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random number keeps test processes running at the same time out of each other's
        // trees.
        root = fs::temp_directory_path() / ("halverd-lib-" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
        state.workdir = root;
    }
    void TearDown() override { fs::remove_all(root); }

    // Parent folders are made first because an ofstream creates only the file. Binary mode writes
    // line endings exactly as given, which the CrLf case relies on, and an existing file is
    // replaced.
    static void write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // A folder as the user would pick it for an import.
    fs::path versionFolder(const std::string& name, const std::string& versionLine)
    {
        // The picked folder lies beside the library folder, not inside it, so a file found in the
        // library later must have been copied there.
        fs::path dir = root / "picked" / name;
        write(dir / "Flt1000.dlt", "' profile program\n'Time\n" + versionLine + "\nBeginProg\n");
        // The explicit length counts two control bytes and three letters; it has to change
        // together with the literal.
        write(dir / "Fltbin.dld", std::string("\x01\x02lib", 5));
        return dir;
    }

    // The order in which the system's own folder listing call gives the
    // entries, as a witness independent of std::filesystem.
    static std::vector<std::string> readdirOrder(const fs::path& dir)
    {
        std::vector<std::string> names;
#ifdef _WIN32
        WIN32_FIND_DATAW found;
        HANDLE h = FindFirstFileW((dir / L"*").c_str(), &found);
        if (h == INVALID_HANDLE_VALUE)
            return names;
        // FindFirstFileW has already delivered the first entry, so it is handled before asking for
        // the next one. The dot entries are dropped because std::filesystem listings leave them
        // out too.
        do {
            std::wstring n = found.cFileName;
            if (n != L"." && n != L"..")
                names.push_back(fs::path(n).string());
        } while (FindNextFileW(h, &found));
        FindClose(h);
#else
        DIR* d = opendir(dir.c_str());
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        closedir(d);
#endif
        return names;
    }

    fs::path root;
    WizState state;
};

// A missing Profiler folder gives nullopt, an existing empty one gives just "Import". The mixed
// names make sorting visible: by text V10 comes before V9, by number after it, and the expected
// list follows neither rule but the directory's own order.
TEST_F(CodeLibraryTest, ProfileVersionsInFileSystemOrderAfterImport)
{
    EXPECT_EQ(codelibrary::showprofversion(state), std::nullopt);
    fs::path prof = root / "roredidezovo" / "Profiler";
    fs::create_directories(prof);
    EXPECT_EQ(codelibrary::showprofversion(state), (std::vector<std::string>{"Import"}));
    for (const char* n : {"V9", "V10", "A", "B", "zeta", "alpha", "V1.2", "M", "c", "Q7", "x", "V0"})
        fs::create_directories(prof / n);
    std::vector<std::string> expected{"Import"};
    // The witness is read only after the last folder exists, since adding an entry may change the
    // order of the others.
    for (const auto& n : readdirOrder(prof))
        expected.push_back(n);
    EXPECT_EQ(codelibrary::showprofversion(state), expected);
}

TEST_F(CodeLibraryTest, CustomListStartsWithEmptyEntryAndImport)
{
    EXPECT_EQ(codelibrary::showcustmetversion(state), std::nullopt);
    fs::create_directories(root / "roredidezovo/MET/Custom/Lake");
    EXPECT_EQ(codelibrary::showcustmetversion(state), (std::vector<std::string>{"", "Import", "Lake"}));
}

// One table row: the folders to create for a suite and the folder name expected back.
struct RevisionCase {
    const char* name;
    std::vector<std::string> folders;
    const char* newest;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const RevisionCase& c, std::ostream* os)
{
    *os << c.name;
}

class NewestRevision : public CodeLibraryTest, public ::testing::WithParamInterface<RevisionCase> {};

TEST_P(NewestRevision, ComparesMajorThenMinorAsWholeNumbers)
{
    // Created outside the loop so that the case without folders still has an existing suite
    // folder; a missing one is an error, not "0.0".
    fs::create_directories(root / "roredidezovo/MET/Gill");
    for (const auto& f : GetParam().folders)
        fs::create_directories(root / "roredidezovo/MET/Gill" / f);
    fs::path got = codelibrary::showmetversion(state, "Gill");
    EXPECT_EQ(got.filename().string(), GetParam().newest);
    EXPECT_TRUE(got.is_absolute());
}

// In MinorTen, 1.10 beats 1.9 because 10 > 9, where a text comparison would choose 1.9.
// ThirdPieceIgnored expects "3.1" although only 3.1.7 exists, so the returned path need not name
// an existing folder.
INSTANTIATE_TEST_SUITE_P(CodeLibrary, NewestRevision,
                         ::testing::Values(RevisionCase{"MinorTen", {"1.9", "1.10", "0.15"}, "1.10"},
                                           RevisionCase{"MajorWins", {"1.12", "2.0"}, "2.0"},
                                           RevisionCase{"MajorWinsListedFirst", {"2.0", "1.12"}, "2.0"},
                                           RevisionCase{"Empty", {}, "0.0"},
                                           RevisionCase{"ThirdPieceIgnored", {"3.1.7"}, "3.1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CodeLibraryTest, SuiteFolderProblemsAreClearErrors)
{
    EXPECT_THROW(codelibrary::showmetversion(state, "Vaisala"), WizardError);  // no folder
    fs::create_directories(root / "roredidezovo/MET/Gill/1.9");
    write(root / "roredidezovo/MET/Gill/readme.txt", "notes");
    // A valid 1.9 sits beside the file, yet the call must throw rather than skip the stray entry,
    // and the message has to name it.
    try {
        codelibrary::showmetversion(state, "Gill");
        FAIL() << "a stray file was taken for a revision";
    } catch (const WizardError& e) {
        EXPECT_NE(std::string(e.what()).find("readme.txt"), std::string::npos);
    }
    // The folder now exists, so this throw comes from the minor part "x" not being a number.
    fs::create_directories(root / "roredidezovo/MET/Vaisala/1.x");
    EXPECT_THROW(codelibrary::showmetversion(state, "Vaisala"), WizardError);
}

// None of these folders is created here: for Custom and SpComms the path is put together without
// looking for revisions. The custom name must be a single folder name, so separators, "..", an
// empty text and a drive prefix are refused.
TEST_F(CodeLibraryTest, CustomAndCommsFolders)
{
    state.WIZARDDEFS.set("CustomMetSuite", "LakeTelemetry");
    EXPECT_EQ(codelibrary::showmetversion(state, "Custom"),
              fs::absolute(root / "roredidezovo/MET/Custom/LakeTelemetry"));
    EXPECT_EQ(codelibrary::showmetversion(state, "SpComms"), fs::absolute(root / "roredidezovo/MET/SpComms"));
    for (const char* bad : {"../../etc", "a/b", "..", "", "C:evil"}) {
        state.WIZARDDEFS.set("CustomMetSuite", bad);
        EXPECT_THROW(codelibrary::showmetversion(state, "Custom"), WizardError) << bad;
    }
}

// One table row: the line placed in the file and the version expected from it, nullopt when it
// yields none.
struct VersionCase {
    const char* name;
    const char* line;
    std::optional<std::string> version;
};
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name;
}

class GetVersion : public CodeLibraryTest, public ::testing::WithParamInterface<VersionCase> {};

// The case line stands between a declaration that merely mentions progVersion and a later constant
// of V9.9. Getting V9.9 back would mean that the search ran past the first constant.
TEST_P(GetVersion, ReadsTheFirstProgVersionConstant)
{
    write(root / "t.dlt",
          std::string("'header\nPublic progVersion\n") + GetParam().line + "\nConst progVersion = \"V9.9\"\n");
    EXPECT_EQ(codelibrary::getversion(root / "t.dlt"), GetParam().version);
}

// The version is kept as text, so 1.10 does not shrink to 1.1. SecondEquals ends the value at the
// next equals sign, and QuotedWithoutPoint gives nullopt without going on to the V9.9 line.
INSTANTIATE_TEST_SUITE_P(
    CodeLibrary, GetVersion,
    ::testing::Values(VersionCase{"Quoted", "Const progVersion = \"V35.0\" '#ProgVersion#", "V35.0"},
                      VersionCase{"Bare", "Const progVersion = 1.10 '#ProgVersion#", "1.10"},
                      VersionCase{"BareNoMarker", "Const progVersion =  2.1  ", "2.1"},
                      VersionCase{"CrLf", "Const progVersion = 2.1\r", "2.1"},
                      VersionCase{"SecondEquals", "Const progVersion = 3.2 = x", "3.2"},
                      VersionCase{"QuotedWithoutPoint", "Const progVersion = \"V35\"", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A readable file without the constant is an ordinary nullopt; a file that cannot be opened
// throws.
TEST_F(CodeLibraryTest, GetVersionWithoutLineAndUnreadable)
{
    write(root / "t.dlt", "Const Other = 1\n");
    EXPECT_EQ(codelibrary::getversion(root / "t.dlt"), std::nullopt);
    EXPECT_THROW(codelibrary::getversion(root / "missing.dlt"), WizardError);
}

TEST_F(CodeLibraryTest, ImportUnderVersionOrFolderName)
{
    auto withVersion = versionFolder("download1", "Const progVersion = \"V36.1\" '#ProgVersion#");
    auto outcome = codelibrary::importVersionFolder(state, "Profiler", withVersion);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_TRUE(fs::exists(root / "roredidezovo/Profiler/V36.1/Flt1000.dlt"));
    EXPECT_TRUE(fs::exists(root / "roredidezovo/Profiler/V36.1/Fltbin.dld"));

    auto noVersion = versionFolder("LakeSpecial", "Const Other = 1");
    // Appending an empty path adds a trailing separator, which leaves filename() empty; the import
    // must still arrive at LakeSpecial. Without a version, a MET import lands under Custom by
    // folder name.
    outcome = codelibrary::importVersionFolder(state, "MET", noVersion / "");
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_TRUE(fs::exists(root / "roredidezovo/MET/Custom/LakeSpecial/Flt1000.dlt"));
}

// Files of the same name are overwritten and the others stay, so importing a version again does
// not clear its folder.
TEST_F(CodeLibraryTest, ImportMergesIntoAnExistingVersion)
{
    fs::path dest = root / "roredidezovo/Profiler/V36.1";
    write(dest / "Flt1000.dlt", "old template");
    write(dest / "notes.txt", "kept");
    auto folder = versionFolder("again", "Const progVersion = \"V36.1\"");
    ASSERT_TRUE(codelibrary::importVersionFolder(state, "Profiler", folder).ok);
    std::ifstream in(dest / "Flt1000.dlt");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "' profile program");
    EXPECT_TRUE(fs::exists(dest / "notes.txt"));
}

TEST_F(CodeLibraryTest, UnsafeVersionNamesFallBackToTheFolderName)
{
    // Each value is unusable as a folder name, so the import succeeds under the picked folder's
    // own name. From the second round on, Safe1 already exists and is merged into.
    for (const char* version : {"../../escape", "..", ".", "a/b", "a\\b", "C:x", "V1?", "  "}) {
        auto folder = versionFolder("Safe1", std::string("Const progVersion = ") + version);
        auto outcome = codelibrary::importVersionFolder(state, "Profiler", folder);
        ASSERT_TRUE(outcome.ok) << version << ": " << outcome.message;
        EXPECT_EQ(outcome.destination, root / "roredidezovo/Profiler/Safe1") << version;
        fs::remove_all(root / "picked");
    }
    // From Profiler, "../../escape" would end in the root and a single step up in the library
    // folder, so both places are checked. The listing below also catches partial folders such as
    // "a" from "a/b".
    EXPECT_FALSE(fs::exists(root / "escape"));
    EXPECT_FALSE(fs::exists(root / "roredidezovo/escape"));
    std::vector<std::string> listed;
    for (const auto& e : fs::directory_iterator(root / "roredidezovo/Profiler"))
        listed.push_back(e.path().filename().string());
    EXPECT_EQ(listed, std::vector<std::string>{"Safe1"});
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> files;
    const char* title;
};
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportRefused : public CodeLibraryTest, public ::testing::WithParamInterface<RefusedCase> {};

// Even the library's top folder must be absent afterwards, so the refusal has to come before any
// directory is made.
TEST_P(ImportRefused, CopiesNothing)
{
    fs::path dir = root / "picked" / "bad";
    fs::create_directories(dir);
    for (const auto& f : GetParam().files)
        write(dir / f, "Const progVersion = \"V1.0\"\n");
    auto outcome = codelibrary::importVersionFolder(state, "Profiler", dir);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.title, GetParam().title);
    EXPECT_FALSE(fs::exists(root / "roredidezovo"));
}

// The count is judged before the kinds: three files are too many even with a proper pair among
// them. With exactly two, one .dlt and one .dld are needed, and b.DLT counts as a second template.
INSTANTIATE_TEST_SUITE_P(
    CodeLibrary, ImportRefused,
    ::testing::Values(RefusedCase{"TooMany", {"a.dlt", "a.dld", "x.txt"}, "Too Many Files Present"},
                      RefusedCase{"NotEnough", {"a.dlt"}, "Not Enough Files Present"},
                      RefusedCase{"Empty", {}, "Not Enough Files Present"},
                      RefusedCase{"TwoTemplates", {"a.dlt", "b.DLT"}, "Incorrect Files"},
                      RefusedCase{"WrongKind", {"a.dlt", "a.txt"}, "Incorrect Files"}),
    [](const auto& info) { return std::string(info.param.name); });

// Extensions match in any case, while the copied file keeps its original spelling.
TEST_F(CodeLibraryTest, ImportAcceptsUpperCaseExtensions)
{
    fs::path dir = root / "picked" / "Upper";
    write(dir / "PROG.DLT", "Const progVersion = \"V2.0\"\n");
    write(dir / "LIB.Dld", "x");
    auto outcome = codelibrary::importVersionFolder(state, "Profiler", dir);
    ASSERT_TRUE(outcome.ok);
    EXPECT_TRUE(fs::exists(root / "roredidezovo/Profiler/V2.0/PROG.DLT"));
}

// Points, spaces, hyphens and underscores are allowed inside a name, but a name that is only "."
// or ".." is not. The tab stands for control characters.
TEST(SafeFolderName, Table)
{
    for (const char* ok : {"V35.0", "1.10", "RM Young", "Lake_Telemetry-2"})
        EXPECT_TRUE(codelibrary::isSafeFolderName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:", "a<b", "a>b", "a\"b", "a|b", "a?b", "a*b", "a\tb"})
        EXPECT_FALSE(codelibrary::isSafeFolderName(bad)) << bad;
}

}  // namespace
