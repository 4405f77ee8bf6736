/*
 * Reads RTF, already in UTF-8, into paragraphs of styled runs. Read takes one token after another,
 * OnToken sorts them by kind, and the handlers change m_state or add text to m_runs, which
 * EndParagraph turns into a paragraph. Braces save and restore m_state, so formats last until
 * their group ends, while fonts, colours and finished text belong to the whole document. Escaped
 * bytes and single-byte characters wait in m_heldBytes to be decoded together; they must be
 * flushed before the state changes, or they would get the style of what follows.
 */
#include "client/text/rtf_reader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "client/text/rtf_tokens.h"
#include "foundation/app/languages.h"
#include "foundation/app/outside_world.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// In half points, so a run's own size lies between 1 and 500 points. 0 stays outside the range,
// since it stands for the label's size.
constexpr int kSmallestHalfPoints = 2;
constexpr int kLargestHalfPoints = 1000;
// In twips, to either side of 0: a little under 21 inches.
constexpr int kLargestDistance = 30'000;
constexpr std::size_t kMaxTabStops = 32;
constexpr std::size_t kMaxFaceLength = 100;
constexpr int kSymbolCharset = 2;

// A charset that is not listed, such as 0, uses the document's code page.
const std::map<int, int> kCodePageOfCharset = {{128, 932},  {134, 936},  {161, 1253}, {162, 1254},
                                               {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
                                               {204, 1251}, {238, 1250}};

// A table's cells end in a TAB and its rows in a paragraph end, so each row becomes one line of
// text.
const std::map<std::string_view, std::string_view> kSpecialCharacters = {
    {"tab", "\t"},      {"cell", "\t"},     {"line", kLineSeparator}, {"~", "\u00A0"},      {"_", "\u2011"},
    {"bullet", "•"},    {"endash", "–"},    {"emdash", "—"},          {"lquote", "‘"},      {"rquote", "’"},
    {"ldblquote", "“"}, {"rdblquote", "”"}, {"ltrmark", "\u200E"},    {"rtlmark", "\u200F"}};

// All kinds of underline share one flag and look the same.
const std::map<std::string_view, bool TextStyle::*> kSwitches = {
    {"b", &TextStyle::bold},       {"i", &TextStyle::italic},      {"strike", &TextStyle::strikeOut},
    {"ul", &TextStyle::underline}, {"uld", &TextStyle::underline}, {"uldb", &TextStyle::underline},
    {"ulw", &TextStyle::underline}};

const std::map<std::string_view, Script> kScripts = {
    {"super", Script::Super}, {"sub", Script::Sub}, {"nosupersub", Script::Normal}};

const std::map<std::string_view, std::uint8_t Color::*> kColorChannels = {
    {"red", &Color::red}, {"green", &Color::green}, {"blue", &Color::blue}};

// The last two stand for a backslash right before a line end in the file, which counts as "\par".
const std::set<std::string_view> kParagraphEnds = {"par", "row", "\r", "\n"};

// "*" marks any group that a reader may not know.
const std::set<std::string_view> kSkippedGroups = {"*",       "stylesheet", "info",    "pict",    "object",
                                                   "fldinst", "footnote",   "header",  "headerf", "headerl",
                                                   "headerr", "footer",     "footerf", "footerl", "footerr"};

// Guards "\ansicpg": with a number that no language uses, the former code page stays.
bool IsKnownCodePage(int codePage) {
    return std::ranges::find(Languages(), codePage, &Language::codePage) != Languages().end();
}

// Decides what Write does with text: add it to a run, add it to a font's face, or drop it for the
// other two.
enum class Destination { Text, FontTable, ColorTable, Skipped };

// What a group may change, and what its end brings back.
struct GroupState {
    Destination destination = Destination::Text;
    // Its face is filled in from the font when a run is made.
    TextStyle style;
    // Empty means the default font. FontNumber looks that up at each use, so a later "\deff" still
    // counts.
    std::optional<int> font;
    ParagraphFormat paragraph;
    // How many characters follow each "\u" for readers without Unicode.
    int substituteLength = 1;
};

// The face is kept as collected, with the ";" that ends its entry; CurrentStyle cuts that off.
struct Font {
    std::string face;
    int charset = 0;
};

class RtfReader {
public:
    RtfReader(const CodePages& codePages, int codePage) : m_codePages(codePages), m_codePage(codePage) {}

    std::vector<Paragraph> Read(std::string_view rtf);

private:
    void OnToken(const RtfToken& token);
    void OnCharacter(std::string_view character);
    void OnUnicode(int unit);
    void OnControl(std::string_view name, std::optional<int> number);
    void OnColorTableControl(std::string_view name, int number);
    void OnTextControl(std::string_view name, std::optional<int> number);
    void OnCharacterFormat(std::string_view name, std::optional<int> number);
    void OnParagraphFormat(std::string_view name, int number);

    void Hold(std::string_view bytes, int codePage);
    void Flush();
    void Write(std::string_view text);
    void EndParagraph();
    int FontNumber() const { return m_state.font.value_or(m_defaultFont); }
    Font CurrentFont() const;
    int CurrentCodePage() const;
    TextStyle CurrentStyle() const;

    const CodePages& m_codePages;
    int m_codePage;
    int m_defaultFont = 0;
    std::map<int, Font> m_fonts;
    // Indexed by the number of "\cf". An entry without a value stands for the label's colour.
    std::vector<std::optional<Color>> m_colors;
    std::optional<Color> m_nextColor;

    GroupState m_state;
    std::vector<GroupState> m_outerStates;
    int m_substitutesToSkip = 0;
    // Bytes are decoded together, since one character may take several.
    std::string m_heldBytes;
    int m_heldCodePage = 0;

    std::vector<TextRun> m_runs;
    std::vector<Paragraph> m_paragraphs;
};

std::vector<Paragraph> RtfReader::Read(std::string_view rtf) {
    while (const std::optional<RtfToken> token = TakeRtfToken(rtf)) {
        // The end of the outermost group, or a brace too many, ends the text. Leaving before the
        // token is handled means that OnToken always has a state to pop, and that the last
        // paragraph still gets the format in which it was written.
        if (token->kind == RtfToken::Kind::GroupEnd && m_outerStates.size() <= 1) {
            break;
        }
        OnToken(*token);
    }
    Flush();
    // Editors end the last paragraph too, which must not add an empty line.
    if (!m_runs.empty() || m_paragraphs.empty()) {
        EndParagraph();
    }
    return std::move(m_paragraphs);
}

void RtfReader::OnToken(const RtfToken& token) {
    using Kind = RtfToken::Kind;
    if (token.kind == Kind::GroupStart || token.kind == Kind::GroupEnd) {
        // Groups are tracked before the test for Skipped, so that braces nested in a skipped group
        // are matched and it ends at its own.
        Flush();
        m_substitutesToSkip = 0;
        if (token.kind == Kind::GroupStart) {
            m_outerStates.push_back(m_state);
        } else {
            m_state = std::move(m_outerStates.back());
            m_outerStates.pop_back();
        }
    } else if (m_state.destination == Destination::Skipped) {
        return;
    } else if (token.kind == Kind::Control && token.text == "u") {
        OnUnicode(token.number.value_or(0));
    } else if (token.kind == Kind::Control) {
        Flush();
        m_substitutesToSkip = 0;
        OnControl(token.text, token.number);
    } else if (m_substitutesToSkip > 0) {
        --m_substitutesToSkip;
    } else if (token.kind == Kind::Byte) {
        Hold(std::string(1, static_cast<char>(*token.number)), CurrentCodePage());
    } else {
        OnCharacter(token.text);
    }
}

void RtfReader::OnCharacter(std::string_view character) {
    if (m_state.destination == Destination::ColorTable) {
        if (character == ";") {
            // "{\colortbl;\red255;}" gives two entries, an empty one and red, so "\cf1" is red and
            // "\cf0" the label's colour.
            m_colors.push_back(std::exchange(m_nextColor, std::nullopt));
        }
    } else if (character.size() == 1) {
        // It may be the second byte of a character whose first was escaped.
        Hold(character, CurrentCodePage());
    } else {
        // The character is already UTF-8 and bypasses the held bytes, so these must be written
        // first to keep the order.
        Flush();
        Write(character);
    }
}

// A unit of UTF-16, written as a signed number.
void RtfReader::OnUnicode(int unit) {
    // Low byte first: 8364, which is 0x20AC, gives 0xAC and 0x20. Only the lower 16 bits count, so
    // -10179 and 55357 give the same bytes.
    Hold(std::string{static_cast<char>(unit), static_cast<char>(unit >> 8)}, kUtf16CodePage);
    m_substitutesToSkip = m_state.substituteLength;
}

// Font controls are handled for every destination that isn't skipped, because the font table needs
// them too: in "\f1\fcharset204 Arial;" the "\f1" selects the entry that the charset and the face
// then go to.
void RtfReader::OnControl(std::string_view name, std::optional<int> number) {
    const int value = number.value_or(0);
    if (kSkippedGroups.contains(name)) {
        m_state.destination = Destination::Skipped;
    } else if (name == "fonttbl") {
        m_state.destination = Destination::FontTable;
    } else if (name == "colortbl") {
        m_state.destination = Destination::ColorTable;
    } else if (name == "f") {
        m_state.font = value;
    } else if (name == "fcharset") {
        m_fonts[FontNumber()].charset = value;
    } else if (name == "deff") {
        m_defaultFont = value;
    } else if (name == "ansicpg" && IsKnownCodePage(value)) {
        m_codePage = value;
    } else if (name == "uc") {
        m_state.substituteLength = value;
    } else if (m_state.destination == Destination::ColorTable) {
        OnColorTableControl(name, value);
    } else if (m_state.destination == Destination::Text) {
        OnTextControl(name, number);
    }
}

void RtfReader::OnColorTableControl(std::string_view name, int number) {
    if (const auto channel = kColorChannels.find(name); channel != kColorChannels.end()) {
        // Channels that are not named keep the value of a default Color.
        Color color = m_nextColor.value_or(Color{});
        color.*channel->second = static_cast<std::uint8_t>(std::clamp(number, 0, UINT8_MAX));
        m_nextColor = color;
    }
}

void RtfReader::OnTextControl(std::string_view name, std::optional<int> number) {
    if (kParagraphEnds.contains(name)) {
        EndParagraph();
    } else if (const auto special = kSpecialCharacters.find(name); special != kSpecialCharacters.end()) {
        Write(special->second);
    } else {
        OnCharacterFormat(name, number);
        // Both functions see every remaining name, and each ignores those it doesn't know. The
        // limit keeps later sums of distances far from overflow.
        OnParagraphFormat(name, std::clamp(number.value_or(0), -kLargestDistance, kLargestDistance));
    }
}

void RtfReader::OnCharacterFormat(std::string_view name, std::optional<int> number) {
    TextStyle& style = m_state.style;
    const int value = number.value_or(0);
    if (const auto flag = kSwitches.find(name); flag != kSwitches.end()) {
        // Tests `number`, not `value`: "\b" has no number and must switch on, as "\b1" does. Only
        // "\b0" switches off.
        style.*flag->second = number != 0;
    } else if (const auto script = kScripts.find(name); script != kScripts.end()) {
        style.script = script->second;
    } else if (name == "ulnone") {
        style.underline = false;
    } else if (name == "fs") {
        // 1 is raised to 2 and 5000 lowered to 1000; 0 or less gives the size back to the label.
        style.halfPoints = value > 0 ? std::clamp(value, kSmallestHalfPoints, kLargestHalfPoints) : 0;
    } else if (name == "cf") {
        const bool known = value >= 0 && value < std::ssize(m_colors);
        style.color = known ? m_colors[value] : std::nullopt;
    } else if (name == "plain") {
        style = {};
        // The font is kept apart from the style and needs its own reset.
        m_state.font.reset();
    }
}

void RtfReader::OnParagraphFormat(std::string_view name, int number) {
    ParagraphFormat& format = m_state.paragraph;
    if (name == "pard") {
        format = {};
    } else if (name == "li") {
        format.indent = number;
    } else if (name == "fi") {
        format.firstLineIndent = number;
    } else if (name == "tx" && format.tabStops.size() < kMaxTabStops) {
        // Keeps the stops ascending in whatever order they come: 720 after 1440 goes in front.
        // Stops beyond the 32nd are dropped.
        format.tabStops.insert(std::ranges::upper_bound(format.tabStops, number), number);
    }
}

void RtfReader::Hold(std::string_view bytes, int codePage) {
    if (codePage != m_heldCodePage) {
        // Held bytes share one code page, so the old ones are decoded before it changes.
        Flush();
        m_heldCodePage = codePage;
    }
    m_heldBytes += bytes;
}

void RtfReader::Flush() {
    if (!m_heldBytes.empty()) {
        Write(m_codePages.Decode(std::exchange(m_heldBytes, {}), m_heldCodePage));
    }
}

void RtfReader::Write(std::string_view text) {
    if (m_state.destination == Destination::FontTable) {
        // A piece that would pass the limit is left out whole, which never cuts a UTF-8 character
        // in two.
        if (std::string& face = m_fonts[FontNumber()].face; face.size() + text.size() <= kMaxFaceLength) {
            face += text;
        }
    } else if (m_state.destination == Destination::Text) {
        // Text in an unchanged style continues the last run, even across a brace.
        if (TextStyle style = CurrentStyle(); m_runs.empty() || m_runs.back().style != style) {
            m_runs.push_back({.text = {}, .style = std::move(style)});
        }
        m_runs.back().text += text;
    }
}

void RtfReader::EndParagraph() {
    if (m_runs.empty()) {
        m_runs.push_back({.text = {}, .style = CurrentStyle()});
    }
    // The format is the one in force at the paragraph's end, so an "\li" behind its text still
    // applies to it.
    m_paragraphs.push_back({.runs = std::exchange(m_runs, {}), .format = m_state.paragraph});
}

// A number missing from the font table gives an empty face and charset 0, thus the label's face
// and the document's code page.
Font RtfReader::CurrentFont() const {
    const auto font = m_fonts.find(FontNumber());
    return font != m_fonts.end() ? font->second : Font{};
}

int RtfReader::CurrentCodePage() const {
    const auto codePage = kCodePageOfCharset.find(CurrentFont().charset);
    return codePage != kCodePageOfCharset.end() ? codePage->second : m_codePage;
}

TextStyle RtfReader::CurrentStyle() const {
    TextStyle style = m_state.style;
    // Symbol fonts have their glyphs in places of their own; the label's font at least has the bullet there.
    if (const Font font = CurrentFont(); font.charset != kSymbolCharset) {
        std::string_view entry = font.face;
        style.face = Trim(TakeUntil(entry, ';'));
    }
    return style;
}

}  // namespace

std::vector<Paragraph> ReadRtfParagraphs(std::string_view rtf, const CodePages& codePages, int codePage) {
    return RtfReader(codePages, codePage).Read(rtf);
}

}  // namespace murvel
