/*
 * Shows lines of differing height and scrolls by pixels. OnRowsChanged measures the new lines,
 * keeps their sizes and adds up the heights to the tops. Painting and scrolling look rows up in
 * these tops, so the control's rows must not change without a call of OnRowsChanged. Text is laid
 * out again only when it is painted.
 */
#include "client/ui/controls/multi_line_list_box.h"

#include <algorithm>

#include <QPainter>
#include <QScrollBar>

#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr int kSideMargin = 3;

}  // namespace

// The vertical scroll bar is always there, since lines that wrapped anew when it came would jump.
CMultiLineListBox::CMultiLineListBox(const Control& chat, QWidget* parent) : ListBox(chat, parent) {
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CMultiLineListBox::OnRowsChanged(RowSplice splice) {
    // The first line in sight keeps its number.
    const int offset = verticalScrollBar()->value();
    // Finds the last top that is not below the offset. With tops 0, 20 and 50 and an offset of 30,
    // this is row 1, scrolled 10 pixels into it. Without lines the single 0 gives row 0.
    const auto topRow = std::ranges::upper_bound(m_tops, offset) - m_tops.begin() - 1;
    const int intoTopRow = offset - m_tops[topRow];

    std::vector<QSize> inserted;
    // The control must already hold the new rows, as their text is read from there.
    for (int row = splice.first; row < splice.first + splice.inserted; ++row) {
        const TextLayout line =
            LayOut(row, List().wraps ? WrappingWidth() : TextLayout::kNoWrap, Alignment::Left);
        inserted.emplace_back(line.Width(), line.Height());
    }
    const auto first = m_sizes.begin() + splice.first;
    // Erasing gives the place where the new sizes belong, so one splice can remove, insert or
    // replace.
    m_sizes.insert(m_sizes.erase(first, first + splice.removed), inserted.begin(), inserted.end());

    // The leading 0 stays, and the rest is summed again from the stored sizes without laying out
    // old text.
    m_tops.resize(1);
    m_widest = 0;
    for (const QSize size : m_sizes) {
        m_tops.push_back(m_tops.back() + size.height());
        m_widest = std::max(m_widest, size.width());
    }
    // The ranges come before the value, since a scroll bar cuts its value to the range it has at
    // that time. If fewer lines are left than the old top row, the value goes to the end.
    UpdateScrollRanges();
    verticalScrollBar()->setValue(m_tops[std::min(topRow, std::ssize(m_sizes))] + intoTopRow);
    viewport()->update();
}

void CMultiLineListBox::ScrollToRow(int row) {
    // A row past the last one means the bottom of the text. The scroll bar holds the value at its
    // maximum.
    verticalScrollBar()->setValue(m_tops[std::clamp(row, 0, static_cast<int>(m_sizes.size()))]);
}

void CMultiLineListBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    // All lines share one width, so that centred ones share one axis.
    const int width = List().wraps ? WrappingWidth() : std::max(WrappingWidth(), m_widest);
    const QScrollBar& sideways = *horizontalScrollBar();
    // From right to left, a value of 0 has to show the right end of the lines, so the distance is
    // counted from the maximum.
    const int left =
        kSideMargin - (isRightToLeft() ? sideways.maximum() - sideways.value() : sideways.value());
    const int offset = verticalScrollBar()->value();

    int row = static_cast<int>(std::ranges::upper_bound(m_tops, offset) - m_tops.begin()) - 1;
    for (; row < RowCount() && m_tops[row] < offset + viewport()->height(); ++row) {
        painter.setPen(ToQColor(List().rows[row].textColor));
        LayOut(row, width, m_control.alignment).Draw(painter, {left, m_tops[row] - offset});
    }
}

TextLayout CMultiLineListBox::LayOut(int row, int width, Alignment alignment) const {
    return {ReadPlainText(List().rows[row].cells.front()), font(), width, alignment};
}

// These two go by the control's own size, which holds even before the widget has been shown.

int CMultiLineListBox::WrappingWidth() const {
    // Room is taken off for both margins, both frame edges and the vertical bar. With a frame of 1
    // and a bar of 15, a control 200 wide leaves 177.
    return m_control.rect.Width() - 2 * (frameWidth() + kSideMargin) -
           verticalScrollBar()->sizeHint().width();
}

void CMultiLineListBox::UpdateScrollRanges() {
    // The width is settled first, because a horizontal bar takes height from the lines. The
    // reverse cannot happen, as the vertical bar's width is already taken off.
    const int excessWidth = List().wraps ? 0 : std::max(m_widest - WrappingWidth(), 0);
    setHorizontalScrollBarPolicy(excessWidth > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int barHeight = excessWidth > 0 ? horizontalScrollBar()->sizeHint().height() : 0;
    const int heightInSight = m_control.rect.Height() - 2 * frameWidth() - barHeight;

    const auto setUp = [this](QScrollBar& bar, int excess, int page) {
        bar.setRange(0, std::max(excess, 0));
        bar.setPageStep(page);
        bar.setSingleStep(fontMetrics().lineSpacing());
    };
    setUp(*horizontalScrollBar(), excessWidth, WrappingWidth());
    setUp(*verticalScrollBar(), m_tops.back() - heightInSight, heightInSight);
}

}  // namespace murvel
