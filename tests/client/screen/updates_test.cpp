// What the clock and table changes do to a screen that is shown.
#include <cstdint>

#include "messaging/events/responses.h"
#include "tests/client/support/screen_test.h"
#include "tests/foundation/allocation_meter.h"

namespace murvel::test {
namespace {

using enum ControlKind;

// The subject at index 1 is number 2 to the Owner variable, so only the record with P = 3 is its
// own. The last record is closed (Open = 0) and shares P = 8 with an open one, which lets a test
// swap two contracts that look alike.
constexpr char kMarket[] =
    "globals: G | 0; subjects: X | 0 | 0; contracts: P Owner Open | 5 1 1 | 3 2 1 | 8 1 1 | 8 3 0";
// Appended to a layout such as !radio or !text, this names the values 0, 1 and 2.
const std::string kOptions = R"(: 0="none"; 1="one"; 2="two")";

// Each test shows boxes, plays table changes or user input, and reads the resulting controls or
// what the observer recorded.
class UpdatesTest : public ScreenTest {
protected:
    // With kMarket the condition drops the closed record and the sort by P leaves the rows 3, 5,
    // 8, which come from records 1, 0 and 2. The options must end in a semicolon, as the item
    // follows them directly.
    void ShowList(const std::string& options) {
        Show(BoxWithOk("selectcontractbox",
                       R"(ownervariable = Owner; condition = Open == 1; sortfields = "P";)" + options +
                           ShownItem("P", "1")),
             kMarket);
    }

    int SelectedRow() const { return Get(Table).list.selectedRow; }

