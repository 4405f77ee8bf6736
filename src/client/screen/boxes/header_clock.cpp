/*
 * Puts the remaining time into those labels that the header box has, and leaves out the others.
 */
#include "client/screen/boxes/header_clock.h"

#include <algorithm>
#include <string>

namespace murvel {

void HeaderClock::Show(ControlList& controls, int remainingSeconds, bool clockSeenBefore) const {
    if (seconds != kNoControl) {
        controls.SetText(seconds, std::to_string(std::max(remainingSeconds, 0)));
        controls.SetVisible(caption, true);
        controls.SetVisible(seconds, true);
    }
    // It blinks once the time is out.
    if (timeOutText != kNoControl) {
        // The text shows at -2 and -4 but not at -1 or -3, while the number stays at 0.
        controls.SetVisible(timeOutText,
                            clockSeenBefore && remainingSeconds < 0 && remainingSeconds % 2 == 0);
    }
}

}  // namespace murvel
