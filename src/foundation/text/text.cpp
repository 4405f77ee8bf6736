/*
 * Trims, splits, replaces, escapes and respells texts byte by byte. Trimming and splitting only
 * narrow views, so the caller's characters must outlive the results, while the functions that
 * change characters build new strings. Split takes its parts with TakeUntil, and the line-end
 * conversions and FlattenText go through ReplaceAll. Escaping and its reverse share one pair of
 * tables, in which an index found in one is used in the other.
 */
#include "foundation/text/text.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/text/standard_names.h"

namespace murvel {
namespace {

// Each escaped character, and at the same index what stands for it behind a backslash.
constexpr std::string_view kEscaped = "\t\n\r\"\\";
constexpr std::string_view kEscapeLetters = "tnr\"\\";

char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char LowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The three codes are the umlauts in Latin-1. An empty result makes MakeIdentifier drop the
// character.
std::string IdentifierSpelling(char c) {
    switch (c) {
    case '\xE4': return "ae";
    case '\xF6': return "oe";
    case '\xFC': return "ue";
    default: return IsLetter(c) || IsDigit(c) ? std::string(1, c) : std::string();
    }
}

}  // namespace

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view Trim(std::string_view text) {
    return TrimLeft(TrimRight(text));
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    // Counted beforehand, because TakeUntil leaves the same empty rest for "a" and for "a,", while
    // the first has one part and the second has two.
    std::vector<std::string_view> parts(std::ranges::count(text, separator) + 1);
    for (std::string_view& part : parts) {
        part = TakeUntil(text, separator);
    }
    return parts;
}

std::string_view TakeUntil(std::string_view& rest, char separator) {
    const std::string_view part = rest.substr(0, rest.find(separator));
    // The separator goes too. Without one, part.size() + 1 is more than there is, and the minimum
    // keeps the cut within the text.
    rest.remove_prefix(std::min(part.size() + 1, rest.size()));
    return part;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    return fmt::to_string(fmt::join(parts, separator));
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperCase);
    return result;
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerCase);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, UpperCase, UpperCase);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t place = 0;
    // An empty search text would be found at place 0 for ever, so it replaces nothing. The search
    // goes on behind each match and never sees inserted text: "aa" to "b" turns "aaa" into "ba".
    while (!from.empty() && (place = text.find(from)) != std::string_view::npos) {
        result.append(text.substr(0, place)).append(to);
        text.remove_prefix(place + from.size());
    }
    return result.append(text);
}

std::string ToCrLf(std::string_view text) {
    // Going through LF first keeps an existing CR LF from becoming CR CR LF.
    return ReplaceAll(ToLf(text), "\n", "\r\n");
}

std::string ToLf(std::string_view text) {
    return ReplaceAll(text, "\r\n", "\n");
}

std::string EscapeText(std::string_view text) {
    std::string result;
    for (const char c : text) {
        if (const std::size_t index = kEscaped.find(c); index != std::string_view::npos) {
            result += {'\\', kEscapeLetters[index]};
        } else {
            result += c;
        }
    }
    return result;
}

std::string UnescapeText(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const bool mayEscape = text.size() > 1 && text.front() == '\\';
        // A known pair is taken as a whole, so an escaped backslash followed by n gives a
        // backslash and an n, not a line feed. A backslash at the very end stays.
        const std::size_t index = mayEscape ? kEscapeLetters.find(text[1]) : std::string_view::npos;
        const bool escapes = index != std::string_view::npos;
        result += escapes ? kEscaped[index] : text.front();
        text.remove_prefix(escapes ? 2 : 1);
    }
    return result;
}

std::string FlattenText(std::string_view text) {
    std::string result = ReplaceAll(text, "\t", "  ");
    std::ranges::replace_if(
        result, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return result;
}

std::string MakeIdentifier(std::string_view text) {
    std::string identifier;
    bool afterBreak = false;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\r') {
            // Remembered across dropped characters: "a - b" gives "aB". A TAB is no break and just
            // disappears.
            afterBreak = true;
        } else if (const std::string spelling = IdentifierSpelling(c); !spelling.empty()) {
            // The whole spelling is raised, so an umlaut after a break gives "AE", not "Ae".
            identifier += afterBreak ? ToUpper(spelling) : spelling;
            afterBreak = false;
        }
    }
    return identifier;
}

const char* BoolText(bool flag) {
    return flag ? "TRUE" : "FALSE";
}

const char* YesNoText(bool flag) {
    return flag ? strYes : strNo;
}

}  // namespace murvel
