// The state of the treatment check on its way through the tree, and the steps that the checks of several
// kinds of node share. Every step that returns false has shown its message.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/context/multi_var_table.h"
#include "foundation/level_counter.h"
#include "model/boxes/window.h"
#include "plotquest/plot/plot_window.h"

namespace murvel {

class CheckWalk {
public:
    CheckWalk(CMultiVarTable& checkContext, CLevelCounter& checkPath, NodePath enclosingNodes = {})
        : context(checkContext), path(checkPath), ancestors(std::move(enclosingNodes)) {}

    // One context serves the whole walk, so what a node declares is known to every later one.
    CMultiVarTable& context;
    // A failure leaves its levels open.
    CLevelCounter& path;
    NodePath ancestors;

    bool Check(QIVStageTreeItem& node);
    // Advances the innermost level of the path before each node.
    bool CheckInTurn(const std::vector<QIVStageTreeItem*>& nodes);
    bool CheckChildren(QIVStageTreeItem& parent);
    // The same with a scope on the table.
    bool CheckChildrenIn(std::string_view table, QIVStageTreeItem& parent);

    bool CheckDisplayCondition(const QIVStageTreeItem& node, const ConditionText& condition);
    bool CheckTableExists(const QIVStageTreeItem& node, std::string_view table);
    bool CheckSelection(const QIVStageTreeItem& node, const std::string& table, const std::string& condition,
                        const std::string& sorting);

    // Shows the error of the expansion alone, after `heading`.
    bool CheckInserts(const InsertText& text, std::string_view heading);

    // Reports `message` unless the text is empty or gives a number.
    bool CheckOptionalNumber(const QIVStageTreeItem& node, const ExpressionText& text,
                             std::string_view message);

    // Sets the variable or array element that an input writes to. Reports `illegalName` for a text that is
    // neither; without that message, any text counts as a name.
    bool DeclareInput(const QIVStageTreeItem& node, std::string_view variable, const CValue& initial,
                      std::string_view illegalName = {});
};

// Both show the message and return false. The first names the node below it.
bool ReportError(const QIVStageTreeItem& node, std::string_view message);
bool Refuse(std::string_view message);

// The checks of the families of nodes, each with the node's children.
bool CheckBox(QIVWindow& box, CheckWalk& walk);
bool CheckPlotContents(QIVPlotWindow& box, CheckWalk& walk);
bool CheckPlotItem(QIVPlotItem& item, CheckWalk& walk);
bool CheckOtherNode(QIVStageTreeItem& node, CheckWalk& walk);

}  // namespace murvel
