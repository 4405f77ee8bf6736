/*
 * Stores a plot input and declares the variables that its action writes and reads. InputVariables
 * picks the texts that belong to the action, and OpenScopes moves to the scopes in which they are
 * looked up. The declaring methods save the scopes, call OpenScopes with the path to the parent,
 * and then go through those texts. Checkers and programs hang below the input as children, while
 * plot items stay out of loading and numbering.
 */
#include "plotquest/plot/plot_input.h"

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "model/programs/program.h"
#include "model/tree/input_variables.h"
#include "plotquest/plot/plot_graph.h"
#include "plotquest/text_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithEvent = 21;
constexpr int kFirstVersionWithKey = 23;
constexpr int kFirstVersionWithDragSnap = 32;
constexpr int kFirstVersionWithSnapProgram = 33;

}  // namespace

bool QIVPlotInput::HasModifier(PlotKeyModifier modifier) const {
    // With Shift and Ctrl set the bits are 1 + 4 = 5. Testing Alt gives 5 & 2 = 0, hence false.
    return (keyModifiers & static_cast<PlotKeyModifiers>(modifier)) != 0;
}

void QIVPlotInput::AddModifier(PlotKeyModifier modifier) {
    keyModifiers |= static_cast<PlotKeyModifiers>(modifier);
}

// The views point into the input's own strings, so they must not be kept beyond a change to those
// strings or the input's end.
std::vector<std::string_view> QIVPlotInput::InputVariables() const {
    switch (action) {
    case PlotInputAction::New:
    case PlotInputAction::Select: return {xVariable, yVariable};
    case PlotInputAction::Drag:
        return {dragSnapX0, dragSnapY0, dragSnapX, dragSnapY, dragSnapXCorrected, dragSnapYCorrected};
    }
    // Reached by a loaded action number outside the enumeration. Such an input declares no input
    // variables.
    return {};
}

// The last ancestor has to be the parent, so this must be called before the input itself is put on
// the path.
void QIVPlotInput::OpenScopes(const NodePath& ancestors, CMultiVarTable& context) const {
    if (action == PlotInputAction::New) {
        // For the subjects table no scope is pushed, and the variables are looked up in the scopes
        // already open.
        if (table != strSubjects) {
            context.PushScope(table, 0);
        }
    } else if (!ancestors.empty() && NodeAs<QIVPlotGraph>(ancestors.back()) != nullptr) {
        context.PopScope();
    }
}

bool QIVPlotInput::CanContain(const QIVStageTreeItem& node) const {
    return checkers.Accepts(node) || programs.Accepts(node);
}

// The clients never get the items, and must arrive at the same ids as the server.
void QIVPlotInput::Number(NodeIndex& index) {
    TakeNextId(index);
    for (QIVStageTreeItem* child : Children()) {
        if (!items.Accepts(*child)) {
            child->Number(index);
        }
    }
}

void QIVPlotInput::DeclareVariables(CMultiVarTable& context, NodePath& path) {
    // OpenScopes may push or pop, so the scopes are saved whole and restored on return.
    const CScopeSaver saver(context);
    OpenScopes(path, context);
    // Declared ahead of the base call, so that the variables exist before the children's turn
    // comes.
    for (const std::string_view variable : InputVariables()) {
        DeclareInputVariable(variable, context);
    }
    QIVPlotItem::DeclareVariables(context, path);
}

void QIVPlotInput::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                        NodePath& path) const {
    const CScopeSaver saver(target);
    if (action == PlotInputAction::New) {
        // The client evaluates the condition before there is a new record.
        DeclareTextVariables(target, source, displayCondition);
    }
    OpenScopes(path, target);
    // For New this is the second pass, now with the scope of its table open if it has pushed one.
    DeclareTextVariables(target, source, displayCondition);
    for (const std::string_view variable : InputVariables()) {
        // The texts are treated as expressions because an array element also reads its index: a[i]
        // needs i as well as a.
        DeclareExpressionVariables(std::string(variable), target, source);
    }
    if (action == PlotInputAction::Drag) {
        DeclareProgramVariables(dragSnapProgram, target, source);
    }
    // The children are walked here and not by the base class, because the checkers need other
    // scopes than the items and the programs are left out.
    const PathEntry entry(path, *this);
    for (const QIVPlotItem& item : items) {
        item.DeclareUsedVariables(target, source, path);
    }
    // The client expands the message of a checker in the subject's own record.
    target.SetScopes2(strGlobals, 0, strSubjects, 0);
    // The scopes set above replace the input's own until the function returns, so the checkers
    // have to come last.
    for (const QIVChecker& checker : checkers) {
        checker.DeclareUsedVariables(target, source, path);
    }
}

void QIVPlotInput::DeclareInputArrays(CMultiVarTable& target, NodePath& path) const {
    const CScopeSaver saver(target);
    OpenScopes(path, target);
    for (const std::string_view variable : InputVariables()) {
        DeclareInputArray(variable, target);
    }
    QIVPlotItem::DeclareInputArrays(target, path);
}

void QIVPlotInput::EncloseProgram(ProgramScopes& scopes) const {
    // Select, like an unlisted action, leaves the enclosing scopes as they are.
    if (action == PlotInputAction::New || action == PlotInputAction::Drag) {
        scopes.Restart();
    }
}

void QIVPlotInput::Serialize(CVersionArchive& archive) {
    const int version = archive.GetVersion();
    QIVPlotItem::Serialize(archive);
    // The base class has to read the items even though they are dropped, or the archive would not
    // stand at the input's own fields.
    if (archive.IsLoading()) {
        items.Clear();
    }
    // The condition is stored once, but its place depends on the version: version 26 has it here,
    // after the items, and version 27 has it in the base class's part, before them.
    if (version < kFirstVersionWithDisplayCondition) {
        SerializeText(archive, displayCondition);  // Inputs had theirs before the other items did.
    }
    archive.Enum32(action);
    // Fields that a file is too old to hold keep their values. A new input read from version 20
    // stays with LeftClick.
    if (version >= kFirstVersionWithEvent) {
        archive.Enum32(event);
    }
    SerializeTexts(archive, table, xVariable, yVariable);
    archive.Int32(reserved);
    SerializeWord(archive, leaveStage);
    if (version >= kFirstVersionWithKey) {
        archive.As<std::uint8_t>(key);
        archive.UInt16(keyModifiers);
    }
    if (version >= kFirstVersionWithDragSnap) {
        SerializeDragSnap(archive);
    }
    SerializeActions(archive);
}

void QIVPlotInput::SerializeDragSnap(CVersionArchive& archive) {
    SerializeTexts(archive, dragSnapX0, dragSnapY0, dragSnapX, dragSnapY);
    if (archive.GetVersion() >= kFirstVersionWithSnapProgram) {
        SerializeTexts(archive, dragSnapXCorrected, dragSnapYCorrected, dragSnapProgram);
        return;
    }
    // No program, but it shows the experimenter the two expressions from which to write one.
    const std::string correctedX = archive.ReadText();
    const std::string correctedY = archive.ReadText();
    dragSnapProgram = fmt::format("corrected x:{}\r\ncorrected y:{}", correctedX, correctedY);
}

}  // namespace murvel
