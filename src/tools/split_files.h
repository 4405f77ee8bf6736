// Split Files: cuts large files into a grid of parts that are small enough for a spreadsheet.
#pragma once

#include "tools/data_files/output_file.h"

namespace murvel {

// big.xls gives big_<down>_<across>.xls beside it, each with at most 16000 lines of 250 fields. A part that
// cannot be written ends the work on its input.
void SplitFiles(PathSpan inputs);

}  // namespace murvel
