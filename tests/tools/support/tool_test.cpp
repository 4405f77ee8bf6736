#include "tests/tools/support/tool_test.h"

#include <utility>

#include "foundation/text/text.h"

namespace murvel::test {

ToolTest::ToolTest() {
    std::filesystem::current_path(folder.Path());
}

ToolTest::~ToolTest() {
    for (const auto& [name, bytes] : m_inputs) {
        EXPECT_TRUE(folder.Read(name) == bytes) << name << " was changed";
    }
    std::filesystem::current_path(m_formerDirectory);
}

std::filesystem::path ToolTest::Input(const std::filesystem::path& name, std::string_view text) {
    const std::string bytes = ReplaceAll(ReplaceAll(text, "|", "\t"), "\n", lineEnd);
    folder.Write(name, bytes);
    m_inputs[name.generic_string()] = bytes;
    return name;
}

Files ToolTest::Outputs() const {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        const std::string name = entry.path().lexically_relative(folder.Path()).generic_string();
        if (entry.is_regular_file() && !m_inputs.contains(name)) {
            const std::string marked = ReplaceAll(folder.Read(name), "\n", "<LF>");
            files[name] = ReplaceAll(ReplaceAll(marked, "\r<LF>", "\n"), "\t", "|");
        }
    }
    return files;
}

Texts ToolTest::TakeQuestions() {
    Texts texts;
    for (const auto& question : std::exchange(world.dialogs.questions, {})) {
        EXPECT_EQ(question.firstCaption, "OK");
        EXPECT_EQ(question.secondCaption, "Cancel");
        texts.push_back(question.text);
    }
    return texts;
}

}  // namespace murvel::test
