// Fix File: copies tables files with session and treatment joined into one key column, and reports those that
// hold more than one key. It never drops a line.
#pragma once

#include "tools/data_files/output_file.h"

namespace murvel {

// data.xls gives data_.xls. Shows the report and offers to save it.
void FixFiles(PathSpan inputs);

}  // namespace murvel
