// The messages and the question that several tools share.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/app/dialogs.h"
#include "foundation/io/paths.h"

namespace murvel {

inline constexpr char kCannotOpenMessage[] = "Error: Could not open file.";
inline constexpr char kNoFirstLineMessage[] = "Could not read first line";
inline constexpr char kNoHeaderMessage[] = "Could not read header line";
inline constexpr char kIllegalFormatMessage[] = "Illegal file format";
// Ends in a blank, as does the next prefix, because ShowMessageWithPath puts nothing between the
// prefix and the path.
inline constexpr char kCannotCreatePrefix[] = "Could not create file ";
inline constexpr char kUnreadableInputPrefix[] = "could not open input file ";

inline void ShowMessageWithPath(std::string_view prefix, const std::filesystem::path& path) {
    ShowMessage(std::string(prefix) + PathToText(path));
}

// Passes on the result of AskQuestion unchanged; the button texts are fixed here so that all
// callers offer the same choice.
inline bool AskOkOrCancel(std::string_view question) {
    return AskQuestion(question, "OK", "Cancel");
}

}  // namespace murvel
