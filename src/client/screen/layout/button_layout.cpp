/*
 * Arranges a box's buttons in a grid at one of nine positions and works out the area left for its
 * items. LayoutButtons measures the captions, picks a grid with FillRows or FillColumns, widens
 * narrow columns and then places each button. Column widths include the gap between buttons until
 * the rectangles are made. Offsets count from the anchored edge, so at the right or bottom the
 * first column or row is the outermost.
 */
#include "client/screen/layout/button_layout.h"

#include <algorithm>
#include <numeric>

namespace murvel {
namespace {

// Along one axis: left or top, middle, right or bottom.
enum class Anchor { Start, Middle, End };

struct Anchors {
    Anchor across;
    Anchor down;
};

// Relies on the positions being numbered row by row from 0: number 5 gives 5 % 3 = 2 and 5 / 3 =
// 1, the middle of the right edge. An unknown position is treated as bottom right.
Anchors AnchorsOf(ButtonPosition position) {
    constexpr int kPerRow = 3;
    const bool known = position >= ButtonPosition::TopLeft && position <= ButtonPosition::BottomRight;
    const int number = static_cast<int>(known ? position : ButtonPosition::BottomRight);
    return {static_cast<Anchor>(number % kPerRow), static_cast<Anchor>(number / kPerRow)};
}

// Buttons in the middle of an edge stand one behind the other, away from that edge.
bool FillsRowsFirst(Anchors anchors, ButtonSequence sequence) {
    // True if exactly one axis is in the middle. Corners and the centre leave the choice to the
    // sequence.
    if ((anchors.across == Anchor::Middle) != (anchors.down == Anchor::Middle)) {
        return anchors.across == Anchor::Middle;
    }
    return sequence == ButtonSequence::Horizontal;
}

struct ButtonGrid {
    bool rowsFirst;
    int columns;
    int rows;

