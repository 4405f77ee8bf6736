#include "clientview/ui/plots/slide_show_widget.h"

#include <cstddef>
#include <utility>
#include <variant>

#include <QPaintEvent>

#include "client/ui/look.h"
#include "clientview/slides/slide_show_ctrl.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

// A slide of more figures is painted anew in the rectangle around them all, which is faster to work out.
constexpr std::size_t kMostPieces = 64;

// Every pixel that the stroke can touch. A bare outline, such as a box's frame, reaches no further in than
// its width, so the inside of its rectangle stays as it is.
void AddInk(const QIVPlotStroke& stroke, std::vector<QRect>& ink) {
    const Rect bounds = Bounds(stroke);
    const auto* frame = std::get_if<QIVRectPlotStroke>(&stroke);
    if (!frame || frame->style.fillColor || frame->picture) {
        ink.push_back(ToQRect(bounds));
        return;
    }
    const Rect inside = frame->rect.Deflated(frame->style.lineWidth, frame->style.lineWidth);
    for (const Rect& strip : {Rect{bounds.left, bounds.top, bounds.right, inside.top},
                              Rect{bounds.left, inside.bottom, bounds.right, bounds.bottom},
                              Rect{bounds.left, inside.top, inside.left, inside.bottom},
                              Rect{inside.right, inside.top, bounds.right, inside.bottom}}) {
        ink.push_back(ToQRect(strip));
    }
}

QRegion Covering(const std::vector<QRect>& one, const std::vector<QRect>& other) {
    const bool many = one.size() + other.size() > kMostPieces;
    QRegion covered;
    QRect around;
    for (const std::vector<QRect>* pieces : {&one, &other}) {
        for (const QRect& piece : *pieces) {
            if (many) {
                around |= piece;
            } else {
                covered += piece;
            }
        }
    }
    return many ? QRegion(around) : covered;
}

}  // namespace

SlideShowWidget::SlideShowWidget(QIVSlideShowCtrl& control, QtPlotResources& resources, QWidget* parent)
    : QWidget(parent), m_control(control), m_resources(resources) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_control.SetSurface(this);
}

SlideShowWidget::~SlideShowWidget() {
    m_control.SetSurface(nullptr);
}

bool SlideShowWidget::Prepare() {
    EndDrawing();
    m_area = parentWidget() ? rect() & parentWidget()->rect().translated(-pos()) : rect();
    for (QImage* picture : {&m_shown, &m_next}) {
        *picture = QImage(m_area.size() * devicePixelRatio(), QImage::Format_RGB32);
        picture->setDevicePixelRatio(devicePixelRatio());
        picture->fill(kFaceColor);
    }
    m_shownInk.clear();
    m_nextInk.clear();
    m_shownIsBlank = true;
    // The play starts with the next paint.
    update();
    return !m_shown.isNull() && !m_next.isNull();
}

void SlideShowWidget::Clear() {
    EndDrawing();
    m_next.fill(Qt::white);
    m_nextInk.clear();
    m_painter.emplace(&m_next);
    m_painter->translate(-m_area.topLeft());
    m_strokes.emplace(*m_painter, m_area, m_resources);
}

void SlideShowWidget::Draw(const QIVPlotStroke& stroke) {
    m_strokes->Draw(stroke);
    AddInk(stroke, m_nextInk);
}

// Qt paints nothing while the window is off the screen.
bool SlideShowWidget::Present() {
    EndDrawing();
    m_shown.swap(m_next);
    QRegion changed =
        std::exchange(m_shownIsBlank, false) ? m_area : Covering(m_shownInk, m_nextInk) & m_area;
    m_shownInk.swap(m_nextInk);
    if (changed.isEmpty()) {
        // One pixel tells whether the window is on the screen.
        changed = QRect(m_area.topLeft(), QSize(1, 1));
    }
    m_painted = false;
    repaint(changed);
    return m_painted;
}

void SlideShowWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (m_shown.isNull()) {
        painter.fillRect(rect(), kFaceColor);
    } else {
        // Clipped to one rectangle at a time, Qt copies the pixels as they are, and at once.
        const qreal ratio = m_shown.devicePixelRatio();
        for (const QRect& piece : event->region() & m_area) {
            const QRect source = piece.translated(-m_area.topLeft());
            painter.setClipRect(piece);
            painter.drawImage(piece, m_shown,
                              QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
        }
    }
    m_painted = true;
    m_control.OnPaint();
}

void SlideShowWidget::EndDrawing() {
    m_strokes.reset();
    m_painter.reset();
}

}  // namespace murvel
