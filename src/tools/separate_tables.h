// Separate Tables: cuts tables files into one file per table, so that each can be opened on its own.
#pragma once

#include "tools/data_files/output_file.h"

namespace murvel {

enum class SeparateMode {
    Session,     // <session>_<treatment>_<table>.xls
    Simulation,  // <name>_<table>.xls with all runs in it, after a check that the periods are in order
};

// The outputs go to the working directory. The first one that fails ends the whole command.
void SeparateTables(PathSpan inputs, SeparateMode mode);

}  // namespace murvel
