// What drawing a plot needs of the window system: the sizes of texts, and pictures.
#pragma once

#include <compare>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/geometry.h"

namespace murvel {

// As it is made, it is the screen's normal font.
struct PlotFont {
    // Empty for the screen's face.
    std::string face{};
    // The height of the characters in pixels; 0 for the screen's size.
    int size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    auto operator<=>(const PlotFont&) const = default;
};

// Its pixels are known only to the layer that loaded it.
class PlotPicture {
public:
    virtual ~PlotPicture() = default;

    // Never empty.
    virtual Size GetSize() const = 0;
};

class PlotResources {
public:
    virtual ~PlotResources() = default;

    // Of an 8-bit text, which has more than one line only where it holds line breaks. An empty text is one
    // line high.
    virtual Size MeasureText(std::string_view text, const PlotFont& font) = 0;

    // Null for a file that is missing or no picture.
    virtual std::shared_ptr<const PlotPicture> LoadPicture(const std::filesystem::path& file) = 0;
};

// Loads each picture once. One that fails is tried again at the next request.
class QIVPlotBitmapCache {
public:
    explicit QIVPlotBitmapCache(PlotResources& resources) : m_resources(resources) {}

    std::shared_ptr<const PlotPicture> Get(const std::string& fileName);

private:
    PlotResources& m_resources;
    std::unordered_map<std::string, std::shared_ptr<const PlotPicture>> m_pictures;
};

}  // namespace murvel
