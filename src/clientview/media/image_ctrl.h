// A multimedia box that shows a picture, and another one when the tables change its file name.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "clientview/media/multimedia_box.h"
#include "clientview/plots/drawing/plot_resources.h"

namespace murvel {

class QIVImageCtrl final : public MultimediaBox {
public:
    QIVImageCtrl(const QIVMultimediaWindow& box, ScreenContext& screen, PlotResources& resources)
        : MultimediaBox(box, screen), m_resources(resources) {}

    // Null when the file is missing or no picture.
    const PlotPicture* Picture() const { return m_picture.get(); }
    // Called after the picture has been replaced. May be empty.
    void SetObserver(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

    void Refresh() override;

private:
    PlotResources& m_resources;
    std::shared_ptr<const PlotPicture> m_picture;
    std::function<void()> m_onChanged;
};

}  // namespace murvel
