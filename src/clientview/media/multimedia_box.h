// The multimedia box of a subject's screen. The extension of its first file makes it a picture or a clip for
// as long as the screen lives.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "client/screen/custom_box.h"
#include "clientview/media/media_fit.h"

namespace murvel {

class PlotResources;
class QIVMultimediaWindow;

enum class MediaKind { None, Picture, Clip };

// By the extension, in any case.
MediaKind MediaKindOf(std::string_view fileName);

// What the two kinds share.
class MultimediaBox : public CustomBox {
public:
    FitOptions Fit() const;

protected:
    MultimediaBox(const QIVMultimediaWindow& box, ScreenContext& screen) : m_box(box), m_screen(screen) {}

    const QIVMultimediaWindow& m_box;
    ScreenContext& m_screen;
    std::string m_fileName;
};

// The box's file name with its inserts expanded.
std::string CurrentFileName(const QIVMultimediaWindow& box, const ScreenContext& screen);

// A QIVImageCtrl or a QIVMultimediaCtrl. Null for a file that is neither picture nor clip.
std::unique_ptr<CustomBox> MakeMultimediaBox(const QIVMultimediaWindow& box, ScreenContext& screen,
                                             PlotResources& resources);

}  // namespace murvel
