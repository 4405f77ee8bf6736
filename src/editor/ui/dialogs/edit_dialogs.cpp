/*
 * Chooses and runs the dialog for a tree node by its class, and the one for the general
 * parameters. In each case an edit object is set up on the target, a form is made from its draft
 * or from the edit itself, and the two are run together, with the result saying whether the dialog
 * was confirmed.
 */
#include "editor/ui/dialogs/edit_dialogs.h"

#include <QApplication>

#include "editor/edits/node_edit.h"
#include "editor/edits/parameter_edits.h"
#include "editor/ui/dialogs/forms/forms.h"

namespace murvel {
namespace {

using namespace form;

class OpenDialog {
public:
    explicit OpenDialog(const EditContext& place) : m_place(place) {}

    template <class Node>
    bool operator()(Node& node) const {
        // A class with no MakeForm for its node and context has no dialog: it beeps and counts as
        // not confirmed. The overloads below are not templates and win for their own classes.
        if constexpr (requires { MakeForm(node, m_place); }) {
            NodeEdit edit(node, m_place);
            return RunForm(MakeForm(edit.draft, m_place), edit);
        } else {
            QApplication::beep();
            return false;
        }
    }

    bool operator()(QIVStage& stage) const { return RunOwnEdit<StageEdit>(stage); }
    bool operator()(QIVDatabaseInfo& table) const { return RunOwnEdit<TableEdit>(table); }
    bool operator()(QIVPlotInput& input) const { return RunOwnEdit<PlotInputEdit>(input); }

    bool operator()(QIVProgram& program) const {
        NodeEdit edit(program, m_place);
        return RunProgramForm(
            MakeForm(edit.draft, m_place), [&] { return edit.Commit(); }, "ProgramDialog");
    }

private:
    template <class OwnEdit, class Node>
    bool RunOwnEdit(Node& node) const {
        OwnEdit edit(node, m_place);
        return RunForm(MakeForm(edit, m_place), edit);
    }

    // Only a reference, so the context must outlive this object; EditNode uses it up within one
    // expression.
    const EditContext& m_place;
};

}  // namespace

bool EditDialogs::EditNode(QIVStageTreeItem& node, const EditContext& context) {
    return VisitNode<AllNodeClasses>(node, OpenDialog(context));
}

bool EditDialogs::EditGeneralParameters(CGenParam& parameters, const AdmitParameters& admit) {
    // The counts are checked first, and the caller's `admit` is asked only when they pass.
    Edit<CGenParam> edit(parameters,
                         [&](const CGenParam& trial) { return AdmitCounts(trial) && admit(trial); });
    // Confirmed rules count at once, whatever becomes of the general parameters.
    const auto editRules = [&](QWidget* parent) {
        Edit<QIVBancruptRules> rules(parameters.bancruptRules, &QIVBancruptRules::Check);
        RunForm(MakeForm(rules.draft), rules, parent);
        // The outer draft still holds the rules from before this dialog. Without this copy,
        // confirming the outer form would put the old ones back.
        edit.draft.bancruptRules = parameters.bancruptRules;
    };
    return RunForm(MakeForm(edit.draft, editRules), edit);
}

}  // namespace murvel
