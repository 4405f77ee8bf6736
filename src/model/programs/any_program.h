// The base of the nodes that do something when they run: programs, external programs, loaders and dumpers.
#pragma once

#include "calc/language/source_text.h"
#include "model/programs/program_host.h"
#include "model/tree/stage_tree_item.h"

namespace murvel {

class QIVAnyProgram : public QIVStageTreeItem {
public:
    // Empty: always.
    ConditionText condition;

    // True without a condition, and with one that does not compile; the treatment check refuses the latter.
    bool CheckCondition(CMultiVarTable& context) const;

    // Runs once, in the open scopes, whatever the condition.
    virtual void Execute(CMultiVarTable& context, ProgramHost& host) const = 0;

    void ExecuteIfConditionHolds(CMultiVarTable& context, ProgramHost& host) const;
};

}  // namespace murvel
