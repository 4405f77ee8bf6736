/*
 * Tests the mouse and keyboard handling of the grid on a small table of letters. The grid works
 * out selections, sizes and moves, and hands each move to LetterGrid, which carries it out on its
 * own strings. The letters therefore show both where a block went and whether the copies came in a
 * usable order. A press on a selected cell starts a drag and a press elsewhere a new selection, so
 * most tests select first and drag afterwards. Row or column -1 means the margin.
 */
#include <gmock/gmock.h>

#include <QScrollBar>

#include "tests/server/ui/support/grid_user.h"

namespace murvel::test {
namespace {

using testing::Each;
using testing::ElementsAre;

// The sizes of columns and rows that nobody has changed.
constexpr int kWidth = 88;
constexpr int kHeight = 18;

// Five rows of four letters, which the moves really copy.
class LetterGrid : public CTableView {
public:
    // The grid has to match the letters, because reading a cell outside them throws.
    LetterGrid() { SetGridSize({5, 4}); }

    std::vector<std::string> letters = {"abcd", "efgh", "ijkl", "mnop", "qrst"};
    std::vector<GridCell> doubleClicks;

    QString CellText(GridCell cell) const override { return QChar(letters.at(cell.row).at(cell.column)); }

private:
    void OnCellDoubleClick(GridCell cell) override { doubleClicks.push_back(cell); }
    void OnCellsMoved(std::span<const CellMove> moves) override {
        // Each copy reads what earlier ones have left, so overlapping blocks depend on the order
        // of the moves. To shift rows 1 and 2 down by one, row 2 must be copied first, or row 1
        // would arrive twice.
        for (const auto& [from, to] : moves) {
            letters.at(to.row).at(to.column) = letters.at(from.row).at(from.column);
        }
    }
};

class GridViewTest : public testing::Test {
protected:
    GridViewTest() {
        // Four columns of 88 and five rows of 18 pixels take 352 by 90, so the cells fit without
        // scrolling.
        grid.resize(600, 300);
        grid.show();
    }

    // The middle of a cell's right and lower border.
    QPoint RightOf(GridCell cell) const { return {grid.CellRect(cell).right() + 1, user.Centre(cell).y()}; }
    // QRect's bottom() is the last pixel inside the cell, so the border is one further.
    QPoint Below(GridCell cell) const { return {user.Centre(cell).x(), grid.CellRect(cell).bottom() + 1}; }

