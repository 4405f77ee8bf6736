// The plot items that draw one figure. Positions and extents are in world coordinates; line widths, arrow
// sizes and the size of a point are in pixels, and angles in degrees.
#pragma once

#include <cstdint>
#include <string>

#include "plotquest/plot/plot_item.h"

namespace murvel {

class QIVPlotLine : public QIVPlotItem {
public:
    MURVEL_PERSISTENT("QIVPlotLine")

    ExpressionText x1;
    ExpressionText y1;
    ExpressionText x2;
    ExpressionText y2;
    // The lengths of the arrow heads at the two ends.
    ExpressionText arrowSize1;
    ExpressionText arrowSize2;
    ExpressionText arrowWidth;
    bool arrowClosed = false;
    ColorText lineColor;
    ExpressionText lineWidth;

    void Serialize(CVersionArchive& archive) override;

protected:
    void DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const override;
};

// An ellipse or a sector of one.
class QIVPlotPie : public QIVPlotItem {
public:
    MURVEL_PERSISTENT("QIVPlotPie")

    ExpressionText x;
    ExpressionText y;
    ExpressionText xRadius;
    ExpressionText yRadius;
    ExpressionText angleStart;
    ExpressionText angleSize;
    ColorText lineColor;
    ExpressionText lineWidth;
    ColorText fillColor;
    // Leaves out the two lines from the arc to the centre.
    bool noCenterLines = false;

    void Serialize(CVersionArchive& archive) override;

protected:
    void DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const override;
};

// A regular polygon or a star.
class QIVPlotPoint : public QIVPlotItem {
public:
    MURVEL_PERSISTENT("QIVPlotPoint")

    ExpressionText x;
    ExpressionText y;
    ExpressionText size = "5";
    ExpressionText numEdges = "4";
    // The angle of the first vertex.
    ExpressionText startAt = "45";
    bool isStar = false;
    ColorText lineColor = "rgb(0,0,0)";
    ExpressionText lineWidth = "1";
    ColorText fillColor;

    void Serialize(CVersionArchive& archive) override;

protected:
    void DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const override;
};

// A rectangle, given by its centre and size or by its edges, that may show a picture.
class QIVPlotRect : public QIVPlotItem {
public:
    MURVEL_PERSISTENT("QIVPlotRect")

    ExpressionText x;
    ExpressionText y;
    ExpressionText width;
    ExpressionText height;
    ExpressionText left;
    ExpressionText right;
    ExpressionText top;
    ExpressionText bottom;
    ColorText lineColor;
    ExpressionText lineWidth;
    ColorText fillColor;
    // A file name.
    InsertText picture;
    bool resizeToFit = false;
    // The first counts with resizeToFit, the second without.
    bool maintainAspectRatio = false;
    bool centered = false;

    void Serialize(CVersionArchive& archive) override;

protected:
    void DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const override;
};

// A loaded text keeps numbers that are none of these.
enum class PlotHorizontalAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };
enum class PlotVerticalAlignment : std::int32_t { Top = 0, FirstLine = 1, Center = 2, Bottom = 3 };

class QIVPlotText : public QIVPlotItem {
public:
    MURVEL_PERSISTENT("QIVPlotText")

    ExpressionText x;
    ExpressionText y;
    // Where the lines wrap, in pixels.
    ExpressionText width;
    InsertText text;
    PlotHorizontalAlignment horizontalAlignment = PlotHorizontalAlignment::Left;
    PlotVerticalAlignment verticalAlignment = PlotVerticalAlignment::FirstLine;
    ExpressionText orientation;
    ColorText textColor = "rgb(0,0,0)";
    // The name of the face, as it stands.
    std::string font;
    ExpressionText fontSize;
    ConditionText bold;
    ConditionText italic;
    ConditionText underline;

    void Serialize(CVersionArchive& archive) override;

protected:
    void DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const override;
};

}  // namespace murvel
