// The checks of stages, screens, tables, programs, slides, items, buttons and checkers.
#include <algorithm>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "editor/checks/check_walk.h"
#include "foundation/text/standard_names.h"
#include "model/node_classes.h"
#include "model/tree/input_variables.h"

namespace murvel {
namespace {

using OtherNodeClasses =
    NodeClasses<QIVInfoItem, QIVContractButton, QIVChecker, QIVProgram, QIVScreen, QIVStage, QIVSlide,
                QIVSlideSequence, QIVExternalProgram, QIVTableLoader, QIVTableDumper, QIVDatabaseInfo>;

// Holds one overload for each class that has rules of its own; a node of another class falls to
// the first overload and passes.
class NodeCheck {
public:
    explicit NodeCheck(CheckWalk& walk) : m_walk(walk), m_context(walk.context) {}

    bool operator()(QIVStageTreeItem& /*node*/) { return true; }

    // The timeout is evaluated with the globals as the sole scope. The start condition gets a
    // subject on top, which is closed again before the children are checked.
    bool operator()(QIVStage& stage) {
        const CScopeSaver saver(m_context);
        m_context.SetScope(strGlobals, 0);
        if (!CheckExpressionText(stage.timeout, m_context)) {
            return ReportError(stage, "Error in the timeout expression");
        }
        return CheckStartCondition(stage) && m_walk.CheckChildren(stage);
    }

    // What a screen holds is checked as it would be for one subject, with record 0 standing for
    // it.
    bool operator()(QIVScreen& screen) { return m_walk.CheckChildrenIn(strSubjects, screen); }

    bool operator()(QIVDatabaseInfo& table) {
        for (const std::string& name : table.ParseUses()) {
            if (!IsIdentifierText(name)) {
                return Refuse(fmt::format("Illegal variable name ({}) in table \"{}\"", name, table.name));
            }
        }
        return true;
    }

    // The program opens its scopes according to the nodes around it, and its condition and text
    // are both checked inside them. The existence of the table comes first, so that a missing
    // table is reported as such and not as an error in the condition.
    bool operator()(QIVProgram& program) {
        const CScopeSaver saver(m_context);
        const CCheckModeLock checkMode(m_context);
        program.OpenScopes(m_walk.ancestors, m_context);
        return m_walk.CheckTableExists(program, program.table) && CheckCondition(program, "program") &&
               (CheckProgramText(program.program, m_context) || ReportError(program, " in program"));
    }

    bool operator()(QIVExternalProgram& program) {
        return CheckGlobalCondition(program, "external program", program.runOnClient);
    }
    bool operator()(QIVTableLoader& loader) { return CheckGlobalCondition(loader, "table loader", false); }
    bool operator()(QIVTableDumper& dumper) { return CheckGlobalCondition(dumper, "table dumper", false); }

    bool operator()(QIVSlide& slide) {
        return m_walk.CheckDisplayCondition(slide, slide.displayCondition) &&
               m_walk.CheckOptionalNumber(slide, slide.duration, "Error in duration") &&
               m_walk.CheckChildren(slide);
    }

    // The display condition and the repetitions are checked before the table's scope is opened, so
    // they can't rely on it; the children are checked inside it.
    bool operator()(QIVSlideSequence& sequence) {
        return m_walk.CheckDisplayCondition(sequence, sequence.displayCondition) &&
               m_walk.CheckOptionalNumber(sequence, sequence.repetition, "Error in repetitions") &&
               m_walk.CheckSelection(sequence, sequence.table, sequence.condition, sequence.sorting) &&
               m_walk.CheckChildrenIn(sequence.table, sequence);
    }

    // The label and the layout are checked for all items. What follows depends on the variable:
    // with one, its value, its entry and the children are checked; without one, an input is an
    // error.
    bool operator()(QIVInfoItem& item) {
        if (!CheckLabel(item)) {
            return false;
        }
        if (const std::string error = item.ParseLayout(m_context); !error.empty()) {
            return Refuse("Error in item: " + error);
        }
        if (item.HasVariable()) {
            // The shown value has to be checked before CheckEntry, which declares the variable. In
            // the reverse order, an input that shows its variable would find the one it had just
            // declared, even if nothing before it had set it.
            return CheckShownValue(item) && (!item.input || CheckEntry(item)) && m_walk.CheckChildren(item);
        }
        if (item.input) {
            return ReportError(item, "Input variables must have a name.");
        }
        // An item whose variable text is empty ends here, and its children are not visited.
        return item.variable.empty() || m_walk.CheckChildren(item);
    }

    // The waiting screen may be at any height above the button. A button that is not visible is
    // let through, though its children are still checked.
    bool operator()(QIVContractButton& button) {
        const auto isWaitingScreen = [](const QIVScreen& screen) { return !screen.isActiveScreen; };
        if (button.IsVisible() && HasAncestor<QIVScreen>(isWaitingScreen)) {
            return Refuse("Buttons are not allowed in waiting screens.");
        }
        return m_walk.CheckChildren(button);
    }

