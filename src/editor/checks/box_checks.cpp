// The checks that all boxes share, and those of each kind.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "editor/checks/check_walk.h"
#include "editor/checks/treatment_check.h"
#include "foundation/text/numbers.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "model/boxes/box_size.h"
#include "model/node_classes.h"

namespace murvel {
namespace {

// The check of a whole treatment passes Any and accepts whatever unit was parsed; CheckBoxFields
// passes KnownOnly.
enum class Units { Any, KnownOnly };

struct PlacementText {
    std::string QIVWindow::*field;
    std::string_view name;
};

// The fields are checked in this order and the first wrong one ends the check, so the order
// decides which message appears when several are wrong.
constexpr PlacementText kPlacementTexts[] = {
    {&QIVWindow::height, "height"},           {&QIVWindow::width, "width"},
    {&QIVWindow::top, "distance from top"},   {&QIVWindow::bottom, "distance from bottom"},
    {&QIVWindow::left, "distance from left"}, {&QIVWindow::right, "distance from right"},
};

// Splits the text into an expression and a unit, and evaluates the expression in the scopes that
// the caller has opened. A text that can't be split fails like one that can't be evaluated.
bool CheckSize(std::string_view text, Units units, CMultiVarTable& context) {
    std::string unit;
    const auto expression = ParseSizeWithUnit(text, unit);
    if (!expression || !expression->Check(context)) {
        return false;
    }
    // Zero is the same size in any unit, so a text such as "0" passes under KnownOnly whatever
    // unit was found. "5" is not zero and depends on the unit.
    return units == Units::Any || unit == kPointsUnit || unit == kPercentUnit ||
           ParseNumber(Trim(text)) == 0.0;
}

// Leaves the scopes open in which a box's placement and display condition are evaluated.
bool CheckPlacement(const QIVWindow& box, Units units, CMultiVarTable& context) {
    context.SetScopes2(strGlobals, 0, strSubjects, 0);
    for (const auto& [field, name] : kPlacementTexts) {
        // An empty field is skipped, so a box need not fill in all six.
        if (!(box.*field).empty() && !CheckSize(box.*field, units, context)) {
            return Refuse(fmt::format("Error in {}.", name));
        }
    }
    return true;
}

// The display condition relies on the scopes that CheckPlacement leaves open, so the placement has
// to come first. The saver keeps these scopes from reaching the checks that follow.
bool CheckSharedFields(const QIVWindow& box, CheckWalk& walk) {
    const CScopeSaver saver(walk.context);
    return CheckPlacement(box, Units::Any, walk.context) &&
           walk.CheckDisplayCondition(box, box.displayCondition);
}

// A button counts as a cancel button when it is marked as making or selecting no record; its
// caption plays no part.
bool HasCancelButton(const BoxWithButtons& box) {
    return std::ranges::any_of(box.buttons, &QIVContractButton::noRecordMadeOrSelected);
}

// True when at least one button lacks the mark. Without buttons all_of holds for the empty list,
// so the answer is false.
bool HasOkButton(const BoxWithButtons& box) {
    return !std::ranges::all_of(box.buttons, &QIVContractButton::noRecordMadeOrSelected);
}

using BoxClasses = NodeClasses<QIVItemButtonWindow, QIVPlotWindow, QIVHistoryWindow, QIVMakeContractWindow,
                               QIVShowContractWindow, QIVContractWorkWindow, QIVHelpWindow,
                               QIVMultimediaWindow, QIVChatterbox>;

// Overload resolution picks the check for the class of the box. The overload for QIVStageTreeItem
// takes the boxes that no other overload fits, and looks at their children alone.
class BoxCheck {
public:
    explicit BoxCheck(CheckWalk& walk) : m_walk(walk), m_context(walk.context) {}

    bool operator()(QIVStageTreeItem& box) { return m_walk.CheckChildren(box); }

    bool operator()(QIVPlotWindow& box) { return CheckPlotContents(box, m_walk); }

    bool operator()(QIVItemButtonWindow& box) {
        return m_walk.CheckChildren(box) &&
               (!HasCancelButton(box) ||
                ReportError(box, "In \"normal\" boxes cancel buttons are not allowed.."));
    }

    bool operator()(QIVHistoryWindow& box) { return m_walk.CheckChildren(box) && CheckLabelsDiffer(box); }

    bool operator()(QIVHelpWindow& box) { return m_walk.CheckInserts(box.help, "Error in help text: "); }

    bool operator()(QIVMultimediaWindow& box) {
        return m_walk.CheckInserts(box.url, "Error in URL: ") &&
               m_walk.CheckOptionalNumber(box, box.startAfter, "error in start after") &&
               m_walk.CheckOptionalNumber(box, box.volume, "error in volume");
    }

