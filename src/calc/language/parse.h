// Turns texts of the treatment language into trees. Any thread may compile at any time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "calc/language/trees.h"

namespace murvel {

// Whether compiling shows its errors.
enum class Report { Loud, Quiet };

struct ParseError {
    std::string message;
    int line = 1;  // counted from 1; the fault is on this line or above
};

// Each gives null after a syntax error and, without any message, for a text of another kind. A text of only
// blanks and comments is an empty program.
std::unique_ptr<CCalcProgram> ParseProgram(std::string_view text, Report report = Report::Loud);
std::unique_ptr<CCalcExpression> ParseExpression(std::string_view text, Report report = Report::Loud);
std::unique_ptr<CCalcBoolExpression> ParseCondition(std::string_view text, Report report = Report::Loud);

// Shows "<message>: line <line> (or above)" and sets LastErrorLine().
void ReportParseError(const ParseError& error);

// The line, counted from 1, of the last syntax error or failing check that this thread showed. The messages
// about whole statements name no line and leave it alone, so set it to kNoErrorLine before a check.
inline constexpr int kNoErrorLine = -1;
int LastErrorLine();
void SetLastErrorLine(int line);

}  // namespace murvel
