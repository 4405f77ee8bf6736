/*
 * Tests how label text, either RTF or plain, is read into paragraphs of styled runs. Most tests
 * compare the notation of Describe, in which neighbouring words of one style appear as a single
 * run; the others look at alignment, paragraph formats or the plain text directly.
 */
#include "client/text/rich_text.h"

#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/support/app_test.h"

namespace murvel {
namespace {

using RichTextTest = test::AppTest;

constexpr int kRussian = 6;

// Each run as "[flags:text]", with "/" between paragraphs.
std::string Describe(const RichText& text) {
    std::string result;
    for (const Paragraph& paragraph : text.paragraphs) {
        // The slash depends on the result so far, so a first paragraph without runs would leave no
        // trace. The empty paragraphs expected below hold one empty run, shown as "[]".
        result += result.empty() ? "" : "/";
        for (const auto& [words, style] : paragraph.runs) {
            // The order is face, size in half points, B, I, U, "^" and colour, so bold text of 16
            // points gives "32B".
            std::string flags = style.face;
            flags += style.halfPoints > 0 ? std::to_string(style.halfPoints) : "";
            flags += fmt::format("{}{}{}", style.bold ? "B" : "", style.italic ? "I" : "",
                                 style.underline ? "U" : "");
            flags += style.script == Script::Super ? "^" : "";
            if (const auto& color = style.color) {
                flags += fmt::format("#{:02x}{:02x}{:02x}", color->red, color->green, color->blue);
            }
            result += fmt::format("[{}{}{}]", flags, flags.empty() ? "" : ":", words);
        }
    }
    return result;
}

TEST_F(RichTextTest, ReadsStylesParagraphsAndEscapes) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({\rtf a\b b\b0 c{\i d\ul e\ulnone f}g})", "[a][B:b][c][I:d][IU:e][I:f][g]"},
        {R"({\rtf\fs32\b big\plain  small x{\super 2}})", "[32B:big][ small x][^:2]"},
        {R"({\rtf{\colortbl;\red255\green0\blue16;}\cf1 a\cf0 b\cf7 c})", "[#ff0010:a][bc]"},
        {R"({\rtf\deff1{\fonttbl{\f0\fswiss Arial;}{\f1{\*\panose 02}Courier New;}}a\f0 b\f9 c})",
         "[Courier New:a][Arial:b][c]"},
        {R"({\rtf{\fonttbl\f0 Arial;\f1 Times;}\f1 a})", "[Times:a]"},
        {"{\\rtf one\\par\r\n\\fs10\\par two\\line\r\n\\tab three\\par\r\n}",
         "[one]/[10:]/[10:two\u2028\tthree]"},
        {R"({\rtf \{\\\} \'e4\~\u8364?\uc2\u8364\'80\'80\uc0\u-10179\u-8704 !})", "[{\\} ä\u00A0€€😀!]"},
        {R"({\rtf{\*\generator x;}{\info{\title y}}{\stylesheet{\b z;}}{\unknown a}\unknown5 b})", "[ab]"},
        // Damaged.
        {R"({\rtf)", "[]"},
        {R"({\rtf {{\b open \'zz\)", "[B:open zz]"},
        {R"({\rtf \fs99999999999 a\fs-3 b}after)", "[1000:a][b]"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Describe(ReadLabelText(text)), expected) << text;
    }
}

TEST_F(RichTextTest, EscapedBytesFollowTheFontThenTheTextThenTheLanguage) {
    app.SetLanguage(kRussian);
    EXPECT_EQ(Describe(ReadRichText("{\\rtf \\'e4\xE4}")), "[дд]");
    // \ansicpg governs the escaped byte only; the raw byte still follows the language.
    EXPECT_EQ(Describe(ReadRichText("{\\rtf\\ansicpg1252 \\'e4\xE4}")), "[äд]");
    // Charset 177 is Hebrew. Font 0 applies although no \f0 selects it, and its charset outranks
    // \ansicpg.
    EXPECT_EQ(Describe(ReadRichText(R"({\rtf\ansicpg1252{\fonttbl{\f0\fcharset177;}}\'e4})")), "[ה]");

    // The second bytes are those of "\" and "A".
    app.SetLanguage(kJapanese);
    // If the two bytes were not read as a pair, the backslash would start \b and turn the rest
    // bold. The literal is split because the compiler would read the b as a further digit of \x5C.
    EXPECT_EQ(Describe(ReadRichText("{\\rtf \x95\x5C"
                                    "b\\'83A}")),
              "[表bア]");
}

TEST_F(RichTextTest, OneAlignmentHoldsForTheWholeText) {
    EXPECT_EQ(ReadRichText(R"({\rtf a})").alignment, std::nullopt);
    EXPECT_EQ(ReadRichText(R"({\rtf\qc a})").alignment, RichAlignment::Center);
    // The first alignment in the text wins over later ones. An explicit \ql counts as one too,
    // unlike text that names none.
    EXPECT_EQ(ReadRichText(R"({\rtf\qr a\par\qc b})").alignment, RichAlignment::Right);
    EXPECT_EQ(ReadRichText(R"({\rtf\ql a\par\qc b\par\qr c})").alignment, RichAlignment::Left);
}

TEST_F(RichTextTest, IndentsAndTabStopsLastUntilTheyAreReset) {
    const RichText text = ReadRichText(R"({\rtf\li720\fi-360\tx2000\tx1000 a\par b\par\pard c})");
    ASSERT_EQ(text.paragraphs.size(), 3u);
    // The second paragraph inherits everything from the first, and the stops come out sorted
    // though 2000 was given before 1000.
    EXPECT_EQ(text.paragraphs[1].format, (ParagraphFormat{720, -360, {1000, 2000}}));
    EXPECT_EQ(text.paragraphs[2].format, ParagraphFormat{});
}

TEST_F(RichTextTest, AnyOtherTextIsPlain) {
    // The leading blank is enough to make this plain text. "\r\n" is one break, but "\n\r" is two,
    // hence two empty paragraphs at the end.
    EXPECT_EQ(Describe(ReadLabelText(" {\\rtf\\b a}\r\n<b>\n\r")), "[ {\\rtf\\b a}]/[<b>]/[]/[]");
    EXPECT_EQ(PlainTextOf("a\\b {c}"), "a\\b {c}");
    // The result is in bytes of the code page, with ü as FC, and both \line and \par become
    // "\r\n".
    EXPECT_EQ(PlainTextOf(R"({\rtf\b Gr\'fcn\b0\line or\par red})"), "Gr\xFCn\r\nor\r\nred");
}

}  // namespace
}  // namespace murvel
