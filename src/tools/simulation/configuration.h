// The configuration file of a batch simulation: lines of a keyword and a value, which name the programs, the
// initial tables and the tables to write. Relative paths are taken from the working directory.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "calc/language/trees.h"

namespace murvel {

struct SimulationConfiguration {
    // When a table is written and dropped: after each period, after each run, or at the very end.
    enum class Lifetime { Period, Treatment, Session };

    struct Table {
        std::string name;
        Lifetime lifetime = Lifetime::Period;
    };

    struct Program {
        std::string_view keyword;
        std::string_view description;
        std::unique_ptr<CCalcProgram> tree = nullptr;
    };

    std::string name;  // ends with the date and time
    int numRuns = -1;
    int numPeriods = -1;
    std::vector<Table> tables;
    std::optional<CMultiVarTable> initialTables;
    Program preSimulation{"PreSimulationProgram", "pre simulation program"};
    Program preRun{"PreRunProgram", "pre run program"};
    Program period{"PeriodProgram", "period program"};
    Program postRun{"PostRunProgram", "post run program"};
    std::filesystem::path output;
    // All the files that the above came from.
    std::vector<std::filesystem::path> inputs;
};

// A complete configuration, or nothing after a message about the first faulty line or missing keyword. The
// initial tables read the time and draw random numbers from `clockAndGenerator`, the simulation's own, which
// must outlive them.
std::optional<SimulationConfiguration> ReadConfiguration(const std::filesystem::path& path,
                                                         const ClockAndGenerator& clockAndGenerator);

}  // namespace murvel
