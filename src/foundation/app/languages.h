// The 31 languages of the texts that subjects see.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/app/text_id.h"

namespace murvel {

// A language is known by its number, which is its index in Languages().
inline constexpr int kEnglish = 0;
inline constexpr int kGerman = 1;
inline constexpr int kJapanese = 17;
inline constexpr int kHebrew = 18;
inline constexpr int kArabic = 19;

// The code pages that get a treatment of their own somewhere.
inline constexpr int kJapaneseCodePage = 932;
inline constexpr int kChineseCodePage = 936;
inline constexpr int kUtf16CodePage = 1200;
inline constexpr int kCyrillicCodePage = 1251;
inline constexpr int kWesternCodePage = 1252;
inline constexpr int kGreekCodePage = 1253;
inline constexpr int kVietnameseCodePage = 1258;

struct Language {
    // Its texts are in languages/<fileName>.txt.
    std::string_view fileName;
    int codePage = kWesternCodePage;
    // What the LANGUAGE option accepts, in UTF-8. Unused places are empty.
    std::array<std::string_view, 3> names;
};

std::span<const Language> Languages();

// Null for a number that is no language.
const Language* GetLanguageInfo(int language);

// The text in UTF-8, or nothing when the language or the text does not exist.
std::optional<std::string_view> FindBuiltInText(int language, TextId id);

// Whether that language words an entry-check text with the bound before the field.
bool BoundComesFirst(int language, TextId id);

}  // namespace murvel