    // The caption of the first marked radio button, or an empty text when none is marked, so a
    // lost choice shows up as a mismatch and not as an exception.
    std::string Checked() const {
        for (const ControlId id : All(RadioButton)) {
            if (Get(id).value != 0) {
                return Get(id).text;
            }
        }
        return {};
    }
};

// The steps share one view and run in order. A time below zero is shown as 0, and the warning
// shows at -2 but not at -3, which makes it blink from second to second. At -2 it also stays
// hidden while seenBefore is false.
TEST_F(UpdatesTest, TheClockStopsAtZeroAndItsWarningBlinks) {
    Show(R"(headerbox "H"{ showPeriods = FALSE; })");
    // These references point into the view's own controls, so after each SetClock they show the
    // new state without another lookup.
    const Control& seconds = Get(Label, 1);
    const Control& warning = Get(Label, 2);
    EXPECT_FALSE(seconds.visible);
    for (const auto& [time, seenBefore, text, warns] :
         {std::tuple{-2, false, "0", false}, std::tuple{40'000, true, "40000", false},
          std::tuple{0, true, "0", false}, std::tuple{-2, true, "0", true},
          std::tuple{-3, true, "0", false}}) {
        view->SetClock(time, seenBefore);
        EXPECT_TRUE(seconds.visible);
        EXPECT_EQ(seconds.text, text);
        EXPECT_EQ(warning.visible, warns) << time;
    }
}

// X is shown through each layout at once. With X = 2, X / 3 rounds to 0.67, and the scale from 0
// to 4 in 3 steps has its middle button at 2, hence the marks 0, 1, 0.
TEST_F(UpdatesTest, EveryKindOfDisplayFollowsItsVariable) {
    const std::string scale = R"(: 0=""; 4=""; 3)";
    Show(BoxWithOk("standardbox",
                   ShownItem("X / 3", "0.01") + ShownItem("X", "!button" + kOptions) +
                       ShownItem("X", "!text" + kOptions) + ShownItem("X", "!radioline" + scale) +
                       ShownItem("X", "!slider" + scale) + ShownItem("X", R"(!checkbox: 1="c")") +
                       ShownItem("X", R"(!text: Y="same"; 0="<>is <X|1>")")));
    // Y moves away from X first, so that X = 2 does not match the option "same", whose value is
    // the variable Y itself.
    ChangeOwn("Y", "9");
    ChangeOwn("X", "2");
    EXPECT_EQ(TextsOf(Label), (Texts{"0.67", "two"}));
    EXPECT_EQ(TextsOf(RichLabel), (Texts{"two", "c", "is 2"}));
    EXPECT_EQ(ValuesOf(RadioButton), (std::vector{0, 1, 0}));
    EXPECT_EQ(Get(CheckBox).value, 1);
    // A displayed slider takes no input: the attempt to move it to 2 leaves it at step 1, where X
    // = 2 put it.
    view->Move(Nth(Slider), 2);
    EXPECT_EQ(Get(Slider).value, 1);

    // 9 is off the scale, so no radio button is marked, while the last text now finds X equal to
    // Y.
    ChangeOwn("X", "9");
    EXPECT_EQ(Get(RichLabel, 2).text, "same");
    EXPECT_EQ(ValuesOf(RadioButton), (std::vector{0, 0, 0}));
}

// Y is both shown and asked for. Its change reaches the second label alone: the label for X has
// the same text as before, and the entry keeps what was typed.
TEST_F(UpdatesTest, OnlyWhatHasChangedIsReported) {
    Show(BoxWithOk("standardbox", ShownItem("X", "1") + ShownItem("Y", "1") + InputItem("Y", "1")));
    Fill({"3"});
    ChangeOwn("Y", "7");
    EXPECT_EQ(observer.changed, std::vector{Nth(Label, 1)});
    EXPECT_EQ(Get(Entry).text, "3");
}

// The four records of kMarket fail the condition count() > 4. The fifth meets it and raises the
// sum from 5 + 3 + 8 + 8 = 24 to 30, so a single refresh must update both visibility and text.
TEST_F(UpdatesTest, AnAddedRecordRefreshesValuesAndConditions) {
    Show(BoxWithOk("standardbox",
                   "displaycondition = contracts.count() > 4;" + ShownItem("contracts.sum(P)", "1")),
         kMarket);
    Append("contracts", "P | 6");
    EXPECT_TRUE(Get(Label).visible);
    EXPECT_EQ(Get(Label).text, "30");
}

// S and the chat line contain text that looks like a layout with a variable in it. Inserting S
// into a label or an option is one expansion; a second one would turn the result into 42, the
// value of G.
TEST_F(UpdatesTest, WhatASubjectWroteIsNeverExpanded) {
    const std::string tables =
        "globals: G | 42; subjects: X S | 0 '' | 0 '<><G|1>'; contracts: W | '<><G|1>'";
    Show(R"(chatterbox "C"{ inputvariable = W; })" +
             BoxWithOk("standardbox", R"(item{ label = "<><S|1>"; })" + ShownItem("S", "20") +
                                          ShownItem("X", R"(<>!text: 0="<S|1>";)")),
         tables);
    EXPECT_EQ(TextsOf(RichLabel), (Texts{"<><G|1>", "<><G|1>"}));
    EXPECT_EQ(TextsOf(Label), Texts{"<><G|1>"});
    EXPECT_EQ(RowsOf(ChatList), Texts{"<><G|1>"});
}

// The radio button starts at its default, 1. A change of Y refreshes the screen but must leave the
// choice alone; only a new value of X itself replaces it.
TEST_F(UpdatesTest, AChoiceStaysUntilItsVariableChanges) {
    Show(BoxWithOk("standardbox",
                   InputItem("X", "!radio" + kOptions, "showdefault = TRUE; defaultvalue = 1;")));
    EXPECT_EQ(Checked(), "one");
    Press("two");
    ChangeOwn("Y", "1");
    EXPECT_EQ(Checked(), "two");

    // Neither sending the choice, nor a refresh before the answer, nor the refusal and the
    // unlocking may bring back the default.
    Press("OK");
    ChangeOwn("Y", "2");
    view->NoteRefusal();
    view->Unlock();
    ChangeOwn("Y", "3");
    EXPECT_EQ(Checked(), "two");

    ChangeOwn("X", "1");
    EXPECT_EQ(Checked(), "one");
}

// Both clicks are made before the table change for the first one arrives. X = 1 is then older than
// the choice on the screen, which has to remain "two".
TEST_F(UpdatesTest, AnAcceptedChoiceCountsAsLoaded) {
    Show(BoxWithOk("standardbox", InputItem("X", "!radio" + kOptions, "checker{ condition = TRUE; }")));
    // The echo of the first click must not undo the second.
    Press("one");
    Press("two");
    ChangeOwn("X", "1");
    view->Unlock();
    EXPECT_EQ(Checked(), "two");
    ChangeOwn("X", "2");
    view->Unlock();

    // A program puts back the value that the variable had.
    Press("none");
    // X already holds 2, so this write does not alter it. The pending choice "none" survives the
    // refresh and gives way to the variable only when the view is unlocked.
    ChangeOwn("X", "2");
    EXPECT_EQ(Checked(), "none");
    view->Unlock();
    EXPECT_EQ(Checked(), "two");
}

// Inputs for a contract yet to be made are not tied to the subject's X, so X = 1 leaves the choice
// "two" in place. The bound does follow: Y starts at 0, and only once it is 5 does the entry 5 fit
// within max = Y.
TEST_F(UpdatesTest, CreationRowsRefreshBoundsAndShownValuesOnly) {
    Show(BoxWithOk("makecontractbox", ShownItem("Y", "1") + InputItem("P", "1", "max = Y;") +
                                          InputItem("X", "!radio" + kOptions)));
    Fill({"5"});
    Press("two");
    ChangeOwn("X", "1");
    ChangeOwn("Y", "5");
    EXPECT_EQ(Get(Label).text, "5");
    Press("OK");
    // The leading 1 is the period, sent along with the two inputs.
    EXPECT_EQ(TakeSent(), Texts{"make Period P X | 1 5 2"});
}

// The condition P < 6 admits records 0 and 1 when the box is shown, and is not applied again to
// the list. The new record with P = 1 gets no row though it meets the condition, and record 1
// keeps its row though 9 does not.
TEST_F(UpdatesTest, ListedRecordsKeepTheirRowsAndFollowTheirValues) {
    Show(BoxWithOk("editcontractbox", "condition = P < 6;" + ShownItem("P", "1")), kMarket);
    Append("contracts", "P | 1");
    Change("contracts", 1, "P", "9");
    EXPECT_EQ(TextsOf(Label), (Texts{"5", "9"}));
}

// A message of a few bytes may give a table a million empty records: a box that lists them all gets a row
// for each only as far as a screen could ever show them.
TEST_F(UpdatesTest, AnEditBoxListsNoMoreRecordsThanAScreenCanShow) {
    // P equals the record's index, so the texts tell which records got a row.
    std::string market = "globals: G | 0; subjects: X | 0 | 0; contracts: P";
    for (int record = 0; record < 5000; ++record) {
        market += " | " + std::to_string(record);
    }
    for (const char* layout : {"", "tablelayout = VERTICAL;"}) {
        SCOPED_TRACE(layout);
        Show(BoxWithOk("editcontractbox", layout + ShownItem("P", "1")), market);
        const Texts shown = TextsOf(Label);
        // Labels that say "P" are captions and are left out of the count. The 1000 rows are those
        // of records 0 to 999, so 999 must appear and 1000 must not.
        ASSERT_EQ(std::ranges::count_if(shown, [](const std::string& text) { return text != "P"; }), 1000);
        EXPECT_EQ(std::ranges::count(shown, "999"), 1);
        EXPECT_EQ(std::ranges::count(shown, "1000"), 0);
    }
}

// Row 1 is record 0 with P = 5. A new offer at 4 sorts in before it, so the selection moves to row
// 2 along with its record.
TEST_F(UpdatesTest, ANewContractIsOneInsertedRowAndTheSelectionFollowsItsRecord) {
    ShowList("scrollatEnd = FALSE;");
    EXPECT_EQ(RowsOf(Table), (Texts{"3", "5", "8"}));
    EXPECT_EQ(Get(Table).list.rows[0].textColor, kOwnEntryColor);
    EXPECT_EQ(Get(Table).list.rows[1].textColor, kTextColor);
    view->SelectRow(Nth(Table), 1);

    Append("contracts", "P Owner Open | 4 1 1");
    // At row 1, none removed and one inserted: the list is not rebuilt.
    EXPECT_EQ(observer.splices, (std::vector<RowSplice>{{1, 0, 1}}));
    EXPECT_EQ(SelectedRow(), 2);
    // Closing the selected record takes its row away, and the selection must not pass to a
    // neighbour.
    Change("contracts", 0, "Open", "0");
    EXPECT_EQ(SelectedRow(), kNoRow);
}

TEST_F(UpdatesTest, EqualTextsDoNotHideAnotherContractOrOwner) {
    ShowList("");
    view->SelectRow(Nth(Table), 2);
    // No row depends on G, so the refresh reports nothing.
    Change("globals", 0, "G", "1");
    EXPECT_EQ(observer.changed, std::vector<ControlId>{});

    // Written straight to the table, without a refresh. The view therefore sees record 3 open and
    // record 2 close in one step, and the texts stay 3, 5, 8 while the last row now stands for
    // another contract.
    host.tables->FindTable("contracts")->SetValue("Open", 3, CValueReal(1));
    Change("contracts", 2, "Open", "0");
    EXPECT_EQ(RowsOf(Table), (Texts{"3", "5", "8"}));
    EXPECT_EQ(SelectedRow(), kNoRow);

    // Only the owner changes here, from 3 to 2. No text differs, yet the row must take the colour
    // of the subject's own entries.
    Change("contracts", 3, "Owner", "2");
    EXPECT_EQ(Get(Table).list.rows[2].textColor, kOwnEntryColor);
}

// Row 0 is the subject's own offer, and the initial selection is on row 1. A new offer at 1 from
// subject 3 then becomes row 0 and takes the selection away from the row chosen by hand.
TEST_F(UpdatesTest, ListsScrollAndSelectAsTheirBoxSays) {
    ShowList("scrollatstart = TRUE; scrollatEnd = FALSE; selectbest = TRUE;");
    EXPECT_EQ(SelectedRow(), 1);
    view->SelectRow(Nth(Table), 2);
    Append("contracts", "P Owner Open | 1 3 1");
    EXPECT_EQ(SelectedRow(), 0);

    // With scrollatEnd on as well, the list starts at its last row, 2, with nothing selected,
    // though rows can still be chosen.
    ShowList("scrollatstart = TRUE; scrollatEnd = TRUE; selectbest = TRUE;");
    EXPECT_EQ(SelectedRow(), kNoRow);
    EXPECT_EQ(Get(Table).list.topRow, 2);
    EXPECT_TRUE(Get(Table).list.selectable);
}

// Neither item sets a label, so columns cannot be told apart by one; both cells must appear. The
// box is written without BoxWithOk and has no button, which leaves its rows not selectable.
TEST_F(UpdatesTest, ColumnsWithEqualLabelsStayApart) {
    Show(
        R"(selectcontractbox "L"{ condition = P == 3;)" + ShownItem("P", "1") + ShownItem("Owner", "1") + "}",
        kMarket);
    EXPECT_EQ(RowsOf(Table), Texts{"3|2"});
    EXPECT_FALSE(Get(Table).list.selectable);
}

// The record with From = 0 fails the condition and has no row. The new line, record 2, is
// therefore inserted as row 1, the list scrolls to it, and the half-typed line in the entry is
// kept.
TEST_F(UpdatesTest, ChatGrowsAtItsEnd) {
    Show(R"(chatterbox "C"{ inputvariable = W; condition = From > 0; outputtext = "<><From|1>: <|1>"; })",
         "globals: G | 0; subjects: X | 0 | 0; contracts: From W | 1 'hi' | 0 'secret'");
    view->Type(Nth(ChatEntry), "half a li");
    Append("contracts", "From W | 3 'yes'");
    EXPECT_EQ(RowsOf(ChatList), (Texts{"1: hi", "3: yes"}));
    EXPECT_EQ(observer.splices, (std::vector<RowSplice>{{1, 0, 1}}));
    EXPECT_EQ(Get(ChatList).list.topRow, 1);
    EXPECT_EQ(Get(ChatEntry).text, "half a li");
}

// Records of a table without variables are alike, and so are their rows, unless a text draws a number: the
// list holds them as one row with a count, and shows, selects and scrolls them as it would one by one.
TEST_F(UpdatesTest, ListsOverManyAlikeRecordsCostWhatTwoRowsDo) {
    constexpr int kRecords = 10'000'000;
    const std::string tables = "globals: G | 4; subjects: X | 0 | 0";
    // The constant sort key makes every contract tie, and G + 1 gives 5 in every row, so all rows
    // are alike in both lists.
    for (const std::string& boxes :
         {BoxWithOk("selectcontractbox", R"(sortfields = "-1";)" + ShownItem("G + 1", "1")),
          std::string(R"(chatterbox "C"{ inputvariable = W; outputtext = "<>line <G + 1|1>"; })")}) {
        Show(boxes, tables);
        const ControlKind kind = boxes.starts_with("chat") ? ChatList : Table;
        // The table is created after the box is shown, so the refresh measured below takes the
        // list from no rows to all of them at once.
        host.tables->CreateTable("contracts").SetRecordCount(kRecords);
        const AllocationMeter meter;
        view->RefreshAfterDataUpdate();
        // What the screen's refresh takes besides, not ten million rows.
        EXPECT_LT(meter.Bytes(), 1024U * 1024) << boxes;

        // A reference to the live list: the checks after the later calls read it as those calls
        // left it.
        const ListContents& list = Get(kind).list;
        EXPECT_EQ(list.rows.size(), kRecords);
        EXPECT_EQ(list.rows[kRecords - 1].cells, Texts{kind == Table ? "5" : "line 5"});
        EXPECT_EQ(observer.splices, (std::vector<RowSplice>{{0, 0, kRecords}}));
        Change("globals", 0, "G", "4");
        EXPECT_EQ(observer.splices.size(), 1U) << "the same rows again are no change";
        if (kind == ChatList) {
            EXPECT_EQ(list.topRow, kRecords - 1);
            continue;
        }
        // Sorted alike, the even records come first, ascending, then the odd ones descending.
        view->SelectRow(Nth(kind), kRecords - 2);
        EXPECT_EQ(list.selectedRow, kRecords - 2);
        Press("OK");
        EXPECT_EQ(LastSent<CGESM_PGX_Contract>().recordIDs.at(0), 3);
    }
}

// Here rows may not be merged before their texts are made, as each evaluation draws a new number.
TEST_F(UpdatesTest, RowsWhoseTextsDrawNumbersAreMadeOneByOne) {
    constexpr int kRecords = 1'000;
    Show(R"(chatterbox "C"{ inputvariable = W; outputtext = "<><random() * 1000000|1>"; })",
         "globals: G | 4; subjects: X | 0 | 0");
    host.tables->CreateTable("contracts").SetRecordCount(kRecords);
    // random() takes its numbers from the generator given here, so this must come before the
    // refresh.
    host.tables->SetClockAndGenerator({world.loop, app.Random()});
    const std::uint64_t draws = host.tables->WorldReads();
    view->RefreshAfterDataUpdate();
    // Exactly one read for each record: a row that was skipped or evaluated twice would change the
    // count.
    EXPECT_EQ(host.tables->WorldReads() - draws, static_cast<std::uint64_t>(kRecords));
    EXPECT_EQ(Get(ChatList).list.rows.size(), kRecords);
    // More than one run is all that can be asked for, since neighbours may draw the same number by
    // chance.
    EXPECT_GT(Get(ChatList).list.rows.Runs().size(), 1U);
}

}  // namespace
}  // namespace murvel::test
