// Makes texts that come from outside safe for tab-separated files, where a TAB would shift the columns and a
// line break forge a row.
#pragma once

#include <string>
#include <string_view>

namespace murvel {

// Each TAB, LF and CR becomes one blank.
std::string BlankOutSeparators(std::string_view text);
// The same for LF and CR only.
std::string BlankOutLineBreaks(std::string_view text);
// TAB, LF and CR become \t, \n and \r. All else stays, backslashes included.
std::string EscapeSeparators(std::string_view text);

}  // namespace murvel
