/*
 * Builds the screen for the subject's present state and refreshes it. BuildScreen works in passes:
 * it places the boxes, which fills parts.boxes, then makes the controls of each box in the order
 * of that list, colours the plain OK buttons and refreshes. Placing and building are separate
 * because they follow different orders. The BoxBuilder carries the shared state through them: the
 * parts, the tables and the box at hand. A state that is not a stage gets a screen of its own, and
 * the passes are skipped.
 */
#include "client/screen/boxes/screen_builder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "client/screen/boxes/box_kinds.h"
#include "client/screen/screen_parts.h"
#include "model/node_classes.h"
#include "model/subject_state.h"
#include "model/treatment/background.h"

namespace murvel {
namespace {

constexpr int kAlertFrameWidth = 5;
// A computed size can be anything. This keeps the layout's sums from overflowing.
constexpr int kFarthestCoordinate = 1'000'000;

Rect WithinReach(Rect rect) {
    // The edges are those of the copy, so the caller's rectangle stays as it is. A left edge of
    // -5,000,000 becomes -1,000,000.
    for (int* edge : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
        *edge = std::clamp(*edge, -kFarthestCoordinate, kFarthestCoordinate);
    }
    return rect;
}

// Boxes are placed in the order of the treatment, but built in the order in which they cover one another.
void AddBoxes(BoxBuilder& builder, const NodeList<QIVWindow>& boxes, Rect& free,
              const std::vector<const ConditionText*>& outerConditions) {
    for (const QIVWindow& box : boxes) {
        // The free area is handed on from box to box, so the place of a box can depend on those
        // before it.
        const Rect rect = WithinReach(box.CutFreeRect(free, builder.tables));
        std::vector<const ConditionText*> conditions = outerConditions;
        // A box inside a container also carries the conditions of the containers around it.
        conditions.push_back(&box.displayCondition);

        const auto* container = NodeAs<QIVContainerWindow>(&box);
        if (container) {
            // A copy, so that the inner boxes divide the room of the container and not the free
            // area outside.
            Rect freeInside = rect;
            AddBoxes(builder, container->boxes, freeInside, conditions);
        }
        // A container goes to the back once its boxes are in the list, so it is built after them.
        // With firstBoxesOnTop, plain boxes A, B and C are built in that order, otherwise as C, B,
        // A.
        if (container || builder.parts.context.Background().firstBoxesOnTop) {
            builder.parts.boxes.emplace_back(box, rect, std::move(conditions));
        } else {
            builder.parts.boxes.emplace_front(box, rect, std::move(conditions));
        }
    }
}

bool NeedsAlertFrame(const QIVStage& stage) {
    // withAlertScreen wins over noAlertScreen, which only turns off the frame that a stage with
    // input gets by default.
    return stage.activeScreen.withAlertScreen || (stage.HasInput() && !stage.activeScreen.noAlertScreen);
}

// Returns what lies inside it.
Rect CreateAlertFrame(BoxBuilder& builder) {
    const Rect outer = builder.BoxRect();
    // An area from 0, 0 to 800, 600 leaves 5, 5 to 795, 595, and the boxes are placed in what is
    // left.
    const Rect inner = outer.Deflated(kAlertFrameWidth, kAlertFrameWidth);
    for (const Rect bar : {Rect{outer.left, outer.top, outer.right, inner.top},
                           Rect{outer.left, inner.bottom, outer.right, outer.bottom},
                           Rect{outer.left, outer.top, inner.left, outer.bottom},
                           Rect{inner.right, outer.top, outer.right, outer.bottom}}) {
        builder.Add({.kind = ControlKind::AlertBar, .rect = bar, .backColor = kNoticeColor});
    }
    return inner;
}

void CreateBoxControls(BoxBuilder& builder, CustomBoxFactory* customBoxes) {
    const QIVWindow& current = builder.Box().box;
    // Tested before the visit, so a plot box goes to the custom factory whatever its class.
    if (current.IsPlotBox()) {
        CreateCustomBox(builder, customBoxes);
        return;
    }
    VisitNode<ModelNodeClasses>(
        current, Overloaded{
                     [&](const QIVHeaderWindow& box) { CreateHeaderBox(builder, box); },
                     [&](const QIVHelpWindow& box) { CreateHelpBox(builder, box); },
                     [&](const QIVDialogWindow& box) { CreateStandardBox(builder, box); },
                     [&](const QIVGridWindow& box) { CreateGridBox(builder, box); },
                     [&](const QIVHistoryWindow& box) { CreateHistoryBox(builder, box); },
                     [&](const QIVMessageWindow& box) { CreateMessageBox(builder, box); },
                     [&](const QIVButtonWindow&) { CreateCalculatorBox(builder); },
                     [&](const QIVContainerWindow&) { builder.AddFrame(); },
                     [&](const QIVMakeContractWindow& box) { CreateMakeContractBox(builder, box); },
                     [&](const QIVShowContractWindow& box) { CreateShowContractBox(builder, box); },
                     [&](const QIVChatterbox& box) { CreateChatBox(builder, box); },
                     [&](const QIVMultimediaWindow&) { CreateCustomBox(builder, customBoxes); },
                     [&](const QIVSlideShowWindow&) { CreateCustomBox(builder, customBoxes); },
                     [](const QIVStageTreeItem&) {},
                 });
}

void PlaceBoxes(BoxBuilder& builder, const QIVStage& stage, bool active) {
    const CPGXGenParam& background = builder.parts.context.Background();
    const QIVScreen& screen = active ? stage.activeScreen : stage.waitingScreen;
    Rect free = active && NeedsAlertFrame(stage) ? CreateAlertFrame(builder) : builder.BoxRect();
    // The boxes of the background come first and use the same free area, so the stage's own boxes
    // get what these leave.
    if (screen.usesBackground) {
        AddBoxes(builder, (active ? background.activeScreen : background.waitingScreen).boxes, free, {});
    }
    AddBoxes(builder, screen.boxes, free, {});
}

}  // namespace

void BuildScreen(ScreenParts& parts, const ScreenSetup& setup) {
    const auto tables = parts.context.Tables();
    BoxBuilder builder(parts, setup, *tables);
    const int state = parts.context.State();
    if (!IsStageState(state)) {
        CreateBancruptScreen(builder);
        return;
    }
    const bool active = IsActiveStageState(state);
    parts.titleMark = active ? "***" : "-";
    if (const QIVStage* stage = parts.context.Background().GetStageOfState(state)) {
        PlaceBoxes(builder, *stage, active);
    }
    // Waits until the placing has ended, since the box placed last may stand at the front of the
    // list.
    for (QIVWindowInfo& box : parts.boxes) {
        builder.BeginBox(box);
        CreateBoxControls(builder, setup.customBoxes);
    }
    // Has to follow the loop, as an entry in one box also colours the plain OK buttons of boxes
    // built before it.
    if (builder.hasEntries) {
        for (const ControlId button : builder.plainOkButtons) {
            parts.controls.Edit(button).backColor = kButtonColor;
        }
    }
    RefreshBoxes(parts, *tables);
}

void RefreshBoxes(ScreenParts& parts, CMultiVarTable& tables) {
    for (ContractList& list : parts.contractLists) {
        list.Update(tables, parts.context.Subject());
    }
    for (ChatList& list : parts.chatLists) {
        list.Update(tables);
    }
    for (QIVWindowInfo& box : parts.boxes) {
        // Null for boxes that CreateCustomBox did not handle and for those whose factory made
        // nothing.
        if (box.custom) {
            box.custom->Refresh();
        }
        box.ApplyDisplayCondition(tables, parts.controls);
    }
}

}  // namespace murvel
