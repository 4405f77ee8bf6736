/*
 * Turns a layout made from left to right into the controls of a screen. Add handles what depends
 * on the box's display condition and leaves the rest to AddUnconditional, which mirrors the
 * control and puts it in the screen's list. Both go by the box begun last, or by the whole screen
 * before the first.
 */
#include "client/screen/boxes/box_builder.h"

#include <algorithm>
#include <utility>

#include "client/screen/screen_parts.h"
#include "foundation/text/standard_names.h"

namespace murvel {
namespace {

// Keeps the layout's sums far from overflowing.
constexpr int kLargestFontSize = 1000;

}  // namespace

// RichHeight uses the measurer, so the class must go on declaring the measurer before
// singleLineHeight: members are initialised in the order of their declaration.
BoxBuilder::BoxBuilder(ScreenParts& parts, const ScreenSetup& setup, CMultiVarTable& tables)
    : parts(parts),
      tables(tables),
      measurer(setup.measurer),
      metrics(std::clamp(setup.fontSize, 1, kLargestFontSize)),
      direction(setup.direction),
      singleLineHeight(RichHeight(strLineSample, kMeasuringWidth)),
      m_screenRect{0, 0, setup.size.width, setup.size.height} {}

Rect BoxBuilder::BoxRect() const {
    return m_box ? m_box->rect : m_screenRect;
}

ControlId BoxBuilder::Add(Control control, ControlList::Action action) {
    // A box's control starts hidden, and its id is kept with the box so that the display condition
    // can be applied to it later.
    control.visible = !m_box;
    const ControlId id = AddUnconditional(std::move(control), std::move(action));
    if (m_box) {
        m_box->controls.push_back(id);
    }
    return id;
}

ControlId BoxBuilder::AddUnconditional(Control control, ControlList::Action action) {
    control.rect = MirrorHorizontal(direction, BoxRect().left, BoxRect().right, control.rect);
    control.alignment = MirrorAlignment(direction, control.alignment);
    control.mirrored = direction == ReadingDirection::RightToLeft;
    return parts.controls.Add(std::move(control), std::move(action));
}

ControlId BoxBuilder::AddRichLabel(Rect rect, std::string text, Alignment alignment) {
    return Add(
        {.kind = ControlKind::RichLabel, .rect = rect, .text = std::move(text), .alignment = alignment});
}

void BoxBuilder::AddFrame() {
    if (m_box->box.hasFrame) {
        Add({.kind = ControlKind::Frame, .rect = BoxRect().Deflated(kMargin, kMargin)});
    }
}

int BoxBuilder::RichHeight(std::string_view text, int width) const {
    return measurer.MeasureRichHeight(text, width, FontRole::Normal);
}

}  // namespace murvel
