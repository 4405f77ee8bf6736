// Mirrel's labels. They show an 8-bit text in the widget's font and text colour, wrapped and from the top,
// and take neither the focus nor the mouse. The words are also the label's accessible name.
#pragma once

#include <optional>
#include <string_view>

#include <QScrollArea>
#include <QWidget>

#include "client/ui/text/text_layout.h"

namespace murvel {

// Plain text, whatever it looks like, on no background.
class TextLabel : public QWidget {
    Q_OBJECT

public:
    explicit TextLabel(Alignment alignment, QWidget* parent = nullptr);

    void SetText(std::string_view text);

    int heightForWidth(int width) const override;

protected:
    virtual RichText Read(std::string_view text) const { return ReadPlainText(text); }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Alignment m_alignment;
    RichText m_text;
    // Made when it is first painted.
    std::optional<TextLayout> m_layout;
};

// Rich text if it begins with "{\rtf", on the window's colour.
class QIVStaticRTF final : public TextLabel {
    Q_OBJECT

public:
    explicit QIVStaticRTF(Alignment alignment, QWidget* parent = nullptr);

private:
    RichText Read(std::string_view text) const override { return ReadLabelText(text); }
};

// A QIVStaticRTF with a border and a scroll bar, for a text that is higher than its place.
class ScrollingLabel final : public QScrollArea {
    Q_OBJECT

public:
    explicit ScrollingLabel(Alignment alignment, QWidget* parent = nullptr);

    void SetText(std::string_view text);

private:
    void resizeEvent(QResizeEvent* event) override;
    void FitLabel();

    QIVStaticRTF* m_label;
};

}  // namespace murvel
