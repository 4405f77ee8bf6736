// What a click, a key or the pointer does in a plot box. The input belongs to the item that holds it; one
// that makes a new record lies directly in the box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/text/standard_names.h"
#include "model/items/response_actions.h"
#include "plotquest/plot/plot_item.h"

namespace murvel {

// A loaded input keeps numbers that are none of these.
enum class PlotInputAction : std::int32_t { New = 0, Select = 1, Drag = 2 };
enum class PlotInputEvent : std::int32_t {
    LeftClick = 0,
    RightClick = 1,
    KeyPressed = 2,
    MouseEnter = 3,
    MouseLeave = 4,
};

enum class PlotKeyModifier : std::uint16_t { Shift = 1, Alt = 2, Ctrl = 4 };

// Any combination of the PlotKeyModifier bits.
using PlotKeyModifiers = std::uint16_t;

// Its `items` are stored, but dropped when it is read, and get no id.
class QIVPlotInput : public QIVPlotItem, public ResponseActions {
public:
    MURVEL_PERSISTENT("QIVPlotInput")

    PlotInputAction action = PlotInputAction::New;
    PlotInputEvent event = PlotInputEvent::LeftClick;
    // Where New makes its record.
    std::string table = strContracts;
    // For New and Select: the variables or array elements that receive the point.
    std::string xVariable;
    std::string yVariable;
    // Stored, but without meaning.
    std::int32_t reserved = 0;
    bool leaveStage = false;
    char key = ' ';
    PlotKeyModifiers keyModifiers = 0;
    // For Drag: the variables of the start p0, of the pointer p, and of the point p' to which the program
    // snaps it.
    std::string dragSnapX0;
    std::string dragSnapY0;
    std::string dragSnapX;
    std::string dragSnapY;
    std::string dragSnapXCorrected;
    std::string dragSnapYCorrected;
    ProgramText dragSnapProgram;

    bool HasModifier(PlotKeyModifier modifier) const;
    void AddModifier(PlotKeyModifier modifier);

    // The variable texts that the action writes to. Some may be empty.
    std::vector<std::string_view> InputVariables() const;

    // Turns the scopes of the input's place into those of its variables: New enters its table, and the other
    // actions of a graph's own input leave the graph's. The caller saves the scopes.
    void OpenScopes(const NodePath& ancestors, CMultiVarTable& context) const;

    bool CanContain(const QIVStageTreeItem& node) const override;
    void Number(NodeIndex& index) override;
    void DeclareVariables(CMultiVarTable& context, NodePath& path) override;
    // Of its checkers only the messages count, and of its programs nothing.
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void DeclareInputArrays(CMultiVarTable& target, NodePath& path) const override;
    void EncloseProgram(ProgramScopes& scopes) const override;

    // Every input counts as a button that ends the stage, whatever leaveStage says.
    bool HasInput() const override { return true; }
    int CountVisibleEndingButtons() const override { return 1; }
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&items, &checkers, &programs}; }

private:
    void SerializeDragSnap(CVersionArchive& archive);
};

}  // namespace murvel