    // Button 5 is in column 2 and row 1 when rows of three are filled first, but in column 1 and
    // row 2 when columns of three are.
    int ColumnOf(int button) const { return rowsFirst ? button % columns : button / rows; }
    int RowOf(int button) const { return rowsFirst ? button / columns : button % rows; }
};

int Sum(const std::vector<int>& widths, int count) {
    return std::accumulate(widths.begin(), widths.begin() + count, 0);
}

std::vector<int> ColumnWidths(const ButtonGrid& grid, const std::vector<int>& buttonWidths) {
    std::vector<int> widths(grid.columns);
    for (int button = 0; button < std::ssize(buttonWidths); ++button) {
        int& width = widths[grid.ColumnOf(button)];
        width = std::max(width, buttonWidths[button]);
    }
    return widths;
}

ButtonGrid FillRows(const std::vector<int>& buttonWidths, int availableWidth) {
    const int count = static_cast<int>(buttonWidths.size());
    ButtonGrid grid{.rowsFirst = true, .columns = 1, .rows = 0};
    while (grid.columns < count && Sum(buttonWidths, grid.columns + 1) <= availableWidth) {
        ++grid.columns;
    }
    // Later rows can widen a column. Widths of 40, 40, 120 and 40 in a room of 150 start with two
    // columns, but these need 120 + 40 = 160, so one is left. A single column stays even if it is
    // too wide.
    while (grid.columns < count && grid.columns > 1 &&
           Sum(ColumnWidths(grid, buttonWidths), grid.columns) >= availableWidth) {
        --grid.columns;
    }
    // Rounds up: five buttons in two columns take three rows.
    grid.rows = (count + grid.columns - 1) / grid.columns;
    return grid;
}

ButtonGrid FillColumns(int count, int rowsThatFit) {
    // At least one row, which also keeps the division below from failing when no row fits.
    const int rows = std::max(rowsThatFit, 1);
    return {.rowsFirst = false, .columns = (count + rows - 1) / rows, .rows = rows};
}

// The narrow columns share the room that is left, in proportion to what they lack.
void Widen(std::vector<int>& widths, int wanted, int availableWidth) {
    int room = availableWidth;
    int shortfall = 0;
    for (const int width : widths) {
        room -= width;
        shortfall += std::max(wanted - width, 0);
    }
    for (int& width : widths) {
        if (const int lack = wanted - width; lack > 0 && room > 0) {
            // Widths of 60, 80 and 120, with 100 wanted and 290 available, leave a room of 30 for
            // a shortfall of 60. The first grows by 40 * 30 / 60 = 20, the second by 20 * 10 / 20
            // = 10. Reducing both totals each time passes rounding losses on to later columns and
            // never exceeds the room.
            const int growth = shortfall < room ? lack : lack * room / shortfall;
            width += growth;
            room -= growth;
            shortfall -= lack;
        }
    }
}

// In the middle nothing is taken off, so the items keep the whole length.
Interval Shorten(Interval whole, Anchor anchor, int taken) {
    return {whole.start + (anchor == Anchor::Start ? taken : 0),
            whole.end - (anchor == Anchor::End ? taken : 0)};
}

// `offset` is the distance from the anchored edge. In the middle it has no effect.
Interval Place(Interval inner, Anchor anchor, int offset, int size) {
    int start = (inner.start + inner.end) / 2 - size / 2;
    if (anchor != Anchor::Middle) {
        start = anchor == Anchor::Start ? inner.start + offset : inner.end - offset - size;
    }
    // Cuts off what sticks out of `inner`; the end never falls before the start, so a button
    // without room gets size 0.
    const int cutStart = std::max(start, inner.start);
    return {cutStart, std::max(cutStart, std::min(start + size, inner.end))};
}

Rect RectOf(Interval across, Interval down) {
    return {across.start, down.start, across.end, down.end};
}

}  // namespace

ButtonLayout LayoutButtons(Rect rect, const BoxWithButtons& box, const Metrics& metrics,
                           TextMeasurer& measurer) {
    constexpr int kCaptionPadding = kButtonGap + 3 * kMargin;
    std::vector<int> buttonWidths;
    for (const QIVContractButton& button : box.buttons) {
        buttonWidths.push_back(measurer.MeasureTextWidth(button.caption, FontRole::Button) + kCaptionPadding);
    }

    const auto [across, down] = AnchorsOf(box.buttonPosition);
    constexpr int kUnavailable = kButtonGap + 2 * kMargin;
    // A room of 1 stands for none: it keeps buttons in the middle of the top or bottom edge in a
    // single column and stops Widen from stretching them.
    const int availableWidth = across == Anchor::Middle ? 1 : rect.Width() - kUnavailable;
    const int availableHeight = down == Anchor::Middle ? 1 : rect.Height() - kUnavailable;
    const int rowPitch = metrics.buttonHeight + kButtonGap;
    const ButtonGrid grid = FillsRowsFirst({across, down}, box.buttonSequence)
                                ? FillRows(buttonWidths, availableWidth)
                                : FillColumns(box.buttons.Count(), availableHeight / rowPitch);
    std::vector<int> widths = ColumnWidths(grid, buttonWidths);
    Widen(widths, kButtonGap + metrics.minimumButtonWidth, availableWidth);

    ButtonLayout layout;
    // Filled rows take a strip off the top or bottom, filled columns one off the left or right.
    const int takenAcross = grid.rowsFirst ? 0 : kButtonGap + Sum(widths, grid.columns);
    const int takenDown = grid.rowsFirst ? kButtonGap + grid.rows * rowPitch : 0;
    layout.itemArea = RectOf(Shorten({rect.left, rect.right}, across, takenAcross),
                             Shorten({rect.top, rect.bottom}, down, takenDown));

    const Rect inner = rect.Deflated(kButtonGap + kMargin, kButtonGap + kMargin);
    for (int button = 0; button < box.buttons.Count(); ++button) {
        const int column = grid.ColumnOf(button);
        // Buttons are appended in the order of box.buttons, so an index is valid for both. The gap
        // that the width included comes off here.
        layout.buttons.push_back(RectOf(
            Place({inner.left, inner.right}, across, Sum(widths, column), widths[column] - kButtonGap),
            Place({inner.top, inner.bottom}, down, grid.RowOf(button) * rowPitch, metrics.buttonHeight)));
    }
    return layout;
}

}  // namespace murvel
