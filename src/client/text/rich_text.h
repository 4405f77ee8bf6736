// What a label shows: paragraphs of styled runs. A text that begins with "{\rtf" is read as rich text; any
// other is plain. Texts come in the code page of GetTheApp()'s language, and runs hold UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/geometry.h"

namespace murvel {

enum class Script { Normal, Super, Sub };

// What is empty, 0 or off is taken from the label.
struct TextStyle {
    std::string face{};
    int halfPoints = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Script script = Script::Normal;
    std::optional<Color> color{};

    bool operator==(const TextStyle&) const = default;
};

// Within a run, a TAB moves to the next stop and U+2028 breaks the line.
struct TextRun {
    std::string text;
    TextStyle style{};

    bool operator==(const TextRun&) const = default;
};

// All in twips, 1440 to the inch, from the side on which lines begin.
struct ParagraphFormat {
    int indent = 0;
    // Added to the indent of the first line; may be negative.
    int firstLineIndent = 0;
    // Ascending.
    std::vector<int> tabStops{};

    bool operator==(const ParagraphFormat&) const = default;
};

struct Paragraph {
    // Never empty: a paragraph without text has one empty run, which gives it its height.
    std::vector<TextRun> runs;
    ParagraphFormat format{};
};

enum class RichAlignment { Left, Center, Right };

struct RichText {
    // Never empty.
    std::vector<Paragraph> paragraphs;
    // One for the whole text. Without it the label's own holds.
    std::optional<RichAlignment> alignment{};
};

bool IsRichText(std::string_view text);

// Never fails: of a damaged text it gives what can be read.
RichText ReadRichText(std::string_view text);
// One paragraph for each line, whatever the text begins with.
RichText ReadPlainText(std::string_view text);
// The one or the other, by the text's beginning.
RichText ReadLabelText(std::string_view text);

// The words alone, in UTF-8 and with LF between the lines.
std::string JoinRuns(const RichText& text);

// The words of a rich text, again 8-bit, for a message. Any other text stays as it is.
std::string PlainTextOf(std::string_view text);

}  // namespace murvel
