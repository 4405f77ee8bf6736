// The lines of the table that bench/run prints: each figure beside the reference that it has to meet.
#pragma once

#include <string_view>

namespace murvel::bench {

// Prints a figure that must not exceed `limit`; `reference` says where the limit comes from.
void ReportAtMost(std::string_view what, double measured, double limit, std::string_view unit,
                  std::string_view reference = "target");

// Prints a figure that has no target.
void Report(std::string_view what, double measured, std::string_view unit);

}  // namespace murvel::bench
