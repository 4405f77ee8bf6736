/*
 * Turns the mouse events of a tree view into moves of its nodes. The event filter watches the
 * viewport for the mouse, and the view for Escape and the loss of focus. A press notes the node,
 * moves start and steer the drag, and the release ends it and hands the move to the TreeEditor.
 * Whether the widget is hidden is the state of the drag: it is shown just while one runs. The
 * cursor and the insertion line both follow from DropPlace().
 */
#include "editor/ui/trees/tree_drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include "editor/ui/trees/tree_item_model.h"

namespace murvel {
namespace {

constexpr int kScrollIntervalMs = 60;
constexpr int kScrollMargin = 12;
constexpr int kInsertionLineWidth = 2;
constexpr double kTargetOpacity = 0.25;
constexpr double kImageOpacity = 0.9;
// Keeps the dragged node from under the pointer.
constexpr QPoint kImageOffset(14, 10);
constexpr QMargins kImageMargins(3, 2, 3, 2);

// The text of a row begins that far behind the row's left edge.
int IconCellWidth(const QTreeView& view) {
    // With icons 16 wide and a focus margin of 2, the cell is 16 + 2 * (2 + 1) = 22 wide.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return view.iconSize().width() + 2 * margin;
}

}  // namespace

TreeDrag::TreeDrag(QTreeView& view, TreeEditor& tree) : QWidget(&view), m_view(view), m_tree(tree) {
    // The shown widget covers the viewport, so it must let the mouse through for the filter to go
    // on seeing the events there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
    m_scrollTimer.setInterval(kScrollIntervalMs);
    connect(&m_scrollTimer, &QTimer::timeout, this, &TreeDrag::ScrollAtEdges);
}

bool TreeDrag::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == &m_view) {
        const bool escape =
            type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        if (escape || type == QEvent::FocusOut) {
            // Clears the dragged index too, so moving on with the button still down does not start
            // the drag again.
            End();
        }
    } else if (const auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
        if (type == QEvent::MouseMove && mouse->buttons().testFlag(Qt::LeftButton)) {
            MoveTo(mouse->pos());
            // The view would take its selection along.
            return true;
        }
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            Press(mouse->pos());
        } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
            // The view would select whatever is under the pointer now.
            const bool isClick = isHidden() && m_view.indexAt(mouse->pos()) == m_view.indexAt(m_pressPoint);
            // Must come after the test for a click, since it hides the widget and so wipes out the
            // sign that a drag was running.
            Drop(mouse->pos());
            return !isClick;
        }
    }
    return false;
}

void TreeDrag::Press(QPoint point) {
    const QModelIndex index = m_view.indexAt(point);
    // indexAt() also finds a row from the space left of its item, where the branches are drawn. A
    // press there drags nothing.
    m_dragged = m_view.visualRect(index).contains(point) ? index : QModelIndex();
    m_pressPoint = point;
}

