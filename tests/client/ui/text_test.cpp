/*
 * Compares the sizes that the measurer predicts with the pixels that labels and buttons really
 * paint. InkOf renders a label into an image and returns the bounds of its dark pixels, while
 * RichWidth and RichHeight ask the measurer about the same text. Both sides use the same font
 * options, without which the numbers could not be compared. The button tests need no measurer and
 * look at colors or whole pictures.
 */
#include <QImage>

#include "client/ui/controls/colored_button.h"
#include "client/ui/text/measure_rtf.h"
#include "client/ui/text/screen_fonts.h"
#include "client/ui/text/text_label.h"
#include "tests/support/app_test.h"

namespace murvel {
namespace {

class TextTest : public test::AppTest {
protected:
    // The rectangle around all that a label of that size paints.
    template <class Label>
    QRect InkOf(std::string_view text, QSize size, Alignment alignment = Alignment::Left) {
        Label label(alignment);
        label.setFont(ScreenFont(fonts, FontRole::Normal));
        label.SetText(text);
        label.resize(size);
        const QImage image = label.grab().toImage();
        // Starts as a null rectangle, which a union ignores, so the first dark pixel sets the
        // bounds. A label that paints nothing dark gives a width of 0.
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < kInkBelow) {
                    ink |= QRect(x, y, 1, 1);
                }
            }
        }
        return ink;
    }

    int RichWidth(std::string_view text) { return measurer.MeasureRichWidth(text, FontRole::Normal); }
    int RichHeight(std::string_view text, int width) {
        return measurer.MeasureRichHeight(text, width, FontRole::Normal);
    }

    static constexpr int kInkBelow = 160;
    FontOptions fonts;
    QIVMeasureRTF measurer{fonts};
};

TEST_F(TextTest, ALabelPaintsJustWhatWasMeasured) {
    std::string longText = "{\\rtf ";
    while (longText.size() < 10'000) {
        longText += "Jumpy {\\b quiz} ";
    }
    for (const std::string& text :
         {std::string("Jumpy words, enough of them for three lines or so"),
          std::string("Jyjyjyjyjyjyjyjyjyjyjyjyjyjyjyjyjyjyjyjyjyjyjyjy"),
          std::string("{\\rtf\\fs60 Jy\\fs16\\par\\par small\\line\\tab jy\\par}"), longText}) {
        const int height = RichHeight(text, 120);
        // The label is 50 pixels higher than measured, so a line too many would show up as ink
        // below the height and not be cut off. For a height of 42 the lowest ink has to lie in the
        // rows 37 to 41.
        const QRect ink = InkOf<QIVStaticRTF>(text, {120, height + 50});
        EXPECT_LT(ink.bottom(), height) << text;
        EXPECT_GT(ink.bottom(), height - 6) << text;
    }
}

TEST_F(TextTest, ATextFitsIntoItsOwnWidthOnOneLine) {
    const int line = RichHeight("", 100);
    for (const char* text : {"Your offer", "AVAWAY To Ty", "1234.5 ", "<b>x</b> &amp;"}) {
        const int width = measurer.MeasureTextWidth(text, FontRole::Normal);
        EXPECT_EQ(measurer.MeasureTextHeight(text, width, FontRole::Normal), line) << text;
        EXPECT_EQ(RichWidth(text), width + 2) << text;
        EXPECT_NEAR(InkOf<TextLabel>(text, {200, 50}).width(), width, 6) << text;
    }
    EXPECT_EQ(RichWidth("two\r\nlines"), kMeasuringWidth);
    EXPECT_EQ(RichWidth(std::string(400, 'x')), kMeasuringWidth);
    EXPECT_EQ(RichWidth("{\\rtf\\fs18 Your offer}"), RichWidth("Your offer"));
}

TEST_F(TextTest, LinesOfEveryScriptAreEquallyHigh) {
    const int line = RichHeight("x", 100);
    for (const auto& [language, word] :
         {std::pair(kJapanese, "報酬"), {kArabic, "الكمية"}, {kHebrew, "כמות"}}) {
        app.SetLanguage(language);
        // The word is converted after the language is set, because its bytes depend on the code
        // page. The height to compare with was measured before the first change of language.
        EXPECT_EQ(RichHeight(app.FromUtf8(word).value(), 100), line) << word;
    }
}

TEST_F(TextTest, OnlyARichLabelReadsMarkupAndItsAlignmentBeatsTheLabels) {
    constexpr char kText[] = "{\\rtf\\qr x}";
    // \qr aligns to the right, so the single letter begins beyond 190 of 200 pixels although the
    // label asks for the center. The plain label below paints the markup as text, which makes it
    // wide and leaves it centered.
    EXPECT_GT(InkOf<QIVStaticRTF>(kText, {200, 20}, Alignment::Center).left(), 190);
    const QRect plain = InkOf<TextLabel>(kText, {200, 20}, Alignment::Center);
    EXPECT_GT(plain.width(), 40);
    EXPECT_NEAR(plain.center().x(), 100, 2);
}

TEST_F(TextTest, AButtonsBevelsAreMixedFromItsFaceAndSwapWhenItIsDown) {
    CColoredButton button;
    button.SetColor({255, 90, 90});
    button.resize(120, 30);
    const auto colorAt = [&](int y) { return button.grab().toImage().pixelColor(10, y); };
    EXPECT_EQ(colorAt(1), QColor(255, 205, 205));
    EXPECT_EQ(colorAt(15), QColor(255, 90, 90));
    EXPECT_EQ(colorAt(28), QColor(121, 71, 71));
    button.setDown(true);
    EXPECT_EQ(colorAt(1), QColor(121, 71, 71));
}

TEST_F(TextTest, TextBeginsAtItsTabStopInEitherDirection) {
    // A Latin and a Hebrew letter. 1500 twips are 100 pixels.
    for (const std::string letter : {"x", "\\u1488?"}) {
        const std::string word = letter + letter + letter;
        // The single letter ends before the tab stop and so adds nothing to the width. What counts
        // is the 100 pixels up to the stop and the three letters behind it.
        EXPECT_NEAR(RichWidth("{\\rtf\\tx1500 " + letter + "\\tab " + word + "}"),
                    100 + RichWidth("{\\rtf " + word + "}"), 1)
            << letter;
    }
}

TEST_F(TextTest, AHebrewCaptionEndsOnTheLeft) {
    const auto picture = [](const QString& caption) {
        CColoredButton button;
        button.setText(caption);
        button.resize(120, 30);
        return button.grab().toImage();
    };
    // A right-to-left mark behind the "!" pins it to the left.
    EXPECT_EQ(picture("\u05db\u05df!"), picture("\u05db\u05df!\u200f"));
}

}  // namespace
}  // namespace murvel
