/*
 * Works out which part of a picture or clip is drawn, and where in the area. What may not be
 * scaled is shown at its own size, cut to its middle part if it is too large. FitPicture can treat
 * width and height apart, while FitClip scales both or neither.
 */
#include "clientview/media/media_fit.h"

#include <algorithm>
#include <cstdint>

#include "foundation/text/numbers.h"

namespace murvel {
namespace {

bool IsEmpty(Size size) {
    return size.width <= 0 || size.height <= 0;
}

// One axis is enough, so two sizes can each exceed the other, as 400 x 100 and 200 x 200 do.
bool Exceeds(Size size, Size other) {
    return size.width > other.width || size.height > other.height;
}

Rect Centred(Size inner, Size outer) {
    return Rect{0, 0, inner.width, inner.height}.Moved((outer.width - inner.width) / 2,
                                                       (outer.height - inner.height) / 2);
}

Size Overlap(Size first, Size second) {
    return {std::min(first.width, second.width), std::min(first.height, second.height)};
}

MediaPlacement Unscaled(Size picture, Size area) {
    const Size shown = Overlap(picture, area);
    return {Centred(shown, picture), Centred(shown, area)};
}

Size ScaledKeepingAspect(Size picture, Size area) {
    // The smaller ratio wins, so that nothing sticks out: 400 x 200 in 200 x 200 would be 400 wide
    // at full height, so the width decides and gives 200 x 100. The product has 64 bits to avoid
    // an overflow.
    const std::int64_t widthAtFullHeight = std::int64_t{area.height} * picture.width / picture.height;
    const double scale = widthAtFullHeight < area.width ? static_cast<double>(area.height) / picture.height
                                                        : static_cast<double>(area.width) / picture.width;
    return {ToInteger<int>(picture.width * scale), ToInteger<int>(picture.height * scale)};
}

}  // namespace

MediaPlacement FitPicture(Size picture, Size area, FitOptions options) {
    if (IsEmpty(picture) || IsEmpty(area)) {
        return {};
    }
    const bool scales =
        (options.shrink && Exceeds(picture, area)) || (options.enlarge && Exceeds(area, picture));
    if (!scales) {
        return Unscaled(picture, area);
    }
    if (options.keepAspect) {
        return {Centred(picture, picture), Centred(ScaledKeepingAspect(picture, area), area)};
    }
    // Each axis on its own: one that may not shrink is cut, and one that may not grow stays.
    const Size overlap = Overlap(picture, area);
    // For 400 x 100 in 200 x 200, shrink alone draws the whole picture into 200 x 100, and enlarge
    // alone stretches its middle 200 x 100 over the whole area.
    return {Centred(options.shrink ? picture : overlap, picture),
            Centred(options.enlarge ? area : overlap, area)};
}

MediaPlacement FitClip(Size clip, Size area, FitOptions options) {
    if (IsEmpty(clip) || IsEmpty(area)) {
        return {};
    }
    // Too large on one axis counts as too large: 400 x 100 in 200 x 200 needs shrink, and with
    // enlarge alone it is cut.
    const bool scales = Exceeds(clip, area) ? options.shrink : options.enlarge;
    if (!scales) {
        return Unscaled(clip, area);
    }
    return {Centred(clip, clip), Centred(options.keepAspect ? ScaledKeepingAspect(clip, area) : area, area)};
}

}  // namespace murvel
