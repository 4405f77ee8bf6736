// Entry fields for 8-bit texts. They refuse characters that the code page lacks, and give back the very bytes
// that they were given as long as the user has changed nothing. Each keeps the code page that was current
// when it was created.
#pragma once

#include <string>
#include <string_view>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

namespace murvel {

// For editors other than the two below, such as an editable combo box.
class CodePageValidator : public QValidator {
public:
    explicit CodePageValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

private:
    int m_codePage;
};

// What a field was given, and how it showed that.
class FieldOrigin {
public:
    FieldOrigin();

    QString Decode(std::string_view value) const;
    bool CanEncode(const QString& text) const;
    void Remember(std::string_view value, QString shown);
    std::string ValueOf(const QString& shown) const;

private:
    int m_codePage;
    std::string m_value;
    QString m_shown;
};

class TextField : public QLineEdit {
    Q_OBJECT

public:
    explicit TextField(QWidget* parent = nullptr);

    void SetValue(std::string_view value);
    std::string Value() const;

private:
    FieldOrigin m_origin;
};

// An edited value has CR LF between its lines.
class MultiLineField : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MultiLineField(QWidget* parent = nullptr);

    void SetValue(std::string_view value);
    std::string Value() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool Admit(const QString& text) const;

    FieldOrigin m_origin;
};

}  // namespace murvel
