/*
 * Checks counts and programs of the parameter dialogs, building a fresh variable table from the
 * background for each program.
 */
#include "editor/edits/parameter_edits.h"

#include "editor/checks/check_walk.h"
#include "editor/edits/node_edit.h"
#include "foundation/text/standard_names.h"
#include "model/parameters/count_rules.h"

namespace murvel {

CMultiVarTable MakeParameterContext(const ParameterPlace& place) {
    CMultiVarTable context;
    // Comes before InitTables, because the background's programs may already need the time or
    // random numbers.
    context.SetClockAndGenerator(place.clockAndGenerator);
    place.background.InitTables(context, place.tableSource);
    return context;
}

bool AdmitCounts(const CGenParam& parameters) {
    const auto error = FindCountError(parameters);
    return !error || Refuse(*error);
}

bool AdmitPeriodProgram(const ProgramText& program, const ParameterPlace& place) {
    CMultiVarTable context = MakeParameterContext(place);
    // A period belongs to no single subject, so only the globals stay in scope.
    context.SetScope(strGlobals, 0);
    return AdmitProgram(program, context);
}

bool AdmitSubjectProgram(const ProgramText& program, const ParameterPlace& place) {
    CMultiVarTable context = MakeParameterContext(place);
    return AdmitProgram(program, context);
}

}  // namespace murvel
