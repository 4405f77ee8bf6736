// Measures texts as the labels of text_label.h paint them.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "client/screen/text_measurer.h"
#include "client/startup/client_options.h"

namespace murvel {

// Answers size questions for callers that know only the TextMeasurer interface, so that a screen
// can be laid out before anything is painted. The fonts are set once at construction, and each
// measuring call then names just the role it wants.
class QIVMeasureRTF final : public TextMeasurer {
public:
    explicit QIVMeasureRTF(FontOptions fonts) : m_fonts(std::move(fonts)) {}

    int MeasureTextWidth(std::string_view text, FontRole font) override;
    int MeasureTextHeight(std::string_view text, int width, FontRole font) override;
    int MeasureRichWidth(std::string_view text, FontRole font) override;
    int MeasureRichHeight(std::string_view text, int width, FontRole font) override;
    std::string PlainText(std::string_view text) override;

private:
    FontOptions m_fonts;
};

}  // namespace murvel
