// Everything that this layer adds to Mirrel's window.
#pragma once

#include "client/ui/view_extensions.h"
#include "clientview/plot_box_factory.h"
#include "clientview/ui/plots/qt_plot_resources.h"

namespace murvel {

// It must outlive the frame and the document.
class ClientViews final : public ViewExtensions {
public:
    explicit ClientViews(const ClientOptions& options) : m_plotResources(options.fonts) {}

    std::unique_ptr<CustomBox> MakeBox(const QIVWindow& box, Rect rect, ScreenContext& screen) override;
    QWidget* MakeBoxWidget(CustomBox& box, QWidget* parent) override;
    QWidget* MakeQuestionnaireView(CClientDoc& document, QWidget* parent) override;

private:
    QtPlotResources m_plotResources;
    PlotBoxFactory m_plotBoxes{m_plotResources};
};

}  // namespace murvel
