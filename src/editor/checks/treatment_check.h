// The check of a whole treatment, and of the one node that an edit dialog is about to store. A check stops at
// the first fault and always shows a message; one of the parser or the type check may come before it.
// The only change that it makes to the tree is that items keep their parsed layout.
#pragma once

#include "calc/context/multi_var_table.h"
#include "foundation/level_counter.h"
#include "model/treatment/treatment.h"

namespace murvel {

// The tree, the programs of the parameter table, then the groups, about which it may ask questions.
//
// After a failure `path` names the node: 0 is the background and 1 the first stage, and each further counter
// is an index into Children(). A last counter of -1 means the node before it. The path is empty for a fault
// in the parameter table. The programs that it tries read the time and draw their random numbers from
// `clockAndGenerator`.
bool CheckTreatment(CPGXGameParam& treatment, const ClockAndGenerator& clockAndGenerator,
                    CLevelCounter& path);

// The declared tables with their built-in variables, and no open scope. `clockAndGenerator` must outlive it.
CMultiVarTable MakeCheckContext(const CPGXGenParam& background, const ClockAndGenerator& clockAndGenerator);

// Checks a node and its children as if it stood below `ancestors`; it need not be in a tree. The rules about
// a node's surroundings are skipped when there are no ancestors.
//
// `context` holds the variables and scopes of that place. It gets its scopes back, but keeps what the node
// declares and assigns, even after a failure: a dialog passes a copy.
bool CheckNode(QIVStageTreeItem& node, const NodePath& ancestors, CMultiVarTable& context);

// What a box dialog checks first: the six position and size texts and the display condition. Unlike the
// treatment check it also refuses an unknown unit, which would count as no size at all.
bool CheckBoxFields(const QIVWindow& box, CMultiVarTable& context);

}  // namespace murvel
