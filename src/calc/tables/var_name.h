// The name of a variable or array, which remembers where it stands in the tables that it was last sought in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "calc/tables/var_table.h"

namespace murvel {

// Any string converts to a CVarName. Code that runs once per record keeps one, and then pays a comparison of
// two integers in place of a name lookup. It serves any table of any context, on one thread at a time.
class CVarName {
public:
    CVarName(std::string text) : m_text(std::move(text)) {}
    CVarName(std::string_view text) : m_text(text) {}
    CVarName(const char* text) : m_text(text) {}

    const std::string& Text() const { return m_text; }

    // CVarTable::FindRow and CVarTable::FindArray.
    int RowIn(const CVarTable& table) const { return PlaceIn(table).row; }
    int ArrayIn(const CVarTable& table) const { return PlaceIn(table).array; }

private:
    // An unused place is right as it stands: layout 0 has no variables.
    struct Place {
        std::uint64_t layoutId = 0;
        int row = -1;
        int array = -1;
    };

    // A search passes the table of every open scope, and scopes seldom nest deeper than this.
    static constexpr std::size_t kPlaceCount = 8;

    const Place& PlaceIn(const CVarTable& table) const {
        for (const Place& place : m_places) {
            if (place.layoutId == table.GetLayoutId()) {
                return place;
            }
        }
        return LookUp(table);
    }

    const Place& LookUp(const CVarTable& table) const;

    mutable std::array<Place, kPlaceCount> m_places;  // the latest first
    std::string m_text;
};

// A letter or "_", followed by letters, digits and "_".
bool IsIdentifierText(std::string_view text);

}  // namespace murvel
