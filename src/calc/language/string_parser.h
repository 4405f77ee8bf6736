// Texts with inserts: a text that begins with "<>" may show values, written <expression|format> or
// <expression|!text: 1 = "one"; 2 = "two">. Any other text stands for itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace murvel {

class CMultiVarTable;

inline constexpr std::string_view kInsertMark = "<>";

// Gives what to insert in place of the text value `value`; `before` is the expansion up to that place.
using InsertFilter = std::function<std::string(std::string_view before, std::string_view value)>;

// Reads its text once, without any message, and can then expand it any number of times.
class CStringParser {
public:
    explicit CStringParser(std::string_view text);

    static bool HasInserts(std::string_view text) { return text.starts_with(kInsertMark); }

    // Expands the text in the context's open scopes and returns the error, empty on success. After an error
    // `out` holds what came before the failing insert. `defaultExpression` stands in for an empty one.
    std::string ExpandInserts(CMultiVarTable& context, std::string& out,
                              std::string_view defaultExpression = {}, const InsertFilter& filter = {}) const;

    // Declares in `target` every variable that the inserts, their formats and their layouts read.
    void DeclareInsertVariables(CMultiVarTable& target, const CMultiVarTable& source) const;

private:
    struct Content;
    std::shared_ptr<const Content> m_content;
};

}  // namespace murvel
