// The labels of a header box that show the remaining time. They belong to the screen: the first clock message
// shows them, whatever the display condition of their box says.
#pragma once

#include "client/screen/control_list.h"

namespace murvel {

struct HeaderClock {
    void Show(ControlList& controls, int remainingSeconds, bool clockSeenBefore) const;

    ControlId caption = kNoControl;
    ControlId seconds = kNoControl;
    ControlId timeOutText = kNoControl;
};

}  // namespace murvel
