// Reads options of the form "/NAME value". What they mean is up to each program.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace murvel {

struct OptionSyntax {
    // In upper case, without the slash.
    std::string_view name;
    bool takesValue = true;
};

struct Option {
    // In upper case, without the slash.
    std::string name;
    // In UTF-8, empty when there is none. PathFromUtf8 and QIVApp::FromUtf8 convert it.
    std::string value;
    bool known = false;

    bool operator==(const Option&) const = default;
};

struct CommandLine {
    // From left to right, unknown ones included.
    std::vector<Option> options;
    // In UTF-8, empty when there is none.
    std::string document;
};

// `words` is argv without the program, in UTF-8. An option that takes a value takes the next word unless that
// is a known option, so absolute paths work as values. A word that is no known option and names an existing
// file is the document. Any other word without a slash ends the options: with all that follows it, it is the
// document.
CommandLine ReadCommandLine(std::span<const std::string> words, std::span<const OptionSyntax> known);

}  // namespace murvel
