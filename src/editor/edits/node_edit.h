// What OK does in the dialog of a tree node. Stages, tables and plot inputs have edits of their own.
#pragma once

#include "editor/edits/edit.h"
#include "editor/trees/edit_context.h"

namespace murvel {

// Tidies a node without children and checks as much of it as its dialog does. What the node declares is not
// kept. After a refusal of a program, LastErrorLine() is the line of its text that is at fault, if any.
bool AdmitNode(QIVStageTreeItem& trial, const EditContext& place);

template <class Node>
class NodeEdit : public Edit<Node> {
public:
    NodeEdit(Node& node, const EditContext& place)
        : Edit<Node>(node, [&place](Node& trial) { return AdmitNode(trial, place); }) {}
};

// Whether the program compiles and passes the type check. It shows why not.
bool AdmitProgram(const ProgramText& program, CMultiVarTable& context);

}  // namespace murvel
