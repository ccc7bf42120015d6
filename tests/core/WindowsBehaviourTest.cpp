// What the core must do the Windows way when it runs there: the system's line
// end in every written file (CR LF on Windows, LF elsewhere), paths in the
// system's own form, existing outputs replaced in one step or left intact,
// and names Windows cannot use refused. The same tests run natively and, cross-
// built, under Wine (scripts/windows-core.sh), each asserting what its system
// must do.

#include "core/CoreFixture.h"
#include "core/finish/FinishStation.h"
#include "finish/Finish.h"
#include "library/CodeLibrary.h"
#include "pagelogic/StartLogic.h"
#include "programs/MetProgram.h"
#include "programs/ProfileProgram.h"
#include "programs/StationFile.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/PathText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

namespace fs = std::filesystem;
using namespace halverd;
using halverd::testing::CaseName;
using halverd::testing::LibraryFixture;
using halverd::testing::stationReadyToFinish;
using halverd::testing::withModbusMap;

namespace {

// What each system's files must hold, stated here rather than taken from the
// core, so that a core with the wrong line end fails.
#ifdef _WIN32
constexpr bool kWindows = true;
constexpr std::string_view kEol = "\r\n";
#else
constexpr bool kWindows = false;
constexpr std::string_view kEol = "\n";
#endif

// What is wrong with the line ends of a text file, or "" when it holds the
// system's line end and no other, the last line included.
std::string lineEndProblem(const std::string& bytes)
{
    if (bytes.empty())
        return "the file is empty";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool cr = bytes[i] == '\r';
        const bool lf = bytes[i] == '\n';
        if (!kWindows && cr)
            return "a CR at byte " + std::to_string(i);
        if (kWindows && cr && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return "a CR without LF at byte " + std::to_string(i);
        if (kWindows && lf && (i == 0 || bytes[i - 1] != '\r'))
            return "a bare LF at byte " + std::to_string(i);
    }
    if (!bytes.ends_with(kEol))
        return "no line end after the last line";
    return "";
}

std::string toCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Line ends

struct LineEndCase {
    std::string name;
    std::vector<std::string> lines;
    std::string expected;  // "$" stands for the system's line end
};
void PrintTo(const LineEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class SystemLineEnd : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(SystemLineEnd, IsTheOnlyLineEndInTheText)
{
    std::string expected;
    for (char c : GetParam().expected)
        expected += c == '$' ? std::string(kEol) : std::string(1, c);
    EXPECT_EQ(textWithSystemLineEnds(GetParam().lines), expected);
}

INSTANTIATE_TEST_SUITE_P(
    WindowsLineEnds, SystemLineEnd,
    ::testing::Values(LineEndCase{"PlainAndEmptyLines", {"'prog", "", "EndProg"}, "'prog$$EndProg$"},
                      LineEndCase{"NoLines", {}, ""},
                      // A CR LF template line that kept its CR must not give CR CR LF.
                      LineEndCase{"LineKeptItsCr", {"Const A = 1\r", "'b\r\n", "'c\n"}, "Const A = 1$'b$'c$"},
                      LineEndCase{"LineBreaksInsideALine", {"a\nb", "c\r\nd", "e\rf"}, "a$b$c$d$e$f$"},
                      LineEndCase{"EmptyLineThatIsOnlyALineEnd", {"\r\n", "x"}, "$x$"}),
    CaseName{});

// A station as the Review page finishes it, with Modbus so that the
// communications program, the register map and the overview are written too.
class WindowsFiles : public LibraryFixture {
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        out = root / "out";
        stationReadyToFinish(state, out);
        withModbusMap(state);
    }

    FinishRequest request()
    {
        FinishRequest r;
        r.saveOverview = true;
        r.overviewText = "Station lake1\n\tStep 1\r\nStep 2\n";
        r.askDuration = [](const std::string&, const std::string&) { return true; };
        r.writeRegisterMap = [](const SCADAMap&, const fs::path& file) {
            writeFileAtomically(file, "%PDF-fake");
            return MapWriteOutcome{};
        };
        r.now = [] { return std::string("2024/05/01 07:30:00"); };
        return r;
    }

    std::vector<std::string> namesIn(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path out;
};

TEST_F(WindowsFiles, EveryTextFileOfAStationHasTheSystemLineEndAndLibrariesStayByteForByte)
{
    // Templates saved on Windows, and libraries whose bytes look like line ends.
    for (const auto& e : fs::recursive_directory_iterator(lib())) {
        if (e.path().extension() == ".dlt")
            write(e.path(), toCrLf(read(e.path())));
        if (e.path().extension() == ".dld")
            write(e.path(), read(e.path()) + std::string("\n\r\n\r\0\x1a", 6));
    }
    FinishResult r = finishStation(state, request());
    ASSERT_TRUE(r.finished()) << r.report();
    ASSERT_EQ(r.written.size(), 8u);
    for (const auto& file : r.written) {
        const std::string ext = file.extension().string();
        if (ext == ".dld") {
            const std::string bytes = read(file);
            EXPECT_TRUE(bytes.ends_with(std::string("\n\r\n\r\0\x1a", 6))) << file << " was changed in the copy";
        } else if (ext == ".csv") {
            // The register map as data is RFC 4180: CR LF on every system.
            EXPECT_EQ(read(file).find("\r\n"), read(file).find('\n') - 1) << file;
        } else if (ext != ".pdf") {
            EXPECT_EQ(lineEndProblem(read(file)), "") << file;
        }
    }
    // The station file written here loads back here.
    WizState again;
    again.workdir = root;
    EXPECT_EQ(loadfile(again, out / "lake1.hvd").msg, "");
    EXPECT_EQ(again.PROFILERDEFS.at("depthList"), "1.5,3,6");
}

// A folder whose name the ANSI code page reaches only in part ("–" is not in
// Latin-1, so a narrow path read byte for byte would name another folder).
TEST_F(WindowsFiles, StationInAFolderWithNonAsciiNameIsWrittenThereAndReloads)
{
    const fs::path folder = root / fs::path(u8"Målestation Øresund – Süd");
    fs::create_directories(folder);
    pagelogic::storeLocation(state, folder / "lake1.hvd");
    // The program file as the Start page stores it.
    state.PROFILERDEFS.set("file", pagelogic::programFileText(state.vars, ".cr6"));
    FinishResult r = finishStation(state, request());
    ASSERT_TRUE(r.finished()) << r.report();
    for (const auto& file : r.written)
        EXPECT_TRUE(fs::equivalent(file.parent_path(), folder)) << file;
    EXPECT_TRUE(fs::exists(folder / "lake1.cr6"));
    EXPECT_TRUE(fs::exists(folder / "lake1_SCADAMap.csv"));
    EXPECT_TRUE(fs::exists(folder / "Vantrel_Quarn_V35.0.dld"));
    EXPECT_TRUE(fs::is_empty(out));

    // The location as the store's text names the same folder again.
    EXPECT_TRUE(fs::equivalent(pathtext::fromFile(pathtext::forFile(folder)), folder));
    WizState again;
    again.workdir = root;
    ASSERT_EQ(loadfile(again, folder / "lake1.hvd").msg, "");
    // file= read back names the program written.
    EXPECT_TRUE(fs::equivalent(pathtext::fromFile(again.PROFILERDEFS.at("file")), folder / "lake1.cr6"))
        << again.PROFILERDEFS.at("file");
}

// ---------------------------------------------------------------------------
// Library copies shared by the stations of one regenerate run

TEST_F(WindowsFiles, SharedLibraryCopyIsWrittenOnceForEveryStationOfTheRun)
{
    write(root / "lib.dld", std::string(1 << 20, 'x') + "end");
    PlannedOutput copy;
    copy.kind = PlannedOutput::Kind::Library;
    copy.source = root / "lib.dld";
    copy.target = out / "Vantrel_Quarn_V35.0.dld";
    SharedLibraryCopies copies;
    std::vector<std::string> errors(8);
    std::vector<std::thread> stations;
    for (std::size_t i = 0; i < errors.size(); ++i)
        stations.emplace_back([&, i] {
            try {
                copies.copy(copy);
            } catch (const std::exception& e) {
                errors[i] = e.what();
            }
        });
    for (auto& t : stations)
        t.join();
    for (const auto& e : errors)
        EXPECT_EQ(e, "");
    EXPECT_EQ(read(copy.target), read(copy.source));
    EXPECT_EQ(namesIn(out), std::vector<std::string>{"Vantrel_Quarn_V35.0.dld"});

    // A copy that failed fails every station that shares it, with its reason.
    PlannedOutput missing = copy;
    missing.source = root / "nowhere.dld";
    missing.target = out / "Vantrel_MET_Gill_1.10.dld";
    std::string first, second;
    try {
        copies.copy(missing);
    } catch (const std::exception& e) {
        first = e.what();
    }
    try {
        copies.copy(missing);
    } catch (const std::exception& e) {
        second = e.what();
    }
    EXPECT_NE(first, "");
    EXPECT_EQ(first, second);

    // Two libraries under one name in one run are refused, not mixed.
    PlannedOutput other = copy;
    other.source = root / "other.dld";
    EXPECT_THROW(copies.copy(other), WizardError);
    EXPECT_EQ(read(copy.target), read(copy.source));
}

// ---------------------------------------------------------------------------
// Station file locations and values in the Windows form

TEST_F(WindowsFiles, StationFileLoadsFromTheSystemsOwnPathFormAndKeepsDriveLetters)
{
    state.PROFILERDEFS.set("file", "D:\\Stations\\Lake North\\lake1.cr6");
    writeTextFile(out / "lake1.hvd", createhvdfile(state, "V35.0"));

    fs::path native = fs::absolute(out / "lake1.hvd");
    native.make_preferred();
    if (kWindows) {
        // A drive letter and backslashes, as the file dialog gives them.
        EXPECT_TRUE(native.has_root_name()) << native;
        EXPECT_NE(native.string().find('\\'), std::string::npos) << native;
    }
    const std::string forward = fs::absolute(out / "lake1.hvd").generic_string();
    for (const fs::path& where : {native, fs::path(forward)}) {
        WizState loaded;
        loaded.workdir = root;
        Status st = loadfile(loaded, where);
        EXPECT_EQ(st.msg, "") << where;
        // A Windows path in a value reads back with forward slashes.
        EXPECT_EQ(loaded.PROFILERDEFS.at("file"), "D:/Stations/Lake North/lake1.cr6") << where;
    }
    WizState missing;
    EXPECT_EQ(loadfile(missing, native.parent_path() / "nowhere.hvd").msg, "File cannot be opened");
}

// ---------------------------------------------------------------------------
// Replacing an existing output

TEST_F(WindowsFiles, ExistingOutputIsReplacedInOneStep)
{
    const fs::path file = out / "lake1.cr6";
    write(file, "old program, longer than the new one\n");
    writeTextFile(file, {"'new"});
    EXPECT_EQ(read(file), "'new" + std::string(kEol));
    copyFileAtomically(lib() / "Profiler" / "V35.0" / "Fltbin.dld", out / "lib.dld");
    copyFileAtomically(lib() / "Profiler" / "V34.2" / "Fltbin.dld", out / "lib.dld");
    EXPECT_EQ(read(out / "lib.dld"), read(lib() / "Profiler" / "V34.2" / "Fltbin.dld"));
    EXPECT_EQ(namesIn(out), (std::vector<std::string>{"lake1.cr6", "lib.dld"}));
}

TEST_F(WindowsFiles, ReadOnlyOutputIsRefusedOnWindowsAndReplacedElsewhere)
{
    const fs::path file = out / "lake1.hvd";
    const std::string old = "[wizard]\ncodeid=old\n";
    write(file, old);
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(file, writable, fs::perm_options::remove);
    std::string error;
    try {
        writeTextFile(file, {"[wizard]", "codeid=new"});
    } catch (const WizardError& e) {
        error = e.what();
    }
    const std::string copied = [&] {
        try {
            copyFileAtomically(lib() / "Profiler" / "V35.0" / "Fltbin.dld", file);
        } catch (const WizardError& e) {
            return std::string(e.what());
        }
        return std::string();
    }();
    const bool stillReadOnly = (fs::status(file).permissions() & fs::perms::owner_write) == fs::perms::none;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);  // so the fixture can remove it
    if (kWindows) {
        for (const std::string& message : {error, copied}) {
            EXPECT_NE(message.find(pathtext::forMessage(file)), std::string::npos) << message;
            EXPECT_NE(message.find("read-only"), std::string::npos) << message;
        }
        EXPECT_EQ(read(file), old);
    } else {
        // Replacing is the folder's business on POSIX systems; the file keeps
        // its permissions.
        EXPECT_EQ(error, "");
        EXPECT_EQ(copied, "");
        EXPECT_EQ(read(file), read(lib() / "Profiler" / "V35.0" / "Fltbin.dld"));
    }
    EXPECT_TRUE(stillReadOnly);
    EXPECT_EQ(namesIn(out), std::vector<std::string>{"lake1.hvd"});
}

TEST_F(WindowsFiles, FolderInTheWayFailsClearlyAndStaysIntact)
{
    const fs::path file = out / "lake1.cr6";
    write(file / "keep.txt", "kept");
    try {
        writeTextFile(file, {"'prog"});
        ADD_FAILURE() << "a folder was replaced by a program";
    } catch (const WizardError& e) {
        EXPECT_NE(std::string(e.what()).find(pathtext::forMessage(file)), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos) << e.what();
    }
    EXPECT_EQ(read(file / "keep.txt"), "kept");
    EXPECT_EQ(namesIn(out), std::vector<std::string>{"lake1.cr6"});
}

TEST_F(WindowsFiles, ErrorsNameTheFileInTheSystemsForm)
{
    // A file given with forward slashes is shown with the system's separator.
    const fs::path file = fs::path(out.generic_string() + "/missing/lake1.hvd");
    try {
        writeTextFile(file, {"[wizard]"});
        ADD_FAILURE() << "no error";
    } catch (const WizardError& e) {
        const std::string shown = pathtext::forMessage(file);
        EXPECT_NE(std::string(e.what()).find(shown), std::string::npos) << e.what();
        if (kWindows) {
            EXPECT_EQ(shown.find('/'), std::string::npos) << shown;
        }
    }
}

// ---------------------------------------------------------------------------
// Names that Windows cannot use

struct NameCase {
    std::string name;
    std::string text;
};
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowsReservedName : public LibraryFixture, public ::testing::WithParamInterface<NameCase> {
protected:
    // On systems that allow the name, a folder of that name is made where the
    // wizard would look, so only the name check can stop it.
    void plant(const fs::path& from, const fs::path& to)
    {
        std::error_code ec;
        fs::create_directories(to, ec);
        if (!ec)
            fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    }
};

TEST_P(WindowsReservedName, IsRefusedAsVersionSuiteAndRevision)
{
    const std::string& name = GetParam().text;
    EXPECT_FALSE(codelibrary::isSafeFolderName(name));
    EXPECT_NE(codelibrary::unsafeNameReason(name), "");

    // Profile code version.
    plant(lib() / "Profiler" / "V35.0", lib() / "Profiler" / name);
    EXPECT_THROW(createsettingsfile(state, name, state.vars), WizardError);
    EXPECT_THROW(createdldfile(state, name, root / "out" / "lake1"), WizardError);

    // Custom met program named by a station file.
    plant(lib() / "MET" / "Custom" / "4.1", lib() / "MET" / "Custom" / name);
    state.WIZARDDEFS.set("CustomMetSuite", name);
    try {
        codelibrary::showmetversion(state, "Custom");
        ADD_FAILURE() << "custom program accepted";
    } catch (const WizardError& e) {
        EXPECT_NE(std::string(e.what()).find(codelibrary::unsafeNameReason(name)), std::string::npos) << e.what();
    }

    // Met revision read from a template.
    EXPECT_THROW(metLibraryName("Gill", name), WizardError);

    // An imported version that names itself so lands under the folder's name
    // (a trailing blank is trimmed off the version before it is a name).
    fs::path picked = root / "picked" / "Lake2";
    write(picked / "Flt1000.dlt", "'prog\nConst progVersion = " + name + "\n");
    write(picked / "Fltbin.dld", "lib");
    if (codelibrary::getversion(picked / "Flt1000.dlt") == name) {
        auto outcome = codelibrary::importVersionFolder(state, "Profiler", picked);
        ASSERT_TRUE(outcome.ok) << outcome.message;
        EXPECT_EQ(outcome.destination, lib() / "Profiler" / "Lake2");
    }

    EXPECT_TRUE(fs::is_empty(root / "out"));
}

INSTANTIATE_TEST_SUITE_P(WindowsNames, WindowsReservedName,
                         ::testing::Values(NameCase{"Con", "CON"}, NameCase{"ConLowerCase", "con"},
                                           NameCase{"Nul", "NUL"}, NameCase{"Prn", "Prn"}, NameCase{"Aux", "aux"},
                                           NameCase{"Com1", "COM1"}, NameCase{"Com9", "com9"}, NameCase{"Lpt1", "LPT1"},
                                           NameCase{"ConinDollar", "CONIN$"}, NameCase{"NulWithExtension", "NUL.txt"},
                                           NameCase{"Com1WithVersionPoints", "COM1.2.3"},
                                           NameCase{"LptBlankBeforeExtension", "LPT1 .dld"},
                                           NameCase{"EndsInPoint", "V35."}, NameCase{"EndsInBlank", "V35 "}),
                         CaseName{});

TEST(WindowsNames, LookalikesOfDeviceNamesAreAccepted)
{
    for (const char* ok :
         {"CONSOLE", "COM10", "LPT", "NULL", "AUXILIARY", "V1.CON", "ACON", "2.1", "RM Young", ".hidden"})
        EXPECT_TRUE(codelibrary::isSafeFolderName(ok)) << ok;
}

}  // namespace
