// The layout text of an item: a number, "!string", or "!word:" followed by options of the form value = label.
// It may also be computed, by inserts or by a text expression.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include <fmt/format.h>

#include "calc/context/multi_var_table.h"
#include "calc/language/text_functions.h"
#include "foundation/text/text.h"
#include "model/items/info_item.h"

namespace murvel {
namespace {

constexpr char kIllegalStringLayout[] = "Illegal expression in Layout of string item.";

// One word that may stand between "!" and ":" in a layout. Without an optionCount, any number of
// options is accepted; with one, usage is the help shown when the number differs.
struct LayoutWord {
    std::string_view word;
    LayoutKind kind;
    // For a layout that takes a fixed number of options.
    std::optional<std::size_t> optionCount{};
    std::string_view usage{};
};

constexpr std::string_view kScaleUsage = "<leftoption> = <text1> ; <rightoption> = <text2> ;\t<number>";

// Number and String are missing here because no word selects them: they come from a computed
// number, from "!string" or from the type of the shown variable.
constexpr std::array<LayoutWord, 8> kLayoutWords = {{
    {"text", LayoutKind::Text},
    {"radio", LayoutKind::Radio},
    {"radiosequence", LayoutKind::RadioSequence},
    {"radioline", LayoutKind::RadioLine, 3, kScaleUsage},
    {"button", LayoutKind::Button},
    {"checkbox", LayoutKind::CheckBox, 1, "1= text"},
    {"slider", LayoutKind::Slider, 3, kScaleUsage},
    {"scrollbar", LayoutKind::ScrollBar, 3, kScaleUsage},
}};

// The word must match exactly, including its case. The result points into the constant table, so
// it stays valid, and is null for an unknown word.
const LayoutWord* FindLayoutWord(std::string_view word) {
    const auto found = std::ranges::find(kLayoutWords, word, &LayoutWord::word);
    return found != kLayoutWords.end() ? &*found : nullptr;
}

struct OptionLayout {
    std::string_view word;
    std::string_view options;
};

// Nothing unless the layout has the form "!word:options".
std::optional<OptionLayout> SplitOptionLayout(std::string_view layout) {
    // The first colon separates, so a label may contain others: "!radio: 1 = a:b" gives the word
    // "radio" and the options " 1 = a:b". The test for "!" also guarantees that the colon is at
    // position 1 or later, so colon - 1 below cannot wrap around.
    const auto colon = layout.find(':');
    if (!layout.starts_with('!') || colon == std::string_view::npos) {
        return std::nullopt;
    }
    return OptionLayout{Trim(layout.substr(1, colon - 1)), layout.substr(colon + 1)};
}

// Both parts are views into the layout text and must not outlive it. ParseOptionLayout therefore
// copies them into strings.
struct LayoutOption {
    std::string_view valueText;
    std::string_view label;
};

// Removes one pair of equal quotes. The size test keeps a lone quote character from being taken as
// both the opening and the closing one.
std::string_view Unquote(std::string_view text) {
    const bool quoted =
        text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'');
    return quoted ? text.substr(1, text.size() - 2) : text;
}

// Every ";" separates, also one between quotes.
std::vector<LayoutOption> SplitOptions(std::string_view text) {
    std::vector<LayoutOption> options;
    for (std::string_view option : Split(text, ';')) {
        const std::string_view valueText = Trim(TakeUntil(option, '='));
        const std::string_view label = Unquote(Trim(option));
        // An entry with neither value nor label is dropped, so a ";" at the end adds no option. "0
        // = low; 10 = high; 11" gives three, the last being the number alone, which is what a
        // slider needs.
        if (!valueText.empty() || !label.empty()) {
            options.push_back({valueText, label});
        }
    }
    return options;
}

// What follows the "<>" of a layout with inserts.
std::string_view InsertLayoutBody(std::string_view layout) {
    // The layout must have at least two characters, so callers check HasInserts first.
    return TrimLeft(layout.substr(2));
}

bool IsTextLayoutWithInserts(std::string_view layout) {
    return CStringParser::HasInserts(layout) && InsertLayoutBody(layout).starts_with("!text");
}

// A text whose one insert shows the variable through the layout.
CStringParser InsertOf(std::string_view variable, std::string_view layout) {
    // The variable "x" with the layout "!text: 1 = 'a'" becomes "<><x|!text: 1 = 'a'>".
    return CStringParser(fmt::format("<><{}|{}>", variable, layout));
}

}  // namespace

// The cases are tried from the most special to the most general, and each one that applies
// returns. Without a variable there is nothing to lay out, so even an empty format is accepted.
// The text that comes back is the error message; the findings go into the members.
std::string QIVInfoItem::ParseLayout(CMultiVarTable& context) {
    if (variable.empty()) {
        return {};
    }
    if (format.empty()) {
        return "Layout is empty.";
    }
    const std::string_view layout = Trim(format);
    if (layout == kStringLayout) {
        if (!input) {
            return kIllegalStringLayout;
        }
        layoutKind = LayoutKind::String;
        return {};
    }
    // For a text that is only shown, the layout is a numeric expression for its length, so option
    // layouts are refused here.
    if (!input && context.GetType(variable) == ValueType::String) {
        return ParseNumberLayout(layout, LayoutKind::String, context) ? "" : kIllegalStringLayout;
    }
    // This must come before the general expansion below. The whole layout becomes part of one
    // insert, whose result goes straight to valueText, and so no options are kept in the item.
    if (!input && IsTextLayoutWithInserts(layout)) {
        layoutKind = LayoutKind::Text;
        ClearOptions();
        return InsertOf(variable, InsertLayoutBody(layout)).ExpandInserts(context, valueText);
    }
    std::string expanded;
    if (std::string error = CStringParser(layout).ExpandInserts(context, expanded); !error.empty()) {
        return error;
    }
    // ParseOptionLayout only appends, so without this a second parse would add its options to
    // those of the first.
    ClearOptions();
    return expanded.starts_with('!') ? ParseOptionLayout(expanded, context)
                                     : ParseComputedLayout(expanded, context);
}

