// An axis: a text for each label and for the caption, and on top one stroke with all its lines.
#include <string>
#include <utility>

#include "calc/language/text_functions.h"
#include "clientview/plots/drawing/item_strokes.h"
#include "foundation/text/numbers.h"
#include "plotquest/plot/plot_axis.h"

namespace murvel {
namespace {

// Of the ticks, the grid lines and the labels each: more than a screen has pixels.
constexpr int kMaxSteps = 5000;

// In pixels, from the axis line to the end of a tick.
constexpr int kTickReach = 2;
// Between an axis and the texts below or above it, and those beside it.
constexpr int kVerticalGap = 4;
constexpr int kHorizontalGap = 2;

// Serves a single axis. The lines gather in one stroke while the texts go straight to the target.
class AxisRenderer {
public:
    // The numbers are evaluated once, so ticks, grid and labels all start from the same values.
    AxisRenderer(const QIVPlotAxis& axis, const RenderTarget& target)
        : m_axis(axis),
          m_target(target),
          m_position(target.Number(axis.position)),
          m_from(target.Number(axis.from)),
          m_to(target.Number(axis.to)),
          m_tickDistance(target.Number(axis.tickDistance)),
          m_lines{.style = target.Outline(axis.lineColor, axis.lineWidth), .segmentMode = true} {}

    // Callable only on a temporary, because it gives its lines away at the end.
    void Render() && {
        AddLine(Pixel(m_from, m_position), Pixel(m_to, m_position));
        AddTicks();
        AddGrid();
        AddLabels();
        AddCaption();
        // Stays last: AddText reads its colour from these lines, and being added after the texts
        // puts them on top.
        m_target.strokes.emplace_back(std::move(m_lines));
    }

private:
    // Swaps the coordinates for a y axis, so that the other methods can think in positions along
    // and across the axis.
    std::optional<Point> Pixel(double along, double across) const {
        return m_target.transform.WorldToPixel(m_axis.isXAxis ? WorldPoint{along, across}
                                                              : WorldPoint{across, along});
    }

    // The last value may lie up to half a step beyond the axis.
    template <class Visit>
    void ForEachStep(double first, double step, Visit visit) const {
        double value = first;
        // The half step makes up for rounding errors that add up in value, but also lets a true
        // overshoot in: from 0 to 10 by 4 visits 0, 4, 8 and 12. A step of 0, below 0 or NaN
        // visits nothing. The count also ends the loop when a step is too small to change the
        // value.
        for (int count = 0; step > 0 && value <= m_to + step / 2 && count < kMaxSteps; ++count) {
            visit(value);
            value += step;
        }
    }

    void AddLine(std::optional<Point> from, std::optional<Point> to) {
        // Adds both points or neither. A single one would shift the pairs of all lines after it.
        if (from && to) {
            m_lines.points.insert(m_lines.points.end(), {*from, *to});
        }
    }

    void AddTicks() {
        ForEachStep(m_from, m_tickDistance, [&](double value) {
            const auto p = Pixel(value, m_position);
            if (p && m_axis.isXAxis) {
                AddLine(Point{p->x, p->y + kTickReach}, Point{p->x, p->y - kTickReach});
            } else if (p) {
                AddLine(Point{p->x - kTickReach, p->y}, Point{p->x + kTickReach - 1, p->y});
            }
        });
    }

    // Grid lines start at the beginning of the axis, not at a multiple of the increment, and span
    // their own range across it. An increment of 0 gives none.
    void AddGrid() {
        const double gridFrom = m_target.Number(m_axis.gridFrom);
        const double gridTo = m_target.Number(m_axis.gridTo);
        ForEachStep(m_from, m_target.Number(m_axis.gridIncrement),
                    [&](double value) { AddLine(Pixel(value, gridTo), Pixel(value, gridFrom)); });
    }

    void AddLabels() {
        // A start that just misses a multiple of the distance still gets that label.
        constexpr double kPartsOfSlack = 100;
        // An empty distance means no labels, whereas one that evaluates to 0 means a label at each
        // tick distance.
        if (m_axis.dataLabelDistance.IsEmpty()) {
            return;
        }
        const double given = m_target.Number(m_axis.dataLabelDistance);
        const double distance = given == 0 ? m_tickDistance : given;
        // Labels sit on multiples of the distance, unlike ticks. With a start of 2.004 and a
        // distance of 1, rounding up begins at 1.994 and so gives 2, where 2.004 itself would give
        // 3.
        ForEachStep(CeilToStep(m_from - distance / kPartsOfSlack, distance), distance,
                    [&](double value) { AddLabel(value); });
    }

    void AddLabel(double value) {
        const auto p = Pixel(value, m_position);
        if (!p) {
            return;
        }
        std::string label;
        m_axis.FormatDataLabel(value, m_target.context, label);
        const Size size = m_target.resources.MeasureText(label, {});
        // Centred below an x axis, or ending just left of a y axis. A label of 30 by 12 pixels for
        // the pixel (100, 200) has its corner at (85, 204) or (68, 194).
        AddText(std::move(label), size,
                m_axis.isXAxis ? Point{p->x - size.width / 2, p->y + kVerticalGap}
                               : Point{p->x - kHorizontalGap - size.width, p->y - size.height / 2});
    }

    void AddCaption() {
        constexpr double kLinesOfLabelRow = 1.4;
        // The caption belongs to the middle of an x axis, but to the end value of a y axis.
        const auto p = Pixel(m_axis.isXAxis ? (m_from + m_to) / 2 : m_to, m_position);
        if (m_axis.caption.IsEmpty() || !p) {
            return;
        }
        std::string caption = ExpandInserts(m_axis.caption, m_target.context);
        const Size size = m_target.resources.MeasureText(caption, {});
        const int labelRow =
            m_axis.dataLabelDistance.IsEmpty() ? 0 : ToPixels(size.height * kLinesOfLabelRow);
        // Below an x axis it leaves room for the labels if there are any: with a text 10 high and
        // the axis at 200, the top is 218 with labels and 204 without. For a y axis it is 186, so
        // that the text ends above the axis end.
        const int top = m_axis.isXAxis ? p->y + kVerticalGap + labelRow : p->y - kVerticalGap - size.height;
        AddText(std::move(caption), size, {p->x - size.width / 2, top});
    }

    void AddText(std::string text, Size size, Point corner) const {
        m_target.strokes.emplace_back(
            QIVTextPlotStroke{.color = m_lines.style.lineColor,
                              .rect = Rect{0, 0, size.width, size.height}.Moved(corner.x, corner.y),
                              .text = std::move(text)});
    }

    const QIVPlotAxis& m_axis;
    const RenderTarget& m_target;
    double m_position;
    double m_from;
    double m_to;
    double m_tickDistance;
    // The axis line, ticks and grid, as pairs of points. Its line colour is also that of the
    // texts.
    QIVPolygonPlotStroke m_lines;
};

}  // namespace

void RenderAxis(const QIVPlotAxis& axis, const RenderTarget& target) {
    AxisRenderer(axis, target).Render();
}

}  // namespace murvel
