// The fixture for tests of the tools. Each test works in an empty folder of its own, and writes the contents
// of files with "|" for a TAB.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/app_test.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {

using Paths = std::vector<std::filesystem::path>;
using Texts = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): deleted through its base
class ToolTest : public AppTest {
protected:
    ToolTest();
    // Fails the test when an input has changed.
    ~ToolTest() override;

    std::filesystem::path Input(const std::filesystem::path& name, std::string_view text);
    // Every file but the inputs, with "|" for a TAB and "\n" for CR LF. A line feed alone shows as "<LF>".
    Files Outputs() const;
    // The texts of the OK-or-Cancel questions since the last call.
    Texts TakeQuestions();

    TempFolder folder;
    std::string lineEnd = "\n";

private:
    std::filesystem::path m_formerDirectory = std::filesystem::current_path();
    Files m_inputs;
};

// Runs a test on inputs with LF, and again with CR LF. Instantiate it with kBothLineEnds and LineEndName.
class LineEndTest : public ToolTest, public testing::WithParamInterface<bool> {
protected:
    LineEndTest() { lineEnd = GetParam() ? "\r\n" : "\n"; }
};

inline const auto kBothLineEnds = testing::Bool();

inline std::string LineEndName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "CrLf" : "Lf";
}

}  // namespace murvel::test
