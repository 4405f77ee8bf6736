#include "clientview/ui/plots/slide_show_widget.h"

#include "client/ui/look.h"
#include "clientview/slides/slide_show_ctrl.h"

namespace murvel {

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
    // The play starts with the next paint.
    update();
    return !m_shown.isNull() && !m_next.isNull();
}

void SlideShowWidget::Clear() {
    EndDrawing();
    m_next.fill(Qt::white);
    m_painter.emplace(&m_next);
    m_painter->translate(-m_area.topLeft());
    m_strokes.emplace(*m_painter, m_area, m_resources);
}

void SlideShowWidget::Draw(const QIVPlotStroke& stroke) {
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the players draw only after Clear
    m_strokes->Draw(stroke);
}

// Qt paints nothing while the window is off the screen.
bool SlideShowWidget::Present() {
    EndDrawing();
    m_shown.swap(m_next);
    m_painted = false;
    repaint();
    return m_painted;
}

void SlideShowWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (m_shown.isNull()) {
        painter.fillRect(rect(), kFaceColor);
    } else {
        painter.drawImage(m_area.topLeft(), m_shown);
    }
    m_painted = true;
    m_control.OnPaint();
}

void SlideShowWidget::EndDrawing() {
    m_strokes.reset();
    m_painter.reset();
}

}  // namespace murvel
