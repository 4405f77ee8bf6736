/*
 * Paints the control's current picture, fitted to the widget, and schedules a repaint whenever the
 * control calls its observer.
 */
#include "clientview/ui/media/picture_widget.h"

#include <QPainter>

#include "clientview/media/image_ctrl.h"
#include "clientview/ui/plots/qt_plot_resources.h"
#include "platform/qt_conversions.h"

namespace murvel {

PictureWidget::PictureWidget(QIVImageCtrl& control, QWidget* parent) : QWidget(parent), m_control(control) {
    // Clicks pass to the widget beneath, as if the picture were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_control.SetObserver([this] { update(); });
}

PictureWidget::~PictureWidget() {
    // The observer holds a pointer to this widget, so it has to go first.
    m_control.SetObserver(nullptr);
}

void PictureWidget::paintEvent(QPaintEvent* /*event*/) {
    const PlotPicture* picture = m_control.Picture();
    if (!picture) {
        return;
    }
    const MediaPlacement placement = FitPicture(picture->GetSize(), {width(), height()}, m_control.Fit());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(ToQRect(placement.target), QtPlotResources::ImageOf(*picture),
                      ToQRect(placement.source));
}

}  // namespace murvel
