#include "tools/data_files/data_lines.h"

#include <algorithm>
#include <string>

#include "foundation/app/app.h"
#include "foundation/io/paths.h"
#include "foundation/text/standard_names.h"

namespace murvel {
namespace {

bool IsUnsafeInName(unsigned char c) {
    constexpr unsigned char kDelete = 0x7F;
    return c < ' ' || c == kDelete || c == '/' || c == '\\' || c == ':';
}

}  // namespace

std::optional<std::string_view> ReadFirstLine(LineReader& file) {
    std::optional<std::string_view> line = file.ReadLine();
    while (line && line->starts_with(strSkipMarker)) {
        line = file.ReadLine();
    }
    return line;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view FirstField(std::string_view line) {
    return line.substr(0, line.find(kFieldSeparator));
}

void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    const char* const end = line.data() + line.size();
    // One search for each field's TAB, which the library unrolls over several characters: the tools split
    // every line that they read.
    for (const char* start = line.data(); start != end;) {
        const char* const tab = std::find(start, end, kFieldSeparator);
        fields.emplace_back(start, tab);
        if (tab == end) {
            return;
        }
        start = tab + 1;
    }
}

std::filesystem::path SafeNamePart(std::string_view text) {
    // Decoded first, since half of a double-byte character can look like a backslash.
    std::string name = GetTheApp().ToUtf8(text);
    std::ranges::replace_if(name, IsUnsafeInName, '_');
    return PathFromUtf8(name);
}

}  // namespace murvel
