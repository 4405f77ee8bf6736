// What a subject's screen is made of: plain controls, each a rectangle with everything that a widget needs to
// show it. Texts are 8-bit and final: inserts have been expanded and must never be expanded again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/screen/list_rows.h"
#include "client/screen/screen_colors.h"
#include "foundation/geometry.h"

namespace murvel {

class CustomBox;

// A control's index among those of its screen.
using ControlId = int;
inline constexpr ControlId kNoControl = -1;
inline constexpr int kNoRow = -1;

enum class ControlKind {
    // Plain text from the top of the rectangle, wrapped at words.
    Label,
    // The same, but a text that begins with "{\rtf" is rich text. `scrolls` adds a border and a scroll bar.
    RichLabel,
    // A frame with `text` as its caption. Its inside is transparent, for the mouse too.
    GroupBox,
    // A one-pixel outline that covers what lies below it. One that is a pixel wide or high is a line.
    Frame,
    // Filled with `backColor`.
    AlertBar,
    // Takes text. Tab moves between the visible ones in the order of their ids.
    Entry,
    // An entry whose text is sent with the Enter key.
    ChatEntry,
    // `backColor` is its face.
    PushButton,
    // Not the screen's business: its widget starts the calculator.
    CalculatorButton,
    // `value` is 1 while checked. Only the screen checks and unchecks them.
    RadioButton,
    CheckBox,
    // `value` runs from 0 to `maximum`.
    Slider,
    ScrollBar,
    // A grid of `list.rows` below `list.titles`; see layout/table_geometry.h.
    Table,
    // Lines of text, the one cell of each of `list.rows`. Nothing in it can be selected.
    ChatList,
    // A plot, a slide show or a medium; see custom_box.h.
    Custom,
};

// Bold is the normal face in bold; Button is the button face in bold. Questionnaire forms also have a larger
// bold Title, and Small for the titles of a scale.
enum class FontRole { Normal, Bold, Button, Title, Small };

constexpr int FontSizeOf(FontRole role, int normalSize) {
    switch (role) {
    case FontRole::Title: return static_cast<int>(normalSize * 4LL / 3);
    case FontRole::Small: return static_cast<int>(normalSize * 0.85);
    default: return normalSize;
    }
}

// As seen on the screen: already swapped for right-to-left languages.
enum class Alignment { Left, Center, Right };

struct ListContents {
    ListRows rows;
    // The row that the screen last scrolled to the top, or as near to the top as it gets.
    int topRow = 0;

    // Of a table. Titles are plain text in the bold font.
    std::vector<std::string> titles;
    int titleHeight = 0;
    int rowHeight = 0;
    int selectedRow = kNoRow;
    // Whether the selected row is highlighted.
    bool selectable = false;

    // Of a chat list: lines wrap at words, or else the list scrolls sideways.
    bool wraps = false;
};

struct Control {
    ControlKind kind = ControlKind::Label;
    // In the screen's coordinates. It never changes, and may be empty or reach beyond the screen.
    Rect rect{};
    std::string text{};
    Alignment alignment = Alignment::Left;
    FontRole font = FontRole::Normal;
    Color textColor = kTextColor;
    // Nothing for the window's face colour.
    std::optional<Color> backColor{};
    bool visible = false;
    bool enabled = true;
    // Set for right-to-left languages: a radio button has its mark, a group box its caption, and a slider or
    // scroll bar its position 0 on the right.
    bool mirrored = false;

    bool scrolls = false;

    // Of a chat entry. The length counts characters; 0 is no limit.
    bool multiLine = false;
    int maxLength = 0;

    int value = 0;
    // The first of the radio buttons that belong together. Their ids follow one another.
    ControlId group = kNoControl;
    int maximum = 0;
    bool tickMarks = false;
    // A slider or scroll bar that looks as usual but cannot be moved.
    bool readOnly = false;

    ListContents list{};

    // Lives as long as the screen.
    CustomBox* custom = nullptr;
};

}  // namespace murvel
