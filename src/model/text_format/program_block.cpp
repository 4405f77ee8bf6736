/*
 * Finds where a raw program ends and strips its layout, working on characters and lines without
 * parsing the language. The search for the end steps over comments and string literals as units,
 * using helpers that return 0 where none begins. Unindenting then works on the text between the
 * braces.
 */
#include "model/text_format/program_block.h"

#include <algorithm>
#include <span>
#include <vector>

#include "foundation/text/text.h"

namespace murvel {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

// A comment that is never closed takes the rest of the text.
std::size_t CommentLength(std::string_view text) {
    const std::string_view closer = text.starts_with("/*") ? "*/" : text.starts_with("//") ? "\n" : "";
    if (closer.empty()) {
        return 0;
    }
    const std::size_t end = text.find(closer, 2);
    return end == kNowhere ? text.size() : end + closer.size();
}

std::size_t LeadingTabs(std::string_view line) {
    return std::min(line.find_first_not_of('\t'), line.size());
}

}  // namespace

std::size_t StringLiteralLength(std::string_view text) {
    if (!text.starts_with('"')) {
        return 0;
    }
    bool escaped = false;
    for (std::size_t i = 1; i < text.size() && text[i] != '\n' && text[i] != '\0'; ++i) {
        if (text[i] == '"' && !escaped) {
            return i + 1;
        }
        // A backslash that is itself escaped escapes nothing: in "a\\" the second one resets the
        // flag and the quote behind it closes the literal.
        escaped = text[i] == '\\' && !escaped;
    }
    return 0;
}

std::optional<std::size_t> FindEndOfProgram(std::string_view text) {
    // The opening brace has been consumed already, so the first unmatched "}" is the end.
    int depth = 1;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest.front() == '{') {
            ++depth;
        } else if (rest.front() == '}' && --depth == 0) {
            return text.substr(0, i).find('\0') == kNowhere ? std::optional(i) : std::nullopt;
        }
        // Plain characters give 0 twice, and the 1 keeps the scan moving. An unclosed quote is
        // also passed as a single character, so braces behind it count.
        i += std::max<std::size_t>({1, CommentLength(rest), StringLiteralLength(rest)});
    }
    return std::nullopt;
}

std::string UnindentProgram(std::string_view contents) {
    const std::string text = ReplaceAll(contents, "\r", "");
    std::vector<std::string_view> lines = Split(text, '\n');

    // The program stands one level below its closing brace. Further TABs are its own.
    std::size_t indent = kNowhere;
    if (lines.size() > 1 && Trim(lines.back()).empty()) {
        // With one TAB before the closing brace the indentation is 2, and a line with three TABs
        // keeps one.
        indent = LeadingTabs(lines.back()) + 1;
        lines.pop_back();
    }
    const std::span<const std::string_view> laterLines = std::span(lines).subspan(1);
    for (const std::string_view line : laterLines) {
        // A line of nothing but TABs yields the largest value and so does not lower the minimum.
        indent = std::min(indent, line.find_first_not_of('\t'));
    }

    std::vector<std::string> program;
    if (const std::string_view first = TrimLeft(lines.front()); !first.empty()) {
        program.emplace_back(first);
    }
    for (const std::string_view line : laterLines) {
        // Blank lines may have fewer TABs than the indentation; the limit keeps substr within the
        // line.
        program.emplace_back(line.substr(std::min(indent, LeadingTabs(line))));
    }
    return Join(program, "\r\n");
}

}  // namespace murvel
