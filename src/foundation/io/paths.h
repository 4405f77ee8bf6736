// Paths as users write them in options and treatments, where both "/" and "\" separate.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace murvel {

// From an 8-bit text in the current code page, such as a file name in a treatment.
std::filesystem::path PathFromText(std::string_view text);
// From a word of the command line.
std::filesystem::path PathFromUtf8(std::string_view utf8);
// For messages: a character that the code page lacks becomes "?", so never open the result again.
std::string PathToText(const std::filesystem::path& path);
std::string PathToUtf8(const std::filesystem::path& path);

// Takes `path` against `base`, applying "." and "..". A path with a colon and a network path stay as they
// are; a path from the root gets the base's drive, if that has one. Nothing when ".." finds no folder to
// leave.
std::optional<std::filesystem::path> ResolvePath(const std::filesystem::path& base,
                                                 const std::filesystem::path& path);

// Whether it is an existing directory in which a file can be created. Tries it with a file "@<n>.XXX".
bool IsDirectoryWritable(const std::filesystem::path& directory);

}  // namespace murvel
