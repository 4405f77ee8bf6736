/*
 * Measures texts and loads pictures for plots with Qt. Text layouts are kept by text and font, so
 * that measuring a text and later drawing it can share one layout. Pictures are converted once,
 * when loaded, and ImageOf hands their image to the painting code.
 */
#include "clientview/ui/plots/qt_plot_resources.h"

#include <cstddef>
#include <system_error>

#include <QImageReader>

#include "client/ui/text/screen_fonts.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr std::size_t kMaxKeptLayouts = 10'000;

struct LoadedPicture final : PlotPicture {
    // In the formats that are painted fastest.
    explicit LoadedPicture(const QImage& loaded)
        : image(loaded.convertToFormat(loaded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                : QImage::Format_RGB32)) {
        // Qt gives an image from a file named with @2x a ratio of 2; at 1, drawing counts in the
        // same pixels as GetSize.
        image.setDevicePixelRatio(1);
    }

    Size GetSize() const override { return {image.width(), image.height()}; }

    QImage image;
};

}  // namespace

Size QtPlotResources::MeasureText(std::string_view text, const PlotFont& font) {
    const TextLayout& layout = LayoutOf(text, font);
    return {layout.Width(), layout.Height()};
}

const TextLayout& QtPlotResources::LayoutOf(std::string_view text, const PlotFont& font) {
    std::pair key(ToQString(text), font);
    if (const auto kept = m_layouts.find(key); kept != m_layouts.end()) {
        return kept->second;
    }
    // A full store is emptied at once, which ends all references given out. This comes before the
    // insertion, so the layout returned stays.
    if (m_layouts.size() >= kMaxKeptLayouts) {
        m_layouts.clear();
    }
    return m_layouts.try_emplace(std::move(key), ReadPlainText(text), FontOf(font), TextLayout::kNoWrap)
        .first->second;
}

QFont QtPlotResources::FontOf(const PlotFont& font) const {
    // An empty face or a size of 0 or less falls back to the screen font's.
    QFont made =
        MakeFont(font.face.empty() ? QString::fromStdString(m_screenFonts.face) : ToQString(font.face),
                 font.size > 0 ? font.size : m_screenFonts.size, font.bold);
    made.setItalic(font.italic);
    made.setUnderline(font.underline);
    return made;
}

std::shared_ptr<const PlotPicture> QtPlotResources::LoadPicture(const std::filesystem::path& file) {
    // Reading a pipe or a device could take for ever.
    if (std::error_code error; !std::filesystem::is_regular_file(file, error)) {
        return nullptr;
    }
    auto picture = std::make_shared<LoadedPicture>(QImageReader(PathToQString(file)).read());
    // A file that Qt cannot decode gives a null image.
    return picture->image.isNull() ? nullptr : picture;
}

const QImage& QtPlotResources::ImageOf(const PlotPicture& picture) {
    return static_cast<const LoadedPicture&>(picture).image;
}

}  // namespace murvel
