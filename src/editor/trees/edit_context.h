// What the dialog of a node is told about the node's place. It holds copies only, so it stays valid whatever
// happens to the tree while the dialog is open.
#pragma once

#include <memory>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "model/parameters/gen_param.h"
#include "model/treatment/database_info.h"
#include "model/tree/node_list.h"

namespace murvel {

class TreeNode;

struct EditContext {
    // Outermost first and without their children. The background is not among them.
    NodePath ancestors;
    // The treatment's table declarations in their order; none in a questionnaire.
    NodeList<QIVDatabaseInfo> tables;
    // The variables that exist before the node, with the scopes that are open around it.
    CMultiVarTable variables;

    // Owns what `ancestors` points to, if the context was made from a tree.
    std::vector<std::unique_ptr<QIVStageTreeItem>> ancestorCopies;
};

// For a node of a stage tree. Tries the programs that stand before it, silently and in check mode, on
// `clockAndGenerator`, which must outlive the context.
EditContext MakeEditContext(const TreeNode& target, const CGenParam& parameters,
                            const ClockAndGenerator& clockAndGenerator);

// For a node of a questionnaire. `database` holds the session's run-time tables, and its clock and generator
// serve the context.
EditContext MakeQuestionnaireEditContext(const TreeNode& target, const CMultiVarTable& database);

}  // namespace murvel
