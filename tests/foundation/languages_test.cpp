/*
 * Checks the built-in texts of 31 languages, the code page conversions beneath them and the
 * messages shown for bad entries. The app's language is the shared state: SetLanguage selects the
 * text that GetText and the Format calls return, and the code page that text must fit. The
 * conversion test needs no app and works on bytes alone. The entry tests parse text first and then
 * take the collected messages, so a message left over from one case would fail the next.
 */
#include <gmock/gmock.h>

#include "foundation/app/entry.h"
#include "foundation/text/standard_names.h"
#include "tests/support/app_test.h"
#include "tests/support/bytes.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using BuiltInTexts = AppTest;
using Entries = AppTest;

// Both ends of each range are included, which gives 15 + 8 + 24 = 47 ids. A text added outside
// these ranges escapes the checks on every language until its range is added here.
std::vector<TextId> AllTextIds() {
    std::vector<TextId> ids;
    for (const auto& [first, last] : {std::pair(1, 15), {101, 108}, {2000, 2023}}) {
        for (int number = first; number <= last; ++number) {
            ids.push_back(static_cast<TextId>(number));
        }
    }
    return ids;
}

TEST_F(BuiltInTexts, StartInGermanAndNameWhatIsMissing) {
    QIVApp fresh(world.Outside());
    EXPECT_EQ(fresh.GetText(TextId::Yes), "Ja");
    EXPECT_EQ(fresh.GetText(TextId::HelpText), "Dr\374cken Sie \"OK\", um weiterzufahren.");
    EXPECT_EQ(app.GetText(TextId::AddressHelpText),
              "Please enter your name and adress.\v\n\rYour entries are confidential.\n\n");
    // These numbers lie just outside the ranges of AllTextIds, so a new text numbered 16 or 2024
    // breaks this expectation.
    for (const int number : {-1, 16, 100, 2024}) {
        EXPECT_EQ(app.FormatText1(static_cast<TextId>(number), "x"), "ERROR: MISSING STRING");
    }
    // Valid languages run from 0 to 30; these are the neighbours on either side.
    for (const int language : {-1, 31}) {
        app.SetLanguage(language);
        EXPECT_EQ(app.GetText(TextId::Yes), "ERROR: UNKNOWN LANGUAGE");
    }
}

TEST_F(BuiltInTexts, EveryLanguageHasEveryTextInItsCodePage) {
    ASSERT_EQ(Languages().size(), 31U);
    for (int language = 0; language < std::ssize(Languages()); ++language) {
        app.SetLanguage(language);
        EXPECT_EQ(app.GetText(TextId::Empty), "");
        for (const TextId id : AllTextIds()) {
            SCOPED_TRACE(fmt::format("{} {}", Languages()[language].fileName, static_cast<int>(id)));
            // A missing text becomes an empty one, so that it fails the next expectation under its
            // trace instead of ending the test.
            const std::string_view text = FindBuiltInText(language, id).value_or("");
            EXPECT_NE(text, "");
            EXPECT_TRUE(app.FromUtf8(text));
            // Equal counts of percent signs catch a translation that lost or gained an insert, but
            // not one that swapped two.
            EXPECT_EQ(std::ranges::count(text, '%'), std::ranges::count(*FindBuiltInText(kEnglish, id), '%'));
        }
    }
}

// The field is the insert that stands between quotation marks of some kind.
TEST_F(BuiltInTexts, EveryLanguageQuotesTheFieldAndNotTheBound) {
    for (int language = 0; language < std::ssize(Languages()); ++language) {
        app.SetLanguage(language);
        const std::string sample = app.ToUtf8(app.FormatFieldText(TextId::NoEntry, "FIELD"));
        // Takes FIELD and the one byte after it. In English that is the closing quote; where the
        // quote takes several bytes in UTF-8, only its first is compared. A translation that
        // swapped the inserts would quote the 5 instead and fail below.
        const std::string fieldWithQuote = sample.substr(sample.find("FIELD"), std::string("FIELD\"").size());
        for (const TextId id : {TextId::BelowMinimum, TextId::AboveMaximum, TextId::NotAMultiple,
                                TextId::TextTooShort, TextId::TextTooLong}) {
            EXPECT_THAT(app.ToUtf8(app.FormatFieldText(id, "FIELD", "5")), HasSubstr(fieldWithQuote));
        }
    }
}

// Percent signs in a field name must come out as typed. strMarkedField replaces the quoted name
// with a phrase, so the text has no quotation marks then.
TEST_F(BuiltInTexts, InsertsAreNotFormatsThemselves) {
    EXPECT_EQ(app.FormatFieldText(TextId::BelowMinimum, "%s%n", "5"),
              "In field \"%s%n\" the lowest possible entry is 5.");
    EXPECT_EQ(app.FormatFieldText(TextId::NotAMultiple, strMarkedField, "0.5"),
              "In the marked field you have to enter a multiple of 0.5.");
}

