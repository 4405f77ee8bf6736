/*
 * Remembers the row and array position of a name per table layout, including that a table lacks
 * it.
 */
#include "calc/tables/var_name.h"

#include <algorithm>

#include "foundation/text/text.h"

namespace murvel {

const CVarName::Place& CVarName::LookUp(const CVarTable& table) const {
    // The oldest place drops out at the end. A table that changes gets a new layout id, so its
    // outdated places no longer match.
    std::shift_right(m_places.begin(), m_places.end(), 1);
    m_places.front() = {table.GetLayoutId(), table.FindRow(m_text), table.FindArray(m_text)};
    return m_places.front();
}

bool IsIdentifierText(std::string_view text) {
    const auto isNameCharacter = [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; };
    return !text.empty() && !IsDigit(text.front()) && std::ranges::all_of(text, isNameCharacter);
}

}  // namespace murvel
