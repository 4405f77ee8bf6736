/*
 * Maps a character to the key that bears it on a US keyboard, and matches a pressed key with an
 * input's character by code or by layout.
 */
#include "clientview/plots/input/plot_keys.h"

#include <string_view>

#include "foundation/text/text.h"

namespace murvel {
namespace {

struct KeyCap {
    std::string_view characters;
    KeyCode code;
};

constexpr KeyCap kKeyCaps[] = {
    {"\b", '\b'}, {"\t", '\t'}, {"\r\n", '\r'}, {"\x1B", 0x1B}, {" ", ' '},    {")", '0'},   {"!", '1'},
    {"@", '2'},   {"#", '3'},   {"$", '4'},     {"%", '5'},     {"^", '6'},    {"&", '7'},   {"*", '8'},
    {"(", '9'},   {";:", 0xBA}, {"=+", 0xBB},   {",<", 0xBC},   {"-_", 0xBD},  {".>", 0xBE}, {"/?", 0xBF},
    {"`~", 0xC0}, {"[{", 0xDB}, {"\\|", 0xDC},  {"]}", 0xDD},   {"'\"", 0xDE},
};

}  // namespace

KeyCode KeyCodeOf(char character) {
    if (IsLetter(character) || IsDigit(character)) {
        return static_cast<KeyCode>(ToUpper({&character, 1}).front());
    }
    // Characters on one cap share its code: both '=' and '+' give 0xBB.
    for (const KeyCap& cap : kKeyCaps) {
        if (cap.characters.find(character) != std::string_view::npos) {
            return cap.code;
        }
    }
    return kNoKeyCode;
}

bool PlotKey::Is(char inputKey) const {
    // Without the first test, a key and a character that both lack a code would match.
    return (code != kNoKeyCode && code == KeyCodeOf(inputKey)) || (character != 0 && character == inputKey);
}

}  // namespace murvel
