// Shows a slide show. It keeps two pictures: the slide on the screen, and the next one, which is drawn ahead.
// Only where the two differ is the window painted anew, which is all that a slide's time waits for.
#pragma once

#include <optional>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "clientview/slides/slide_surface.h"
#include "clientview/ui/plots/stroke_painter.h"

namespace murvel {

class QIVSlideShowCtrl;

class SlideShowWidget final : public QWidget, private SlideSurface {
    Q_OBJECT

public:
    // Both must outlive the widget.
    SlideShowWidget(QIVSlideShowCtrl& control, QtPlotResources& resources, QWidget* parent);
    ~SlideShowWidget() override;

private:
    bool Prepare() override;
    void Clear() override;
    void Draw(const QIVPlotStroke& stroke) override;
    bool Present() override;

    void paintEvent(QPaintEvent* event) override;

    void EndDrawing();

    QIVSlideShowCtrl& m_control;
    QtPlotResources& m_resources;

    // What the pictures cover: the part of the widget that is inside its parent.
    QRect m_area;
    QImage m_shown;
    QImage m_next;
    // Where each picture differs from a white one; everywhere while the shown one is of the window's face.
    std::vector<QRect> m_shownInk;
    std::vector<QRect> m_nextInk;
    bool m_shownIsBlank = true;
    std::optional<QPainter> m_painter;
    std::optional<StrokePainter> m_strokes;
    bool m_painted = false;
};

}  // namespace murvel