TEST_F(BuiltInTexts, LanguagesGoByNameInAnyCase) {
    // Names may be English, short codes or native spellings, the latter in UTF-8 or in the bytes
    // of a legacy code page: D6 D0 is 中 in code page 936, as in the conversion cases below.
    const std::pair<std::string, int> names[] = {
        {"english", 0},           {"De", 1},        {"SV", 22},          {"il", 18},
        {"indonesian", 30},       {"中文", 24},     {"Ελληνικά", 25},    {"МОНГОЛ", 26},
        {Hex("D6 D0 CE C4"), 24}, {"ΕΛΛΗΝΙΚΑ", 25}, {"QuelmGerman", 20}, {Hex("EC EE ED E3 EE EB"), 26},
    };
    for (const auto& [name, language] : names) {
        EXPECT_TRUE(app.SetLanguageByName(name)) << name;
        EXPECT_EQ(app.GetLanguage(), language) << name;
        EXPECT_EQ(app.IsLeftToRight(), language != 18);
    }
    EXPECT_FALSE(app.SetLanguageByName("BRAZIL"));
    EXPECT_FALSE(app.SetLanguageByName(""));
    // Refused names leave the language alone, so it is still 26 from the last row of the table;
    // reordering the rows changes this number.
    EXPECT_EQ(app.GetLanguage(), 26);
}

TEST(CodePages, ConvertExactlyOrRefuse) {
    // Each pair must convert both ways. Code page 1258 has no single byte for ệ, so it becomes ê
    // (EA) and a combining dot below (F2), and decoding must join them again, while à keeps its
    // own byte E0.
    const std::tuple<int, const char*, const char*> cases[] = {
        {1252, "€ÿ", "80 FF"}, {1250, "ř", "F8"},
        {1251, "я", "FF"},     {932, "\\~ｱ憂", "5C 7E B1 97 4A"},
        {936, "中", "D6 D0"},  {1258, "Việt à", "'Vi' EA F2 't ' E0"},
        {1258, "ữ", "FD DE"},
    };
    for (const auto& [codePage, utf8, bytes] : cases) {
        EXPECT_EQ(RealCodePages().Encode(utf8, codePage), Hex(bytes)) << utf8;
        EXPECT_EQ(RealCodePages().Decode(Hex(bytes), codePage), utf8);
    }
    // Checked in one direction only: in code page 1251 these bytes stand for Є, є, Ї and ї, so the
    // Mongolian letters can't be told from them on the way back.
    EXPECT_EQ(RealCodePages().Encode("ӨөҮү", 1251), Hex("AA BA AF BF"));
    EXPECT_EQ(RealCodePages().Encode("a\u0308", 1252), "\xE4");
    // No lookalike may stand in, such as a plain r for ř or A for the full-width Ａ. One character
    // that doesn't fit refuses the whole text, and a lone E4 is not valid UTF-8.
    for (const char* lacking : {"ř", "Ａ", "😀", "ệ", "a\u200B", "\xE4"}) {
        EXPECT_EQ(RealCodePages().Encode(lacking, 1252), std::nullopt) << lacking;
    }
}

TEST_F(Entries, AcceptNumbersSilently) {
    // Integers take the leading digits and ignore the rest, whereas a real entry such as "1x" is
    // refused below.
    EXPECT_EQ(ParseIntegerEntry("12abc", "n"), 12);
    EXPECT_EQ(ParseRealEntry("-.5", "n"), -0.5);
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(Entries, TellWhatIsWrongWithANamedField) {
    constexpr char kNoNumber[] = "In field \"Bid\" you must enter a NUMBER.";
    const std::pair<const char*, const char*> cases[] = {
        {"", "You have not yet made an entry into field \"Bid\""},
        {"1,5", "Field \"Bid\": You entered a comma instead of a decimal POINT."},
        {"1x", kNoNumber},
        {"-", kNoNumber},
        {"+", kNoNumber},
        {".", kNoNumber},
        {".e5", kNoNumber},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(ParseRealEntry(text, "Bid"), std::nullopt);
        // An empty field name refuses the entry without a message, which is why exactly one
        // message is expected for the two calls.
        EXPECT_EQ(ParseRealEntry(text, ""), std::nullopt);
        EXPECT_THAT(TakeMessages(), ElementsAre(message));
    }
    EXPECT_EQ(ParseIntegerEntry("", strMarkedField), std::nullopt);
    EXPECT_EQ(ParseIntegerEntry("abc", strMarkedField), std::nullopt);
    EXPECT_THAT(TakeMessages(), ElementsAre("You have not yet made an entry into the marked field.",
                                            "In the marked field you must enter a NUMBER."));
}

}  // namespace
}  // namespace murvel::test
