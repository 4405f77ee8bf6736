// The cases of bench/run scaling. Each feeds one reader of outside input an input of one of its worst shapes
// (wide and cut tables, far indices, repeated names, many small blocks, large counts in headers), made at n
// and at 4n bytes; a line is met when 4n costs at most five times what n costs, in time and in memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace murvel::bench {

struct ScalingCase {
    // What is read, and in which shape: "Reload database, wide table with cut lines".
    std::string name;
    // An input of about this many bytes, as the reader would find it in a file or on the wire.
    std::function<std::string(std::size_t bytes)> make;
    // Reads the input as the program does. A refusal (an exception) is a result too: it must cost little.
    std::function<void(const std::string& input)> read;
    // What 4n may cost at most over n. A reader that should not follow the input at all allows less.
    double allowedRatio = 5;
};

// Adds cases to those that the bench runs. Call it from a static initialiser of a file in bench/scaling/:
//     const bool registered = AddScalingCases({{"...", MakeX, ReadX}});
bool AddScalingCases(std::vector<ScalingCase> cases);

}  // namespace murvel::bench