void TreeDrag::MoveTo(QPoint point) {
    m_pointer = point;
    if (!isHidden()) {
        Track();
    } else if (m_dragged.isValid() &&
               (point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        Begin();
    }
}

void TreeDrag::Drop(QPoint point) {
    m_pointer = point;
    // End() clears both indexes, and Preference() needs the target, so all three are read before
    // it. The move comes last, when no drag refers to the tree any more.
    TreeNode* dragged = isHidden() ? nullptr : TreeItemModel::NodeAt(m_dragged);
    TreeNode* target = TreeItemModel::NodeAt(m_target);
    const Prefer prefer = Preference();
    End();
    if (dragged != nullptr) {
        m_tree.Move(*dragged, target, prefer);
    }
}

void TreeDrag::Begin() {
    // Gives this widget the same origin as the viewport, so mouse positions and visual rects can
    // be used here unconverted.
    setGeometry(m_view.viewport()->geometry());
    show();
    raise();
    m_scrollTimer.start();
    Track();
}

void TreeDrag::Track() {
    // While the button is down, positions outside the widget are reported too. They leave the
    // target as it was.
    if (const QModelIndex index = m_view.indexAt(m_pointer); index.isValid() && rect().contains(m_pointer)) {
        m_target = index;
    }
    m_view.viewport()->setCursor(DropPlace() ? Qt::ClosedHandCursor : Qt::ForbiddenCursor);
    update();
}

void TreeDrag::End() {
    hide();
    m_scrollTimer.stop();
    m_view.viewport()->unsetCursor();
    m_dragged = QModelIndex();
    m_target = QModelIndex();
}

void TreeDrag::ScrollAtEdges() {
    // At a height of 300, this scrolls up for y below 12 and down for y above 288, even when the
    // pointer has left the view.
    const bool atTop = m_pointer.y() < kScrollMargin;
    if (atTop || m_pointer.y() > height() - kScrollMargin) {
        m_view.verticalScrollBar()->triggerAction(atTop ? QScrollBar::SliderSingleStepSub
                                                        : QScrollBar::SliderSingleStepAdd);
        // The rows have moved under a pointer that may be at rest, so the target must be looked up
        // again.
        Track();
    }
}

Prefer TreeDrag::Preference() const {
    const int textLeft = m_view.visualRect(m_target).left() + IconCellWidth(m_view);
    // For a row that starts at 40 with an icon cell of 22, x = 62 still means Sibling and x = 63
    // means FirstChild.
    return m_pointer.x() <= textLeft ? Prefer::Sibling : Prefer::FirstChild;
}

std::optional<TreePlace> TreeDrag::DropPlace() const {
    // The persistent index also turns invalid when its node is removed during the drag. NodeAt()
    // would then give null, which is dereferenced below.
    if (!m_dragged.isValid()) {
        return std::nullopt;
    }
    return m_tree.FindDropPosition(*TreeItemModel::NodeAt(m_dragged), TreeItemModel::NodeAt(m_target),
                                   Preference());
}

QLine TreeDrag::InsertionLine(TreePlace place) const {
    // Inside the target, the line goes right below it and one level further in. Otherwise it goes
    // below everything visible under the target, so the loop follows the last children down as far
    // as they are expanded. An expanded node may have no children, and without that test its last
    // row would be -1.
    const bool inside = place.parent == TreeItemModel::NodeAt(m_target);
    QModelIndex above = m_target;
    while (!inside && m_view.isExpanded(above) && above.model()->hasChildren(above)) {
        above = above.model()->index(above.model()->rowCount(above) - 1, 0, above);
    }
    const int left = m_view.visualRect(m_target).left() + (inside ? m_view.indentation() : 0);
    const int y = m_view.visualRect(above).bottom() + 1;
    return {left, y, width(), y};
}

void TreeDrag::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (const std::optional<TreePlace> place = DropPlace()) {
        painter.setPen(QPen(palette().highlight(), kInsertionLineWidth));
        painter.drawLine(InsertionLine(*place));
    }
    // Applies only to what is drawn from here on, so the insertion line stays solid.
    painter.setOpacity(kTargetOpacity);
    painter.fillRect(m_view.visualRect(m_target), palette().highlight());

    painter.setOpacity(kImageOpacity);
    const QString text = m_dragged.data().toString();
    const QRect icon(m_pointer + kImageOffset, m_view.iconSize());
    const QRect label(icon.left() + IconCellWidth(m_view), icon.top(), fontMetrics().horizontalAdvance(text),
                      icon.height());
    painter.setPen(palette().mid().color());
    painter.setBrush(palette().base());
    painter.drawRect(icon.united(label) + kImageMargins);
    m_dragged.data(Qt::DecorationRole).value<QIcon>().paint(&painter, icon);
    painter.setPen(palette().text().color());
    painter.drawText(label, Qt::AlignVCenter | Qt::TextDontClip, text);
}

}  // namespace murvel
