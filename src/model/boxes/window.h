// The base of all boxes, the rectangles of a subject's screen. Boxes are placed one after the other: each
// takes its rectangle from the space that is still free, and may cut that down for those that follow.
#pragma once

#include <string>
#include <string_view>

#include "calc/language/source_text.h"
#include "foundation/geometry.h"
#include "model/tree/stage_tree_item.h"

namespace murvel {

using BoxRect = Rect;

// A stretch along one axis.
struct Interval {
    int start = 0;
    int end = 0;

    bool operator==(const Interval&) const = default;
};

class QIVWindow : public QIVStageTreeItem {
public:
    MURVEL_PERSISTENT("QIVWindow")

    std::string name;
    bool hasFrame = true;
    // The size, and the distances from the edges of the free space (box_size.h). Empty when not given.
    std::string left;
    std::string right;
    std::string width;
    std::string top;
    std::string bottom;
    std::string height;
    // The sides from which the free space recedes to this box.
    bool cutLeft = false;
    bool cutRight = false;
    bool cutTop = false;
    bool cutBottom = false;
    // Empty: always shown.
    ConditionText displayCondition;

    // The box along one axis. A text that yields no size counts as not given.
    static Interval PlaceBox(Interval free, std::string_view before, std::string_view size,
                             std::string_view after, CMultiVarTable& context);

    // Returns the box's rectangle and leaves in `free` what remains for the next box.
    BoxRect CutFreeRect(BoxRect& free, CMultiVarTable& context) const;

    // Slides hold no other boxes.
    virtual bool IsPlotBox() const { return false; }

    // Clears the six texts, the cuts and the display condition.
    void ResetPlacement() override;

    // DeclareBoxVariables, then the children.
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;

protected:
    // Declares what the display condition and the six texts read, in "globals" and "subjects".
    void DeclareBoxVariables(CMultiVarTable& target, const CMultiVarTable& source) const;

    // Makes the box a strip along the lower edge of the free space.
    void DockAtBottom(std::string stripHeight);

private:
    void ReadNumericPlacement(CVersionArchive& archive);
};

}  // namespace murvel
