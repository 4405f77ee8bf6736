// The modal dialogs of the parameter table's entries. Each changes its entry only when it is confirmed, and
// says whether it was. The event loop runs meanwhile: pass a copy, and make sure afterwards that the table
// may still take it.
#pragma once

#include "editor/edits/parameter_edits.h"
#include "model/parameters/param.h"

namespace murvel {

bool EditPeriod(CPGXPeriodParam& period, const ParameterPlace& place);
bool EditRole(CPGXRole& role, const ParameterPlace& place);
// The period and the role are only read, and only before the dialog opens.
bool EditCell(CPGXSubjectParam& cell, const CPGXPeriodParam& period, const CPGXRole& role,
              const ParameterPlace& place);

}  // namespace murvel
