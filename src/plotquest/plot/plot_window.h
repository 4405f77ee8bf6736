// The plot box: a coordinate system in which plot items are drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "model/boxes/window.h"
#include "plotquest/plot/plot_item.h"

namespace murvel {

// A loaded box keeps a number that is none of these.
enum class PlotAxisType : std::int32_t { Categorical = 0, Linear = 1, Logarithmic = 2 };

class QIVPlotWindow : public QIVWindow {
public:
    MURVEL_PERSISTENT("QIVPlotWindow")

    ColorText bgColor;
    // The margins between the box's edges and the plot area, in pixels.
    ExpressionText xBorderDist;
    ExpressionText yBorderDist;
    // Gives both axes the same scale.
    bool maintainAspectRatio = false;
    PlotAxisType xAxisType = PlotAxisType::Linear;
    PlotAxisType yAxisType = PlotAxisType::Linear;
    // The world coordinates of the plot area's edges.
    ExpressionText xLeft = "-100";
    ExpressionText xRight = "100";
    ExpressionText yBottom = "-100";
    ExpressionText yTop = "100";
    // Where the subject's pointer is put. An empty text leaves that coordinate alone.
    ExpressionText movePointerToX;
    ExpressionText movePointerToY;
    // In the order of drawing.
    NodeList<QIVPlotItem> items;

    bool IsPlotBox() const override { return true; }
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&items}; }
};

}  // namespace murvel