    bool operator()(QIVChecker& checker) {
        if (!CheckConditionText(checker.condition, m_context)) {
            return ReportError(checker, "Error in expression");
        }
        // One name is enough; the other button may stay without.
        if (checker.yesButtonStr.empty() && checker.noButtonStr.empty()) {
            return ReportError(checker,
                               "One of the two buttons (the \"yes\" or the \"no\" button) must have a name");
        }
        return true;
    }

private:
    // Looks through all nodes around the current one, not just its parent, for one of class Node
    // that passes the test. The current node is not among them.
    template <class Node, class Test>
    bool HasAncestor(Test test) const {
        return std::ranges::any_of(m_walk.ancestors, [&](const QIVStageTreeItem* ancestor) {
            const Node* node = NodeAs<Node>(ancestor);
            return node != nullptr && test(*node);
        });
    }

    // A stage that waits for all keeps its old condition without using it.
    bool CheckStartCondition(const QIVStage& stage) {
        const CScopeCloser subject(m_context, strSubjects, 0);
        return stage.startWaitForAll || CheckConditionTextOrEmpty(stage.startCondition, m_context) ||
               ReportError(stage, "Error in start condition.");
    }

    bool CheckCondition(const QIVAnyProgram& program, std::string_view kind) {
        return CheckConditionTextOrEmpty(program.condition, m_context) ||
               ReportError(program, fmt::format(" in condition of {}", kind));
    }

    // Opens scopes of its own and does not look at the ancestors, so the place of the program in
    // the tree makes no difference to its condition. An external program that runs on the client
    // gets a subject on top of the globals; the others see the globals alone.
    bool CheckGlobalCondition(const QIVAnyProgram& program, std::string_view kind, bool withSubject) {
        const CScopeSaver saver(m_context);
        const CCheckModeLock checkMode(m_context);
        m_context.SetScope(strGlobals, 0);
        if (withSubject) {
            m_context.PushScope(strSubjects, 0);
        }
        return CheckCondition(program, kind);
    }

    bool CheckLabel(const QIVInfoItem& item) {
        if (!m_walk.CheckInserts(item.label, "Error in label: ")) {
            return false;
        }
        const auto any = [](const QIVContractWorkWindow&) { return true; };
        // Inserts are refused at any depth inside a contract box, even if the expansion above went
        // well. A label of plain text passes.
        if (CStringParser::HasInserts(item.label.Text()) && HasAncestor<QIVContractWorkWindow>(any)) {
            return ReportError(item, "In contract boxes, labels cannot contain variables.\n"
                                     "(The record of the variable is not defined.)");
        }
        return true;
    }

    // Tries the variable as a number, then as a text, and reports it if neither works.
    bool CheckShownValue(const QIVInfoItem& item) {
        // An output always shows its variable. An input does so when it shows a default but has no
        // default value: then the variable itself supplies the value and must be known. An input
        // that shows no default skips the check.
        const bool showsVariable = !item.input || (item.showDefault && item.defaultValue.IsEmpty());
        CValueReal number;
        CValueString text;
        // A syntax error is shown once, not once for each type.
        return !showsVariable || m_context.EvaluateTextInto(item.variable, number) ||
               (!ExpressionText(item.variable).IsFaulty() &&
                m_context.EvaluateTextInto(item.variable, text)) ||
               ReportError(item, "Variable not defined");
    }

    // Declares the variable first, so that the expressions for the bounds and the default value
    // may already use it.
    bool CheckEntry(const QIVInfoItem& item) {
        // For a text the minimum is a number of characters. The limit between 0 and 1 leaves room
        // for inexact arithmetic: a minimum of 0 counts as zero and needs emptyAllowed, a minimum
        // of 1 does not.
        constexpr double kLeastLengthOfOne = 0.5;
        const bool takesText = item.layoutKind == LayoutKind::String;
        const CValue initial(takesText ? ValueType::String : ValueType::Real);
        if (!m_walk.DeclareInput(item, item.variable, initial, "Error in input: Illegal format.")) {
            return false;
        }
        // Serves both bounds in turn, so the test for empty texts has to come before the maximum
        // overwrites the minimum.
        CValueReal bound;
        if (!m_context.EvaluateTextInto(item.min.Text(), bound)) {
            return ReportError(item, "Minimum not defined");
        }
        if (takesText && bound.GetNumber() < kLeastLengthOfOne && !item.emptyAllowed) {
            return ReportError(
                item, "Empty allowed must be set to true if a minimum of zero characters are allowed");
        }
        if (!m_context.EvaluateTextInto(item.max.Text(), bound)) {
            return ReportError(item, "Maximum not defined");
        }
        return m_walk.CheckOptionalNumber(item, item.defaultValue, "Default value not defined");
    }

    CheckWalk& m_walk;
    CMultiVarTable& m_context;
};

}  // namespace

bool CheckOtherNode(QIVStageTreeItem& node, CheckWalk& walk) {
    return VisitNode<OtherNodeClasses>(node, NodeCheck(walk));
}

}  // namespace murvel
