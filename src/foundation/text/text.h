// Small functions on 8-bit texts. None depends on the locale: letters and digits are those of ASCII.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace murvel {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Blank, TAB, line feed, vertical tab, form feed and carriage return.
constexpr bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The results of these are views into the argument.
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);
// Keeps empty parts, so n separators give n + 1 parts.
std::vector<std::string_view> Split(std::string_view text, char separator);
// Returns what stands before the first separator and leaves what follows it; without one, takes everything.
std::string_view TakeUntil(std::string_view& rest, char separator);

std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Turns every LF into CR LF, unless it is one already, and the other way round.
std::string ToCrLf(std::string_view text);
std::string ToLf(std::string_view text);

// Writes TAB, LF, CR, the double quote and the backslash as \t, \n, \r, \" and \\ for a quoted string.
std::string EscapeText(std::string_view text);
// Undoes EscapeText. Any other backslash stays.
std::string UnescapeText(std::string_view text);
// One line: a TAB becomes two blanks, LF and CR one each.
std::string FlattenText(std::string_view text);
// "first name" gives "firstName". Spells out the lower-case umlauts and drops all else but letters and
// digits.
[[nodiscard]] std::string MakeIdentifier(std::string_view text);

// "TRUE" or "FALSE".
const char* BoolText(bool flag);
// "yes" or "no".
const char* YesNoText(bool flag);

}  // namespace murvel
