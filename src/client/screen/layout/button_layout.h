// Where the buttons of a box lie, and what they leave for its items.
#pragma once

#include <vector>

#include "client/screen/layout/metrics.h"
#include "client/screen/text_measurer.h"
#include "model/boxes/item_boxes.h"

namespace murvel {

struct ButtonLayout {
    Rect itemArea;
    // One for each button of the box. Those that are not shown take their room all the same.
    std::vector<Rect> buttons;
};

ButtonLayout LayoutButtons(Rect rect, const BoxWithButtons& box, const Metrics& metrics,
                           TextMeasurer& measurer);

}  // namespace murvel
