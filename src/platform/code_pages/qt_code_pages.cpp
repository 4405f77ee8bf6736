#include "platform/code_pages/qt_code_pages.h"

#include <algorithm>
#include <map>

#include <QString>
#include <QTextCodec>

#include "foundation/app/languages.h"

namespace murvel {
namespace {

const QTextCodec& CodecOf(int codePage) {
    static const std::map<int, const QTextCodec*> kCodecs = [] {
        std::map<int, const QTextCodec*> codecs = {{kJapaneseCodePage, QTextCodec::codecForName("Shift_JIS")},
                                                   {kChineseCodePage, QTextCodec::codecForName("GBK")},
                                                   {kUtf16CodePage, QTextCodec::codecForName("UTF-16LE")}};
        for (const Language& language : Languages()) {
            if (!codecs.contains(language.codePage)) {
                codecs[language.codePage] =
                    QTextCodec::codecForName("windows-" + QByteArray::number(language.codePage));
            }
        }
        return codecs;
    }();
    return *kCodecs.at(kCodecs.contains(codePage) ? codePage : kWesternCodePage);
}

bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
}

// Grave, acute, tilde, hook above and dot below.
bool IsToneMark(QChar character) {
    return QStringView(u"\u0300\u0301\u0303\u0309\u0323").contains(character);
}

// Codecs quietly put a look-alike or "?" for what they lack, so only the way back proves a conversion.
std::optional<QByteArray> EncodeExactly(const QString& text, const QTextCodec& codec) {
    QByteArray bytes = codec.fromUnicode(text);
    return codec.toUnicode(bytes) == text ? std::optional(std::move(bytes)) : std::nullopt;
}

// The code page has the letters with circumflex, breve and horn, but few of them with a tone.
QString SplitToneMarks(const QString& text, const QTextCodec& codec) {
    QString result;
    for (const QChar character : text) {
        if (character.decompositionTag() != QChar::Canonical || EncodeExactly(character, codec)) {
            result += character;
            continue;
        }
        QString letter;
        QString tones;
        for (const QChar part : QString(character).normalized(QString::NormalizationForm_D)) {
            (IsToneMark(part) ? tones : letter) += part;
        }
        result += letter.normalized(QString::NormalizationForm_C) + tones;
    }
    return result;
}

QString WithMongolianStandIns(QString text) {
    return text.replace(u'Ө', u'Є').replace(u'ө', u'є').replace(u'Ү', u'Ї').replace(u'ү', u'ї');
}

}  // namespace

std::string QtCodePages::Decode(std::string_view text, int codePage) const {
    if (codePage != kUtf16CodePage && IsAscii(text)) {
        return std::string(text);
    }
    const QString decoded = CodecOf(codePage).toUnicode(text.data(), static_cast<int>(text.size()));
    return (codePage == kVietnameseCodePage ? decoded.normalized(QString::NormalizationForm_C) : decoded)
        .toStdString();
}

std::optional<std::string> QtCodePages::Encode(std::string_view utf8, int codePage) const {
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    // Bytes that are no UTF-8 become the replacement character, which no code page has.
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the size goes with it
    const QString text = QString::fromUtf8(utf8.data(), std::ssize(utf8));
    if (text.contains(QChar::ReplacementCharacter)) {
        return std::nullopt;
    }
    const QTextCodec& codec = CodecOf(codePage);
    std::optional<QByteArray> bytes = EncodeExactly(text, codec);
    if (!bytes) {
        // Some keyboards send a letter and its accent apart.
        const QString composed = text.normalized(QString::NormalizationForm_C);
        switch (codePage) {
        case kVietnameseCodePage: bytes = EncodeExactly(SplitToneMarks(composed, codec), codec); break;
        case kCyrillicCodePage: bytes = EncodeExactly(WithMongolianStandIns(composed), codec); break;
        default: bytes = EncodeExactly(composed, codec); break;
        }
    }
    return bytes ? std::optional(bytes->toStdString()) : std::nullopt;
}

}  // namespace murvel
