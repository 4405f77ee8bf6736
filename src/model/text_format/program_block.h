// A program in a text file stands raw between braces. These find its end and take the file's layout off it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace murvel {

// The length, with both quotes, of the string literal that `text` begins with. 0 when it begins with none, or
// with one that is not closed on its line.
std::size_t StringLiteralLength(std::string_view text);

// `text` begins behind an opening brace; the result is the position of the brace that matches it. Braces in
// comments and string literals do not count.
std::optional<std::size_t> FindEndOfProgram(std::string_view text);

// The program that stands between the braces: without the lines of the braces themselves and without the TABs
// that all its lines share. Its lines end in CR LF.
std::string UnindentProgram(std::string_view contents);

}  // namespace murvel
