/*
 * Writes real files into a temporary folder and reads them back whole, checking that no byte
 * changes and that a failure is explained in words naming the path. The fixture creates a folder
 * with a random number in its name before each test and removes it afterwards.
 */
#include "text/TextFile.h"
#include "text/Errors.h"
#include "text/FileWriter.h"
#include "text/PathText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace halverd;

namespace {

class TextFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("halverd-textfile-" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The message of the WizardError that reading `file` throws, or "" when it reads.
    static std::string failure(const fs::path& file)
    {
        // Another type of exception is not caught here and so fails the test instead of passing as
        // a message.
        try {
            readWholeFile(file, "station file");
        } catch (const WizardError& e) {
            return e.what();
        }
        return "";
    }

    fs::path root;
};

TEST_F(TextFile, ReadsEveryByteAsItIs)
{
    // The length 24 is given because the text holds a zero byte, at which a plain C string would
    // end.
    const std::string bytes = std::string("[wizard]\r\nname=\xe9t\xe9\n\0tail", 24) + "\r";
    // Binary mode keeps the line ends as written on Windows. The temporary stream closes at the
    // end of the statement, so the bytes are in the file before it is read.
    std::ofstream(root / "a.hvd", std::ios::binary) << bytes;
    EXPECT_EQ(readWholeFile(root / "a.hvd", "station file"), bytes);
    std::ofstream(root / "empty.hvd", std::ios::binary).flush();
    EXPECT_EQ(readWholeFile(root / "empty.hvd", "station file"), "");
}

TEST_F(TextFile, MissingFileOrFolderIsNamedInTheMessage)
{
    const std::string missing = pathtext::forMessage(root / "missing.hvd");
    EXPECT_EQ(failure(root / "missing.hvd"),
              "The station file \"" + missing + "\" cannot be opened: it does not exist.");
    fs::create_directories(root / "folder.hvd");
    EXPECT_EQ(failure(root / "folder.hvd"), "The station file \"" + pathtext::forMessage(root / "folder.hvd")
                                                + "\" cannot be opened: it is a folder, not a file.");
}

}  // namespace
