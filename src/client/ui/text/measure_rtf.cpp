#include "client/ui/text/measure_rtf.h"

#include "client/ui/text/screen_fonts.h"
#include "client/ui/text/text_layout.h"

namespace murvel {
namespace {

constexpr int kRichWidthSlack = 2;

}  // namespace

int QIVMeasureRTF::MeasureTextWidth(std::string_view text, FontRole font) {
    return TextLayout(ReadPlainText(text), ScreenFont(m_fonts, font), kMeasuringWidth).Width();
}

int QIVMeasureRTF::MeasureTextHeight(std::string_view text, int width, FontRole font) {
    return TextLayout(ReadPlainText(text), ScreenFont(m_fonts, font), width).Height();
}

int QIVMeasureRTF::MeasureRichWidth(std::string_view text, FontRole font) {
    const TextLayout layout(ReadLabelText(text), ScreenFont(m_fonts, font), kMeasuringWidth);
    return layout.LineCount() > 1 ? kMeasuringWidth : layout.Width() + kRichWidthSlack;
}

int QIVMeasureRTF::MeasureRichHeight(std::string_view text, int width, FontRole font) {
    return TextLayout(ReadLabelText(text), ScreenFont(m_fonts, font), width).Height();
}

std::string QIVMeasureRTF::PlainText(std::string_view text) {
    return PlainTextOf(text);
}

}  // namespace murvel
