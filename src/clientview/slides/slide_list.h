// The slides of a slide-show box in the order of play, each evaluated and drawn once, before any is shown.
#pragma once

#include <memory>
#include <vector>

#include "clientview/plots/drawing/plot.h"

namespace murvel {

class CMultiVarTable;
class QIVSlideShowWindow;

// The id of the empty slide that ends every show.
inline constexpr int kClosingSlideId = -1;

// A show is cut off after so many slides, however often its sequences ask to be repeated.
inline constexpr int kMaxSlides = 1'000'000;

struct QIVSlideInfo {
    int slideId = kClosingSlideId;
    // Never null. Repeats share it.
    std::shared_ptr<const QIVPlot> drawing;
    // Until the next slide: video frames if the box asks for `vsync`, else milliseconds.
    int duration = 0;
};

using SlideList = std::vector<QIVSlideInfo>;

struct SlideSetup {
    Size size;
    bool firstBoxesOnTop = false;
    PlotResources& resources;
    // That of the subject's language.
    int codePage = 0;
};

SlideList PrepareSlides(const QIVSlideShowWindow& box, const SlideSetup& setup, CMultiVarTable& context);

}  // namespace murvel
