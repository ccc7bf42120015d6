#include "text/PathText.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/TextFile.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace fs = std::filesystem;
using namespace halverd;

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// Whether the store's encoding holds every character of a name: UTF-8 does;
// of the Windows code pages only 1252 is known here, by the table's column.
bool storeHolds(bool inCodePage1252)
{
#ifdef _WIN32
    const UINT acp = ::GetACP();
    return acp == CP_UTF8 || (acp == 1252 && inCodePage1252);
#else
    (void)inCodePage1252;
    return true;
#endif
}

struct Name {
    const char* label;
    std::string utf8;     // the folder's name as UTF-8
    bool inCodePage1252;  // every character is in Windows-1252
};

const std::vector<Name>& names()
{
    static const std::vector<Name> table = {
        {"ascii", "lake1", true},
        {"spaces", "Lake Station 2", true},
        {"danish",
         "B\xC3\xB8"
         "dalen",
         true},                                                                    // Bødalen
        {"czech", "\xC5\xA0umava", true},                                          // Šumava
        {"japanese", "\xE5\xAF\x8C\xE5\xA3\xAB\xE5\xB1\xB1 \xE6\xB9\x96", false},  // 富士山 湖
        {"mixed", "N\xC3\xA6rs\xC3\xB8 \xE9\x9B\xAA", false},                      // Nærsø 雪
    };
    return table;
}

class PathText : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("halverd-pathtext-" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

// UTF-8 text names the folder it spells, and the path gives the same bytes
// back, on every system and whatever the code page.
TEST_F(PathText, Utf8RoundTripsEveryName)
{
    for (const Name& n : names()) {
        SCOPED_TRACE(n.label);
        const fs::path folder = pathtext::fromUtf8(n.utf8);
        EXPECT_EQ(pathtext::toUtf8(folder), n.utf8);
        const fs::path file = folder / pathtext::fromUtf8(n.utf8 + ".hvd");
        EXPECT_EQ(pathtext::toUtf8(file), n.utf8 + kSeparator + n.utf8 + ".hvd");
        EXPECT_EQ(pathtext::toUtf8(file.filename()), n.utf8 + ".hvd");
        EXPECT_EQ(pathtext::fromUtf8(pathtext::toUtf8(file)), file);
    }
}

// What a file holds of a location: the name in the store's encoding (the
// UTF-8 bytes on Linux), read back to the same location; a name the code page
// lacks gives text, never an exception.
TEST_F(PathText, FileFormRoundTripsWhatTheStoreHolds)
{
    for (const Name& n : names()) {
        SCOPED_TRACE(n.label);
        const fs::path file = root / pathtext::fromUtf8(n.utf8) / pathtext::fromUtf8(n.utf8 + ".cr6");
        std::string text;
        ASSERT_NO_THROW(text = pathtext::forFile(file));
#ifdef _WIN32
        if (::GetACP() == 1252 && !n.inCodePage1252) {
            EXPECT_NE(text.find('?'), std::string::npos) << "a character 1252 lacks is a question mark";
        }
#else
        EXPECT_EQ(text, root.native() + "/" + n.utf8 + "/" + n.utf8 + ".cr6");  // the name's own bytes
#endif
        if (storeHolds(n.inCodePage1252)) {
            EXPECT_EQ(pathtext::fromFile(text), file) << text;
            EXPECT_EQ(pathtext::fromFile(pathtext::forFile(file.filename())), file.filename());
        }
    }
    EXPECT_EQ(pathtext::forFile(fs::path()), "");
    EXPECT_EQ(pathtext::fromFile(""), fs::path());
}

// A message shows the system's separators (backslashes on Windows), however
// the path was put together.
TEST_F(PathText, MessageFormShowsTheSystemsSeparators)
{
    for (const Name& n : names()) {
        SCOPED_TRACE(n.label);
        fs::path generic = pathtext::fromUtf8("stations/" + n.utf8 + "/" + n.utf8 + ".hvd");
        std::string shown;
        ASSERT_NO_THROW(shown = pathtext::forMessage(generic));
        if (kSeparator == '\\') {
            EXPECT_EQ(shown.find('/'), std::string::npos) << shown;
        }
        if (storeHolds(n.inCodePage1252)) {
            EXPECT_EQ(shown, pathtext::forFile(pathtext::fromUtf8("stations" + std::string(1, kSeparator) + n.utf8
                                                                  + kSeparator + n.utf8 + ".hvd")));
        }
#ifndef _WIN32
        EXPECT_EQ(shown, "stations/" + n.utf8 + "/" + n.utf8 + ".hvd");
#endif
    }
}

// Real files under each name: written, found by their listed names, and a
// failure to read one is reported as the system's message naming it, never
// an exception from converting its name.
TEST_F(PathText, FilesUnderEveryNameAreWrittenListedAndNamed)
{
    for (const Name& n : names()) {
        SCOPED_TRACE(n.label);
        const fs::path folder = root / pathtext::fromUtf8(n.utf8);
        fs::create_directories(folder);
        const fs::path file = folder / pathtext::fromUtf8(n.utf8 + ".hvd");
        ASSERT_NO_THROW(writeTextFile(file, {"[WIZARD]"}));
        EXPECT_TRUE(fs::is_regular_file(file));
        std::vector<std::string> listed;
        for (const auto& e : fs::directory_iterator(folder))
            listed.push_back(pathtext::toUtf8(e.path().filename()));
        EXPECT_EQ(listed, std::vector<std::string>{n.utf8 + ".hvd"});

        const fs::path missing = folder / pathtext::fromUtf8("missing " + n.utf8 + ".hvd");
        try {
            readWholeFile(missing, "station file");
            ADD_FAILURE() << "no error for a missing file";
        } catch (const WizardError& e) {
            EXPECT_NE(std::string(e.what()).find(pathtext::forMessage(missing)), std::string::npos) << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a WizardError: " << e.what();
        }
    }
}

}  // namespace
