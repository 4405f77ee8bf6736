/*
 * Tests the window on one table of the session, from the change of a cell to the grid and to the
 * files written from it. Cells are set through the session, never through the view, which follows
 * by itself. A change after a quiet time is shown at once, while further ones wait for the rest
 * time, so tests advance the loop before they read the grid. Grid row 0 has the variables' names,
 * and record n is in row n + 1.
 */
#include <gmock/gmock.h>

#include "server/ui/table_data_view.h"
#include "tests/server/support/test_session.h"
#include "tests/server/ui/support/grid_user.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class TableWindowTest : public testing::Test, public TestSession {
protected:
    TableWindowTest() { view.show(); }

    void Set(std::string_view variable, int record, std::string text) {
        session->Tables().SetTableCell("bids", variable, record, std::move(text));
        // Settling passes no time, so a change that has to wait is not shown yet.
        Settle();
    }

    void Fill() {
        Set("Price", 0, "7");
        Set("Price", 1, "8");
        Set("Buyer", 0, "2");
        // Ends the rest, so the view shows two records, the second without a Buyer.
        world.loop.Advance(LiveTableView::kRestTime);
    }

    CTableDataView view{*session, "bids"};
    GridUser user{view};
};

TEST_F(TableWindowTest, ShowsAChangeAtOnceAndABurstOfThemAfterARest) {
    Set("Price", 0, "7");
    EXPECT_THAT(user.Rows(), ElementsAre("Price", "7"));

    Set("Price", 1, "8");
    Set("Buyer", 0, "2");
    // Still the names and one record, as both changes came too soon after the first.
    EXPECT_EQ(view.GridSize(), (GridExtent{2, 1}));
    world.loop.Advance(LiveTableView::kRestTime);
    EXPECT_THAT(user.Rows(), ElementsAre("Price|Buyer", "7|2", "8|-"));

    session->Tables().ClearTableData("bids");
    world.loop.Advance(LiveTableView::kRestTime);
    // The row of names remains even without a variable.
    EXPECT_EQ(view.GridSize(), (GridExtent{1, 0}));
}

TEST_F(TableWindowTest, TheNamesStayInSightAndSelectAndSizeTheirColumns) {
    Fill();
    // Record 9999 makes 10,000 records and, with the names, rows 0 to 10,000.
    Set("Price", 9'999, "9");
    world.loop.Advance(LiveTableView::kRestTime);
    view.scrollToBottom();
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal), "Buyer");

    user.Click({kGridMargin, 1});
    EXPECT_EQ(view.GetSelectionRect(), (GridRange{{0, 10'000}, {1, 1}}));
    // A negative y lies in the margin above the cells. Column 0 is 60 wide, so the drag from its
    // border makes it 100, and the selected column 1 keeps its size.
    user.Drag({60, -5}, {100, -5});
    EXPECT_THAT(view.GetColumnWidths(), ElementsAre(100, 60));
}

TEST_F(TableWindowTest, SavesByRecordsAndExportsByVariables) {
    Fill();
    // One answer each for saving and exporting. The second save asks for no path and replaces the
    // first file.
    world.fileChooser.answers = {{folder / "saved.txt"}, {folder / "exported.txt"}};
    view.GetDocument().Save();
    view.GetDocument().Export();
    EXPECT_EQ(folder.Read("saved.txt"), "\tPrice\tBuyer\t\r\n\t7\t2\t\r\n\t8\t-\t\r\n");
    EXPECT_EQ(folder.Read("exported.txt"), "Price\t7\t8\r\nBuyer\t2\t-\r\n");

    Set("Buyer", 1, "3");
    view.GetDocument().Save();
    EXPECT_EQ(folder.Read("saved.txt"), "\tPrice\tBuyer\t\r\n\t7\t2\t\r\n\t8\t3\t\r\n");
    EXPECT_EQ(world.fileChooser.requests.size(), 2U);
}

TEST_F(TableWindowTest, ReportsAFileThatItCannotOrMustNotWrite) {
    Fill();
    const std::string gameSafeName = session->Settings().GameSafePath().filename();
    // Read after the cells are filled, so that only the attempts below could make a difference.
    const std::string gameSafe = folder.Read(gameSafeName);
    for (const auto& path : {folder / "missing" / "t.txt", folder / gameSafeName}) {
        world.fileChooser.answers = {{path}, {path}};
        view.GetDocument().Save();
        view.GetDocument().Export();
        EXPECT_THAT(TakeMessages(),
                    ElementsAre("File could not be saved.", StartsWith("Could not export to")));
    }
    EXPECT_EQ(folder.Read(gameSafeName), gameSafe);
}

}  // namespace
}  // namespace murvel::test
