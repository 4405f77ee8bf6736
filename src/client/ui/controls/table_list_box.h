// The grid of a history box or contract list: titles above rows of equal height, of which the subject can
// pick one with the mouse or the keys.
#pragma once

#include <string>
#include <vector>

#include "client/ui/controls/list_box.h"

namespace murvel {

class CTableDataListBox final : public ListBox {
    Q_OBJECT

public:
    CTableDataListBox(const Control& table, const QFont& titleFont, QWidget* parent);

    void OnRowsChanged(RowSplice splice) override;
    void ScrollToRow(int row) override;

    // In the viewport, wherever the row is scrolled to.
    QRect RowRect(int row) const;

Q_SIGNALS:
    // The control's selected row is expected to follow at once.
    void RowPicked(int row);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void PaintTitles();
    void PaintRow(QPainter& painter, int row) const;
    void Pick(int row);
    void UpdateScrollRange();
    std::vector<int> Boundaries() const;
    int RowHeight() const;
    int WholeRowsInSight() const;

    QWidget* m_titles;
};

}  // namespace murvel