    LetterGrid grid;
    GridUser user{grid};
    // A copy made before any test acts, so it has to be declared after the grid.
    const std::vector<std::string> untouched = grid.letters;
};

TEST_F(GridViewTest, TheMouseSelectsBlocksAndInTheMarginsWholeLines) {
    // Each case has the press, the release and the expected rows and columns. Where the press
    // falls decides the kind: from the margin whole lines are selected, from its corner
    // everything, and a drag that starts in a cell does not grow when it ends in the margin.
    const std::tuple<GridCell, GridCell, GridRange> cases[] = {
        {{3, 2}, {1, 1}, {{1, 3}, {1, 2}}},   {{-1, 2}, {-1, 2}, {{0, 4}, {2, 2}}},
        {{-1, 3}, {2, 1}, {{0, 4}, {1, 3}}},  {{1, -1}, {3, -1}, {{1, 3}, {0, 3}}},
        {{-1, -1}, {1, 1}, {{0, 4}, {0, 3}}}, {{2, 1}, {-1, 3}, {{2, 2}, {1, 1}}},
    };
    for (const auto& [from, to, expected] : cases) {
        user.Select(from, to);
        EXPECT_EQ(grid.GetSelectionRect(), expected) << from.row << "," << from.column;
    }

    // Ten pixels under the last row there is no cell, and a press there drops the selection of the
    // last case.
    const QPoint pastTheEnd = Below({4, 0}) + QPoint(0, 10);
    user.Drag(pastTheEnd, pastTheEnd);
    EXPECT_EQ(grid.GetSelectionRect(), std::nullopt);
}

TEST_F(GridViewTest, APressWithEverythingSelectedSelectsAnew) {
    user.Click({-1, -1});
    // Elsewhere a press on a selected cell would drag. The whole grid has no other place to go, so
    // here a new block begins.
    user.DragCells({1, 1}, {2, 1});

    EXPECT_EQ(grid.GetSelectionRect(), (GridRange{{1, 2}, {1, 1}}));
    EXPECT_EQ(grid.letters, untouched);
}

TEST_F(GridViewTest, ADraggedBlockArrivesWholeInEveryDirection) {
    // The block is "fg" over "jk". Its cells keep their letters unless the copy covers them: at
    // {2, 1} row 1 stays "efgh", while rows 2 and 3 become "ifgl" and "mjkp".
    const std::pair<GridCell, std::vector<std::string>> cases[] = {
        {{2, 1}, {"abcd", "efgh", "ifgl", "mjkp", "qrst"}},
        {{0, 1}, {"afgd", "ejkh", "ijkl", "mnop", "qrst"}},
        {{1, 2}, {"abcd", "effg", "ijjk", "mnop", "qrst"}},
        {{1, 0}, {"abcd", "fggh", "jkkl", "mnop", "qrst"}},
        {{2, 0}, {"abcd", "efgh", "fgkl", "jkop", "qrst"}},
    };
    for (const auto& [target, expected] : cases) {
        grid.letters = untouched;
        user.Select({1, 1}, {2, 2});
        // Held by its upper left cell, the block has the target as its new upper left.
        user.DragCells({1, 1}, target);

        EXPECT_EQ(grid.letters, expected);
        EXPECT_EQ(grid.GetSelectionRect(),
                  (GridRange{{target.row, target.row + 1}, {target.column, target.column + 1}}));
    }
}

TEST_F(GridViewTest, WholeLinesMoveOnlyAcrossThemselves) {
    user.Click({1, -1});
    // The two columns of sideways movement are ignored, and row 1 is copied onto row 3. Likewise
    // the selected column below goes only sideways, from 3 to 0.
    user.DragCells({1, 0}, {3, 2});
    user.Click({-1, 3});
    user.DragCells({-1, 3}, {4, 0});

    EXPECT_THAT(grid.letters, ElementsAre("dbcd", "hfgh", "ljkl", "hfgh", "trst"));
}

TEST_F(GridViewTest, ADropThatWouldLeaveTheGridMovesNothing) {
    user.Select({1, 1}, {2, 2});
    user.DragCells({1, 1}, {4, 1});
    // The pointer stays inside, but the block is held by its right column, and two to the left
    // would put its other column at -1.
    user.DragCells({2, 2}, {2, 0});
    user.DragCells({1, 1}, {-1, 1});
    user.Drag(user.Centre({1, 1}), Below({4, 1}) + QPoint(0, 10));

    EXPECT_EQ(grid.letters, untouched);
    EXPECT_EQ(grid.GetSelectionRect(), (GridRange{{1, 2}, {1, 2}}));
}

TEST_F(GridViewTest, ABorderSizesItsLineDownToOnePixelAndBack) {
    const auto widen = [&](int offset, int by) {
        // Computed anew for each call, since the border moves with the width. It can be caught two
        // pixels to either side.
        const QPoint border = RightOf({2, 1}) + QPoint(offset, 0);
        user.Drag(border, border + QPoint(by, 0));
        return grid.GetColumnWidths();
    };
    EXPECT_THAT(widen(-2, 30), ElementsAre(kWidth, kWidth + 30, kWidth, kWidth));
    // 118 - 200 would be negative, so the width stops at 1 and the border can still be caught.
    EXPECT_THAT(widen(2, -200), ElementsAre(kWidth, 1, kWidth, kWidth));
    EXPECT_THAT(widen(0, 9), ElementsAre(kWidth, 10, kWidth, kWidth));
    EXPECT_EQ(grid.GetSelectionRect(), std::nullopt);

    user.Drag(Below({4, 0}), Below({4, 0}) + QPoint(0, 7));
    EXPECT_THAT(grid.GetRowHeights(), ElementsAre(kHeight, kHeight, kHeight, kHeight, kHeight + 7));
}

TEST_F(GridViewTest, SelectedLinesAreSizedTogether) {
    user.DragCells({-1, 1}, {-1, 2});
    user.Drag(RightOf({2, 2}), RightOf({2, 2}) - QPoint(38, 0));
    // Column 3 is not among the selected ones, so it changes alone.
    user.Drag(RightOf({2, 3}), RightOf({2, 3}) - QPoint(8, 0));
    EXPECT_THAT(grid.GetColumnWidths(), ElementsAre(kWidth, 50, 50, 80));

    user.Click({-1, -1});
    user.Drag(Below({1, 0}), Below({1, 0}) + QPoint(0, 12));
    EXPECT_THAT(grid.GetRowHeights(), Each(30));
}

TEST_F(GridViewTest, InsertedLinesCopyThoseBeforeThemAndDeletedOnesTakeTheirSizesAlong) {
    grid.SetRowHeights(std::vector{10, 11, 12, 13, 14});
    // Two sizes do not fit five rows, and such a list is ignored.
    grid.SetRowHeights(std::vector{99, 99});
    // The strings must have room before the grid inserts, because it then copies rows 1 and 2 into
    // the new rows 3 and 4.
    grid.letters.insert(grid.letters.begin() + 3, 2, "....");
    grid.InsertRows(3, 2);
    EXPECT_THAT(user.Rows(),
                ElementsAre("a|b|c|d", "e|f|g|h", "i|j|k|l", "e|f|g|h", "i|j|k|l", "m|n|o|p", "q|r|s|t"));
    EXPECT_THAT(grid.GetRowHeights(), ElementsAre(10, 11, 12, 11, 12, 13, 14));

    grid.DeleteRows(1, 4);
    // Already holds the gap for the new column 1, which is filled from column 0 and takes over its
    // width of 20.
    grid.letters = {"a.bcd", "m.nop", "q.rst"};
    grid.SetColumnWidths(std::vector{20, 21, 22, 23});
    grid.InsertColumns(1, 1);
    grid.DeleteColumns(3, 1);
    EXPECT_THAT(grid.letters, ElementsAre("aabcd", "mmnop", "qqrst"));
    EXPECT_THAT(grid.GetRowHeights(), ElementsAre(10, 13, 14));
    EXPECT_THAT(grid.GetColumnWidths(), ElementsAre(20, 20, 21, 23));
}

TEST_F(GridViewTest, ASelectionLastsAsLongAsTheGridHoldsIt) {
    user.Select({1, 0}, {3, 1});
    grid.SetGridSize({4, 2});
    EXPECT_TRUE(grid.Selection().IsActive());
    // Row 3 is gone, and the selection is dropped as a whole instead of being cut down to what is
    // left.
    grid.SetGridSize({3, 2});
    EXPECT_FALSE(grid.Selection().IsActive());
}

TEST_F(GridViewTest, KeysAndDoubleClicksFindTheirCellsInAScrolledGrid) {
    // The letters grow first, since the larger grid may read its new rows at once.
    grid.letters.resize(100, "wxyz");
    grid.SetGridSize({100, 4});
    user.Click({1, 1});
    QTest::keyClick(&grid, Qt::Key_End);
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(grid.GetSelectionRect(), (GridRange{{98, 99}, {1, 1}}));
    // Without scrolling, the double clicks below would prove nothing about it.
    ASSERT_GT(grid.verticalScrollBar()->value(), 0);

    user.DoubleClick({97, 3});
    user.DoubleClick({-1, 2});
    EXPECT_THAT(grid.doubleClicks, ElementsAre(GridCell{97, 3}, GridCell{-1, 2}));
}

}  // namespace
}  // namespace murvel::test
