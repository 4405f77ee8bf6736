// What OK checks in the dialogs of the general parameters and of the parameter table's entries.
#pragma once

#include "model/treatment/background.h"

namespace murvel {

// What the programs of periods, roles and cells are checked against.
struct ParameterPlace {
    // It must be up to date (SyncViews).
    const CPGXGenParam& background;
    // What the programs read the time from and draw random numbers from.
    const ClockAndGenerator& clockAndGenerator;
    // For the background's table loaders. Without one they load nothing.
    TableSource* tableSource = nullptr;
};

// The tables for one subject after the background's programs, with "globals" and "subjects" open. It starts
// no external program, dumps no table and runs no `later` body.
CMultiVarTable MakeParameterContext(const ParameterPlace& place);

// Each shows what is wrong.
bool AdmitCounts(const CGenParam& parameters);
bool AdmitPeriodProgram(const ProgramText& program, const ParameterPlace& place);
// For a role or a cell.
bool AdmitSubjectProgram(const ProgramText& program, const ParameterPlace& place);

}  // namespace murvel
