// Cuts RTF into its tokens.
#pragma once

#include <optional>
#include <string_view>

namespace murvel {

struct RtfToken {
    enum class Kind {
        GroupStart,
        GroupEnd,
        // A control word such as "\fs24", or a control symbol such as "\~".
        Control,
        // One character, in UTF-8.
        Character,
        // "\'e4": a byte of the font's code page.
        Byte,
    };

    Kind kind = Kind::Character;
    // The character, or the control's name without the backslash.
    std::string_view text{};
    // The control's parameter, or the byte.
    std::optional<int> number{};
};

// Takes the next token off a UTF-8 text. Nothing at the end.
std::optional<RtfToken> TakeRtfToken(std::string_view& rest);

}  // namespace murvel
