#include "platform/qt_conversions.h"

#include <QLabel>

#include "foundation/app/app.h"
#include "foundation/text/text.h"
#include "platform/code_pages/qt_code_pages.h"

namespace murvel {

QString ToQString(std::string_view text) {
    return ToQString(text, GetTheApp().CodePage());
}

QString ToQString(std::string_view text, int codePage) {
    return QString::fromStdString(QtCodePages().Decode(ToLf(text), codePage));
}

std::optional<std::string> FromQString(const QString& text) {
    return FromQString(text, GetTheApp().CodePage());
}

std::optional<std::string> FromQString(const QString& text, int codePage) {
    if (!text.isValidUtf16()) {
        return std::nullopt;
    }
    QString lines = text;
    lines.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return QtCodePages().Encode(ToCrLf(lines.toStdString()), codePage);
}

QString ToCaption(std::string_view text) {
    return ToQString(text).replace("&", "&&");
}

QLabel* NewPlainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QString PathToQString(const std::filesystem::path& path) {
    const std::u8string utf8 = path.generic_u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), std::ssize(utf8));
}

std::filesystem::path PathFromQString(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::u8string(utf8.begin(), utf8.end());
}

}  // namespace murvel
