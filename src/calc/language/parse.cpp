#include "calc/language/parse.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "calc/language/syntax/parser.h"
#include "foundation/app/dialogs.h"

namespace murvel {
namespace {

thread_local int lastErrorLine = kNoErrorLine;

template <class Tree>
std::unique_ptr<Tree> Parse(std::string_view text, Report report) {
    std::vector<ParseError> errors;
    std::optional<Tree> tree = syntax::ParseAs<Tree>(text, errors);
    if (report == Report::Loud) {
        std::ranges::for_each(errors, ReportParseError);
    }
    return tree ? std::make_unique<Tree>(std::move(*tree)) : nullptr;
}

}  // namespace

std::unique_ptr<CCalcProgram> ParseProgram(std::string_view text, Report report) {
    return Parse<CCalcProgram>(text, report);
}

std::unique_ptr<CCalcExpression> ParseExpression(std::string_view text, Report report) {
    return Parse<CCalcExpression>(text, report);
}

std::unique_ptr<CCalcBoolExpression> ParseCondition(std::string_view text, Report report) {
    return Parse<CCalcBoolExpression>(text, report);
}

void ReportParseError(const ParseError& error) {
    SetLastErrorLine(error.line);
    ShowMessage(fmt::format("{}: line {} (or above)", error.message, error.line));
}

int LastErrorLine() {
    return lastErrorLine;
}

void SetLastErrorLine(int line) {
    lastErrorLine = line;
}

}  // namespace murvel
