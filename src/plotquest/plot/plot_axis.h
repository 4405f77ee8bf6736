// An axis of a plot with its ticks, grid lines, data labels and caption.
#pragma once

#include <string>

#include "plotquest/plot/plot_item.h"

namespace murvel {

class QIVPlotAxis : public QIVPlotItem {
public:
    MURVEL_PERSISTENT("QIVPlotAxis")

    bool isXAxis = true;
    // Where the axis lies on the other one.
    ExpressionText position;
    ExpressionText from;
    ExpressionText to;
    ExpressionText tickDistance;
    // The grid lines run across the axis, from the one value to the other.
    ExpressionText gridFrom;
    ExpressionText gridTo;
    ExpressionText gridIncrement;
    ExpressionText dataLabelDistance;
    // The format part of an insert: a rounding step or a layout. Inserts of its own are expanded first.
    InsertText dataLabelFormat;
    InsertText caption;
    ColorText lineColor;
    ExpressionText lineWidth;

    // Makes the data label of a value. Returns the error, empty on success.
    std::string FormatDataLabel(double value, CMultiVarTable& context, std::string& label) const;

    void Serialize(CVersionArchive& archive) override;

protected:
    void DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const override;
};

}  // namespace murvel
