/*
 * Cuts tokens off the front of an RTF text, one at each call, by shrinking the caller's view. The
 * text of a token is a piece of that same view and is not copied, so the buffer behind it must
 * outlive the token. The first character decides the path: a brace or plain character is taken at
 * once, while a backslash leads on to a control word, a symbol or a byte.
 */
#include "client/text/rtf_tokens.h"

#include <algorithm>
#include <charconv>

#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

using Kind = RtfToken::Kind;

// A count beyond the end takes all that is left. This also covers the npos of a search that found
// nothing.
std::string_view Take(std::string_view& rest, std::size_t count) {
    const std::string_view taken = rest.substr(0, count);
    rest.remove_prefix(taken.size());
    return taken;
}

// The first character, and those after it that pass the test.
std::string_view TakeRun(std::string_view& rest, bool (*continues)(char)) {
    // The view must not be empty, as the search starts behind its first character.
    const auto end = std::find_if_not(rest.begin() + 1, rest.end(), continues);
    return Take(rest, static_cast<std::size_t>(end - rest.begin()));
}

bool IsUtf8Continuation(char c) {
    return (c & 0xC0) == 0x80;
}

RtfToken TakeControlWord(std::string_view& rest) {
    RtfToken token{.kind = Kind::Control, .text = TakeRun(rest, IsLetter)};
    // A minus sign belongs to the number only if a digit follows. Otherwise it stays in the text.
    const std::string_view digits = rest.substr(rest.starts_with('-') ? 1 : 0);
    if (!digits.empty() && IsDigit(digits.front())) {
        token.number = ParseLeadingInteger(TakeRun(rest, IsDigit));
    }
    // One space ends a control word and is part of it, so of two spaces the second is text.
    if (rest.starts_with(' ')) {
        rest.remove_prefix(1);
    }
    return token;
}

// Without its two digits, the escape is a control symbol that means nothing.
RtfToken TakeByte(std::string_view& rest) {
    constexpr std::size_t kDigitCount = 2;
    const std::string_view symbol = Take(rest, 1);
    const std::string_view digits = rest.substr(0, kDigitCount);
    unsigned byte = 0;
    // For "e4" both digits are read and the byte is 228. For "4x" reading stops after one digit,
    // and both characters stay behind as text.
    const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr;
    if (static_cast<std::size_t>(end - digits.data()) != kDigitCount) {
        return {.kind = Kind::Control, .text = symbol};
    }
    rest.remove_prefix(kDigitCount);
    return {.kind = Kind::Byte, .number = static_cast<int>(byte)};
}

// What follows a backslash.
std::optional<RtfToken> TakeEscape(std::string_view& rest) {
    if (rest.empty()) {
        return std::nullopt;
    }
    if (IsLetter(rest.front())) {
        return TakeControlWord(rest);
    }
    switch (rest.front()) {
    case '\'': return TakeByte(rest);
    case '\\':
    case '{':
    case '}': return RtfToken{.kind = Kind::Character, .text = Take(rest, 1)};
    // A symbol of several UTF-8 bytes is taken whole, so that the next token does not begin in its
    // middle.
    default: return RtfToken{.kind = Kind::Control, .text = TakeRun(rest, IsUtf8Continuation)};
    }
}

}  // namespace

std::optional<RtfToken> TakeRtfToken(std::string_view& rest) {
    // The line ends of the source mean nothing.
    Take(rest, rest.find_first_not_of("\r\n"));
    if (rest.empty()) {
        return std::nullopt;
    }
    switch (rest.front()) {
    case '{': return RtfToken{.kind = Kind::GroupStart, .text = Take(rest, 1)};
    case '}': return RtfToken{.kind = Kind::GroupEnd, .text = Take(rest, 1)};
    case '\\': rest.remove_prefix(1); return TakeEscape(rest);
    default: return RtfToken{.kind = Kind::Character, .text = TakeRun(rest, IsUtf8Continuation)};
    }
}

}  // namespace murvel
