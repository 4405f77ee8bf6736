/*
 * Chooses the class for a multimedia box by the extension of its expanded file name. The choice is
 * made once, when the box is created; both classes call CurrentFileName again in Refresh to notice
 * changes in the tables.
 */
#include "clientview/media/multimedia_box.h"

#include <algorithm>

#include "calc/language/text_functions.h"
#include "client/screen/screen_context.h"
#include "clientview/media/image_ctrl.h"
#include "clientview/media/multimedia_ctrl.h"
#include "foundation/text/text.h"
#include "model/boxes/plain_boxes.h"

namespace murvel {

MediaKind MediaKindOf(std::string_view fileName) {
    // New extensions must be in upper case and with their dot, since the name is raised to upper
    // case before its end is compared.
    static constexpr std::string_view kPictures[] = {".JPG", ".GIF", ".BMP"};
    static constexpr std::string_view kClips[] = {".WAV", ".MP3", ".AVI", ".WMA", ".WMV", ".MPG"};

    const std::string name = ToUpper(fileName);
    const auto matches = [&](std::string_view extension) { return name.ends_with(extension); };
    if (std::ranges::any_of(kPictures, matches)) {
        return MediaKind::Picture;
    }
    return std::ranges::any_of(kClips, matches) ? MediaKind::Clip : MediaKind::None;
}

FitOptions MultimediaBox::Fit() const {
    return {
        .keepAspect = m_box.maintainAspectRatio, .enlarge = m_box.enlargeToFit, .shrink = m_box.shrinkToFit};
}

std::string CurrentFileName(const QIVMultimediaWindow& box, const ScreenContext& screen) {
    return ExpandInserts(box.url, *screen.Tables());
}

// The new object keeps references to its arguments, which must outlive it. Callers must be ready
// for null.
std::unique_ptr<CustomBox> MakeMultimediaBox(const QIVMultimediaWindow& box, ScreenContext& screen,
                                             PlotResources& resources) {
    switch (MediaKindOf(CurrentFileName(box, screen))) {
    case MediaKind::Picture: return std::make_unique<QIVImageCtrl>(box, screen, resources);
    case MediaKind::Clip: return std::make_unique<QIVMultimediaCtrl>(box, screen);
    case MediaKind::None: break;
    }
    return nullptr;
}

}  // namespace murvel
