/*
 * Replaces separators in chained passes, one character per pass, so a CR LF pair becomes two
 * blanks or, when escaped, the four characters \r\n.
 */
#include "foundation/text/cell_text.h"

#include "foundation/text/text.h"

namespace murvel {

std::string BlankOutSeparators(std::string_view text) {
    return ReplaceAll(BlankOutLineBreaks(text), "\t", " ");
}

std::string BlankOutLineBreaks(std::string_view text) {
    return ReplaceAll(ReplaceAll(text, "\r", " "), "\n", " ");
}

std::string EscapeSeparators(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "\t", "\\t"), "\r", "\\r"), "\n", "\\n");
}

}  // namespace murvel
