/*
 * Builds the surroundings that a node's dialog works in: copies of the objects above the node and,
 * for a treatment, the table declarations and the variables that exist before it. One walk up the
 * parents copies the ancestors and finds the root. A second walk goes down from the root in tree
 * order, lets each object it passes declare its variables and open its scopes, and stops at the
 * target with those scopes still open. A questionnaire needs no second walk, because its variables
 * come from the session's tables.
 */
#include "editor/trees/edit_context.h"

#include <optional>
#include <string_view>

#include "calc/context/guards.h"
#include "editor/checks/questionnaire_check.h"
#include "editor/trees/tree_node.h"
#include "foundation/text/standard_names.h"
#include "model/tree/input_variables.h"
#include "plotquest/node_classes.h"

namespace murvel {
namespace {

using DeclaringClasses = NodeClasses<QIVInfoItem, QIVProgram, QIVPlotInput, QIVPlotGraph,
                                     QIVContractWorkWindow, QIVChatterbox, QIVSlideSequence>;

// Declares the variables of one object, and opens the scopes that its children stand in.
class Declaration {
public:
    Declaration(CMultiVarTable& context, const NodePath& ancestors)
        : m_context(context), m_ancestors(ancestors) {}

    // Takes the objects that have no overload of their own below; they declare nothing and open no
    // scope.
    void operator()(const QIVStageTreeItem& /*object*/) {}

    void operator()(const QIVInfoItem& item) {
        if (item.input) {
            Declare(item.variable, item.InitialInputValue());
        }
    }

    void operator()(const QIVProgram& program) {
        // The scopes must be open before the text runs, since the program reads and sets its
        // variables in them.
        program.OpenScopes(m_ancestors, m_context);
        // A syntax error is for the check to report, not for the dialog of another node.
        if (!program.program.IsEmpty() && program.program.Compile(Report::Quiet)) {
            RunProgramText(program.program, m_context);
        }
    }

    void operator()(const QIVPlotInput& input) {
        input.OpenScopes(m_ancestors, m_context);
        for (const std::string_view variable : input.InputVariables()) {
            Declare(variable, CValueReal());
        }
    }

    void operator()(const QIVChatterbox& box) {
        if (!box.inputVariable.empty()) {
            m_context.PushScope(box.table, 0);
            Declare(box.inputVariable, CValueString());
        }
    }

    void operator()(const QIVPlotGraph& graph) { m_context.PushScope(graph.table, 0); }
    void operator()(const QIVContractWorkWindow& box) { m_context.PushScope(box.table, 0); }
    void operator()(const QIVSlideSequence& sequence) { m_context.PushScope(sequence.table, 0); }

private:
    // An array element needs no declaration: a program must have made its array.
    void Declare(std::string_view variable, const CValue& initial) {
        // So "x" is set to its initial value, while "x[3]" is skipped.
        if (NamesVariable(variable) && !variable.ends_with(']')) {
            m_context.SetValue(variable, initial);
        }
    }

    CMultiVarTable& m_context;
    const NodePath& m_ancestors;
};

// True once the target is reached; the scopes then stay as they are there.
bool DeclareScopeUntil(const TreeNode& node, const TreeNode& target, CMultiVarTable& context,
                       NodePath& ancestors) {
    // Asked before anything else, so the target's own declarations are not made, and a program's
    // line can be a target too.
    if (&node == &target) {
        return true;
    }
    if (node.GetRole() == TreeNode::Role::ProgramLine) {
        return false;
    }
    // Only the scopes are put back after a subtree without the target. The variables that it
    // declared stay, so a later sibling finds them but does not stand in its scopes.
    const ScopeList scopes = context.GetScopes();
    std::optional<PathEntry> entry;
    if (const QIVStageTreeItem* object = node.Object()) {
        VisitNode<DeclaringClasses>(*object, Declaration(context, ancestors));
        // Entered after the visit, so a declaration gets the ancestors without the object itself.
        // The entry lasts until this call returns, and so covers the children.
        entry.emplace(ancestors, *object);
    }
    for (const auto& child : node.Children()) {
        if (DeclareScopeUntil(*child, target, context, ancestors)) {
            return true;
        }
    }
    context.SetScopes(scopes);
    return false;
}

// Returns the root.
const TreeNode& CopyAncestors(const TreeNode& node, EditContext& context) {
    const TreeNode* parent = node.Parent();
    if (parent == nullptr) {
        return node;  // NOLINT(bugprone-return-const-ref-from-parameter): a node of its tree
    }
    // The recursion comes before the push, so the outermost ancestor is stored first. The root and
    // the background hold no object and are left out.
    const TreeNode& root = CopyAncestors(*parent, context);
    if (parent->Object() != nullptr) {
        // The raw pointer stays good when the vector grows, because only the owning pointers move
        // and not the objects.
        context.ancestors.push_back(context.ancestorCopies.emplace_back(CloneObject(parent->Object())).get());
    }
    return root;
}

void CopyTableDeclarations(const TreeNode& background, NodeList<QIVDatabaseInfo>& tables) {
    for (const auto& child : background.Children()) {
        if (const auto* table = ObjectAs<QIVDatabaseInfo>(child.get())) {
            tables.AddNew(*table);
        }
    }
}

void DeclareVariablesBefore(const TreeNode& target, const TreeNode& root, const CGenParam& parameters,
                            EditContext& context) {
    CMultiVarTable& variables = context.variables;
    const CCheckModeLock checkMode(variables);
    variables.SetAutoScope(!parameters.noAutoscope);
    // The tables come before the walk, since the programs on the way may use them. They count
    // wherever the target stands.
    for (const QIVDatabaseInfo& table : context.tables) {
        table.CreateVariables(variables, parameters);
    }
    variables.SetScopes2(strGlobals, 0, strSubjects, 0);
    NodePath ancestors;
    DeclareScopeUntil(root, target, variables, ancestors);
}

}  // namespace

EditContext MakeEditContext(const TreeNode& target, const CGenParam& parameters,
                            const ClockAndGenerator& clockAndGenerator) {
    EditContext context;
    context.variables.SetClockAndGenerator(clockAndGenerator);
    // The steps depend on each other: the programs need the clock and generator, and the
    // declarations need the copied tables. The root's first child must be the background.
    const TreeNode& root = CopyAncestors(target, context);
    CopyTableDeclarations(*root.Child(0), context.tables);
    DeclareVariablesBefore(target, root, parameters, context);
    return context;
}

EditContext MakeQuestionnaireEditContext(const TreeNode& target, const CMultiVarTable& database) {
    EditContext context;
    CopyAncestors(target, context);
    // This assignment replaces the whole table, so the clock and generator can be shared only
    // after it.
    context.variables = MakeQuestionnaireContext(database);
    context.variables.ShareClockAndGeneratorOf(database);
    return context;
}

}  // namespace murvel
