/*
 * Looks pictures up by the file name exactly as written, so two spellings of one path are loaded
 * and kept apart.
 */
#include "clientview/plots/drawing/plot_resources.h"

#include "foundation/io/paths.h"

namespace murvel {

std::shared_ptr<const PlotPicture> QIVPlotBitmapCache::Get(const std::string& fileName) {
    if (const auto cached = m_pictures.find(fileName); cached != m_pictures.end()) {
        return cached->second;
    }
    auto picture = m_resources.LoadPicture(PathFromText(fileName));
    if (picture) {
        m_pictures.emplace(fileName, picture);
    }
    return picture;
}

}  // namespace murvel
