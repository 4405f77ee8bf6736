// The files of foundation/languages/, which the build compiles in.
#pragma once

#include <span>
#include <string_view>

namespace murvel {

struct LanguageFile {
    std::string_view name;
    std::string_view content;
};

std::span<const LanguageFile> LanguageFiles();

}  // namespace murvel
