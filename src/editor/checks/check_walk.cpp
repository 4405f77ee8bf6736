/*
 * Carries the treatment check from node to node and supplies the steps that several checks share.
 * Check hands a node to the checks of its family, which come back through CheckChildren for the
 * nodes below, so the two call each other down the tree. The first failure shows its message and
 * ends the walk, as false is passed up through all callers. The path then still leads to the
 * failing node.
 */
#include "editor/checks/check_walk.h"

#include <algorithm>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "calc/tables/var_table_cursor.h"
#include "editor/checks/node_texts.h"
#include "foundation/app/dialogs.h"
#include "model/tree/input_variables.h"

namespace murvel {

bool Refuse(std::string_view message) {
    ShowMessage(message);
    return false;
}

bool ReportError(const QIVStageTreeItem& node, std::string_view message) {
    return Refuse(fmt::format("Error: {}\nItem: \"{}\"", message, GetLabel(node)));
}

// Boxes and plot items are tried first; CheckOtherNode takes whatever is neither.
bool CheckWalk::Check(QIVStageTreeItem& node) {
    if (auto* box = NodeAs<QIVWindow>(&node)) {
        return CheckBox(*box, *this);
    }
    if (auto* item = NodeAs<QIVPlotItem>(&node)) {
        return CheckPlotItem(*item, *this);
    }
    return CheckOtherNode(node, *this);
}

// all_of stops at the first failure. If the third of five nodes is wrong, the path has been
// advanced three times and stays there, and the last two are not looked at.
bool CheckWalk::CheckInTurn(const std::vector<QIVStageTreeItem*>& nodes) {
    return std::ranges::all_of(nodes, [this](QIVStageTreeItem* node) {
        path.Increment();
        return Check(*node);
    });
}

// The parent joins the ancestors while its children are checked, so that they can ask what they
// stand in. The path's level is closed after success alone.
bool CheckWalk::CheckChildren(QIVStageTreeItem& parent) {
    const PathEntry entry(ancestors, parent);
    path.Push();
    if (!CheckInTurn(parent.Children())) {
        return false;
    }
    path.Pop();
    return true;
}

bool CheckWalk::CheckChildrenIn(std::string_view table, QIVStageTreeItem& parent) {
    const CScopeCloser record(context, table, 0);
    return CheckChildren(parent);
}

bool CheckWalk::CheckDisplayCondition(const QIVStageTreeItem& node, const ConditionText& condition) {
    return CheckConditionTextOrEmpty(condition, context) || ReportError(node, "Error in display condition.");
}

bool CheckWalk::CheckTableExists(const QIVStageTreeItem& node, std::string_view table) {
    return context.FindTable(table) != nullptr ||
           ReportError(node, fmt::format("Table \"{}\" not defined", table));
}

// Goes from syntax to names: the texts must compile, then the table must exist, then the condition
// and at last the sort key are evaluated. The condition gets a cursor without sorting, so a
// failure of the second cursor can be put down to the sort key.
bool CheckWalk::CheckSelection(const QIVStageTreeItem& node, const std::string& table,
                               const std::string& condition, const std::string& sorting) {
    CVarTableCursor cursor(table, condition, sorting);
    if (!cursor.Compile()) {
        return ReportError(node, "Error in condition");
    }
    // A cursor reports a wrong condition itself, but may fail on a sort key without a word.
    return CheckTableExists(node, table) && CVarTableCursor(table, condition, {}).Check(context) &&
           (sorting.empty() || cursor.Check(context) || ReportError(node, "Error in sorting"));
}

// An empty error means success. The expanded text itself is thrown away, since the expansion is
// done just to find errors.
bool CheckWalk::CheckInserts(const InsertText& text, std::string_view heading) {
    std::string expansion;
    const std::string error = text.Tree()->ExpandInserts(context, expansion);
    return error.empty() || Refuse(std::string(heading) + error);
}

bool CheckWalk::CheckOptionalNumber(const QIVStageTreeItem& node, const ExpressionText& text,
                                    std::string_view message) {
    CValueReal number;
    return text.IsEmpty() || context.EvaluateTextInto(text.Text(), number) || ReportError(node, message);
}

// An array element is written into an array that must be known already, while a plain variable is
// simply set. The type of `initial` is what later nodes will find.
bool CheckWalk::DeclareInput(const QIVStageTreeItem& node, std::string_view variable, const CValue& initial,
                             std::string_view illegalName) {
    if (const std::optional<ArrayElement> element = context.StrVarIsArray(variable)) {
        return context.SetArrayElement(element->array, element->index, initial) ||
               ReportError(node, fmt::format("Unknown array variable: {}", variable));
    }
    if (!illegalName.empty() && !(NamesVariable(variable) && IsIdentifierText(variable))) {
        return ReportError(node, illegalName);
    }
    context.SetValue(variable, initial);
    return true;
}

}  // namespace murvel
