// The batch simulation: runs programs of the treatment language without clients, for a number of runs of a
// number of periods, and writes their tables to one file. A run has the place of a treatment there.
#pragma once

#include <filesystem>

namespace murvel {

class Clock;
class RandomGenerator;

// Reads the configuration and checks its programs. Only when all is well does it create the output and run.
// Its programs read the clock and draw from the generator.
void DoSimulation(const std::filesystem::path& configurationFile, const Clock& clock,
                  RandomGenerator& random);

}  // namespace murvel