void QIVInfoItem::ClearOptions() {
    optionValues.clear();
    optionValueTexts.clear();
    optionLabels.clear();
}

// The number goes into a local value first, so a failed evaluation leaves layoutKind and
// layoutNumber as they were. ParseComputedLayout relies on that when it tries a number before a
// text.
bool QIVInfoItem::ParseNumberLayout(std::string_view layout, LayoutKind kind, CMultiVarTable& context) {
    CValueReal number;
    if (!context.EvaluateTextInto(layout, number)) {
        return false;
    }
    layoutKind = kind;
    layoutNumber = number.GetNumber();
    return true;
}

// An expression that yields a number is a rounding step. One that yields a text must produce an
// option layout, such as "!radio: 1 = yes; 0 = no", which is then parsed as if it had been typed
// in.
std::string QIVInfoItem::ParseComputedLayout(std::string_view expression, CMultiVarTable& context) {
    if (ParseNumberLayout(expression, LayoutKind::Number, context)) {
        return {};
    }
    // A syntax error has been shown once already.
    CValueString layout;
    if (!ParseExpression(expression, Report::Quiet) || !context.EvaluateTextInto(expression, layout)) {
        return R"(Illegal expression in Layout. Possibly unknown variable or missing "!")";
    }
    if (!layout.GetString().starts_with('!')) {
        return R"(Illegal expression in Layout. Format string must start with "!")";
    }
    return ParseOptionLayout(layout.GetString(), context);
}

// Fills the three option lists in step, so the same index belongs to the same option in each. The
// options are evaluated before the word is looked up; after an error the lists may hold some
// options while layoutKind still has its former value.
std::string QIVInfoItem::ParseOptionLayout(std::string_view layout, CMultiVarTable& context) {
    const auto parts = SplitOptionLayout(layout);
    if (!parts) {
        return "Illegal expression in Layout. Colon (:) not found";
    }
    for (const LayoutOption& option : SplitOptions(parts->options)) {
        CValueReal number;
        if (!context.EvaluateTextInto(option.valueText, number)) {
            return "Illegal variable or sytax error in expression";
        }
        optionValues.push_back(number.GetNumber());
        optionValueTexts.emplace_back(option.valueText);
        optionLabels.emplace_back(option.label);
    }
    const LayoutWord* known = FindLayoutWord(parts->word);
    if (!known) {
        return "Unknown option in layout.";
    }
    // A slider with only two options ends here with its usage text, because the table asks for
    // three.
    if (known->optionCount && optionValues.size() != *known->optionCount) {
        return fmt::format("Usage: !{}: {}", known->word, known->usage);
    }
    layoutKind = known->kind;
    return {};
}

// The kinds from RadioSequence on had other numbers in old documents.
void QIVInfoItem::DetectLayoutKind() {
    // Only the text of the layout is looked at, since nothing can be evaluated while loading. A
    // computed layout has no word to find and keeps the stored number.
    const auto parts = SplitOptionLayout(format);
    const LayoutWord* known = parts ? FindLayoutWord(parts->word) : nullptr;
    if (known && known->kind >= LayoutKind::RadioSequence) {
        layoutKind = known->kind;
    }
}

// Follows the same distinctions as ParseLayout, but declares the variables that a layout reads
// instead of evaluating it. Errors are passed over here, as ParseLayout returns them.
void QIVInfoItem::DeclareLayoutVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    if (variable.empty()) {
        return;
    }
    const std::string_view layout = Trim(format);
    const bool hasInserts = CStringParser::HasInserts(layout);
    // The "<>" in front is removed first; with it the layout would not start with "!" and its
    // options would not be found.
    const auto parts = SplitOptionLayout(hasInserts ? InsertLayoutBody(layout) : layout);
    if (IsTextLayoutWithInserts(layout)) {
        InsertOf(variable, InsertLayoutBody(layout)).DeclareInsertVariables(target, source);
    } else if (hasInserts) {
        CStringParser(layout).DeclareInsertVariables(target, source);
    } else if (parts) {
        // The options are put into a text insert whatever their word is, so that the parser for
        // inserts finds the variables in them.
        InsertOf(variable, fmt::format("!text:{}", parts->options)).DeclareInsertVariables(target, source);
    } else if (!layout.starts_with('!')) {
        DeclareExpressionVariables(std::string(layout), target, source);
    }

    // An insert knows only options with a quoted label, which the count of a slider is not.
    for (const LayoutOption& option : SplitOptions(parts ? parts->options : "")) {
        // An option value that cannot be parsed is skipped without a message. A layout without
        // options gives an empty list, so the loop does nothing.
        if (const auto expression = ParseExpression(option.valueText, Report::Quiet)) {
            expression->DeclareVariables(target, source);
        }
    }
}

}  // namespace murvel
