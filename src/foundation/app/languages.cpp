/*
 * Holds the table of languages and serves their built-in texts from the compiled-in language
 * files. The position in kLanguages is the language number everywhere: in the parsed texts, in
 * GetLanguageInfo and in the constants such as kGerman. The files are parsed together on the first
 * request for a text and then kept. BoundComesFirst adds what the texts themselves do not tell,
 * the order of their inserts.
 */
#include "foundation/app/languages.h"

#include <algorithm>
#include <map>
#include <vector>

#include "foundation/app/language_files.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// Moving or inserting an entry changes the numbers of those after it, and kItalian and the
// constants in the header would then mean other languages. New ones belong at the end.
constexpr Language kLanguages[] = {
    {"english", 1252, {"EN", "ENGLISH"}},
    {"german", 1252, {"DE", "DEUTSCH", "GERMAN"}},
    {"french", 1252, {"FR", "FRANCAIS", "FRENCH"}},
    {"italian", 1252, {"IT", "ITALIANO", "ITALIAN"}},
    {"spanish", 1252, {"ES", "ESPANOL", "SPANISH"}},
    {"dutch", 1252, {"NL", "NEDERLANDS", "DUTCH"}},
    {"russian", 1251, {"RU", "RUSSIAN", "RUSKII"}},
    {"ukrainian", 1251, {"UA", "UKRAINSKA", "UKRAINE"}},
    {"swedish", 1252, {"SE", "SVENSKS", "SWEDISH"}},
    {"portuguese", 1252, {"PT", "PORTUGUESE", "PORTUGUES"}},
    {"brazilian", 1252, {"BR", "BRASIL"}},
    {"turkish", 1254, {"TR", "TURKCE", "TURKISH"}},
    {"catalan", 1252, {"CAT", "CATALA", "CATALAN"}},
    {"polish", 1250, {"PL", "POLSKI", "POLISH"}},
    {"finnish", 1252, {"FI", "SUOMI", "FINNISH"}},
    {"norwegian", 1252, {"NO", "NORSK", "NORWEGIAN"}},
    {"nynorsk", 1252, {"NYNO", "NYNORSK", "NEWNORWEGIAN"}},
    {"japanese", 932, {"JP", "NIHONGO", "JAPANESE"}},
    {"hebrew", 1255, {"IL", "IVRIT", "HEBREW"}},
    {"arabic", 1256, {"AR", "ARAB", "ARABIC"}},
    {"swiss_german", 1252, {"QM", "QUELMTUETSCH", "QUELMGERMAN"}},
    {"danish", 1252, {"DK", "DANSK", "DANISH"}},
    {"slovak", 1250, {"SV", "SLOVENSKY", "SLOVAK"}},
    {"czech", 1250, {"CZ", "CESKY", "CZECH"}},
    {"chinese", 936, {"CN", "中文", "CHINESE"}},
    {"greek", 1253, {"GR", "Ελληνικά", "GREEK"}},
    {"mongolian", 1251, {"Монгол", "MNG", "MONGOLIAN"}},
    {"hungarian", 1250, {"HU", "MAGYAR", "HUNGARIAN"}},
    {"vietnamese", 1258, {"VI", "VIETNAMESE"}},
    {"malay", 1252, {"MS", "MELAYU", "MALAY"}},
    {"indonesian", 1252, {"ID", "INDONESIAN"}},
};

constexpr int kItalian = 3;
// Their texts about the length of an entry name the field before the count.
constexpr std::string_view kFieldBeforeCount[] = {"german",       "ukrainian", "turkish", "japanese",
                                                  "swiss_german", "czech",     "chinese"};

using TextsById = std::map<TextId, std::string>;

// Of the lines of a language file, those of the form: number = "text"
TextsById ParseLanguageFile(std::string_view content) {
    TextsById texts;
    for (const std::string_view line : Split(content, '\n')) {
        const std::optional<int> number = ParseLeadingInteger(line);
        // The text runs from the first quote to the last, so quotes inside it need no special care
        // here. A line with no quote or just one gives equal positions and is skipped, while "" is
        // kept as an empty text. When a number occurs twice, the later line wins.
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (number && open != close) {
            const std::string text = UnescapeText(line.substr(open + 1, close - open - 1));
            texts[static_cast<TextId>(*number)] = ReplaceAll(text, "\\v", "\v");
        }
    }
    return texts;
}

std::vector<TextsById> ParseAllLanguages() {
    const std::span<const LanguageFile> files = LanguageFiles();
    std::vector<TextsById> all;
    for (const Language& language : kLanguages) {
        const auto file = std::ranges::find(files, language.fileName, &LanguageFile::name);
        // A language without a file still gets an empty map, so that the index in the result stays
        // the language number.
        all.push_back(file != files.end() ? ParseLanguageFile(file->content) : TextsById());
    }
    return all;
}

bool NamesFieldBeforeCount(int language) {
    const Language* info = GetLanguageInfo(language);
    return info != nullptr && std::ranges::count(kFieldBeforeCount, info->fileName) > 0;
}

}  // namespace

std::span<const Language> Languages() {
    return kLanguages;
}

const Language* GetLanguageInfo(int language) {
    return language >= 0 && language < std::ssize(kLanguages) ? &kLanguages[language] : nullptr;
}

std::optional<std::string_view> FindBuiltInText(int language, TextId id) {
    // Built once and never changed, so the views handed out stay valid after the call. The
    // language is checked before it serves as an index.
    static const std::vector<TextsById> kTexts = ParseAllLanguages();
    if (GetLanguageInfo(language) == nullptr || !kTexts[language].contains(id)) {
        return std::nullopt;
    }
    return kTexts[language].at(id);
}

// For TextTooShort, English puts the bound first, German and Italian the field. For TextTooLong,
// Italian goes with English. A text not listed here takes the field first.
bool BoundComesFirst(int language, TextId id) {
    switch (id) {
    case TextId::NotAMultiple: return language == kHebrew;
    case TextId::TextTooShort: return !NamesFieldBeforeCount(language) && language != kItalian;
    case TextId::TextTooLong: return !NamesFieldBeforeCount(language);
    default: return false;
    }
}

}  // namespace murvel
