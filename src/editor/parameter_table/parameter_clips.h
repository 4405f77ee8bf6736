// Copying and pasting in the parameter table: whole entries, or the groups alone.
#pragma once

#include <optional>

#include "editor/parameter_table/parameter_grid.h"
#include "foundation/objects/arrays.h"

namespace murvel {

// Without a selection these do nothing. Roles are never copied.
void CopyEntries(const ParameterGrid& grid, const GridSelection& selection);
void CopyGroups(const ParameterGrid& grid, const GridSelection& selection);

// The clip is repeated over the selection; a single row or column grows to the clip's size. Both return the
// range that was filled. Pasted cells keep the group, and pasted periods the label, of the place.
std::optional<GridRange> PasteEntries(ParameterGrid& grid, const GridSelection& selection);
std::optional<GridRange> PasteGroups(ParameterGrid& grid, const GridSelection& selection);

CLong2DArray ReadGroups(const ParameterGrid& grid, const GridRange& region);
// Repeats the table over the region. False when the region may not change.
bool WriteGroups(ParameterGrid& grid, const GridRange& region, const CLong2DArray& groups);

}  // namespace murvel
