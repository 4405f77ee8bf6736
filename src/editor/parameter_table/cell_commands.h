// The commands that fill the names or the programs of many cells of the parameter table at once. Each asks
// for what it needs.
#pragma once

#include "editor/parameter_table/parameter_grid.h"

namespace murvel {

// These change the names of the selected cells, or of all cells without a selection. A variable has the value
// that the background's programs and the cell's own leave it with.
void ShowVariable(ParameterGrid& grid, const GridSelection& selection);
void AppendVariable(ParameterGrid& grid, const GridSelection& selection);
void AppendText(ParameterGrid& grid, const GridSelection& selection);

// Reads a file with a line for each period and a field for each subject, and appends an assignment of each
// field to its cell's program. A field that fails the check is reported and left out.
void ImportVariableTable(ParameterGrid& grid);

}  // namespace murvel
