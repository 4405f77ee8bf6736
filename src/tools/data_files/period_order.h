// Finds the lines of a tables file whose Period is lower than that of a line before them in the same block.
#pragma once

#include <cstdint>

#include "foundation/io/text_stream.h"

namespace murvel {

// A block runs from a line that names a "Period" column to the next line without a number in that column.
std::int64_t CountBackwardPeriods(LineReader& file);

}  // namespace murvel
