// The texts and pictures of plots on Qt.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include <QImage>
#include <QString>

#include "client/startup/client_options.h"
#include "client/ui/text/text_layout.h"
#include "clientview/plots/drawing/plot_resources.h"

namespace murvel {

class QtPlotResources final : public PlotResources {
public:
    explicit QtPlotResources(FontOptions screenFonts) : m_screenFonts(std::move(screenFonts)) {}

    Size MeasureText(std::string_view text, const PlotFont& font) override;
    std::shared_ptr<const PlotPicture> LoadPicture(const std::filesystem::path& file) override;

    // Valid until the next call of this or of MeasureText.
    const TextLayout& LayoutOf(std::string_view text, const PlotFont& font);

    // Of a picture that LoadPicture gave.
    static const QImage& ImageOf(const PlotPicture& picture);

private:
    QFont FontOf(const PlotFont& font) const;

    FontOptions m_screenFonts;
    // Most texts are measured several times and come again with every drawing.
    std::map<std::pair<QString, PlotFont>, TextLayout> m_layouts;
};

}  // namespace murvel
