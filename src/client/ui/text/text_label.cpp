/*
 * Keeps a parsed text together with the layout that breaks it into lines, and paints that layout.
 * A new text, a new size or a new font drops the layout, and the next paint makes it again for the
 * current width. ScrollingLabel puts such a label into a scroll area and sizes it by hand, to the
 * viewport's width and the height that the text needs there.
 */
#include "client/ui/text/text_label.h"

#include <QEvent>
#include <QPainter>

namespace murvel {
namespace {

constexpr int kScrollingMargin = 3;

}  // namespace

TextLabel::TextLabel(Alignment alignment, QWidget* parent) : QWidget(parent), m_alignment(alignment) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextLabel::SetText(std::string_view text) {
    // Read is virtual, so the same call parses rich text in a QIVStaticRTF.
    m_text = Read(text);
    m_layout.reset();
    setAccessibleName(QString::fromStdString(JoinRuns(m_text)));
    update();
}

int TextLabel::heightForWidth(int width) const {
    // Uses a layout of its own, because the width asked about need not be the present one.
    return TextLayout(m_text, font(), width).Height();
}

void TextLabel::paintEvent(QPaintEvent* /*event*/) {
    if (!m_layout) {
        m_layout.emplace(m_text, font(), width(), m_alignment);
    }
    QPainter painter(this);
    m_layout->Draw(painter, {});
}

void TextLabel::resizeEvent(QResizeEvent* /*event*/) {
    m_layout.reset();
}

void TextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_layout.reset();
    }
    QWidget::changeEvent(event);
}

QIVStaticRTF::QIVStaticRTF(Alignment alignment, QWidget* parent) : TextLabel(alignment, parent) {
    setAutoFillBackground(true);
}

ScrollingLabel::ScrollingLabel(Alignment alignment, QWidget* parent)
    : QScrollArea(parent), m_label(new QIVStaticRTF(alignment)) {
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so that the viewport's width, and with it the line breaks, does not depend on
    // the text's height.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setViewportMargins(kScrollingMargin, 0, kScrollingMargin, 0);
    // The scroll area takes ownership of the label. It does not resize it, which is why FitLabel
    // must.
    setWidget(m_label);
}

void ScrollingLabel::SetText(std::string_view text) {
    m_label->SetText(text);
    FitLabel();
}

void ScrollingLabel::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    FitLabel();
}

void ScrollingLabel::FitLabel() {
    m_label->resize(viewport()->width(), m_label->heightForWidth(viewport()->width()));
}

}  // namespace murvel
