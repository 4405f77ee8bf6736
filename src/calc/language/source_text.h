// A source text together with its tree: the type of every field that holds something in the treatment
// language. Assign it a string; it compiles once, when the tree is first needed, and copies keep the tree.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/language/color_expression.h"
#include "calc/language/parse.h"
#include "calc/language/string_parser.h"
#include "calc/language/trees.h"

namespace murvel {

template <class TreeType>
class SourceText {
public:
    SourceText() = default;
    SourceText(std::string text) : m_text(std::move(text)) {}
    SourceText(const char* text) : m_text(text) {}

    const std::string& Text() const { return m_text; }
    bool IsEmpty() const { return m_text.empty(); }

    // True when there is a tree. An empty text is a program, but no expression, condition or colour. The loud
    // form shows the syntax error at every call; after either form Tree() and FreshTree() show nothing.
    bool Compile(Report report = Report::Loud) const;

    // True for a text that is not empty and gives no tree. Shows nothing.
    bool IsFaulty() const;

    // The tree, or null. Shows a syntax error once, unless Compile came first. The tree keeps the types of
    // its `find`s from one evaluation to the next.
    const TreeType* Tree() const;

    // The same tree, made to behave as if it had just been compiled.
    const TreeType* FreshTree() const;

    friend bool operator==(const SourceText& a, const SourceText& b) { return a.m_text == b.m_text; }

private:
    void ParseOnce() const;

    std::string m_text;
    mutable std::optional<TreeType> m_tree;
    mutable std::vector<ParseError> m_errors;
    mutable bool m_parsed = false;
    mutable bool m_reported = false;
};

using ProgramText = SourceText<CCalcProgram>;
using ExpressionText = SourceText<CCalcExpression>;
using ConditionText = SourceText<CCalcBoolExpression>;
using ColorText = SourceText<ColorExpression>;
using InsertText = SourceText<CStringParser>;  // always has a tree: its errors come from expanding it

extern template class SourceText<CCalcProgram>;
extern template class SourceText<CCalcExpression>;
extern template class SourceText<CCalcBoolExpression>;
extern template class SourceText<ColorExpression>;
extern template class SourceText<CStringParser>;

}  // namespace murvel
