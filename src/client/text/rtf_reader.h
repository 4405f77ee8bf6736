// Reads the part of RTF that labels use: fonts, colours, character styles, paragraphs, indents, tabs and
// escapes. Other control words are ignored, and groups that hold no text to show are skipped.
#pragma once

#include <string_view>
#include <vector>

#include "client/text/rich_text.h"

namespace murvel {

class CodePages;

// U+2028, which breaks a line within a paragraph.
inline constexpr std::string_view kLineSeparator = "\u2028";

// The text is UTF-8. Its byte escapes are in `codePage`, unless the text or the font names another.
std::vector<Paragraph> ReadRtfParagraphs(std::string_view rtf, const CodePages& codePages, int codePage);

}  // namespace murvel
