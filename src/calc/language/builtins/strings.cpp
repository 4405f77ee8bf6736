/*
 * Measures, cuts, searches and recases texts by their bytes, with positions and counts that arrive
 * as doubles and are rounded and bounded before use. A change of case has two routes. A text with
 * a byte above 127 goes through UTF-8, where its two-byte letters are looked up in a table of
 * capitals, and comes back to the code page. Any other text, or one that does not survive that
 * trip at its old size, is recased directly.
 */
#include "calc/language/builtins/strings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <optional>

#include "foundation/app/app.h"
#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel::builtins {
namespace {

enum class Case { Upper, Lower };

// Every `stride`th code point from `first` to `last` is a capital, whose small letter is `distance` away.
struct Capitals {
    int first;
    int last;
    int stride;
    // Negative for Ÿ, U+0178, whose small letter is U+00FF.
    int distance;
};

// The letters beyond ASCII that our code pages have in both cases. Each takes two bytes in UTF-8.
constexpr Capitals kCapitals[] = {
    {u'À', u'Ö', 1, u'à' - u'À'}, {u'Ø', u'Þ', 1, u'ø' - u'Ø'}, {u'Ā', u'Į', 2, 1},
    {u'Ĺ', u'Ň', 2, 1},           {u'Ŋ', u'Ŷ', 2, 1},           {u'Ÿ', u'Ÿ', 1, u'ÿ' - u'Ÿ'},
    {u'Ź', u'Ž', 2, 1},           {u'Ơ', u'Ơ', 1, 1},           {u'Ư', u'Ư', 1, 1},
    {u'Ά', u'Ά', 1, u'ά' - u'Ά'}, {u'Έ', u'Ί', 1, u'έ' - u'Έ'}, {u'Ό', u'Ό', 1, u'ό' - u'Ό'},
    {u'Ύ', u'Ώ', 1, u'ύ' - u'Ύ'}, {u'Α', u'Ρ', 1, u'α' - u'Α'}, {u'Σ', u'Ϋ', 1, u'σ' - u'Σ'},
    {u'Σ', u'Σ', 1, u'ς' - u'Σ'}, {u'Ѐ', u'Џ', 1, u'ѐ' - u'Ѐ'}, {u'А', u'Я', 1, u'а' - u'А'},
    {u'Ґ', u'Ґ', 1, 1},
};

int LetterInCase(int letter, Case wanted) {
    // The first match wins, so the order of the entries counts: Σ becomes σ by the range that it
    // begins, and the later entry for Σ alone serves to turn ς into Σ.
    for (const auto& [first, last, stride, distance] : kCapitals) {
        const int capital = wanted == Case::Upper ? letter - distance : letter;
        // The stride keeps neighbours apart: for the capital of Ă, U+0102, the candidate U+0101 is
        // in range but at an odd distance from U+0100, so Ă stays as it is.
        if (capital >= first && capital <= last && (capital - first) % stride == 0) {
            return wanted == Case::Upper ? capital : capital + distance;
        }
    }
    return letter;
}

std::string AsciiInCase(std::string_view text, Case wanted) {
    return wanted == Case::Upper ? ToUpper(text) : ToLower(text);
}

std::string Utf8InCase(std::string_view text, Case wanted) {
    std::string result = AsciiInCase(text, wanted);
    for (std::size_t at = 0; at + 1 < result.size(); ++at) {
        // Two bytes of UTF-8: 110xxxxx 10xxxxxx.
        if ((result[at] & 0xE0) == 0xC0) {
            // For the capital of é, the bytes C3 A9 give 3 << 6 | 0x29 = 0xE9, which becomes 0xC9
            // and is written back as C3 89.
            const int letter = LetterInCase((result[at] & 0x1F) << 6 | (result[at + 1] & 0x3F), wanted);
            // Both cases of every letter in the table lie from U+0080 to U+07FF, so the new letter
            // fits the same two bytes.
            result[at] = static_cast<char>(0xC0 | letter >> 6);
            result[at + 1] = static_cast<char>(0x80 | (letter & 0x3F));
        }
    }
    return result;
}

// Going through UTF-8 also spares the second bytes of double-byte characters, which may look like ASCII.
std::string InCase(std::string_view text, Case wanted) {
    if (std::ranges::any_of(text, [](unsigned char byte) { return byte > SCHAR_MAX; })) {
        const QIVApp& app = GetTheApp();
        const std::optional<std::string> mapped = app.FromUtf8(Utf8InCase(app.ToUtf8(text), wanted));
        if (mapped && mapped->size() == text.size()) {
            return *mapped;
        }
    }
    return AsciiInCase(text, wanted);
}

// Rounded, and at least `least`.
std::size_t ToCount(double number, int least) {
    // Halves go up, so 2.5 counts as 3. The lower bound comes before the cast, which would make a
    // huge count of a negative number.
    return static_cast<std::size_t>(std::max(ToInteger(std::floor(number + 0.5)), least));
}

}  // namespace

double Length(std::string_view text) {
    return static_cast<double>(text.size());
}

std::string Trimmed(std::string_view text) {
    return std::string(Trim(text));
}

std::string Upper(std::string_view text) {
    return InCase(text, Case::Upper);
}

std::string Lower(std::string_view text) {
    return InCase(text, Case::Lower);
}

double Code(std::string_view text) {
    // Where char is signed, byte 255 would without the cast give -1, the result for an empty text.
    return text.empty() ? -1 : static_cast<unsigned char>(text.front());
}

std::string Character(double code) {
    const int byte = ToInteger(RoundToStep(code, 1));
    return byte >= 1 && byte <= UCHAR_MAX ? std::string(1, static_cast<char>(byte)) : std::string();
}

std::string Middle(std::string_view text, double start, double length) {
    // substr throws for a start beyond the end, so the start stops at the size and the result is
    // then empty. A length that reaches too far is cut by substr itself.
    return std::string(text.substr(std::min(ToCount(start, 1) - 1, text.size()), ToCount(length, 0)));
}

double Position(std::string_view text, std::string_view part, double start) {
    // find accepts a start beyond the end and reports no match. The result counts from the
    // beginning of the text, not from the start: "an" in "banana" from 3 on gives 4.
    const std::size_t found = text.find(part, ToCount(start, 1) - 1);
    return found == std::string_view::npos ? 0 : static_cast<double>(found + 1);
}

}  // namespace murvel::builtins
