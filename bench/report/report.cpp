/*
 * Prints benchmark figures as aligned rows on stdout; a missed limit changes only the row's first
 * word, not the exit status.
 */
#include "bench/report/report.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include <fmt/core.h>

namespace murvel::bench {

void ReportAtMost(std::string_view what, double measured, double limit, std::string_view unit,
                  std::string_view reference) {
    // Equality passes: 5.0 against a limit of 5 is met, while a NaN compares false and prints
    // MISSED.
    fmt::print("{:<6} {:<62} {:>10.3f} {:<6} {}: {:.3f}\n", measured <= limit ? "met" : "MISSED", what,
               measured, unit, reference, limit);
    // A piped stdout is block-buffered, so without this rows would lag behind the measurements.
    std::fflush(stdout);
}

void Report(std::string_view what, double measured, std::string_view unit) {
    fmt::print("{:<6} {:<62} {:>10.3f} {}\n", "", what, measured, unit);
    std::fflush(stdout);
}

int RunMeasurements(const std::function<void()>& measure) {
    try {
        measure();
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}

}  // namespace murvel::bench
