/*
 * Chooses the control for a box of the model and then the widget that shows that control. Both
 * choices go by the run-time type, so a new kind of control from MakeBox also needs a branch in
 * MakeBoxWidget.
 */
#include "clientview/ui/client_views.h"

#include "clientview/media/image_ctrl.h"
#include "clientview/plots/plot_ctrl.h"
#include "clientview/slides/slide_show_ctrl.h"
#include "clientview/ui/forms/form_widget.h"
#include "clientview/ui/media/clip_widget.h"
#include "clientview/ui/media/picture_widget.h"
#include "clientview/ui/plots/plot_widget.h"
#include "clientview/ui/plots/slide_show_widget.h"
#include "model/boxes/plain_boxes.h"

namespace murvel {

// Multimedia boxes are handled here; every other kind is left to the plot box factory.
std::unique_ptr<CustomBox> ClientViews::MakeBox(const QIVWindow& box, Rect rect, ScreenContext& screen) {
    if (const auto* multimedia = NodeAs<QIVMultimediaWindow>(&box)) {
        return MakeMultimediaBox(*multimedia, screen, m_plotResources);
    }
    return m_plotBoxes.MakeBox(box, rect, screen);
}

QWidget* ClientViews::MakeBoxWidget(CustomBox& box, QWidget* parent) {
    if (auto* plot = dynamic_cast<QIVPgxPlotCtrl*>(&box)) {
        return new PlotWidget(*plot, m_plotResources, parent);
    }
    if (auto* picture = dynamic_cast<QIVImageCtrl*>(&box)) {
        return new PictureWidget(*picture, parent);
    }
    if (auto* clip = dynamic_cast<QIVMultimediaCtrl*>(&box)) {
        return new ClipWidget(*clip, parent);
    }
    // The cast is to a reference, so a control of any other type throws std::bad_cast here instead
    // of yielding null.
    return new SlideShowWidget(dynamic_cast<QIVSlideShowCtrl&>(box), m_plotResources, parent);
}

QWidget* ClientViews::MakeQuestionnaireView(CClientDoc& document, QWidget* parent) {
    return new FormWidget(document, parent);
}

}  // namespace murvel
