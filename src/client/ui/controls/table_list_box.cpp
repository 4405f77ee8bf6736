#include "client/ui/controls/table_list_box.h"

#include <algorithm>

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "client/screen/layout/table_geometry.h"
#include "client/ui/look.h"
#include "client/ui/text/text_layout.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr QColor kTitleColor(226, 226, 226);
constexpr int kTitleMargin = 3;

}  // namespace

CTableDataListBox::CTableDataListBox(const Control& table, const QFont& titleFont, QWidget* parent)
    : ListBox(table, parent), m_titles(new QWidget(this)) {
    setFocusPolicy(table.list.selectable ? Qt::ClickFocus : Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, BodyRect(table).top - table.rect.top, 0, 0);
    m_titles->setFont(titleFont);
    m_titles->installEventFilter(this);
}

void CTableDataListBox::OnRowsChanged(RowSplice /*splice*/) {
    UpdateScrollRange();
    viewport()->update();
}

void CTableDataListBox::ScrollToRow(int row) {
    UpdateScrollRange();
    verticalScrollBar()->setValue(row);
}

QRect CTableDataListBox::RowRect(int row) const {
    return {0, (row - verticalScrollBar()->value()) * RowHeight(), viewport()->width(), RowHeight()};
}

bool CTableDataListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_titles && event->type() == QEvent::Paint) {
        PaintTitles();
        return true;
    }
    return ListBox::eventFilter(watched, event);
}

void CTableDataListBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    const int top = verticalScrollBar()->value();
    for (int row = top; row < std::min(top + WholeRowsInSight() + 1, RowCount()); ++row) {
        PaintRow(painter, row);
    }
}

// Of the viewport, so also when the scroll bar comes or goes.
void CTableDataListBox::resizeEvent(QResizeEvent* /*event*/) {
    m_titles->setGeometry(viewport()->x(), frameWidth(), viewport()->width(), viewportMargins().top());
    UpdateScrollRange();
}

void CTableDataListBox::mousePressEvent(QMouseEvent* event) {
    const int row = verticalScrollBar()->value() + event->pos().y() / RowHeight();
    if (event->button() == Qt::LeftButton && event->pos().y() >= 0 && row < RowCount()) {
        Pick(row);
    }
}

void CTableDataListBox::keyPressEvent(QKeyEvent* event) {
    const int selected = List().selectedRow;
    switch (event->key()) {
    case Qt::Key_Up: Pick(selected - 1); break;
    case Qt::Key_Down: Pick(selected + 1); break;
    case Qt::Key_PageUp: Pick(selected - WholeRowsInSight()); break;
    case Qt::Key_PageDown: Pick(selected + WholeRowsInSight()); break;
    case Qt::Key_Home: Pick(0); break;
    case Qt::Key_End: Pick(RowCount() - 1); break;
    default: event->ignore(); break;
    }
}

void CTableDataListBox::PaintTitles() {
    QPainter painter(m_titles);
    const QRect strip = m_titles->rect();
    painter.fillRect(strip, kTitleColor);
    painter.fillRect(0, strip.bottom(), strip.width(), 1, kLineColor);
    const std::vector<int> edges = Boundaries();
    for (std::size_t column = 0; column < List().titles.size(); ++column) {
        const RichText text = ReadPlainText(List().titles[column]);
        int width = edges[column + 1] - edges[column] - 2 * kTitleMargin;
        // The strip's height was measured without margins, borders and scroll bar.
        if (TextLayout(text, m_titles->font(), width).Height() >= strip.height()) {
            width = m_control.rect.Width() / static_cast<int>(List().titles.size());
        }
        const TextLayout title(text, m_titles->font(), width, Alignment::Center);
        title.Draw(painter, {(edges[column] + edges[column + 1] - width) / 2,
                             std::max((strip.height() - 1 - title.Height()) / 2, 0)});
        if (column > 0) {
            painter.fillRect(edges[column] - 1, 0, 1, strip.height() - 1, kFaintLineColor);
        }
    }
}

void CTableDataListBox::PaintRow(QPainter& painter, int row) const {
    const QRect band = RowRect(row);
    const ListRow& contents = List().rows[row];
    const bool highlighted = List().selectable && row == List().selectedRow;
    if (highlighted) {
        painter.fillRect(band, palette().highlight());
    }
    painter.fillRect(0, band.bottom(), band.width(), 1, kFaintLineColor);
    painter.setPen(highlighted ? palette().highlightedText().color() : ToQColor(contents.textColor));

    const std::vector<int> edges = Boundaries();
    for (std::size_t column = 0; column < std::min(contents.cells.size(), edges.size() - 1); ++column) {
        const int room = edges[column + 1] - edges[column] - 2;
        // A row has one line, and a number that is cut short without a sign would be read as another number.
        const QString words = ToQString(contents.cells[column]).replace(u'\n', u' ');
        const TextRun run{.text = fontMetrics().elidedText(words, Qt::ElideRight, room - 1).toStdString()};
        TextLayout({.paragraphs = {{.runs = {run}}}}, font(), room, Alignment::Center)
            .Draw(painter, {edges[column], band.top()});
        if (column > 0) {
            painter.fillRect(edges[column] - 1, band.top(), 1, band.height(), kFaintLineColor);
        }
    }
}

void CTableDataListBox::Pick(int row) {
    if (RowCount() == 0) {
        return;
    }
    row = std::clamp(row, 0, RowCount() - 1);
    const int top = verticalScrollBar()->value();
    verticalScrollBar()->setValue(std::clamp(top, row - WholeRowsInSight() + 1, row));
    Q_EMIT RowPicked(row);
    viewport()->update();
}

void CTableDataListBox::UpdateScrollRange() {
    verticalScrollBar()->setRange(0, std::max(RowCount() - WholeRowsInSight(), 0));
    verticalScrollBar()->setPageStep(WholeRowsInSight());
}

std::vector<int> CTableDataListBox::Boundaries() const {
    return ColumnBoundaries(viewport()->width(), static_cast<int>(List().titles.size()));
}

int CTableDataListBox::RowHeight() const {
    return std::max(List().rowHeight, 1);
}

// From the control's own size, which holds even before the widget has been shown.
int CTableDataListBox::WholeRowsInSight() const {
    return std::max((BodyRect(m_control).Height() - 2 * frameWidth()) / RowHeight(), 1);
}

}  // namespace murvel
