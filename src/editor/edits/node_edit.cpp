/*
 * Checks a trial node when its dialog is confirmed. AdmitNode dispatches on the node's class to an
 * overload of Admission, which normalizes fields where needed and then runs the compile and type
 * checks that fit the class. The overloads share one working variable table, and the first failing
 * check ends the admission.
 */
#include "editor/edits/node_edit.h"

#include <string_view>

#include "calc/language/text_functions.h"
#include "editor/checks/questionnaire_check.h"
#include "editor/checks/treatment_check.h"
#include "plotquest/node_classes.h"

namespace murvel {
namespace {

// For a text that fails without a message of its own, such as a number where a condition belongs.
constexpr std::string_view kConditionError = "Error in condition.";
constexpr std::string_view kProgramError = "Error in program.";

// An empty condition passes, since a program need not have one.
bool CompileCondition(const QIVAnyProgram& program) {
    return program.condition.IsEmpty() ||
           CheckOrExplain([&] { return program.condition.Compile(); }, kConditionError);
}

// Overload resolution picks the closest class, so a node without an overload of its own falls back
// to that of its base, such as QIVWindow for a plain box.
class Admission {
public:
    // The ancestors are held by reference, so the place must outlive this object. The variables
    // are a copy, which the checks may change freely.
    explicit Admission(const EditContext& place) : m_ancestors(place.ancestors), m_context(place.variables) {}

    bool operator()(QIVStageTreeItem& node) { return CheckNode(node, m_ancestors, m_context); }

    // The other texts of most boxes are left to the treatment check.
    bool operator()(QIVWindow& box) { return CheckBoxFields(box, m_context); }
    bool operator()(QIVContractWorkWindow& box) { return CheckWholeBox(box); }
    bool operator()(QIVChatterbox& box) { return CheckWholeBox(box); }
    bool operator()(QIVMultimediaWindow& box) { return CheckWholeBox(box); }
    bool operator()(QIVPlotWindow& box) { return CheckWholeBox(box); }

    bool operator()(QIVScreen& /*screen*/) { return true; }

    bool operator()(QIVContractButton& button) {
        // Both flags together would contradict each other, and staying wins.
        button.terminateStage = button.terminateStage && !button.doNotTerminateStage;
        return true;
    }

    bool operator()(QIVChecker& checker) {
        return CheckOrExplain([&] { return CheckConditionText(checker.condition, m_context); },
                              kConditionError);
    }

    bool operator()(QIVProgram& program) {
        // Clears the line of an earlier check, so that a refusal does not point to a stale one.
        SetLastErrorLine(kNoErrorLine);
        if (!CheckOrExplain([&] { return program.program.Compile(); }, kProgramError)) {
            return false;
        }
        if (!CompileCondition(program)) {
            // A line set while compiling the condition would be taken for one of the program's
            // text.
            SetLastErrorLine(kNoErrorLine);
            return false;
        }
        return CheckNode(program, m_ancestors, m_context);
    }

    // Only the condition is compiled here; no type check follows.
    bool operator()(QIVExternalProgram& program) { return CompileCondition(program); }

    bool operator()(QIVAnyProgram& transfer) {
        return CompileCondition(transfer) && CheckNode(transfer, m_ancestors, m_context);
    }

    bool operator()(QIVQuesterQuestionnaire& form) {
        // The form's program goes first, and both checks work on the same table.
        return AdmitProgram(form.program, m_context) && CheckQuesterNode(form, m_context);
    }
    bool operator()(QIVQuesterScreen& form) { return CheckQuesterNode(form, m_context); }
    bool operator()(QuesterElement& element) { return CheckQuesterNode(element, m_context); }

private:
    // Whether the box may stand where it is, is left to the treatment check too.
    bool CheckWholeBox(QIVWindow& box) {
        return CheckBoxFields(box, m_context) && CheckNode(box, {}, m_context);
    }

    const NodePath& m_ancestors;
    CMultiVarTable m_context;
};

}  // namespace

// The Admission lives for this call only, and its copy of the variables goes with it.
bool AdmitNode(QIVStageTreeItem& trial, const EditContext& place) {
    return VisitNode<AllNodeClasses>(trial, Admission(place));
}

// Unlike AdmitNode, this works directly on the caller's table.
bool AdmitProgram(const ProgramText& program, CMultiVarTable& context) {
    return CheckOrExplain([&] { return CheckProgramText(program, context); }, kProgramError);
}

}  // namespace murvel
