#include "platform/text_fields.h"

#include <limits>
#include <utility>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "foundation/app/app.h"
#include "platform/qt_conversions.h"

namespace murvel {

CodePageValidator::CodePageValidator(QObject* parent)
    : QValidator(parent), m_codePage(GetTheApp().CodePage()) {}

QValidator::State CodePageValidator::validate(QString& input, int& /*position*/) const {
    return FromQString(input, m_codePage) ? Acceptable : Invalid;
}

FieldOrigin::FieldOrigin() : m_codePage(GetTheApp().CodePage()) {}

QString FieldOrigin::Decode(std::string_view value) const {
    // A byte that means nothing in the code page is shown as a character that the field accepts. Otherwise
    // the text would be invalid from the start, and Qt would then let every character in.
    QString text = ToQString(value, m_codePage);
    if (!CanEncode(text)) {
        for (QChar& character : text) {
            character = CanEncode(character) ? character : u'?';
        }
    }
    return text;
}

bool FieldOrigin::CanEncode(const QString& text) const {
    return FromQString(text, m_codePage).has_value();
}

void FieldOrigin::Remember(std::string_view value, QString shown) {
    m_value = value;
    m_shown = std::move(shown);
}

std::string FieldOrigin::ValueOf(const QString& shown) const {
    return shown == m_shown ? m_value : FromQString(shown, m_codePage).value_or(m_value);
}

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new CodePageValidator(this));
    connect(this, &QLineEdit::inputRejected, &QApplication::beep);
}

void TextField::SetValue(std::string_view value) {
    setText(m_origin.Decode(value));
    m_origin.Remember(value, text());
}

std::string TextField::Value() const {
    return m_origin.ValueOf(text());
}

MultiLineField::MultiLineField(QWidget* parent) : QPlainTextEdit(parent) {}

// The raw text, because toPlainText turns no-break spaces into blanks.
void MultiLineField::SetValue(std::string_view value) {
    setPlainText(m_origin.Decode(value));
    m_origin.Remember(value, document()->toRawText());
}

std::string MultiLineField::Value() const {
    return m_origin.ValueOf(document()->toRawText());
}

void MultiLineField::keyPressEvent(QKeyEvent* event) {
    if (Admit(event->text())) {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void MultiLineField::inputMethodEvent(QInputMethodEvent* event) {
    if (!Admit(event->commitString())) {
        event->setCommitString({});
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool MultiLineField::canInsertFromMimeData(const QMimeData* source) const {
    // Dropping a text that is then refused would delete it at its origin.
    return QPlainTextEdit::canInsertFromMimeData(source) && m_origin.CanEncode(source->text());
}

void MultiLineField::insertFromMimeData(const QMimeData* source) {
    if (Admit(source->text())) {
        QPlainTextEdit::insertFromMimeData(source);
    }
}

bool MultiLineField::Admit(const QString& text) const {
    const bool admitted = m_origin.CanEncode(text);
    if (!admitted) {
        QApplication::beep();
    }
    return admitted;
}

}  // namespace murvel
