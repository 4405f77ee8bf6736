// Reads options of the form "/NAME value". What they mean is up to each program.
#pragma once

#include <functional>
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

// What a word that is no known option and names an existing file means.
enum class FileWords {
    // It is the document, wherever it stands, and reading goes on.
    AreDocuments,
    // Nothing special: with a slash it is an unknown option, without one it ends the options.
    AreWords,
};

// `words` is argv without the program, in UTF-8. An option that takes a value takes the next word unless that
// is a known option, so absolute paths work as values. A word without a slash that is not taken as the
// document by `fileWords` ends the options: with all that follows it, it is the document.
CommandLine ReadCommandLine(std::span<const std::string> words, std::span<const OptionSyntax> known,
                            FileWords fileWords = FileWords::AreDocuments);

// The same, handing each option to `use` as it is read, for as long as `use` returns true, so that a long
// command line keeps none of them. Returns the document read so far.
std::string ReadCommandLine(std::span<const std::string> words, std::span<const OptionSyntax> known,
                            FileWords fileWords, const std::function<bool(Option&&)>& use);

}  // namespace murvel
