// What all data files share: lines of TAB-separated fields, perhaps after some comment lines.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/io/text_stream.h"

namespace murvel {

inline constexpr char kFieldSeparator = '\t';

// Skips the comment lines at the start of a file. Later ones are ordinary lines.
std::optional<std::string_view> ReadFirstLine(LineReader& file);

// Nothing but blanks. A line of TABs is a row of empty fields.
bool IsBlankLine(std::string_view line);

// The text before the first TAB, or the whole line.
std::string_view FirstField(std::string_view line);

// Replaces `fields` by those of the line. The empty text after a final TAB is no field, nor is an empty line.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields);

// Makes a text from a file fit to be part of a file name, so that no file can steer a tool to another folder.
std::filesystem::path SafeNamePart(std::string_view text);

}  // namespace murvel
