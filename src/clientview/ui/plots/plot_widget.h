// Shows a plot control, and hands it the mouse and the keys.
#pragma once

#include <QWidget>

#include "clientview/plots/plot_view.h"

namespace murvel {

class QIVPgxPlotCtrl;
class QtPlotResources;

class PlotWidget final : public QWidget, private PlotView {
    Q_OBJECT

public:
    // Both must outlive the widget.
    PlotWidget(QIVPgxPlotCtrl& control, QtPlotResources& resources, QWidget* parent);
    ~PlotWidget() override;

private:
    void Invalidate(const Rect& area) override;
    std::optional<Point> PointerPosition() const override;
    void MovePointer(Point position) override;
    PlotKeyModifiers HeldModifiers() const override;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    QIVPgxPlotCtrl& m_control;
    QtPlotResources& m_resources;
};

}  // namespace murvel
