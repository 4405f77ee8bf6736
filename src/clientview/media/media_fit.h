// Where a picture or a clip goes in its multimedia box.
#pragma once

#include "foundation/geometry.h"

namespace murvel {

struct FitOptions {
    bool keepAspect = false;
    bool enlarge = false;
    bool shrink = false;
};

// The middle part `source` of the picture is drawn into `target`, which is centred in the area.
struct MediaPlacement {
    Rect source{};
    Rect target{};

    bool operator==(const MediaPlacement&) const = default;
};

// Both give empty rectangles when either size is empty.
MediaPlacement FitPicture(Size picture, Size area, FitOptions options);
MediaPlacement FitClip(Size clip, Size area, FitOptions options);

}  // namespace murvel
