// The fixed colours of a subject's screen.
#pragma once

#include "foundation/geometry.h"

namespace murvel {

inline constexpr Color kTextColor{0, 0, 0};
// The face of a button that sends entries, and of one that only goes on.
inline constexpr Color kButtonColor{255, 90, 90};
inline constexpr Color kPlainButtonColor{200, 200, 200};
inline constexpr Color kNoticeColor{255, 255, 0};
inline constexpr Color kEntryBackgroundColor{210, 210, 255};
inline constexpr Color kClockTextColor{255, 0, 0};
// Rows of lists: the subject's own contracts, and past periods.
inline constexpr Color kOwnEntryColor{0, 0, 200};
inline constexpr Color kPastRowColor{64, 64, 64};

}  // namespace murvel
