#include "clientview/ui/client_views.h"

#include "clientview/plots/plot_ctrl.h"
#include "clientview/slides/slide_show_ctrl.h"
#include "clientview/ui/plots/plot_widget.h"
#include "clientview/ui/plots/slide_show_widget.h"

namespace murvel {

std::unique_ptr<CustomBox> ClientViews::MakeBox(const QIVWindow& box, Rect rect, ScreenContext& screen) {
    return m_plotBoxes.MakeBox(box, rect, screen);
}

QWidget* ClientViews::MakeBoxWidget(CustomBox& box, QWidget* parent) {
    if (auto* plot = dynamic_cast<QIVPgxPlotCtrl*>(&box)) {
        return new PlotWidget(*plot, m_plotResources, parent);
    }
    return new SlideShowWidget(dynamic_cast<QIVSlideShowCtrl&>(box), m_plotResources, parent);
}

QWidget* ClientViews::MakeQuestionnaireView(CClientDoc& /*document*/, QWidget* parent) {
    return new QWidget(parent);
}

}  // namespace murvel
