#pragma once

#include "store/WizDefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace halverd::testing {

// A fresh temporary folder holding a copy of the sample code library, with a
// store whose working folder points at it.
class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() / ("halverd-core-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "out");
        fs::copy(fs::path(HALVERD_EXAMPLES_DIR) / "roredidezovo", root / "roredidezovo", fs::copy_options::recursive);
        state.workdir = root;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    static void write(const std::filesystem::path& file, const std::string& text)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path lib() const { return root / "roredidezovo"; }

    std::filesystem::path root;
    WizState state;
};

// Names each row of a parameter table after its case, so a failing row
// names itself in the test list.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const
    {
        return info.param.name;
    }
};

inline std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        auto lf = text.find('\n', start);
        out.push_back(text.substr(start, lf - start));
        if (lf == std::string::npos)
            break;
        start = lf + 1;
    }
    return out;
}

}  // namespace halverd::testing
