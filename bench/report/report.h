// The lines of the table that bench/run prints: each figure beside the reference that it has to meet.
#pragma once

#include <functional>
#include <string_view>

namespace murvel::bench {

// Prints a figure that must not exceed `limit`; `reference` says where the limit comes from.
void ReportAtMost(std::string_view what, double measured, double limit, std::string_view unit,
                  std::string_view reference = "target");

// Prints a figure that has no target.
void Report(std::string_view what, double measured, std::string_view unit);

// Runs a benchmark program's measurements and gives main's result. An exception ends them with its message
// once the destructors have run, which it would not do if it left main: a server or a folder would stay
// behind.
int RunMeasurements(const std::function<void()>& measure);

}  // namespace murvel::bench
