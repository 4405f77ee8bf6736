#include "calc/language/source_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "calc/language/syntax/parser.h"

namespace murvel {
namespace {

std::optional<ColorExpression> ParseColor(std::string_view text, std::vector<ParseError>& errors) {
    std::array<std::string, 3> parts;
    if (!SplitColorText(text, parts[0], parts[1], parts[2])) {
        return std::nullopt;
    }
    ColorExpression color;
    for (std::size_t part = 0; part < parts.size(); ++part) {
        color.parts[part] = syntax::ParseAs<CCalcExpression>(parts[part], errors);
    }
    return color;
}

}  // namespace

template <class TreeType>
void SourceText<TreeType>::ParseOnce() const {
    if (m_parsed) {
        return;
    }
    if constexpr (std::is_same_v<TreeType, CStringParser>) {
        m_tree.emplace(m_text);
    } else if constexpr (std::is_same_v<TreeType, ColorExpression>) {
        m_tree = ParseColor(m_text, m_errors);
    } else {
        m_tree = syntax::ParseAs<TreeType>(m_text, m_errors);
    }
    m_parsed = true;
}

template <class TreeType>
bool SourceText<TreeType>::Compile(Report report) const {
    ParseOnce();
    m_reported = true;
    if (report == Report::Loud) {
        // A copy, because the text may change while a message is open.
        std::ranges::for_each(std::vector(m_errors), ReportParseError);
    }
    return m_tree.has_value();
}

template <class TreeType>
bool SourceText<TreeType>::IsFaulty() const {
    ParseOnce();
    return !IsEmpty() && !m_tree;
}

template <class TreeType>
const TreeType* SourceText<TreeType>::Tree() const {
    if (!m_reported) {
        Compile();
    }
    return m_tree ? &*m_tree : nullptr;
}

template <class TreeType>
const TreeType* SourceText<TreeType>::FreshTree() const {
    const TreeType* tree = Tree();
    // Inserts forget by themselves.
    if constexpr (!std::is_same_v<TreeType, CStringParser>) {
        if (tree) {
            tree->ForgetFindTypes();
        }
    }
    return tree;
}

template class SourceText<CCalcProgram>;
template class SourceText<CCalcExpression>;
template class SourceText<CCalcBoolExpression>;
template class SourceText<ColorExpression>;
template class SourceText<CStringParser>;

}  // namespace murvel