    bool operator()(QIVContractWorkWindow& box) { return m_walk.CheckChildrenIn(box.table, box); }

    // The number of records is evaluated after CheckChildrenIn has closed its scope on the table,
    // so it can't rely on that scope. The checks that need the buttons and the stage come last,
    // once the contents are known to be right.
    bool operator()(QIVMakeContractWindow& box) {
        if (!m_walk.CheckChildrenIn(box.table, box)) {
            return false;
        }
        if (!CheckExpressionText(box.numRecords, m_context)) {
            return ReportError(box, "Error in number of records");
        }
        if (box.HasInput() && !HasOkButton(box)) {
            return ReportError(box, "If there is input to enter, an OK button is required "
                                    "(button without \"No record created or selected\").");
        }
        // A walk that was started without enclosing nodes has no stage to compare the box with, so
        // the rules about stages are passed over.
        return m_walk.ancestors.empty() || CheckStageOfOffers(box);
    }

    bool operator()(QIVShowContractWindow& box) {
        if (!m_walk.CheckChildrenIn(box.table, box) ||
            !m_walk.CheckSelection(box, box.table, box.condition, box.sortFields)) {
            return false;
        }
        // The owner variable is looked up with the table's scope open, which CheckChildrenIn has
        // closed again by now.
        const CScopeCloser record(m_context, box.table, 0);
        return box.ownerVariable.empty() || m_context.FindCell(box.ownerVariable) ||
               Refuse("The owner variable is not defined.");
    }

    bool operator()(QIVChatterbox& box) {
        return CheckChatLine(box) &&
               m_walk.CheckOptionalNumber(box, box.inputLength, "error in number of characters") &&
               m_walk.CheckOptionalNumber(box, box.inputNumLines, "error in number of lines") &&
               m_walk.CheckSelection(box, box.table, box.condition, {});
    }

private:
    // Counts all labels first, then reports the first item whose label occurs more than once. For
    // the labels A, B, A the counts are 2 and 1, and the first A is reported.
    bool CheckLabelsDiffer(const QIVHistoryWindow& box) {
        std::map<std::string_view, int> uses;
        for (const QIVInfoItem& item : box.items) {
            ++uses[item.label.Text()];
        }
        for (const QIVInfoItem& item : box.items) {
            if (uses[item.label.Text()] > 1) {
                // CheckChildren has closed its level after success, so one is opened again here;
                // like other failures, this one leaves it open.
                m_walk.path.Push();
                return Refuse(fmt::format("Label \"{}\" in history box not unique.", item.label.Text()));
            }
        }
        return true;
    }

    // The front of the ancestors is the outermost node. If that is not a stage, the box belongs to
    // the background, where offers can't be made.
    bool CheckStageOfOffers(const QIVMakeContractWindow& box) {
        const auto* stage = NodeAs<QIVStage>(m_walk.ancestors.front());
        if (stage == nullptr) {
            return ReportError(box, "Contract boxes cannot be placed in the background.");
        }
        // The text itself is compared, not its value: "1" passes, while "1.0" or an expression
        // that gives 1 is refused.
        if (stage->TimeoutAlways() && box.numRecords.Text() != "1") {
            return ReportError(
                box, "In auctions (stages with automatic timeout), you can only make ONE offer at a time.");
        }
        if (stage->TimeoutAlways() && HasCancelButton(box)) {
            return ReportError(box,
                               "In auction (stages with automatic timeout) you cannot place cancel buttons.");
        }
        return true;
    }

    // The input variable, the output text and the children share one scope on the table. The
    // variable is declared first, so the output text and the children can already refer to it.
    bool CheckChatLine(QIVChatterbox& box) {
        const CScopeCloser record(m_context, box.table, 0);
        return (box.inputVariable.empty() || m_walk.DeclareInput(box, box.inputVariable, CValueString())) &&
               m_walk.CheckInserts(box.outputText, "Error in item: ") && m_walk.CheckChildren(box);
    }

    CheckWalk& m_walk;
    CMultiVarTable& m_context;
};

}  // namespace

bool CheckBox(QIVWindow& box, CheckWalk& walk) {
    return CheckSharedFields(box, walk) && VisitNode<BoxClasses>(box, BoxCheck(walk));
}

// Checks the fields of one box without a walk: neither its children nor the rules of its kind are
// looked at. Messages go through Refuse and so don't name the box.
bool CheckBoxFields(const QIVWindow& box, CMultiVarTable& context) {
    const CScopeSaver saver(context);
    return CheckPlacement(box, Units::KnownOnly, context) &&
           (CheckConditionTextOrEmpty(box.displayCondition, context) ||
            Refuse("Error in display condition."));
}

}  // namespace murvel
