/*
 * Reads the words from left to right, hands each option to a callback and returns the document.
 * The first overload only collects: its callback stores the option and always returns true. A
 * known option wins over a file of the same name, and a document found later replaces an earlier
 * one.
 */
#include "foundation/app/command_line.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "foundation/io/paths.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

bool LooksLikeOption(std::string_view word) {
    return word.starts_with('/');
}

std::string OptionName(std::string_view word) {
    return ToUpper(word.substr(1));
}

const OptionSyntax* FindSyntax(std::string_view word, std::span<const OptionSyntax> known) {
    if (!LooksLikeOption(word)) {
        return nullptr;
    }
    const auto found = std::ranges::find(known, OptionName(word), &OptionSyntax::name);
    return found != known.end() ? &*found : nullptr;
}

bool NamesExistingFile(std::string_view word) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ignored;
    return std::filesystem::is_regular_file(PathFromUtf8(word), ignored);
}

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string> words, std::span<const OptionSyntax> known,
                            FileWords fileWords) {
    CommandLine result;
    result.document = ReadCommandLine(words, known, fileWords, [&result](Option&& option) {
        result.options.push_back(std::move(option));
        return true;
    });
    return result;
}

std::string ReadCommandLine(std::span<const std::string> words, std::span<const OptionSyntax> known,
                            FileWords fileWords, const std::function<bool(Option&&)>& use) {
    std::string document;
    for (auto word = words.begin(); word != words.end(); ++word) {
        const OptionSyntax* syntax = FindSyntax(*word, known);
        if (fileWords == FileWords::AreDocuments && syntax == nullptr && NamesExistingFile(*word)) {
            document = *word;
            continue;
        }
        if (!LooksLikeOption(*word)) {
            // Puts a path with spaces together again when it came as several words: "my" and
            // "file.smx" become "my file.smx".
            document = Join({word, words.end()}, " ");
            break;
        }
        // A known option that takes a value accepts "/data/x" unless that is itself a known
        // option; an unknown one refuses any word with a slash.
        Option option{.name = OptionName(*word), .value = {}, .known = syntax != nullptr};
        if (const auto next = word + 1; next != words.end()) {
            // An unknown option keeps its value too, so that what follows is still read.
            const bool isValue =
                option.known ? syntax->takesValue && !FindSyntax(*next, known) : !LooksLikeOption(*next);
            if (isValue) {
                option.value = *++word;
            }
        }
        if (!use(std::move(option))) {
            break;
        }
    }
    return document;
}

}  // namespace murvel
