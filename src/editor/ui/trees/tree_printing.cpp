/*
 * Walks the expanded rows of a tree view from top to bottom and draws each with its icon and its
 * wrapped text. m_y is the top of the next line: PrintText() moves it on, and MakeRoomForLine()
 * must run before a line is drawn, as it may start a new page and set m_y back below the heading.
 * Distances are multiples of the line height, so the layout fits the resolution of the device.
 */
#include "editor/ui/trees/tree_printing.h"

#include <algorithm>
#include <utility>

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTreeView>

namespace murvel {
namespace {

constexpr int kFontPoints = 9;
// In line heights.
constexpr double kLineStep = 1.15;
constexpr double kIndent = 1.3;
constexpr double kHeadingHeight = 2.5;

class TreePrinter {
public:
    TreePrinter(const QTreeView& view, QString title, QPagedPaintDevice& pages)
        : m_view(view), m_title(std::move(title)), m_pages(pages), m_painter(&pages) {}

    void Print() {
        // The painter starts in the constructor, and that fails when the device cannot be opened,
        // for example for a file that cannot be written.
        if (!m_painter.isActive()) {
            return;
        }
        m_painter.setFont(QFont(m_view.font().family(), kFontPoints));
        // Measured with the print font on the device itself, so the font must be set first, and
        // the heading needs the result.
        m_lineHeight = m_painter.fontMetrics().height();
        PrintHeading();
        PrintChildren({}, 0);
    }

private:
    void PrintHeading() {
        const QRectF heading(0, 0, m_pages.width(), m_lineHeight * kLineStep);
        m_painter.drawText(heading, Qt::AlignLeft, m_title);
        m_painter.drawText(heading, Qt::AlignRight, QString::number(++m_pageNumber));
        m_painter.drawLine(heading.bottomLeft(), heading.bottomRight());
        m_y = m_lineHeight * kHeadingHeight;
    }

    void PrintChildren(const QModelIndex& parent, int depth) {
        for (int row = 0; row < m_view.model()->rowCount(parent); ++row) {
            const QModelIndex index = m_view.model()->index(row, 0, parent);
            // However deep a node lies, half of the page is left for its text.
            PrintNode(index, std::min(depth * kIndent * m_lineHeight, m_pages.width() / 2.0));
            if (m_view.isExpanded(index)) {
                PrintChildren(index, depth + 1);
            }
        }
    }

    // At a line height of 100, a node at depth 2 has its icon at 260 and its text at 390.
    void PrintNode(const QModelIndex& index, double left) {
        // Keeps the icon on the same page as the first line of text. PrintText() asks again, but
        // finds room for that line.
        MakeRoomForLine();
        const QRectF icon(left, m_y, m_lineHeight, m_lineHeight);
        index.data(Qt::DecorationRole).value<QIcon>().paint(&m_painter, icon.toRect());
        PrintText(index.data().toString(), left + kIndent * m_lineHeight);
    }

    void PrintText(const QString& text, double left) {
        QTextLayout layout(text, m_painter.font(), &m_pages);
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(m_pages.width() - left);
        }
        layout.endLayout();
        for (int line = 0; line < layout.lineCount(); ++line) {
            MakeRoomForLine();
            // The lines were given a width but no position, so this point alone places them.
            layout.lineAt(line).draw(&m_painter, {left, m_y});
            m_y += m_lineHeight * kLineStep;
        }
    }

    void MakeRoomForLine() {
        // On a page 1000 high with lines of 100, a line at 900 still fits, while one at 901 moves
        // to the next page and starts at 250.
        if (m_y + m_lineHeight > m_pages.height()) {
            m_pages.newPage();
            PrintHeading();
        }
    }

    const QTreeView& m_view;
    QString m_title;
    QPagedPaintDevice& m_pages;
    QPainter m_painter;
    double m_lineHeight = 0;
    double m_y = 0;
    int m_pageNumber = 0;
};

}  // namespace

void PrintTree(const QTreeView& view, const QString& title, QPagedPaintDevice& pages) {
    TreePrinter(view, title, pages).Print();
}

}  // namespace murvel
